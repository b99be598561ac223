/*
 * Builds and runs the main window: a tab strip, the conversation panes, a find bar and the input
 * row stacked in one column, with menus, shortcuts, an optional tray icon and the history search
 * around them. WindowNetworks owns the networks and their shared row of tabs. The window observes
 * that row to refresh the strip, the title and the Connect caption. Most commands turn a tab index
 * into a network and conversation index through placeOf, act on them, then give the focus back to
 * the input box. The destructor deletes the panes and the strip before networks_, whose views they
 * show.
 */
#include "shell/MainWindow.h"

#include "Network.h"
#include "accessibility/Accessibility.h"
#include "colours/QtColour.h"
#include "commands/ChannelListCommand.h"
#include "commands/ChannelTopic.h"
#include "commands/ContextMenus.h"
#include "commands/IdleAway.h"
#include "commands/InputLine.h"
#include "commands/MenuCommands.h"
#include "commands/NickCompletion.h"
#include "commands/NotifyList.h"
#include "connection/Connection.h"
#include "history/ConversationHistory.h"
#include "history/HistoryRecording.h"
#include "options/OptionsDialog.h"
#include "options/WelcomeDialog.h"
#include "prediction/Dictionary.h"
#include "prediction/WordCompletion.h"
#include "resources/Bitmaps.h"
#include "servers/ServerList.h"
#include "settings/NetworkSettings.h"
#include "settings/OptionsPages.h"
#include "settings/Welcome.h"
#include "shell/AboutBox.h"
#include "shell/AttentionWatcher.h"
#include "shell/BitmapButton.h"
#include "shell/ConversationPanes.h"
#include "shell/FindBar.h"
#include "shell/FirstWindowSize.h"
#include "shell/HistorySearchDialog.h"
#include "shell/InputBoxWidget.h"
#include "shell/MentionsPane.h"
#include "shell/NickListWidget.h"
#include "shell/SplashBox.h"
#include "shell/TabStrip.h"
#include "shell/TrayIcon.h"
#include "shell/WindowNetworks.h"
#include "shell/WindowTitle.h"
#include "spelling/FieldSpellCheck.h"
#include "textview/LinkFinder.h"
#include "textview/TextFormat.h"
#include "textview/TextViewWidget.h"
#include "transfers/OfferQuestions.h"
#include "transfers/TransfersWindow.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <algorithm>

namespace {
// The one cell height serves both the view font and the text measurer built from it.
constexpr int ViewCellHeight = 13;
// Idle time is polled every three seconds rather than reported by an event.
constexpr int IdleCheckMs = 3000;
// Where the window's size, place and full-screen state are kept between runs.
const QString WindowGroup = QStringLiteral("Window");

// The caption with its first letter as the keyboard mnemonic ("Connect" -> "&Connect").
QString withMnemonic(const QString& caption) {
    // Any "&" already in the caption is not doubled here.
    return QLatin1Char('&') + caption;
}

// The caption with its first letter not yet in `used` as the mnemonic (none when every letter
// is taken); "&" in the name stays a plain "&".
QString withFreeMnemonic(const QString& caption, QString& used) {
    // A literal "&", as in a network name, is doubled first so it shows as text. The scan below
    // then steps over each pair.
    QString shown = caption;
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    for (qsizetype i = 0; i < shown.size(); ++i) {
        // Letters are compared in lower case, so "A" and "a" use up the same mnemonic.
        const QChar c = shown[i].toLower();
        if (shown[i] == QLatin1Char('&')) {
            // Example: "R&D" with "r" already used becomes "R&&D". The scan skips the pair, finds
            // "d" free and returns "R&&&D", which shows "R&D" with D as the key.
            ++i; // the doubled "&"
            continue;
        }
        if (!c.isLetterOrNumber() || used.contains(c)) continue;
        used += c;
        return shown.insert(i, QLatin1Char('&'));
    }
    return shown;
}
} // namespace

// measurer_ is built in the initializer list because the prepare service below hands it to every
// network the window takes.
MainWindow::MainWindow(Network& network, Connection& connection, QWidget* parent)
    : QMainWindow(parent), env_(network.env),
      measurer_(FontMeasurer::cellFont(ViewCellHeight), ViewCellHeight),
      favourites_(&network.env.errorLog) {
    installAccessibility();
    setObjectName(QStringLiteral("KELPY"));
    WindowNetworks::WindowServices services;
    services.offerUserOptions = [this] { offerUserOptions(); };
    // prepare runs for each network added to the window, so it measures text with the shared
    // measurer and follows the current view settings.
    services.prepare = [this](Network& added) {
        added.conversations.setTextMeasurer(&measurer_);
        applyViewSettings(added);
    };
    // The networks and their row of tabs come first: the strip, the panes and the find bar below
    // all read that row.
    networks_ = new WindowNetworks(network, connection, services, this);
    WindowTabs& rowOfTabs = networks_->tabs();

    mentions_ = new MentionsPane(env_.mentions, this);
    addDockWidget(Qt::RightDockWidgetArea, mentions_);
    // The mentions pane starts hidden; View > Mentions and its shortcut toggle it.
    mentions_->hide();
    connect(mentions_, &MentionsPane::mentionChosen, this, &MainWindow::goToMention);
    transfers_ = new TransfersWindow(env_.transfers, this);
    offerQuestions_ = new OfferQuestions(env_.transfers, this);
    // Menus are built after mentions_ and transfers_ exist, because the View menu connects to the
    // pane and its commands reach the transfers window.
    buildMenus();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    tabs_ = new TabStrip(rowOfTabs, central);
    // The strip and the panes share the one row of tabs, so a tab switch shows in both.
    panes_ = new ConversationPanes(rowOfTabs, env_, measurer_, central);
    column->addWidget(tabs_);
    column->addWidget(panes_, 1);

    auto* inputRow = new QHBoxLayout;
    inputRow->setContentsMargins(0, 0, 0, 0);
    inputRow->setSpacing(0);
    input_ = new InputBoxWidget(central);
    resizeButton_ = new BitmapButton(central);
    resizeButton_->setObjectName(QStringLiteral("120"));
    resizeButton_->setToolTip(tr("Full screen"));
    resizeButton_->setAccessibleName(tr("Full screen"));
    inputRow->addWidget(input_, 1);
    inputRow->addWidget(resizeButton_, 0, Qt::AlignVCenter);
    // The find bar asks for the view each time it searches, so it always works on the tab current
    // at that moment.
    findBar_ =
        new FindBar([this] { return panes_->textView(networks_->tabs().currentIndex()); }, central);
    column->addWidget(findBar_);
    column->addLayout(inputRow);
    setCentralWidget(central);
    setResizeFaces();
    picture_.followMoves(this);
    panes_->setBackgroundPicture(&picture_);
    input_->setBackgroundPicture(&picture_);
    // The picture is handed to the panes and the input box before it loads: loading calls
    // applyColours(), which needs input_ and panes_ in place.
    loadBackgroundPicture();

    completions_ = attachCompletions(input_->lineEdit(), network, WordCompletion::RowsFromSetting);
    // A word that starts a nick of the conversation is the nick's to complete on Tab.
    completions_->setTabLeftToField([this] { return input_->completesNickOnTab(); });
    connect(input_, &InputBoxWidget::enterPressed, this, &MainWindow::enterPressed);
    // Arrow steps through tabs come from the empty input box, so the focus goes straight back to
    // it.
    connect(input_, &InputBoxWidget::tabStepRequested, this, [this](int step) {
        tabs_->switchTabByArrow(step);
        focusInput();
    });
    connect(input_, &InputBoxWidget::pageRequested, this, [this](int step) {
        if (TextViewWidget* view = panes_->textView(networks_->tabs().currentIndex()))
            view->scrollPage(step);
    });
    connect(input_, &InputBoxWidget::edgeRequested, this, [this](int step) {
        TextViewWidget* view = panes_->textView(networks_->tabs().currentIndex());
        if (view && step < 0) view->scrollToTop();
        if (view && step > 0) view->scrollToEnd();
    });
    connect(panes_, &ConversationPanes::tabStepRequested, tabs_, &TabStrip::switchTabByArrow);
    connect(panes_, &ConversationPanes::focusInputRequested, this, &MainWindow::focusInput);
    connect(panes_, &ConversationPanes::textContextMenuRequested, this,
            &MainWindow::showConversationMenu);
    connect(panes_, &ConversationPanes::nickContextMenuRequested, this,
            &MainWindow::showNickListMenu);
    connect(panes_, &ConversationPanes::channelRequested, this, &MainWindow::goToChannel);
    connect(panes_, &ConversationPanes::linkClicked, this, &MainWindow::openLink);
    // The edited topic is sent for the conversation at that tab. A tab with no network behind it
    // is ignored.
    connect(panes_, &ConversationPanes::topicEdited, this, [this](int tab, const QString& topic) {
        const TabPlace place = networks_->tabs().placeOf(tab);
        if (place.network)
            changeTopic(*place.network, place.network->conversations.nameAt(place.index), topic);
    });
    // The lambda looks up the shown network on every call, so nick completion and the spell check
    // follow tab switches.
    const auto shownNicks = [this] {
        Network& shown = networks_->shown();
        return completionNicks(shown, shown.conversations.currentIndex());
    };
    input_->setNickSource(shownNicks);
    input_->setSpellCheck(new FieldSpellCheck(*input_->lineEdit(), network, shownNicks));
    auto* find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, findBar_, &FindBar::open);
    connect(findBar_, &FindBar::closed, this, &MainWindow::focusInput);
    auto* searchHistory = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F), this);
    // The dialog is built on first use by historySearch() and then reused, so its last query and
    // results stay between openings.
    connect(searchHistory, &QShortcut::activated, this, [this] { historySearch()->showSearch(); });
    connect(networks_, &WindowNetworks::conversationChosen, this,
            [this](Network* chosen, const QString& name) {
                raiseToFront();
                WindowTabs& row = networks_->tabs();
                // A conversation of a network not in this window's row only raises the window. A
                // name not found yields a negative index, which qMax turns into the status tab.
                if (!row.contains(chosen)) return;
                row.setCurrentIndex(
                    row.tabOf(*chosen, qMax(0, chosen->conversations.findConversation(name))));
                focusInput();
            });
    connect(tabs_, &TabStrip::tabClicked, this, &MainWindow::focusInput);
    connect(resizeButton_, &QAbstractButton::clicked, this, [this] {
        toggleFullScreen();
        focusInput();
    });
    connect(networks_, &WindowNetworks::connectionChanged, this, [this](Network* changed) {
        // Only the shown network's connection sets the menu caption and the title; the others
        // change nothing visible here.
        if (changed != &networks_->shown()) return;
        showConnectCaption();
        showWindowTitle();
    });
    showConnectCaption();
    tabs_->setToolTipSource([this](int tab) { return tabToolTip(tab); });

    // Keyboard users step through the tabs from anywhere in the window.
    auto* previousTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), this);
    auto* nextTab = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), this);
    connect(previousTab, &QShortcut::activated, this, [this] { tabs_->switchTabByArrow(-1); });
    connect(nextTab, &QShortcut::activated, this, [this] { tabs_->switchTabByArrow(1); });

    addDesktopControls();
    // With a tray icon, waiting lines mark it and its Quit ends the program through quit(), which
    // closes for real.
    if (TrayIcon::available()) {
        tray_ = new TrayIcon(*this);
        connect(networks_, &WindowNetworks::lineWaiting, tray_, &TrayIcon::noteWaitingLine);
        connect(tray_, &TrayIcon::quitRequested, this, &MainWindow::quit);
        // Hidden in the tray, the window is no longer open: closing a message box must not
        // end the program.
        QGuiApplication::setQuitOnLastWindowClosed(false);
    }
    auto* idleTimer = new QTimer(this);
    connect(idleTimer, &QTimer::timeout, this, &MainWindow::checkIdleTime);
    idleTimer->start(IdleCheckMs);
    // The saved placement is applied before the window is first shown.
    restorePlacement();
    // The window observes the row only once everything its callbacks touch exists.
    rowOfTabs.addObserver(this);
    // Last parts of the window: the dictionary (backed up, created with its seed words when
    // missing) and the notify list from its setting.
    openDictionaryAtStartUp(network);
    loadNotifyList(network);
    // The zero timeout defers the splash, the welcome and the automatic connects until the event
    // loop runs, after the constructor has returned.
    QTimer::singleShot(0, this, &MainWindow::startupDisplay);
}

MainWindow::~MainWindow() {
    delete offerQuestions_; // both watch the transfers, which outlive the window
    offerQuestions_ = nullptr;
    delete transfers_;
    transfers_ = nullptr;
    // The observer is removed before the strip, the panes and the networks go, so no row change
    // during these deletes calls back into the window.
    networks_->tabs().removeObserver(this);
    delete panes_; // its panes show the networks' views, which go with networks_
    panes_ = nullptr;
    delete tabs_;
    tabs_ = nullptr;
    delete networks_;
}

HistorySearchDialog* MainWindow::historySearch() {
    if (!historySearch_) {
        // env_.history may be null; the dialog then reports that no history is stored.
        historySearch_ = new HistorySearchDialog(env_.history, this);
        connect(historySearch_, &HistorySearchDialog::lineChosen, this,
                &MainWindow::showHistoryLine);
    }
    return historySearch_;
}

void MainWindow::showHistoryLine(const HistoryHit& hit) {
    WindowTabs& row = networks_->tabs();
    for (Network* network : row.networks()) {
        // Networks are matched by their history name, ignoring case. The first match in the row
        // wins.
        if (historyNetworkName(*network).compare(hit.network, Qt::CaseInsensitive) != 0) continue;
        ConversationSet& set = network->conversations;
        const bool statusTab = hit.name.isEmpty();
        // An empty hit name means the status conversation, tab 0. Any other name is opened as a
        // conversation when it is not open already.
        const int index = statusTab ? 0 : set.addConversation(hit.name); // the tab, or a new one
        ConversationHistory* history =
            openStoredHistory(*network, *set.conversationAt(index), statusTab);
        // The line is located only when the opened history is the same conversation the hit came
        // from. Otherwise line is -1 and the tab is shown with nothing marked.
        const int line =
            history && history->id() == hit.conversation ? history->lineOf(hit.seq) : -1;
        row.setCurrentIndex(row.tabOf(*network, index));
        historySearch()->hide();
        raiseToFront();
        if (TextViewWidget* view = panes_->textView(row.currentIndex()); view && line >= 0)
            view->showMatch({line, 0, int(stripFormatting(hit.text).size())});
        focusInput();
        return;
    }
    // No network of the row matched, so the box is shown over the search dialog, naming the
    // network or "(unnamed)".
    QMessageBox::information(historySearch(), tr("Search history"),
                             tr("The line is on the network %1, which is not open in this "
                                "window: connect to it to see the line in its conversation.")
                                 .arg(hit.network.isEmpty() ? tr("(unnamed)") : hit.network));
}

Network& MainWindow::shownNetwork() const {
    return networks_->shown();
}

AttentionWatcher* MainWindow::attention() const {
    // The attention watcher is taken from the first network of the row.
    return networks_->attentionOf(networks_->first());
}

// Connecting without a nick, an e-mail or a server leads to the page where they are set.
void MainWindow::offerUserOptions() {
    // Deferred to the event loop, so the options dialog opens after the current call, such as a
    // connect attempt, has returned rather than inside it.
    QTimer::singleShot(0, this, [this] { showOptionsPage(OptionsDialog::ConnectionPage); });
}

QAction* MainWindow::addCommand(QMenu* menu, const QString& text, int command,
                                void (MainWindow::*slot)()) {
    // The command id is stored as the action's data; action() finds menu items by it later.
    QAction* item = menu->addAction(text);
    item->setData(command);
    connect(item, &QAction::triggered, this, [this, slot] {
        (this->*slot)();
        // The focus returns to the input only while the window is visible, since Exit closes it
        // and the tray can hide it.
        if (isVisible()) focusInput();
    });
    return item;
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(tr("&File"));
    addCommand(file, withMnemonic(tr("Connect")), CmdConnect, &MainWindow::connectCommand);
    connectToMenu_ = file->addMenu(tr("Connect &to"));
    connectToMenu_->setObjectName(QStringLiteral("connectTo"));
    // The submenu is rebuilt each time it opens, so it lists the server file as it is at that
    // moment.
    connect(connectToMenu_, &QMenu::aboutToShow, this, &MainWindow::showNetworksToConnect);
    addCommand(file, tr("&Options"), CmdOptions, &MainWindow::showOptions);
    file->addSeparator();
    addCommand(file, tr("E&xit"), CmdExit, &MainWindow::exitCommand);
    buildCommandsMenu();
    buildViewMenu();
    favouritesMenu_ = menuBar()->addMenu(tr("F&avorites"));
    addCommand(favouritesMenu_, tr("&Add"), FavouriteAddId, &MainWindow::addFavourite);
    addCommand(favouritesMenu_, tr("&Remove"), FavouriteRemoveId, &MainWindow::removeFavourite);
    // This separator marks the end of the fixed items; showFavourites() deletes everything after
    // it and re-adds the sentences.
    favouritesSeparator_ = favouritesMenu_->addSeparator();
    favourites_.load(env_.settings.installDir() + QStringLiteral("favorites.txt"));
    showFavourites();
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    addCommand(help, tr("&Contents"), CmdHelpContents, &MainWindow::showHelp);
    addCommand(help, tr("&About"), CmdAbout, &MainWindow::showAbout);
}

void MainWindow::buildCommandsMenu() {
    // QT_TRANSLATE_NOOP only marks the captions for translation; tr() with the same context
    // translates them when each action is created.
    static const struct {
        const char* text;
        int id;
    } items[] = {
        {QT_TRANSLATE_NOOP("MainWindow", "&Join"), IdJoin},
        {QT_TRANSLATE_NOOP("MainWindow", "&Part"), IdPart},
        {QT_TRANSLATE_NOOP("MainWindow", "&List"), IdList},
        {QT_TRANSLATE_NOOP("MainWindow", "&Names"), IdNames},
        {QT_TRANSLATE_NOOP("MainWindow", "&Whois"), IdWhois},
        {QT_TRANSLATE_NOOP("MainWindow", "Whow&as"), IdWhowas},
        {QT_TRANSLATE_NOOP("MainWindow", "Wh&o"), IdWho},
        {QT_TRANSLATE_NOOP("MainWindow", "New nic&k"), IdNewNick},
        {QT_TRANSLATE_NOOP("MainWindow", "&Topic"), IdTopic},
        {QT_TRANSLATE_NOOP("MainWindow", "&Invite"), IdInvite},
        {QT_TRANSLATE_NOOP("MainWindow", "Ki&ck"), IdKick},
        {QT_TRANSLATE_NOOP("MainWindow", "Notic&e"), IdNotice},
        {QT_TRANSLATE_NOOP("MainWindow", "&Quit"), IdQuit},
    };
    QMenu* commands = menuBar()->addMenu(tr("&Commands"));
    for (const auto& item : items) {
        QAction* action = commands->addAction(tr(item.text));
        action->setData(item.id);
        const int id = item.id;
        // Each action captures its own id by value and runs it against whichever network is shown
        // when it fires.
        connect(action, &QAction::triggered, this, [this, id] {
            runCommandsMenu(shownNetwork(), id);
            if (isVisible()) focusInput();
        });
    }
    commands->addSeparator();
    QAction* browser = commands->addAction(tr("C&hannel list"));
    browser->setData(CmdChannelList);
    connect(browser, &QAction::triggered, this, &MainWindow::showChannelList);
}

void MainWindow::showChannelList() {
    // The browser opens with the last list; an empty one is asked for at once.
    Network& network = shownNetwork();
    // The browser is shown only when the network has a host, but the list request below does not
    // depend on it.
    if (network.host) network.host->showChannelList();
    const ChannelListing& listing = network.channelListing;
    // A list is requested only when none is kept, none is arriving and the network is up. A
    // browser already holding rows shows them without asking the server again.
    if (listing.kept() == 0 && !listing.receiving() && network.isUp())
        requestChannelList(network, listing.filterText(), listing.minUsers());
}

// The keys are the menu's: Alt+A opens Favorites.
void MainWindow::buildViewMenu() {
    QMenu* view = menuBar()->addMenu(tr("&View"));
    addCommand(view, tr("Next &active tab"), CmdNextActiveTab, &MainWindow::goToNextActiveTab)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    QAction* mentions = view->addAction(tr("&Mentions"));
    mentions->setData(CmdMentions);
    mentions->setCheckable(true);
    mentions->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M));
    connect(mentions, &QAction::triggered, this, &MainWindow::toggleMentions);
    // The pane's own close button hides it too.
    connect(mentions_, &QDockWidget::visibilityChanged, mentions, &QAction::setChecked);
    addCommand(view, tr("&Transfers"), CmdTransfers, &MainWindow::showTransfers);
}

void MainWindow::showTransfers() {
    transfers_->transfersWanted();
}

void MainWindow::goToNextActiveTab() {
    // A negative tab means no tab has new activity, and the current tab stays.
    const int tab = networks_->tabs().nextActiveTab();
    if (tab >= 0) networks_->tabs().setCurrentIndex(tab);
}

void MainWindow::toggleMentions() {
    const bool show = !mentions_->isVisible();
    mentions_->setVisible(show);
    // Opening the pane moves the focus into its rows; closing it gives the focus back to the
    // input.
    if (show)
        mentions_->rows()->setFocus();
    else
        focusInput();
}

void MainWindow::goToMention(const Mention& mention) {
    WindowTabs& row = networks_->tabs();
    // A mention of a network that has left this window, or has none, is ignored.
    if (!mention.network || !row.contains(mention.network)) return;
    const int index = mention.network->conversations.findConversation(mention.conversation);
    // A conversation no longer open gives index -1; the status tab is shown, and nothing is
    // marked, since index < 0 fails below.
    const int tab = row.tabOf(*mention.network, qMax(0, index));
    row.setCurrentIndex(tab);
    // The line itself, marked as a found one, while it is still the line it was.
    TextViewWidget* view = panes_->textView(tab);
    const QString said = stripFormatting(mention.text);
    // Lines can shift after the mention was taken, so the line is marked only if it still exists
    // and ends with the spoken text. For example, "<bob> hi al" (11 characters) with "hi al" (5)
    // is marked from column 6 for 5 characters.
    if (view && index >= 0 && mention.line < view->model().lineCount() &&
        view->model().lineText(mention.line).endsWith(said))
        view->showMatch({mention.line,
                         int(view->model().lineText(mention.line).size() - said.size()),
                         int(said.size())});
    focusInput();
}

void MainWindow::showFavourites() {
    const QList<QAction*> items = favouritesMenu_->actions();
    // The separator is always in the menu, so indexOf() finds it and only the sentence items after
    // it are deleted.
    for (qsizetype i = items.indexOf(favouritesSeparator_) + 1; i < items.size(); ++i)
        delete items[i];
    const QStringList& sentences = favourites_.sentences();
    for (int i = 0; i < sentences.size(); ++i) {
        QString text = sentences[i];
        // The "&" is doubled in the copy shown; the stored sentence keeps its single "&".
        QAction* item = favouritesMenu_->addAction(text.replace(QLatin1Char('&'), "&&"));
        item->setData(favouriteId(i));
        // The index is captured, and insertFavourite() rechecks it against the current count
        // before use.
        connect(item, &QAction::triggered, this, [this, i] { insertFavourite(i); });
    }
}

void MainWindow::insertFavourite(int index) {
    if (index < 0 || index >= favourites_.count()) return;
    // A space follows the sentence, so typing can go on straight after it.
    input_->insertAtCaret(favourites_.sentences()[index] + QLatin1Char(' '));
}

void MainWindow::addFavourite() {
    QString sentence;
    // No dialog service, a cancelled prompt or an empty sentence all leave the list unchanged.
    if (!env_.dialogs || !env_.dialogs->askText(promptFor(FavouriteAddId), sentence)) return;
    if (sentence.isEmpty()) return;
    favourites_.add(sentence);
    showFavourites();
}

void MainWindow::removeFavourite() {
    if (!env_.dialogs) return;
    const int chosen = env_.dialogs->chooseToRemove(
        tr("Favorites list"), tr("Select sentence to remove:"), favourites_.sentences());
    // A negative choice means nothing was chosen.
    if (chosen < 0) return;
    favourites_.remove(chosen);
    showFavourites();
}

// The menu of the view's conversation: a channel's, the status tab's or a private one's.
// Its name is taken now; lines handled while the menu is open may close the tab, and the
// command then finds no conversation of that name and does nothing.
void MainWindow::showConversationMenu(int tab, const QPoint& at) {
    const TabPlace place = networks_->tabs().placeOf(tab);
    if (!place.network) return;
    Network& network = *place.network;
    const int index = place.index;
    const QString name = network.conversations.nameAt(index);
    QMenu* menu = nullptr;
    // The menu kind follows the name: a channel name first, then index 0 as the status tab, else a
    // private conversation. The same test picks the runner below.
    if (ConversationSet::isChannelName(name))
        menu = buildChannelMenu(this, network.conversations.conversationAt(index)->joined);
    else if (index == 0)
        menu = buildStatusMenu(this);
    else
        menu = buildQueryMenu(this);
    menu->addSeparator();
    QAction* mute = menu->addAction(tr("Mute activit&y"));
    mute->setData(CmdMuteActivity);
    mute->setCheckable(true);
    // The mute item shows the conversation's current state; choosing it flips that state.
    mute->setChecked(network.conversations.conversationAt(index)->muted);
    // An id of 0 means nothing was chosen, and no command runs.
    const int id = chooseFromMenu(*menu, at);
    delete menu;
    if (id == CmdMuteActivity) {
        network.conversations.setMuted(index, !network.conversations.conversationAt(index)->muted);
    } else if (id != 0) {
        if (ConversationSet::isChannelName(name))
            runChannelMenu(network, id, name);
        else if (index == 0)
            runStatusMenu(network, id);
        else
            runQueryMenu(network, id, name);
    }
    focusInput();
}

void MainWindow::showNickListMenu(int tab, const QPoint& at) {
    const NickListWidget* list = panes_->nickList(tab);
    const TabPlace place = networks_->tabs().placeOf(tab);
    if (!list || !place.network) return;
    Network& network = *place.network;
    const QString channel = network.conversations.nameAt(place.index);
    // The selected nick is read before the menu opens, so the command acts on the row selected at
    // the click.
    const QString row = list->selectedRow();
    QMenu* menu = buildNickListMenu(this);
    // The menu opens 5 pixels below the point.
    const int id = chooseFromMenu(*menu, at + QPoint(0, 5));
    delete menu;
    if (id != 0) runNickListMenu(network, id, channel, row);
    focusInput();
}

QAction* MainWindow::action(int command) const {
    // Every action under the menu bar, in submenus too, is searched. The first whose data equals
    // the command wins, or null when none matches.
    const QList<QAction*> items = menuBar()->findChildren<QAction*>();
    for (QAction* item : items) {
        if (item->data().toInt() == command) return item;
    }
    return nullptr;
}

void MainWindow::showConnectCaption() {
    // The engine reports its caption in English, "Connect" or "Disconnect".
    const QString& caption = networks_->connectionOf(shownNetwork()).menuCaption();
    // The engine's two captions, in the user's language.
    static const char* const captions[] = {QT_TR_NOOP("Connect"), QT_TR_NOOP("Disconnect")};
    Q_UNUSED(captions);
    if (QAction* item = action(CmdConnect))
        item->setText(withMnemonic(tr(caption.toLatin1().constData())));
}

void MainWindow::connectCommand() {
    Connection& connection = networks_->connectionOf(shownNetwork());
    // Connect on a new profile leads through the welcome first.
    if (connection.menuCaption() == QLatin1String("Connect") && welcomeDue(env_.settings)) {
        welcome();
        return;
    }
    connection.connectCommand();
}

void MainWindow::welcome() {
    WelcomeDialog dialog(networks_->first(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    Connection& connection = networks_->connectionOf(networks_->first());
    // After the welcome is accepted, the first network connects only if it is still disconnected.
    if (connection.menuCaption() == QLatin1String("Connect")) connection.connectCommand();
}

// The networks of the server list, each under a letter of its own where one is free.
void MainWindow::showNetworksToConnect() {
    connectToMenu_->clear();
    // The server file is read afresh each time. A missing or unreadable file gives the same
    // disabled "no networks" item as an empty one.
    const std::optional<ServerList> servers = readServersFile(env_.settings, env_.errorLog);
    const QStringList names = servers ? networkNames(*servers) : QStringList();
    if (names.isEmpty()) {
        connectToMenu_->addAction(tr("(no networks in the server list)"))->setEnabled(false);
        return;
    }
    QString lettersUsed;
    for (const QString& name : names) {
        // Names that show as blank are left out, since their item could not be read or chosen.
        if (visibleName(name).trimmed().isEmpty()) continue; // nothing to show or choose
        // lettersUsed is shared across the loop, so each network takes a different mnemonic letter
        // where one is left.
        QAction* item = connectToMenu_->addAction(withFreeMnemonic(visibleName(name), lettersUsed));
        connect(item, &QAction::triggered, this, [this, name] {
            // The raw name, not the visible one, goes to connectTo().
            networks_->connectTo(name);
            focusInput();
        });
    }
}

QString MainWindow::tabToolTip(int tab) const {
    const TabPlace place = networks_->tabs().placeOf(tab);
    if (!place.network) return {};
    QStringList lines;
    // The network is named once there are two to tell apart.
    const QString network = networks_->tabs().networkNameAt(tab);
    if (!network.isEmpty() && networks_->tabs().networks().size() > 1)
        lines << tr("Network: %1").arg(network);
    const qint64 lag = networks_->lagOf(*place.network);
    // The lag, as the last check of the connection measured it, over the status tab.
    if (place.index == 0 && lag >= 0) lines << tr("Lag: %1 s").arg(double(lag) / 1000, 0, 'f', 2);
    return lines.join(QLatin1Char('\n'));
}

// Exit, and closing the window by other means alike: the connection closes without QUIT.
void MainWindow::exitCommand() {
    quit();
}

void MainWindow::quit() {
    // quitting_ makes closeEvent() close for real instead of hiding to the tray.
    quitting_ = true;
    close();
}

void MainWindow::checkIdleTime() {
    const std::vector<Network*>& networks = networks_->tabs().networks();
    // Idle-away applies when the global setting is 1, or when any network's server asks for it.
    const bool wanted = env_.settings.readNumber(QStringLiteral("idleaway")) == 1 ||
                        std::any_of(networks.begin(), networks.end(),
                                    [](const Network* n) { return n->server.awayByIdle; });
    if (!wanted) return;
    const std::optional<qint64> idleMs = idleTime_.idleMilliseconds();
    // When the idle time cannot be read, nothing changes.
    if (!idleMs) return;
    for (Network* network : networks)
        applyIdleTime(*network, *idleMs / 1000);
}

void MainWindow::restorePlacement() {
    const QByteArray saved =
        env_.settings.rawValue(WindowGroup, QStringLiteral("geometry")).toByteArray();
    // An empty or unreadable saved geometry falls back to the first-run size.
    if (saved.isEmpty() || !restoreGeometry(saved)) {
        // First run: a landscape window in the screen's centre.
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen a 1024x768 room is assumed, which gives a 683x512 window.
        const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        const QSize size = firstWindowSize(room.size());
        resize(size);
        move(room.center() - QPoint(size.width() / 2, size.height() / 2));
    }
    // Full screen is entered from the event loop, once the window exists. toggleFullScreen() then
    // keeps the restored geometry as the place to return to.
    if (env_.settings.rawValue(WindowGroup, QStringLiteral("fullscreen")).toInt() == 1)
        QTimer::singleShot(0, this, [this] {
            if (!fullScreen_) toggleFullScreen();
        });
}

void MainWindow::savePlacement() {
    const QString label = QStringLiteral("RegSetValueEx");
    const QString operation = QStringLiteral("SavePlacement");
    // The normal window's place, so a full-screen run comes back to it.
    if (!fullScreen_)
        env_.settings.writeValue(WindowGroup, QStringLiteral("geometry"), saveGeometry(), label,
                                 operation);
    // The full-screen state is always written, and the geometry only outside full screen. A
    // full-screen run thus keeps the last normal placement.
    env_.settings.writeValue(WindowGroup, QStringLiteral("fullscreen"), fullScreen_ ? 1 : 0, label,
                             operation);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing with the tray and "traykeep" set to 1 only hides the window. quit() sets quitting_,
    // so Exit still gets past this.
    if (tray_ && !quitting_ && env_.settings.readNumber(QStringLiteral("traykeep")) == 1) {
        hide();
        event->ignore();
        return;
    }
    // The placement is saved before the networks close, while the window still has its geometry.
    savePlacement();
    networks_->closeAll();
    event->accept();
    // With a tray the program does not end with its last window by itself.
    if (tray_) QCoreApplication::quit();
}

void MainWindow::startupDisplay() {
    if (env_.settings.readNumber(QStringLiteral("splashscr")) == 1) {
        // The splash is modal and runs before the welcome banner and any connection.
        SplashBox splash(this);
        splash.exec();
    }
    showWelcomeBanner(networks_->first(), QString());
    focusInput();
    // The welcome and the start-up connects never both run at start; the welcome may connect the
    // first network itself.
    if (welcomeDue(env_.settings))
        welcome(); // before anything connects
    else
        connectNetworksMarkedForStart();
}

// The networks whose servers say "Connect at start"; with none, nothing connects by itself.
void MainWindow::connectNetworksMarkedForStart() {
    const std::optional<ServerList> servers = readServersFile(env_.settings, env_.errorLog);
    if (!servers) return;
    for (const QString& name : networksToConnectAtStart(env_.settings, *servers))
        networks_->connectTo(name);
}

void MainWindow::enterPressed() {
    // The completion list is closed first, so it is not left open over the sent line.
    completions_->close();
    // submitInput() takes the typed line from the input box and runs it on the shown network.
    submitInput(shownNetwork(), *input_);
    focusInput();
}

void MainWindow::focusInput() {
    input_->focusInput();
}

void MainWindow::setResizeFaces() {
    // The button shows shrink faces in full screen and grow faces otherwise, matching what a click
    // would do.
    if (fullScreen_)
        resizeButton_->setFaces(BmpButtonFrame, BmpShrink, BmpShrinkDown);
    else
        resizeButton_->setFaces(BmpButtonFrame, BmpGrow, BmpGrowDown);
}

// Leaving full screen goes back to the place, size and state (maximised or not) the window
// had before, which showNormal() alone would lose.
void MainWindow::toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    if (fullScreen_) {
        // The geometry is kept before leaving the normal state, because showNormal() on the way
        // back does not restore it.
        placeBeforeFullScreen_ = saveGeometry();
        // The menu bar is hidden in full screen and shown again on leaving.
        menuBar()->hide();
        showFullScreen();
    } else {
        menuBar()->show();
        showNormal();
        // restoreGeometry() comes after showNormal(): the other order would let showNormal() undo
        // the restored place.
        restoreGeometry(placeBeforeFullScreen_);
    }
    setResizeFaces();
}

void MainWindow::addDesktopControls() {
    auto* fullScreenKey = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreenKey, &QShortcut::activated, this, &MainWindow::toggleFullScreen);
    // The strip's close requests and context menus go to the same handlers as the menus.
    connect(tabs_, &TabStrip::closeRequested, this, &MainWindow::closeConversationTab);
    connect(tabs_, &TabStrip::contextMenuRequested, this, &MainWindow::showConversationMenu);
    showWindowTitle();
}

// The network is named once a connection has chosen it.
void MainWindow::showWindowTitle() {
    const Network& shown = shownNetwork();
    // The title pairs the current conversation's name with the network's visible name.
    setWindowTitle(windowTitleOf({shown.conversations.currentName(), visibleName(shown.name)}));
}

// The tab's cross and a middle click do what its menu's "Close tab" does: a channel is left
// (its tab goes when the server confirms), a private conversation closes at once.
// The status tab of a network other than the first closes that network.
void MainWindow::closeConversationTab(int tab) {
    const TabPlace place = networks_->tabs().placeOf(tab);
    // Tab 0, the first network's status tab, never closes here, and neither does a tab with no
    // network.
    if (tab <= 0 || !place.network) return;
    Network& network = *place.network;
    const QString name = network.conversations.nameAt(place.index);
    // Index 0 here is the status tab of a later network, so the whole network is closed.
    if (place.index == 0)
        networks_->close(network);
    else if (ConversationSet::isChannelName(name))
        runChannelMenu(network, IdCloseTab, name);
    else
        runQueryMenu(network, IdCloseTab, name);
    focusInput();
}

// The help page opens in a window of the program's own, so it works where no browser is set
// up; its outside links still go to the browser.
void MainWindow::showHelp() {
    const QString path = env_.settings.installDir() + QStringLiteral("help/help.html");
    // A missing help file shows an error naming the path in the platform's separators, and no
    // window opens.
    if (!QFileInfo(path).isFile()) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("ERROR!"),
                        tr("Can't open help file :-("), QMessageBox::Ok, this);
        box.setInformativeText(QDir::toNativeSeparators(path));
        box.exec();
        return;
    }
    // The help window is built once and kept.
    if (!help_) {
        help_ = new QDialog(this);
        help_->setWindowTitle(tr("Kelpy Help"));
        auto* layout = new QVBoxLayout(help_);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* browser = new QTextBrowser(help_);
        browser->setObjectName(QStringLiteral("helpBrowser"));
        browser->setOpenExternalLinks(true);
        layout->addWidget(browser);
        // It is 640x720 but no more than nine tenths of the screen's available room.
        help_->resize(QSize(640, 720).boundedTo(screen()->availableGeometry().size() * 0.9));
    }
    // The browser is found again as the dialog's only QTextBrowser. reload() rereads a page that
    // may have changed since it was last shown.
    auto* browser = help_->findChild<QTextBrowser*>();
    browser->setSource(QUrl::fromLocalFile(path));
    browser->reload();
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void MainWindow::showAbout() {
    AboutBox about(this);
    // The about box is captured by reference; that holds because exec() below blocks while it
    // lives. Help is shown once the box is accepted.
    connect(&about, &AboutBox::helpRequested, this, [this, &about] {
        about.accept();
        showHelp();
    });
    about.exec();
}

void MainWindow::showOptions() {
    showOptionsPage(OptionsDialog::ConnectionPage);
}

void MainWindow::showOptionsPage(int page) {
    // optionsOpen is set only while the dialog runs and is cleared whether it is accepted or
    // cancelled.
    env_.optionsOpen = true; // the notify poll waits while the dialog shows
    OptionsDialog options(shownNetwork(), this);
    options.showPage(OptionsDialog::Page(page));
    if (options.exec() == QDialog::Accepted) {
        // Friends already online are not announced again.
        for (Network* network : networks_->tabs().networks())
            loadNotifyList(*network);
        loadBackgroundPicture();
        // The spell check was attached in the constructor, so spellCheck() is set here.
        input_->spellCheck()->recheck(); // the language or the switch may have changed
    }
    env_.optionsOpen = false;
}

void MainWindow::goToChannel(const QString& channel) {
    Network& network = shownNetwork();
    const int index = network.conversations.findConversation(channel);
    // Index 0 is the status tab, so only a positive index is an open channel. Any other result
    // joins the channel through the command line.
    if (index > 0)
        network.conversations.setCurrentIndex(index);
    else
        runCommandLine(network, QStringLiteral("/join ") + channel, currentConversation(network));
    focusInput();
}

void MainWindow::openLink(const QString& linkText) {
    const QString address = addressToOpen(linkText);
    // Links that opensWithoutAsking() rejects need confirming, and without a dialog service they
    // are not opened.
    if (!opensWithoutAsking(address)) {
        // Shown whole unless it would not fit on the screen.
        constexpr int ShownChars = 300;
        // A 350-character address shows as its first 300 characters and an ellipsis.
        const QString shown =
            address.size() > ShownChars ? address.left(ShownChars) + QChar(0x2026) : address;
        if (!env_.dialogs ||
            !env_.dialogs->confirm(
                tr("Open this link with the program your desktop uses for it?\n\n%1").arg(shown),
                tr("Open link")))
            return;
    }
    // TolerantMode lets the URL parser accept addresses that are not strictly well formed.
    QDesktopServices::openUrl(QUrl(address, QUrl::TolerantMode));
}

void MainWindow::applyColours() {
    for (Network* network : networks_->tabs().networks())
        applyViewSettings(*network);
    // The input box takes its own two colour slots; its palette also decides whether the picture
    // shows through.
    input_->setColours(toQColor(env_.colour(SlotInputText)),
                       toQColor(env_.colour(SlotInputBackground)));
    panes_->applyColours();
    // update() repaints the window, so the picture behind the controls follows the new settings.
    update(); // the picture, shown or gone, behind every control
}

void MainWindow::applyViewSettings(Network& network) const {
    // Plain text is on only when the setting is exactly 1.
    network.conversations.setPlainText(env_.settings.readNumber(QStringLiteral("plaintext")) == 1);
    network.conversations.setNickColouring(
        nickColouringOf(env_.settings.readNumber(QStringLiteral("nickcolours"))),
        env_.colour(SlotTextBackground));
}

void MainWindow::loadBackgroundPicture() {
    picture_.load(env_.settings, env_.errorLog);
    applyColours();
}

void MainWindow::raiseToFront() {
    // A minimised window is restored first, because raising and activating a minimised window does
    // not bring it into view.
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

// These are the row's observer callbacks; adding and removing tabs can change the current
// conversation, so the title is redrawn too.
void MainWindow::conversationAdded(int) {
    tabs_->refresh();
    showWindowTitle();
}
void MainWindow::conversationRemoved(int) {
    tabs_->refresh();
    showWindowTitle();
}
void MainWindow::currentChanged(int index) {
    tabs_->refresh();
    announceTabActivity(*tabs_, index); // shown, it has nothing new
    showWindowTitle();
    // A new current tab can belong to another network, so the Connect caption is recomputed.
    showConnectCaption();
}
void MainWindow::activityChanged(int index) {
    // Activity changes only redraw the strip; the tab set itself is unchanged.
    tabs_->update();
    announceTabActivity(*tabs_, index);
}

// Leaving the window counts as leaving its conversation: what comes meanwhile is unread.
void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Only losing activation counts; regaining it changes nothing here.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        networks_->tabs().leaveShownConversation();
}
void MainWindow::joinedChanged(int) {
    // A join or part changes only how the tab looks, so a redraw is enough.
    tabs_->update();
}
