/*
 * Runs the first-run dialog, which asks for a nick, a real name and a server, then stores them.
 * The constructor reads the saved options, keeps its own copy of the server list and fills a combo
 * box with it, one bold heading per network and that network's servers beneath it. addServer opens
 * the editServer hook, appends the new entry, rebuilds the box and selects the new server. Network
 * settings typed in the editor are collected per network. accept() checks the three inputs, saves
 * the options and then writes each collected network's settings.
 */
#include "options/WelcomeDialog.h"

#include "Network.h"
#include "options/ServerDialog.h"
#include "settings/OptionsPages.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {
QString withoutMnemonic(QString label) {
    // Both the mnemonic marker and the trailing colon go, so "&Nick:" becomes "Nick".
    return label.remove(QLatin1Char('&')).remove(QLatin1Char(':'));
}

void addRow(QFormLayout* form, const QString& label, QWidget* field) {
    auto* caption = new QLabel(label, form->parentWidget());
    caption->setBuddy(field);
    field->setAccessibleName(withoutMnemonic(label));
    form->addRow(caption, field);
}
} // namespace

WelcomeDialog::WelcomeDialog(Network& network, QWidget* parent)
    : QDialog(parent), network_(network), nick_(new QLineEdit(this)),
      realName_(new QLineEdit(this)), servers_(new QComboBox(this)) {
    setWindowTitle(tr("Start chatting"));
    const OptionsValues values = readOptions(network.env.settings, network.env.errorLog);
    list_ = values.servers;

    auto* column = new QVBoxLayout(this);
    auto* intro =
        new QLabel(tr("Choose the nick others will know you by and a server to connect to. "
                      "Everything here can be changed later in File > Options."),
                   this);
    intro->setWordWrap(true);
    column->addWidget(intro);
    auto* form = new QFormLayout;
    column->addLayout(form);
    // The maximum length is one less than the OptionTexts limit.
    nick_->setMaxLength(OptionTexts::nick.limit - 1);
    nick_->setText(values.nick);
    // The stored nick starts selected, so typing replaces it.
    nick_->selectAll();
    addRow(form, tr("&Nick:"), nick_);
    realName_->setMaxLength(OptionTexts::fullname.limit - 1);
    realName_->setText(values.fullname);
    addRow(form, tr("&Real name:"), realName_);
    auto* serverRow = new QHBoxLayout;
    auto* addButton = new QPushButton(tr("&Add server..."), this);
    addButton->setAutoDefault(false); // Enter connects, wherever the focus is
    serverRow->addWidget(servers_, 1);
    serverRow->addWidget(addButton);
    auto* serverCaption = new QLabel(tr("&Server:"), this);
    serverCaption->setBuddy(servers_);
    servers_->setAccessibleName(tr("Server"));
    form->addRow(serverCaption, serverRow);
    // The stored position picks the starting server; fillServers falls back to the first server.
    fillServers(values.serverPosition);

    auto* buttons = new QDialogButtonBox(this);
    // As the default button, Connect takes Enter from the fields.
    buttons->addButton(tr("&Connect"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(tr("&Not now"), QDialogButtonBox::RejectRole);
    column->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &WelcomeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &WelcomeDialog::reject);
    connect(addButton, &QPushButton::clicked, this, &WelcomeDialog::addServer);

    editServer = [this](ServerEntry& entry) {
        // The editor starts with empty network settings, not the network's saved ones.
        ServerDialog dialog(entry, {}, this);
        if (dialog.exec() != QDialog::Accepted) return false;
        entry = dialog.entry();
        // The key is case-folded, so editing "Net" and then "net" keeps a single record. The later
        // edit wins, with its own spelling.
        editedNetworks_[entry.network.toCaseFolded()] = {entry.network, dialog.networkSettings()};
        return true;
    };
    warn = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };
}

void WelcomeDialog::fillServers(int position) {
    auto* model = new QStandardItemModel(servers_);
    // This stays -1 only when the list has no servers, which leaves the box with no current item.
    int chosenRow = -1;
    for (const QString& name : networkNames(list_)) {
        auto* header = new QStandardItem(visibleName(name));
        header->setFlags(Qt::NoItemFlags); // a heading, which the arrow keys pass over
        QFont bold = servers_->font();
        bold.setBold(true);
        header->setFont(bold);
        model->appendRow(header);
        for (const int at : serversOfNetwork(list_, name)) {
            const ServerEntry& entry = list_[size_t(at)];
            auto* item =
                new QStandardItem(QStringLiteral("    %1 (%2)")
                                      .arg(visibleName(entry.server), visibleName(entry.ports)));
            // Only server items carry a list position; headings have none, so chosenServer() reads
            // them as -1.
            item->setData(at, Qt::UserRole);
            item->setAccessibleText(
                QStringLiteral("%1, %2").arg(visibleName(name), visibleName(entry.server)));
            model->appendRow(item);
            // The first server is chosen unless a later one matches the position. With position 2
            // and servers at positions 0 and 2, the row of position 2 is chosen.
            if (at == position || chosenRow < 0) chosenRow = model->rowCount() - 1;
        }
    }
    servers_->setModel(model);
    servers_->setCurrentIndex(chosenRow);
}

int WelcomeDialog::chosenServer() const {
    const QVariant position = servers_->currentData(Qt::UserRole);
    // An invalid value, such as an empty box, gives -1.
    return position.isValid() ? position.toInt() : -1;
}

void WelcomeDialog::addServer() {
    ServerEntry entry;
    // An unset hook or a cancelled editor leaves the list unchanged.
    if (!editServer || !editServer(entry)) return;
    list_.push_back(entry);
    // The new entry is last, so its position is size - 1 and it becomes the selected one.
    fillServers(int(list_.size()) - 1);
    servers_->setFocus();
}

void WelcomeDialog::accept() {
    const QString nick = nick_->text().trimmed();
    // The nick is trimmed first. " ab " passes as "ab", while "a b" is refused.
    if (nick.isEmpty() || nick.contains(QLatin1Char(' '))) {
        warn(tr("Type a nick, one word without spaces."));
        nick_->setFocus();
        return;
    }
    if (realName_->text().trimmed().isEmpty()) {
        warn(tr("Type a real name (any words will do)."));
        realName_->setFocus();
        return;
    }
    if (chosenServer() < 0) {
        warn(tr("Choose a server, or add one."));
        servers_->setFocus();
        return;
    }
    // The options are read again so that everything this dialog does not show keeps its stored
    // value. Only the nick, the real name, the list and the position are overwritten.
    OptionsValues values = readOptions(network_.env.settings, network_.env.errorLog);
    values.nick = nick;
    values.fullname = realName_->text().trimmed();
    values.servers = list_;
    values.serverPosition = chosenServer();
    saveOptions(network_, values);
    // Each edited network is written once, after the options, under the name as it was last typed.
    for (const auto& [key, edited] : editedNetworks_)
        writeNetworkSettings(network_.env.settings, edited.first, edited.second);
    QDialog::accept();
}
