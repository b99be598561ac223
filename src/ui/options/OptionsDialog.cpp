/*
 * The settings dialog: eight tabs of controls built once in the constructor, filled from stored
 * options by load, read back into one OptionsValues by values, and written out by accept. Most
 * plain options sit in two maps keyed by setting name, checks_ and texts_, so load and values loop
 * over them instead of naming each control. The Connection page edits a copy of the server list
 * plus per-network settings gathered in editedNetworks_. The Colors page edits a copy of the
 * colour table, colours_. These edits reach the settings only in accept; the whisper buttons act
 * at once. Dialog-opening steps go through the four callables set in the constructor.
 */
#include "options/OptionsDialog.h"

#include "Network.h"
#include "colours/BlendPreview.h"
#include "colours/ColourPalette.h"
#include "colours/ColourPicker.h"
#include "colours/ColourSchemes.h"
#include "colours/QtColour.h"
#include "commands/IdleAway.h"
#include "masks/IgnoreMasks.h"
#include "options/ServerDialog.h"
#include "prediction/Dictionary.h"
#include "prediction/DictionaryFile.h"
#include "prediction/WordCompletion.h"
#include "shell/TrayIcon.h"
#include "spelling/SpellDictionary.h"
#include "transfers/TransfersOptionsPage.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

namespace {
// The three colour lists: their rows' names, the table entry of their first row, and the
// entry of their background.
struct ColourList {
    // Item texts in display order. Row r paints colour entry firstEntry + r.
    QStringList rows;
    // Rows take consecutive table entries, so the seventeen text rows use entries 7 to 23, the
    // three nick list rows 3 to 5, and the single input row entry 1.
    int firstEntry;
    // This entry is the list's background, and it becomes the Background box's target while a row
    // of this list is chosen. Together the three lists cover entries 0 to 23 without a gap.
    int backgroundEntry;
    const char* objectName;
    // Marked for translation only. It is translated when the list is built.
    const char* accessibleName;
};
// Built on first use and shared by the page builder, chooseColourRow and paintColourLists.
// Position i here matches colourLists_[i].
const std::array<ColourList, 3>& colourListTable() {
    static const std::array<ColourList, 3> table = {{
        {{QT_TRANSLATE_NOOP("OptionsDialog", "Action"), QT_TRANSLATE_NOOP("OptionsDialog", "Ping"),
          QT_TRANSLATE_NOOP("OptionsDialog", "Invite"), QT_TRANSLATE_NOOP("OptionsDialog", "Join"),
          QT_TRANSLATE_NOOP("OptionsDialog", "Part"), QT_TRANSLATE_NOOP("OptionsDialog", "Topic"),
          QT_TRANSLATE_NOOP("OptionsDialog", "Whois"), QT_TRANSLATE_NOOP("OptionsDialog", "Mode"),
          QT_TRANSLATE_NOOP("OptionsDialog", "Normal"),
          QT_TRANSLATE_NOOP("OptionsDialog", "Notice"),
          QT_TRANSLATE_NOOP("OptionsDialog", "Notify"),
          QT_TRANSLATE_NOOP("OptionsDialog", "Hlight"), QT_TRANSLATE_NOOP("OptionsDialog", "Nick"),
          QT_TRANSLATE_NOOP("OptionsDialog", "Kick"), QT_TRANSLATE_NOOP("OptionsDialog", "Quit"),
          QT_TRANSLATE_NOOP("OptionsDialog", "Info"), QT_TRANSLATE_NOOP("OptionsDialog", "Info2")},
         7,
         6,
         "1301",
         QT_TRANSLATE_NOOP("OptionsDialog", "Text colors")},
        {{QT_TRANSLATE_NOOP("OptionsDialog", "Operator"),
          QT_TRANSLATE_NOOP("OptionsDialog", "Voice color"),
          QT_TRANSLATE_NOOP("OptionsDialog", "User color")},
         3,
         2,
         "1302",
         QT_TRANSLATE_NOOP("OptionsDialog", "Nick list colors")},
        {{QT_TRANSLATE_NOOP("OptionsDialog", "Input color")},
         1,
         0,
         "1303",
         QT_TRANSLATE_NOOP("OptionsDialog", "Input colors")},
    }};
    return table;
}

// Turns a form label into an accessible name by removing every & and one trailing colon. For
// example, "&Nick:" becomes "Nick".
QString plain(QString label) {
    label.remove(QLatin1Char('&'));
    if (label.endsWith(QLatin1Char(':'))) label.chop(1);
    return label;
}

// Page buttons never become default on focus, so focusing one does not make it the button that
// Enter presses.
QPushButton* addButton(QBoxLayout* row, const QString& text, const char* objectName) {
    auto* button = new QPushButton(text, row->parentWidget());
    button->setObjectName(QString::fromLatin1(objectName));
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}
} // namespace

// The four callables are set first because page handlers call them. The pages are then added in
// tab order, which must match the Page values used by showPage and by the Colors check below. load
// runs only after every control exists.
OptionsDialog::OptionsDialog(Network& network, QWidget* parent)
    : QDialog(parent), network_(network) {
    setWindowTitle(tr("Settings"));
    setObjectName(QStringLiteral("107"));
    setSizeGripEnabled(true);

    // No is the default button, so Enter alone does not confirm a deletion.
    askYesNo = [this](const QString& text, const QString& caption) {
        return QMessageBox::question(this, caption, text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    // answer is overwritten even on Cancel. Only the returned flag tells the caller whether to use
    // it.
    prompt = [this](const QString& caption, const QString& label, QString& answer) {
        bool ok = false;
        answer = QInputDialog::getText(this, caption, label, QLineEdit::Normal, QString(), &ok);
        return ok;
    };
    // ServerDialog edits a copy, and entry changes only on acceptance. Accepted network settings
    // are stored under the case-folded network name, so "NetA" and "neta" share one slot. The name
    // as last typed is kept for writing in accept.
    editServer = [this](ServerEntry& entry) {
        ServerDialog dialog(entry, networkSettingsOf(entry.network), this);
        if (dialog.exec() != QDialog::Accepted) return false;
        entry = dialog.entry();
        editedNetworks_[entry.network.toCaseFolded()] = {entry.network, dialog.networkSettings()};
        return true;
    };
    // nullopt means the picker was cancelled. The caller then leaves the colour as it was.
    pickColour = [this](quint32 oldColour) -> std::optional<quint32> {
        ColourPickerDialog picker(oldColour, this);
        if (picker.exec() != QDialog::Accepted) return std::nullopt;
        return picker.newColour();
    };

    auto* column = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("1100"));
    pages_->addTab(buildConnectionPage(), tr("Connection"));
    pages_->addTab(buildOptionsPage(), tr("Options"));
    pages_->addTab(buildColorsPage(), tr("Colors"));
    pages_->addTab(buildSoundsPage(), tr("Sounds"));
    pages_->addTab(buildInfoPage(), tr("Info"));
    pages_->addTab(buildFilesPage(), tr("Files"));
    pages_->addTab(buildHistoryPage(), tr("History"));
    // The transfers page reads the settings itself and is stored separately in accept, outside
    // OptionsValues.
    transfersPage_ = new TransfersOptionsPage(network_.env.settings);
    pages_->addTab(transfersPage_, tr("Transfers"));
    column->addWidget(pages_, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OptionsDialog::reject);
    // Any tab change closes the palette, which belongs to the Colors page.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        hideColourPalette();
        // The Colors page opens on its first colour, ready to be changed.
        if (page == ColorsPage && colourLists_[0]->currentRow() < 0 &&
            colourLists_[1]->currentRow() < 0 && colourLists_[2]->currentRow() < 0) {
            colourLists_[0]->setCurrentRow(0);
            colourLists_[0]->setFocus();
        }
    });

    // Runs after all pages exist, because load reaches controls through checks_, texts_ and the
    // member pointers.
    load(readOptions(network_.env.settings, network_.env.errorLog));
}

// page is used directly as the tab index.
void OptionsDialog::showPage(Page page) {
    pages_->setCurrentIndex(page);
}

// Registers the box in checks_ under its setting name, so load and values cover it with no further
// code. A second box with the same name would replace the first in the map.
QCheckBox* OptionsDialog::addCheck(QWidget* page, const char* setting, const QString& label) {
    auto* box = new QCheckBox(label, page);
    box->setObjectName(QString::fromLatin1(setting));
    checks_.insert(QString::fromLatin1(setting), box);
    return box;
}

// The edit accepts one character fewer than field.limit: a limit of 50 allows 49. It is registered
// in texts_ under the field's setting name, which load and values look up.
QLineEdit* OptionsDialog::addText(QWidget* page, const OptionText& field,
                                  const QString& objectName) {
    auto* edit = new QLineEdit(page);
    edit->setObjectName(objectName);
    edit->setMaxLength(field.limit - 1);
    attachCompletions(edit, network_);
    texts_.insert(QString::fromLatin1(field.name), edit);
    return edit;
}

// Labels name the fields they stand beside, for the keyboard (mnemonic) and for screen readers.
static void addLabelled(QFormLayout* form, const QString& label, QWidget* field) {
    auto* caption = new QLabel(label, form->parentWidget());
    caption->setBuddy(field);
    field->setAccessibleName(plain(label));
    form->addRow(caption, field);
}

// The server choice is two linked combo boxes: the network picked in the first fills the second
// with that network's servers through fillServers.
QWidget* OptionsDialog::buildConnectionPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);

    auto* serverGroup = new QGroupBox(tr("Server"), page);
    auto* serverForm = new QFormLayout(serverGroup);
    networks_ = new QComboBox(serverGroup);
    networks_->setObjectName(QStringLiteral("1102"));
    serverBox_ = new QComboBox(serverGroup);
    serverBox_->setObjectName(QStringLiteral("1103"));
    addLabelled(serverForm, tr("Net&work:"), networks_);
    addLabelled(serverForm, tr("&Server:"), serverBox_);
    auto* buttonRow = new QHBoxLayout;
    serverForm->addRow(buttonRow);
    connect(addButton(buttonRow, tr("Add"), "1104"), &QPushButton::clicked, this,
            &OptionsDialog::addServer);
    connect(addButton(buttonRow, tr("Edit"), "1105"), &QPushButton::clicked, this,
            &OptionsDialog::editSelectedServer);
    connect(addButton(buttonRow, tr("Delete"), "1106"), &QPushButton::clicked, this,
            &OptionsDialog::deleteSelectedServer);
    // Fires on each change of network. fillServerLists blocks it while refilling and calls
    // fillServers once itself.
    connect(networks_, &QComboBox::currentIndexChanged, this, &OptionsDialog::fillServers);
    column->addWidget(serverGroup);

    auto* userGroup = new QGroupBox(tr("User"), page);
    auto* userForm = new QFormLayout(userGroup);
    // The user fields go through addText, which registers them under the setting names that load
    // and values use.
    addLabelled(userForm, tr("&Nick:"), addText(userGroup, OptionTexts::nick, "1110"));
    addLabelled(userForm, tr("&Alternative nick:"),
                addText(userGroup, OptionTexts::alternick, "1112"));
    addLabelled(userForm, tr("&Full name:"), addText(userGroup, OptionTexts::fullname, "1114"));
    addLabelled(userForm, tr("&E-mail:"), addText(userGroup, OptionTexts::email, "1116"));
    column->addWidget(userGroup);
    column->addStretch(1);
    return page;
}

// The check boxes come from the generalChecks and addedChecks tables, in table order. Their labels
// are translated in the OptionsPages context.
QWidget* OptionsDialog::buildOptionsPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    for (const OptionCheck& check : generalChecks)
        column->addWidget(
            addCheck(page, check.name, QCoreApplication::translate("OptionsPages", check.label)));
    for (const OptionCheck& check : addedChecks)
        column->addWidget(
            addCheck(page, check.name, QCoreApplication::translate("OptionsPages", check.label)));
    // Only a desktop with a tray can keep the program there.
    checks_.value(QStringLiteral("traykeep"))->setEnabled(TrayIcon::available());

    auto* form = new QFormLayout;
    idleMinutes_ = new QSpinBox(page);
    idleMinutes_->setObjectName(QStringLiteral("idleminutes"));
    // The idle time cannot go below one minute.
    idleMinutes_->setRange(1, IdleMinutesMax);
    addLabelled(form, tr("&Idle minutes before away:"), idleMinutes_);
    awayMessage_ = new QLineEdit(page);
    awayMessage_->setObjectName(QStringLiteral("awaymsg"));
    awayMessage_->setMaxLength(249);
    // While the field is empty it shows the default away message as a placeholder.
    awayMessage_->setPlaceholderText(IdleAwayDefaults::message());
    addLabelled(form, tr("Away &message:"), awayMessage_);
    spellLanguage_ = new QComboBox(page);
    spellLanguage_->setObjectName(QStringLiteral("spelllang"));
    // The first entry carries an empty QString as its data. Each installed language carries its
    // own name, and values() stores the current entry's data.
    spellLanguage_->addItem(tr("From the system language"), QString());
    for (const QString& language : SpellDictionary::installedLanguages())
        spellLanguage_->addItem(language, language);
    addLabelled(form, tr("Spelling &dictionary:"), spellLanguage_);
    column->addLayout(form);
    column->addStretch(1);
    return page;
}

// Three colour lists side by side, each row drawn in its own colour on its list's background.
// Choosing a row makes that row's entry the Text target and the list's background entry the
// Background target, both shown in the boxes below. Clicking a box opens the palette for it. The
// palette, the full picker, the presets and Default all rewrite colours_ and then repaint.
QWidget* OptionsDialog::buildColorsPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    auto* listRow = new QHBoxLayout;
    for (size_t i = 0; i < colourListTable().size(); ++i) {
        const ColourList& colourList = colourListTable()[i];
        auto* list = new QListWidget(page);
        list->setObjectName(QString::fromLatin1(colourList.objectName));
        list->setAccessibleName(tr(colourList.accessibleName));
        for (const QString& row : colourList.rows)
            list->addItem(tr(row.toLatin1().constData()));
        // The chosen row is the current one, never drawn selected: the selection's highlight
        // would hide the colour being chosen.
        list->setSelectionMode(QAbstractItemView::NoSelection);
        colourLists_[i] = list;
        // Lists with more than one row get twice the stretch of the one-row Input list.
        listRow->addWidget(list, int(colourList.rows.size() > 1 ? 2 : 1));
        // i is captured by value, so each list reports its own index to chooseColourRow.
        connect(list, &QListWidget::currentRowChanged, this,
                [this, i](int row) { chooseColourRow(int(i), row); });
        // Pressing a row closes any open palette.
        connect(list, &QListWidget::itemPressed, this, &OptionsDialog::hideColourPalette);
    }
    column->addLayout(listRow, 1);

    auto* boxes = new QFormLayout;
    textBox_ = new ColourBox(page);
    backgroundBox_ = new ColourBox(page);
    textBox_->setObjectName(QStringLiteral("1305"));
    backgroundBox_->setObjectName(QStringLiteral("1307"));
    // The box that was clicked becomes the palette's target.
    connect(textBox_, &ColourBox::clicked, this,
            [this] { toggleColourPalette(ColourTarget::Text); });
    connect(backgroundBox_, &ColourBox::clicked, this,
            [this] { toggleColourPalette(ColourTarget::Background); });
    addLabelled(boxes, tr("Text:"), textBox_);
    addLabelled(boxes, tr("Background:"), backgroundBox_);
    schemes_ = new QComboBox(page);
    schemes_->setObjectName(tr("Presets"));
    for (const ColourScheme& scheme : colourSchemes())
        schemes_->addItem(QCoreApplication::translate("ColourSchemes", scheme.name));
    // Connected to activated, which only user choices emit. paintColourLists sets this box's index
    // itself and must not re-apply a scheme.
    connect(schemes_, &QComboBox::activated, this, &OptionsDialog::chooseScheme);
    addLabelled(boxes, tr("&Preset:"), schemes_);
    nickColours_ = new QComboBox(page);
    nickColours_->setObjectName(QStringLiteral("NickColours"));
    // In the order of the setting's values.
    nickColours_->addItems({tr("Off"), tr("Standard"), tr("Colour-blind safe")});
    addLabelled(boxes, tr("&Nick colours:"), nickColours_);
    column->addLayout(boxes);

    auto* defaults = new QPushButton(tr("Default"), page);
    defaults->setObjectName(QStringLiteral("1309"));
    defaults->setAutoDefault(false);
    connect(defaults, &QPushButton::clicked, this, &OptionsDialog::restoreDefaultColours);
    column->addWidget(defaults, 0, Qt::AlignLeft);

    // Bitmap switches between a picture background and the Background colour box.
    QCheckBox* bitmap = addCheck(page, "bmp", tr("Bitmap"));
    connect(bitmap, &QCheckBox::toggled, this, [this] {
        hideColourPalette();
        updateBitmapControls();
    });
    column->addWidget(bitmap);
    auto* pictureForm = new QFormLayout;
    pictures_ = new QComboBox(page);
    pictures_->setObjectName(QStringLiteral("1311"));
    pictures_->setAccessibleName(tr("Picture file"));
    connect(pictures_, &QComboBox::currentIndexChanged, this, [this] {
        hideColourPalette();
        updateBlendPreview();
    });
    pictureForm->addRow(pictures_);
    blend_ = new QSlider(Qt::Horizontal, page);
    blend_->setObjectName(QStringLiteral("1312"));
    blend_->setRange(0, BlendMax);
    // A page step of 1 makes Page Up and Page Down move one level, like the arrow keys.
    blend_->setPageStep(1);
    blend_->setTickPosition(QSlider::TicksBelow);
    blendLabel_ = new QLabel(blendLabelText(0), page);
    blendLabel_->setObjectName(QStringLiteral("1313"));
    blendLabel_->setBuddy(blend_);
    blend_->setAccessibleName(tr("Blend"));
    pictureForm->addRow(blendLabel_, blend_);
    blendPreview_ = new BlendPreview(page);
    pictureForm->addRow(blendPreview_);
    // The label and preview follow the slider. values() reads the level from the slider itself.
    connect(blend_, &QSlider::valueChanged, this, [this](int level) {
        hideColourPalette();
        blendLabel_->setText(blendLabelText(level));
        blendPreview_->setLevel(level);
    });
    column->addLayout(pictureForm);

    // Made last so that it lies above the page's other controls when shown.
    palette_ = new ColourPalette(page);
    // A chosen swatch sets the target and closes the palette. More opens the full picker on the
    // same target.
    connect(palette_, &ColourPalette::colourChosen, this, &OptionsDialog::choosePaletteColour);
    connect(palette_, &ColourPalette::moreRequested, this, &OptionsDialog::openColourPicker);
    return page;
}

// The event tree has two columns, event and file. The file column holds the setting, and the combo
// box below edits the current row's file.
QWidget* OptionsDialog::buildSoundsPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    QCheckBox* enable = addCheck(page, "snd_enable", tr("Enable"));
    connect(enable, &QCheckBox::toggled, this, &OptionsDialog::updateSoundControls);
    column->addWidget(enable);
    events_ = new QTreeWidget(page);
    events_->setObjectName(QStringLiteral("1403"));
    events_->setAccessibleName(tr("Sound events"));
    events_->setRootIsDecorated(false);
    events_->setHeaderLabels({tr("Action"), tr("Sound")});
    // One row per sound event, in the order of soundEvents. load and values address the rows by
    // that index.
    for (const auto& event : SettingsDefaults::soundEvents)
        events_->addTopLevelItem(
            new QTreeWidgetItem({QCoreApplication::translate("Settings", event.label)}));
    events_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    connect(events_, &QTreeWidget::currentItemChanged, this, &OptionsDialog::soundRowChosen);
    column->addWidget(events_, 1);
    auto* fileRow = new QHBoxLayout;
    soundFiles_ = new QComboBox(page);
    soundFiles_->setObjectName(QStringLiteral("1405"));
    soundFiles_->setAccessibleName(tr("Sound file"));
    // The empty first item stands for no sound. soundRowChosen falls back to it when a row's file
    // is not in the list.
    soundFiles_->addItem(QString());
    soundFiles_->addItems(soundFiles(network_.env.settings));
    // Connected to activated, so setting the index in soundRowChosen does not write back into the
    // row.
    connect(soundFiles_, &QComboBox::activated, this, &OptionsDialog::soundFileChosen);
    fileRow->addWidget(soundFiles_, 1);
    play_ = addButton(fileRow, tr("Play"), "1406");
    connect(play_, &QPushButton::clicked, this, &OptionsDialog::playSound);
    column->addLayout(fileRow);
    return page;
}

// A tab bar over a stack of pages, one page per specialListPages entry, each with an Enable check
// and a combo box holding its list. Add and Del below act on whichever tab is current.
QWidget* OptionsDialog::buildInfoPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(addCheck(page, "tstamps", tr("Timestamps")));
    auto* form = new QFormLayout;
    addLabelled(form, tr("&Part message:"),
                addText(page, OptionTexts::partmsg, QStringLiteral("1503")));
    addLabelled(form, tr("&Quit message:"),
                addText(page, OptionTexts::quitmsg, QStringLiteral("1505")));
    column->addLayout(form);

    listTabs_ = new QTabBar(page);
    listTabs_->setObjectName(QStringLiteral("1508"));
    listPages_ = new QStackedWidget(page);
    // Index i is shared by listTabs_, listPages_ and lists_. Pages 0, 1 and 2 each get extra
    // controls: the ignore-type row, the Whole words and My nick checks, and a /Whois check.
    for (size_t i = 0; i < specialListPages.size(); ++i) {
        const SpecialListPage& special = specialListPages[i];
        listTabs_->addTab(QCoreApplication::translate("OptionsPages", special.tab));
        auto* listPage = new QWidget(listPages_);
        auto* pageColumn = new QVBoxLayout(listPage);
        pageColumn->setContentsMargins(0, 0, 0, 0);
        auto* row = new QHBoxLayout;
        pageColumn->addLayout(row);
        QCheckBox* enable = addCheck(listPage, special.flagName, tr("Enable"));
        // Every page's check reads Enable, so the accessible name adds the tab's name to tell them
        // apart.
        enable->setAccessibleName(
            tr("Enable %1").arg(QCoreApplication::translate("OptionsPages", special.tab)));
        row->addWidget(enable);
        lists_[i] = new QComboBox(listPage);
        lists_[i]->setObjectName(QString::fromLatin1(special.listName));
        lists_[i]->setAccessibleName(QCoreApplication::translate("OptionsPages", special.tab));
        row->addWidget(lists_[i], 1);
        if (i == 0) pageColumn->addLayout(buildIgnoreTypeRow(listPage));
        if (i == 1) {
            row->addWidget(addCheck(listPage, "hlight_words", tr("Whole words")));
            QCheckBox* ownNick = addCheck(listPage, "hlownnick", tr("My nick"));
            ownNick->setAccessibleName(tr("Highlight my nick"));
            row->addWidget(ownNick);
        }
        if (i == 2) row->addWidget(addCheck(listPage, "not_whois", QStringLiteral("/Whois")));
        listPages_->addWidget(listPage);
    }
    // The tab bar and stack stay in step only through this signal. Their indexes coincide because
    // both were filled in the same loop.
    connect(listTabs_, &QTabBar::currentChanged, listPages_, &QStackedWidget::setCurrentIndex);
    column->addWidget(listTabs_);
    column->addWidget(listPages_);
    auto* buttonRow = new QHBoxLayout;
    connect(addButton(buttonRow, tr("Add"), "1509"), &QPushButton::clicked, this,
            &OptionsDialog::addToCurrentList);
    connect(addButton(buttonRow, tr("Del"), "1510"), &QPushButton::clicked, this,
            &OptionsDialog::deleteFromCurrentList);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    column->addStretch(1);
    return page;
}

// Builds the row for page 0. It must run after lists_[0] exists, since it connects to that list.
QHBoxLayout* OptionsDialog::buildIgnoreTypeRow(QWidget* listPage) {
    // What the chosen entry ignores; a change rewrites the entry's text in the list.
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(new QLabel(tr("Ignores:"), listPage));
    // Box t is paired with ignoreTypeNames[t].type, so these labels must follow that table's
    // order.
    const char* const labels[IgnoreTypeCount] = {QT_TR_NOOP("Messages"), QT_TR_NOOP("Notices"),
                                                 QT_TR_NOOP("CTCP"), QT_TR_NOOP("Invites"),
                                                 QT_TR_NOOP("Joins/Parts")};
    for (int t = 0; t < IgnoreTypeCount; ++t) {
        ignoreTypes_[size_t(t)] = new QCheckBox(tr(labels[t]), listPage);
        typeRow->addWidget(ignoreTypes_[size_t(t)]);
        // Every toggle rewrites the current entry. showIgnoreTypes blocks these signals while it
        // sets the boxes.
        connect(ignoreTypes_[size_t(t)], &QCheckBox::toggled, this,
                &OptionsDialog::storeIgnoreTypes);
    }
    typeRow->addStretch(1);
    connect(lists_[0], &QComboBox::currentIndexChanged, this, &OptionsDialog::showIgnoreTypes);
    return typeRow;
}

// The Files page holds the log checks, the log path with a folder chooser, the whisper checks and
// count, and two buttons that act on the word dictionary at once.
QWidget* OptionsDialog::buildFilesPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    for (const OptionCheck& check : logChecks)
        column->addWidget(
            addCheck(page, check.name, QCoreApplication::translate("OptionsPages", check.label)));
    auto* pathRow = new QHBoxLayout;
    QLineEdit* path = addText(page, OptionTexts::logpath, QStringLiteral("1605"));
    auto* pathLabel = new QLabel(tr("&Dest. Path:"), page);
    pathLabel->setBuddy(path);
    path->setAccessibleName(tr("Dest. Path"));
    auto* browse = new QToolButton(page);
    browse->setText(QStringLiteral("..."));
    browse->setAccessibleName(tr("Choose folder"));
    browse->setToolTip(tr("Choose folder"));
    connect(browse, &QToolButton::clicked, this, &OptionsDialog::chooseLogPath);
    pathRow->addWidget(pathLabel);
    pathRow->addWidget(path, 1);
    pathRow->addWidget(browse);
    column->addLayout(pathRow);
    for (const OptionCheck& check : whisperChecks)
        column->addWidget(
            addCheck(page, check.name, QCoreApplication::translate("OptionsPages", check.label)));
    auto* form = new QFormLayout;
    whispers_ = new QComboBox(page);
    whispers_->setObjectName(QStringLiteral("1612"));
    // Item n-1 holds n, so the count is the index plus one in both directions: index 0 means 1
    // whisper.
    for (int n = 1; n <= WhispersMax; ++n)
        whispers_->addItem(QString::number(n));
    addLabelled(form, tr("No. of whispers"), whispers_);
    column->addLayout(form);
    auto* buttonRow = new QHBoxLayout;
    connect(addButton(buttonRow, tr("Flush"), "1614"), &QPushButton::clicked, this,
            &OptionsDialog::flushWhispers);
    connect(addButton(buttonRow, tr("Previous"), "1615"), &QPushButton::clicked, this,
            &OptionsDialog::restoreWhispers);
    buttonRow->addStretch(1);
    column->addLayout(buttonRow);
    column->addStretch(1);
    return page;
}

QWidget* OptionsDialog::buildHistoryPage() {
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(addCheck(page, "historyfile", tr("&Store the history in a file")));
    auto* form = new QFormLayout;
    historyLines_ = new QSpinBox(page);
    historyLines_->setObjectName(QStringLiteral("historylines"));
    // The allowed line counts come from the HistoryLinesRange pair, minimum then maximum.
    historyLines_->setRange(HistoryLinesRange.first, HistoryLinesRange.second);
    historyLines_->setSingleStep(1000);
    addLabelled(form, tr("&Lines kept in memory per tab:"), historyLines_);
    historyDays_ = new QSpinBox(page);
    historyDays_->setObjectName(QStringLiteral("historydays"));
    historyDays_->setRange(0, HistoryDaysMax);
    // Zero, the minimum, is shown as "forever" instead of a number.
    historyDays_->setSpecialValueText(tr("forever"));
    historyDays_->setSuffix(tr(" days"));
    addLabelled(form, tr("&Keep logged lines for:"), historyDays_);
    scrollbackLines_ = new QSpinBox(page);
    scrollbackLines_->setObjectName(QStringLiteral("scrollbacklines"));
    scrollbackLines_->setRange(0, MostScrollbackLines);
    // Zero shows as "none", as it does for the fetch count below.
    scrollbackLines_->setSpecialValueText(tr("none"));
    addLabelled(form, tr("Lines from the log on &reopening:"), scrollbackLines_);
    historyFetch_ = new QSpinBox(page);
    historyFetch_->setObjectName(QStringLiteral("historyfetch"));
    historyFetch_->setRange(0, HistoryFetchMax);
    historyFetch_->setSingleStep(50);
    historyFetch_->setSpecialValueText(tr("none"));
    addLabelled(form, tr("Lines &fetched from the server's history:"), historyFetch_);
    column->addLayout(form);
    auto* note =
        new QLabel(tr("Lines of the conversations logged on the Files page stay in the history "
                      "across restarts; the others are deleted when their tab closes. Older "
                      "lines are read back from the file as you scroll, and Ctrl+Shift+F "
                      "searches them all. Storing on or off takes effect at the next start. "
                      "A logged conversation the history does not hold shows the last lines "
                      "of its log when it opens again."),
                   page);
    note->setWordWrap(true);
    column->addWidget(note);
    column->addStretch(1);
    return page;
}

// Fills every control from values and runs from the constructor. Several steps append items
// (pictures, lists, an extra spell language), so calling it a second time would duplicate them.
void OptionsDialog::load(const OptionsValues& values) {
    servers_ = values.servers;
    // servers_ is set before fillServerLists, which reads it.
    fillServerLists(values.serverPosition);
    texts_.value(QStringLiteral("nick"))->setText(values.nick);
    texts_.value(QStringLiteral("alternick"))->setText(values.alternick);
    texts_.value(QStringLiteral("fullname"))->setText(values.fullname);
    texts_.value(QStringLiteral("email"))->setText(values.email);
    texts_.value(QStringLiteral("partmsg"))->setText(values.partmsg);
    texts_.value(QStringLiteral("quitmsg"))->setText(values.quitmsg);
    texts_.value(QStringLiteral("logpath"))->setText(values.logpath);
    // A check is on only when its stored value is exactly 1. A setting missing from values.checks
    // reads as 0 and leaves the box off.
    for (auto it = checks_.cbegin(); it != checks_.cend(); ++it)
        it.value()->setChecked(values.checks.value(it.key()) == 1);

    colours_ = values.colours;
    nickColours_->setCurrentIndex(values.nickColours);
    const QStringList pictures = pictureFiles(network_.env.settings);
    pictures_->addItems(pictures);
    pictures_->setCurrentIndex(pictureIndex(pictures, values.bmpfile));
    blend_->setValue(values.bmpblend);
    blendLabel_->setText(blendLabelText(values.bmpblend));
    blendPreview_->setLevel(values.bmpblend);
    updateBlendPreview();
    // No colour row starts chosen; the tab handler makes row 0 current on first visit. Clearing
    // each list emits -1, which chooseColourRow ignores.
    for (QListWidget* list : colourLists_)
        list->setCurrentRow(-1);
    textEntry_ = ClassAction;
    backgroundEntry_ = SlotTextBackground;
    // Painted after the targets are set, because paintColourLists reads textEntry_ and
    // backgroundEntry_.
    paintColourLists();
    updateBitmapControls();

    // Sound i goes to row i, matching the order in which the rows were added.
    for (size_t i = 0; i < values.sounds.size(); ++i)
        events_->topLevelItem(int(i))->setText(1, values.sounds[i]);
    updateSoundControls();

    for (size_t i = 0; i < lists_.size(); ++i) {
        lists_[i]->addItems(values.lists[i]);
        // The first entry becomes current, or none when the list is empty.
        lists_[i]->setCurrentIndex(values.lists[i].isEmpty() ? -1 : 0);
    }
    // Called explicitly because an empty ignore list emits no index change, yet its type boxes
    // must still end up cleared and disabled.
    showIgnoreTypes();
    // A stored whspmax of 1 maps to index 0.
    whispers_->setCurrentIndex(values.whspmax - 1);
    historyLines_->setValue(values.historyLines);
    historyDays_->setValue(values.historyDays);
    scrollbackLines_->setValue(values.scrollbackLines);
    historyFetch_->setValue(values.historyFetch);
    idleMinutes_->setValue(values.idleMinutes);
    awayMessage_->setText(values.awaymsg);
    // A stored language whose dictionary is gone still shows, so OK keeps it.
    if (spellLanguage_->findData(values.spellLanguage) < 0)
        spellLanguage_->addItem(values.spellLanguage, values.spellLanguage);
    // findData now succeeds, on either the installed entry or the one just added.
    spellLanguage_->setCurrentIndex(spellLanguage_->findData(values.spellLanguage));
}

// The reverse of load, with the same index conventions: server position, index plus one for
// whispers, row order for sounds and lists.
OptionsValues OptionsDialog::values() const {
    OptionsValues values;
    values.servers = servers_;
    // This is the chosen server's position in servers_, or -1 when none is chosen.
    values.serverPosition = selectedServer();
    values.nick = texts_.value(QStringLiteral("nick"))->text();
    values.alternick = texts_.value(QStringLiteral("alternick"))->text();
    values.fullname = texts_.value(QStringLiteral("fullname"))->text();
    values.email = texts_.value(QStringLiteral("email"))->text();
    values.partmsg = texts_.value(QStringLiteral("partmsg"))->text();
    values.quitmsg = texts_.value(QStringLiteral("quitmsg"))->text();
    values.logpath = texts_.value(QStringLiteral("logpath"))->text();
    for (auto it = checks_.cbegin(); it != checks_.cend(); ++it)
        values.checks.insert(it.key(), it.value()->isChecked() ? 1 : 0);
    values.colours = colours_;
    values.nickColours = nickColours_->currentIndex();
    // With no pictures, the index is -1 and the file name is empty.
    values.bmpfile = pictures_->currentIndex() >= 0 ? pictures_->currentText() : QString();
    values.bmpblend = blend_->value();
    for (size_t i = 0; i < values.sounds.size(); ++i)
        values.sounds[i] = events_->topLevelItem(int(i))->text(1);
    for (size_t i = 0; i < lists_.size(); ++i) {
        for (int row = 0; row < lists_[i]->count(); ++row)
            values.lists[i].append(lists_[i]->itemText(row));
    }
    values.whspmax = whispers_->currentIndex() + 1;
    values.historyLines = historyLines_->value();
    values.historyDays = historyDays_->value();
    values.scrollbackLines = scrollbackLines_->value();
    values.historyFetch = historyFetch_->value();
    values.idleMinutes = idleMinutes_->value();
    values.awaymsg = awayMessage_->text();
    values.spellLanguage = spellLanguage_->currentData().toString();
    return values;
}

// An edit made in this dialog wins over the stored settings. The lookup is case-folded, like the
// key that editServer writes.
NetworkSettings OptionsDialog::networkSettingsOf(const QString& network) const {
    const auto edited = editedNetworks_.find(network.toCaseFolded());
    if (edited != editedNetworks_.end()) return edited->second.second;
    return readNetworkSettings(network_.env.settings, network);
}

// Writes everything before closing: the options, then the transfers page, then each edited network
// under the name last entered for it. The colour table is reloaded last so that it reflects what
// was written.
void OptionsDialog::accept() {
    saveOptions(network_, values());
    transfersPage_->store(network_.env.settings);
    for (const auto& [key, edited] : editedNetworks_)
        writeNetworkSettings(network_.env.settings, edited.first, edited.second);
    // The program's colour table follows what was stored.
    network_.env.settings.readColours(network_.env.colours);
    QDialog::accept();
}

// --- Connection page: the server lists

void OptionsDialog::fillServerLists(int position) {
    // position is an index into servers_. Any value out of range, -1 for example, picks the first
    // network and leaves the server choice to fillServers.
    const bool named = position >= 0 && position < int(servers_.size());
    {
        // Blocked while refilling, so currentIndexChanged does not call fillServers for each
        // intermediate state. It is called once below.
        const QSignalBlocker quiet(networks_);
        networks_->clear();
        networks_->addItems(networkNames(servers_));
        // Case-insensitive exact match. A name that is not found gives -1, which qMax turns into
        // the first network.
        const int network =
            named ? networks_->findText(servers_[size_t(position)].network, Qt::MatchFixedString)
                  : 0;
        networks_->setCurrentIndex(servers_.empty() ? -1 : qMax(network, 0));
    }
    fillServers();
    // Each box item holds its server's position as data, so findData finds the entry whatever its
    // place after sorting.
    const int row = named ? serverBox_->findData(position) : -1;
    if (row >= 0) serverBox_->setCurrentIndex(row);
}

void OptionsDialog::fillServers() {
    // Cleared first, so the box ends empty when no network is chosen.
    serverBox_->clear();
    if (networks_->currentIndex() < 0) return;
    std::vector<int> positions = serversOfNetwork(servers_, networks_->currentText());
    // Sorted by server name ignoring case, and stable, so equal names keep their order in
    // servers_. For example, positions [4 "b.example", 1 "A.example"] show A.example first, with
    // data 1.
    std::stable_sort(positions.begin(), positions.end(), [this](int a, int b) {
        return servers_[size_t(a)].server.compare(servers_[size_t(b)].server, Qt::CaseInsensitive) <
               0;
    });
    for (int position : positions)
        serverBox_->addItem(servers_[size_t(position)].server, position);
    // The first server is chosen, or none when the network has no servers.
    serverBox_->setCurrentIndex(positions.empty() ? -1 : 0);
}

// This is the position in servers_, not the row in the box.
int OptionsDialog::selectedServer() const {
    return serverBox_->currentIndex() >= 0 ? serverBox_->currentData().toInt() : -1;
}

void OptionsDialog::addServer() {
    ServerEntry entry;
    // A blank entry goes through the same server dialog. Cancelling leaves servers_ untouched.
    if (!editServer(entry)) return;
    servers_.push_back(entry);
    fillServerLists(int(servers_.size()) - 1); // the server just added is the one chosen
}

void OptionsDialog::editSelectedServer() {
    const int selected = selectedServer();
    if (selected < 0) return;
    // The dialog edits a copy, so servers_ changes only when the dialog is accepted.
    ServerEntry entry = servers_[size_t(selected)];
    if (!editServer(entry)) return;
    servers_[size_t(selected)] = entry;
    // Refilled by position, so the edited server stays chosen even when its network name changed.
    fillServerLists(selected);
}

void OptionsDialog::deleteSelectedServer() {
    const int selected = selectedServer();
    if (selected < 0) return;
    if (!askYesNo(tr("Are you sure?"), tr("Delete server"))) return;
    // Positions after the erased one shift down by one, and the refill below rebuilds the box data
    // to match.
    servers_.erase(servers_.begin() + selected);
    // Then the first server overall is chosen, or none when the list has become empty.
    fillServerLists(servers_.empty() ? -1 : 0);
}

// --- Colors page

void OptionsDialog::chooseColourRow(int list, int row) {
    // -1 is ignored. Clearing a list, as load does, emits it.
    if (row < 0) return;
    const ColourList& colourList = colourListTable()[size_t(list)];
    // For example, row 2 of the nick list gives text entry 3 + 2 = 5 and background entry 2.
    textEntry_ = colourList.firstEntry + row;
    backgroundEntry_ = colourList.backgroundEntry;
    // One row chosen in all three lists at a time.
    for (size_t i = 0; i < colourLists_.size(); ++i) {
        if (int(i) == list) continue;
        // Blocked so that clearing the other lists does not re-enter this method.
        const QSignalBlocker quiet(colourLists_[i]);
        colourLists_[i]->setCurrentRow(-1);
    }
    paintColourLists();
}

void OptionsDialog::restoreDefaultColours() {
    // The table reverts to its defaults. The repaint also selects a preset when one matches them
    // exactly.
    colours_ = SettingsDefaults::defaultColours();
    paintColourLists();
}

void OptionsDialog::chooseScheme(int index) {
    // Guards against -1 and any index beyond the scheme table.
    if (index < 0 || index >= int(colourSchemes().size())) return;
    colours_ = colourSchemes()[size_t(index)].colours;
    hideColourPalette();
    paintColourLists();
}

void OptionsDialog::toggleColourPalette(ColourTarget box) {
    // The target is recorded before the palette is toggled, so a colour chosen from it goes to
    // this box.
    paletteTarget_ = box;
    palette_->toggleAbove(box == ColourTarget::Text ? textBox_ : backgroundBox_);
}

void OptionsDialog::hideColourPalette() {
    palette_->hide();
}

void OptionsDialog::setTargetColour(quint32 colour) {
    // With no target nothing is written, though the lists are still repainted.
    if (paletteTarget_ == ColourTarget::Text)
        colours_[size_t(textEntry_)] = colour;
    else if (paletteTarget_ == ColourTarget::Background)
        colours_[size_t(backgroundEntry_)] = colour;
    paintColourLists();
}

void OptionsDialog::choosePaletteColour(quint32 colour) {
    setTargetColour(colour);
    // Clearing the target means the full picker cannot act until a box is clicked again.
    paletteTarget_ = ColourTarget::None;
    hideColourPalette();
}

void OptionsDialog::openColourPicker() {
    if (paletteTarget_ == ColourTarget::None) return;
    // The picker opens on the target's current colour. A cancelled picker changes nothing.
    const quint32 old =
        colours_[size_t(paletteTarget_ == ColourTarget::Text ? textEntry_ : backgroundEntry_)];
    if (const std::optional<quint32> chosen = pickColour(old)) setTargetColour(*chosen);
}

// Redraws each list's background and row colours from colours_, then both boxes, then the preset
// that matches.
void OptionsDialog::paintColourLists() {
    for (size_t i = 0; i < colourLists_.size(); ++i) {
        const ColourList& colourList = colourListTable()[i];
        QListWidget* list = colourLists_[i];
        QPalette palette = list->palette();
        palette.setColor(QPalette::Base, toQColor(colours_[size_t(colourList.backgroundEntry)]));
        list->setPalette(palette);
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setForeground(toQColor(colours_[size_t(colourList.firstEntry + row)]));
    }
    textBox_->setColour(colours_[size_t(textEntry_)]);
    backgroundBox_->setColour(colours_[size_t(backgroundEntry_)]);
    // The preset the table now is, if any.
    const auto& schemes = colourSchemes();
    const auto same = std::find_if(schemes.begin(), schemes.end(),
                                   [this](const ColourScheme& s) { return s.colours == colours_; });
    // Index -1 blanks the preset box when no preset matches exactly. chooseScheme listens to
    // activated, so this does not re-apply a scheme.
    schemes_->setCurrentIndex(same == schemes.end() ? -1 : int(same - schemes.begin()));
}

// With Bitmap on, the picture replaces the background colour, so the Background box is disabled
// and the picture controls enabled. With it off, the reverse holds.
void OptionsDialog::updateBitmapControls() {
    const bool bitmap = checks_.value(QStringLiteral("bmp"))->isChecked();
    pictures_->setEnabled(bitmap);
    blend_->setEnabled(bitmap);
    backgroundBox_->setEnabled(!bitmap);
    blendLabel_->setEnabled(bitmap);
    blendPreview_->setEnabled(bitmap);
}

void OptionsDialog::updateBlendPreview() {
    const QString file = pictures_->currentIndex() >= 0 ? pictures_->currentText() : QString();
    // The picture name is relative to the install directory. An empty name clears the preview.
    blendPreview_->setPictureFile(file.isEmpty() ? QString()
                                                 : network_.env.settings.installDir() + file);
}

// --- Sounds page

void OptionsDialog::updateSoundControls() {
    const bool enabled = checks_.value(QStringLiteral("snd_enable"))->isChecked();
    events_->setEnabled(enabled);
    soundFiles_->setEnabled(enabled);
    // Play also needs a sound device, env.sound.
    play_->setEnabled(enabled && network_.env.sound);
}

void OptionsDialog::soundRowChosen() {
    const QTreeWidgetItem* row = events_->currentItem();
    if (!row) return;
    // Case-insensitive exact match on the row's stored file. A file not in the list falls back to
    // item 0, the empty no-sound item.
    const int file = soundFiles_->findText(row->text(1), Qt::MatchFixedString);
    soundFiles_->setCurrentIndex(qMax(file, 0));
}

void OptionsDialog::soundFileChosen() {
    // With no current row the choice is dropped.
    if (QTreeWidgetItem* row = events_->currentItem()) row->setText(1, soundFiles_->currentText());
}

void OptionsDialog::playSound() {
    const QString file = soundFiles_->currentText();
    // There is nothing to play for the empty item or without a sound device. A failed play is only
    // logged.
    if (file.isEmpty() || !network_.env.sound) return;
    if (!network_.env.sound->play(network_.env.settings.installDir() + file))
        network_.env.errorLog.logApiError(QStringLiteral("PlaySound"),
                                          QStringLiteral("TestujDzwiek"));
}

// --- Info page: the three lists

void OptionsDialog::addToCurrentList() {
    // The tab index picks both the list and the prompt caption.
    const int current = listTabs_->currentIndex();
    QComboBox* list = lists_[size_t(current)];
    QString name;
    if (!prompt(QCoreApplication::translate("OptionsPages",
                                            specialListPages[size_t(current)].promptCaption),
                current == 0 ? tr("Enter a nickname or a nick!user@host mask:")
                             : tr("Enter a nickname:"),
                name))
        return;
    // Only the ignore list is checked for a mask that matches everyone, and then the user must
    // confirm before it is added.
    if (current == 0 && matchesEveryone(fullMask(name)) &&
        !askYesNo(tr("The mask %1 matches everyone. Ignore everyone?").arg(fullMask(name)),
                  tr("Add to ignore list")))
        return;
    QStringList items;
    for (int row = 0; row < list->count(); ++row)
        items.append(list->itemText(row));
    // A name the list already holds, as listHolds decides, is not added again. The list shows its
    // first entry instead.
    if (listHolds(items, name)) {
        list->setCurrentIndex(0);
        return;
    }
    list->addItem(name);
    // The new entry becomes current, which on the ignore list also shows its types.
    list->setCurrentIndex(list->count() - 1);
}

void OptionsDialog::deleteFromCurrentList() {
    QComboBox* list = lists_[size_t(listTabs_->currentIndex())];
    if (list->currentIndex() < 0) return;
    if (!askYesNo(tr("Are you sure?"), tr("Delete from list"))) return;
    list->removeItem(list->currentIndex());
    // After a delete the first entry is chosen, or none when the list is empty.
    list->setCurrentIndex(list->count() > 0 ? 0 : -1);
}

void OptionsDialog::showIgnoreTypes() {
    const int row = lists_[0]->currentIndex();
    // With no entry chosen, every box is cleared and disabled.
    const unsigned types = row < 0 ? 0 : parseIgnoreEntry(lists_[0]->itemText(row)).types;
    for (int t = 0; t < IgnoreTypeCount; ++t) {
        // Blocked so that setting the boxes does not call storeIgnoreTypes back.
        const QSignalBlocker quiet(ignoreTypes_[size_t(t)]);
        ignoreTypes_[size_t(t)]->setEnabled(row >= 0);
        ignoreTypes_[size_t(t)]->setChecked((types & ignoreTypeNames[t].type) != 0);
    }
}

void OptionsDialog::storeIgnoreTypes() {
    const int row = lists_[0]->currentIndex();
    if (row < 0) return;
    IgnoreEntry entry = parseIgnoreEntry(lists_[0]->itemText(row));
    // The types are rebuilt from all the boxes rather than by flipping one bit.
    entry.types = 0;
    for (int t = 0; t < IgnoreTypeCount; ++t)
        if (ignoreTypes_[size_t(t)]->isChecked()) entry.types |= ignoreTypeNames[t].type;
    if (entry.types == 0) {
        // An entry ignoring nothing would read back as a bare one: keep the last type on.
        showIgnoreTypes();
        return;
    }
    // The entry's text is rewritten in place, so values() picks up the types with the list text.
    lists_[0]->setItemText(row, ignoreEntryText(entry));
}

// --- Files page

void OptionsDialog::chooseLogPath() {
    QLineEdit* path = texts_.value(QStringLiteral("logpath"));
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("Dest. Path"), path->text());
    if (chosen.isEmpty()) return;
    // A trailing slash is added when missing: "/data/logs" becomes "/data/logs/".
    path->setText(chosen.endsWith(QLatin1Char('/')) ? chosen : chosen + QLatin1Char('/'));
}

// Acts at once, not on OK, so Cancel does not undo it.
void OptionsDialog::flushWhispers() {
    if (!askYesNo(tr("Erase current whispers?"), tr("Warning"))) return;
    prepareDictionary(dictionaryPlaceOf(network_), true);
}

// Also immediate and not undone by Cancel.
void OptionsDialog::restoreWhispers() {
    if (!askYesNo(tr("Restore previous whispers?"), tr("Warning"))) return;
    restoreDictionary(dictionaryPlaceOf(network_));
}
