#pragma once
// The main window: the menu bar, the row of conversation tabs with the current
// conversation's panes below it, and the input box with the full-screen switch.
#include "commands/Favourites.h"
#include "conversations/ConversationSet.h"
#include "shell/BackgroundPicture.h"
#include "shell/DesktopIdleTime.h"
#include "textview/FontMeasurer.h"

#include <QMainWindow>

struct Environment;
struct Network;
class WindowNetworks;
class AttentionWatcher;
class BitmapButton;
class FindBar;
class HistorySearchDialog;
struct HistoryHit;
class QDialog;
class Connection;
class ConversationPanes;
class InputBoxWidget;
class MentionsPane;
struct Mention;
class TabStrip;
class TrayIcon;
class TransfersWindow;
class OfferQuestions;
class WordCompletion;

// Menu command identifiers, carried in each action's data().
enum MenuCommand : int {
    CmdHelpContents = 40005,
    CmdAbout = 40007,
    CmdConnect = 40008,
    CmdOptions = 40009,
    CmdExit = 40010,
    CmdNextActiveTab = 40011,
    CmdMentions = 40012,
    CmdMuteActivity = 40013,
    CmdChannelList = 40014,
    CmdTransfers = 40015,
};

// The window starts with the network it is given; File > Connect to adds the others.
class MainWindow : public QMainWindow, public ConversationObserver {
    Q_OBJECT
  public:
    MainWindow(Network& network, Connection& connection, QWidget* parent = nullptr);
    ~MainWindow() override;

    TabStrip* tabStrip() const { return tabs_; }
    ConversationPanes* panes() const { return panes_; }
    InputBoxWidget* inputBox() const { return input_; }
    // The input box's word prediction pop-up.
    WordCompletion* completions() const { return completions_; }
    // The find bar under the conversation (Ctrl+F).
    FindBar* findBar() const { return findBar_; }
    // The history search (Ctrl+Shift+F), made on first use.
    HistorySearchDialog* historySearch();
    // Shows a stored line in its conversation, opening the conversation's tab (not joined)
    // when it is closed; its network must be in the window.
    void showHistoryLine(const HistoryHit& hit);
    // The first network's notifications.
    AttentionWatcher* attention() const;
    // The icon in the desktop's tray; null where the desktop has no tray.
    TrayIcon* trayIcon() const { return tray_; }
    // Closes the window and ends the program, also when the tray keeps it.
    void quit();
    // The networks of the window and their row of tabs.
    WindowNetworks& networks() const { return *networks_; }
    // The network of the selected tab: menus, keys and typed commands act on it.
    Network& shownNetwork() const;
    // A channel name chosen in the text: its tab, or a join when there is none.
    void goToChannel(const QString& channel);
    // An address clicked in the text, opened by the desktop's program for it; anything but a
    // web address only once the user says yes.
    void openLink(const QString& linkText);
    BitmapButton* resizeButton() const { return resizeButton_; }
    // The menu item with this command id, null when there is none.
    QAction* action(int command) const;
    bool isFullScreenMode() const { return fullScreen_; }
    // The text view font's measurement, shared by every view.
    const FontMeasurer& measurer() const { return measurer_; }
    const BackgroundPicture& backgroundPicture() const { return picture_; }

    // The splash box (when "splashscr" is 1), then the welcome banner, then the focus in
    // the input field. Runs once, just after the window first shows.
    void startupDisplay();

    // Leads the user to the options when connecting found no nick, e-mail or server.
    void offerUserOptions();
    // The welcome of a new profile (nick, real name, server); connects when confirmed.
    void welcome();
    // Enter in the input field: the typed line goes to the command layer.
    void enterPressed();
    void focusInput();
    // Context menus of the conversation of a tab: its text view's and its nick list's.
    void showConversationMenu(int tab, const QPoint& at);
    void showNickListMenu(int tab, const QPoint& at);
    // Favorites: a sentence chosen, Add and Remove.
    void insertFavourite(int index);
    void addFavourite();
    void removeFavourite();
    const Favourites& favourites() const { return favourites_; }
    // Full screen on or off (also F11); the menu bar is hidden while full screen.
    void toggleFullScreen();
    // View > Next active tab (Ctrl+Alt+A): the tab of the highest activity after the
    // selected one.
    void goToNextActiveTab();
    // View > Mentions (Ctrl+Alt+M): shows the mentions pane, or hides it.
    void toggleMentions();
    MentionsPane* mentionsPane() const { return mentions_; }
    // View > Transfers (and /dcc list): the direct transfers' window.
    void showTransfers();
    TransfersWindow* transfersWindow() const { return transfers_; }
    OfferQuestions* offerQuestions() const { return offerQuestions_; }
    // Shows a mention's conversation with its line, as choosing it in the pane does.
    void goToMention(const Mention& mention);
    // Closes the conversation's tab as its "Close tab" menu item does; never the first
    // status tab. Another network's status tab closes that network.
    void closeConversationTab(int tab);
    void showHelp();
    void showAbout();
    // The options dialog (on its first page, or the one given); what it stores applies at once.
    void showOptions();
    void showOptionsPage(int page);
    // The colour table changed: every control takes its new colours.
    void applyColours();
    // The text views' settings: plain text, and nick colours on the current background.
    void applyViewSettings(Network& network) const;
    // Loads the background picture the settings name (an empty name keeps the one shown)
    // and repaints every control over it.
    void loadBackgroundPicture();
    // Brings the window to the front (a second copy of the program was started).
    void raiseToFront();

    void conversationAdded(int index) override;
    void conversationRemoved(int index) override;
    void joinedChanged(int index) override;
    void currentChanged(int index) override;
    void activityChanged(int index) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildMenus();
    void buildCommandsMenu();
    void buildViewMenu();
    // Commands > Channel list: the shown network's channel browser.
    void showChannelList();
    // The Favorites menu's sentences after its fixed items, as the list holds them.
    void showFavourites();
    QAction* addCommand(QMenu* menu, const QString& text, int command, void (MainWindow::*slot)());
    void connectCommand();
    void exitCommand();
    // File > Connect's caption, for the network of the selected tab.
    void showConnectCaption();
    void showNetworksToConnect();
    void connectNetworksMarkedForStart();
    // What a tab's tool tip says: its network, and over a status tab the lag.
    QString tabToolTip(int tab) const;
    void setResizeFaces();
    // The size, place and full-screen state of the last run, or a centred window that fits.
    void restorePlacement();
    void savePlacement();
    // F11, the tabs' close crosses and the title naming the conversation shown.
    void addDesktopControls();
    void showWindowTitle();
    // Every few seconds while "idleaway" is on (or an idle away is to be taken back): the
    // desktop's idle time, handed to each network.
    void checkIdleTime();

    Environment& env_;
    WindowNetworks* networks_ = nullptr;
    FontMeasurer measurer_;
    BackgroundPicture picture_;
    TabStrip* tabs_ = nullptr;
    ConversationPanes* panes_ = nullptr;
    InputBoxWidget* input_ = nullptr;
    BitmapButton* resizeButton_ = nullptr;
    WordCompletion* completions_ = nullptr;
    FindBar* findBar_ = nullptr;
    MentionsPane* mentions_ = nullptr;
    HistorySearchDialog* historySearch_ = nullptr;
    TrayIcon* tray_ = nullptr;
    TransfersWindow* transfers_ = nullptr;
    OfferQuestions* offerQuestions_ = nullptr;
    DesktopIdleTime idleTime_;
    bool quitting_ = false; // Exit or Quit: closing ends the program, tray or not
    bool fullScreen_ = false;
    QByteArray placeBeforeFullScreen_; // saveGeometry() as full screen began
    QDialog* help_ = nullptr;          // the help page's window, made on first use
    QMenu* connectToMenu_ = nullptr;
    QMenu* favouritesMenu_ = nullptr;
    QAction* favouritesSeparator_ = nullptr;
    Favourites favourites_;
};
