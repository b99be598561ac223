#pragma once
// The main window: the menu bar, the row of conversation tabs with the current
// conversation's panes below it, and the input box with the full-screen switch.
#include "NetworkHost.h"
#include "commands/Favourites.h"
#include "conversations/ConversationSet.h"
#include "shell/BackgroundPicture.h"
#include "textview/FontMeasurer.h"

#include <QMainWindow>

struct Network;
class AttentionWatcher;
class BitmapButton;
class FindBar;
class QDialog;
class Connection;
class ConversationPanes;
class InputBoxWidget;
class TabStrip;
class WordCompletion;

// Menu command identifiers, carried in each action's data().
enum MenuCommand : int {
    CmdHelpContents = 40005,
    CmdAbout = 40007,
    CmdConnect = 40008,
    CmdOptions = 40009,
    CmdExit = 40010,
};

class MainWindow : public QMainWindow, public ConversationObserver, public NetworkHost {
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
    AttentionWatcher* attention() const { return attention_; }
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

    // What the network asks of the window: the timed parts go to the connection.
    void requestBanListTimer() override;
    void offerUserOptions() override;
    void requestNickPrompt() override;
    // Enter in the input field: the typed line goes to the command layer.
    void enterPressed();
    void focusInput();
    // Context menus of conversation index: its text view's and its nick list's.
    void showConversationMenu(int index, const QPoint& at);
    void showNickListMenu(int index, const QPoint& at);
    // Favorites: a sentence chosen, Add and Remove.
    void insertFavourite(int index);
    void addFavourite();
    void removeFavourite();
    const Favourites& favourites() const { return favourites_; }
    // Full screen on or off (also F11); the menu bar is hidden while full screen.
    void toggleFullScreen();
    // Closes the conversation's tab as its "Close tab" menu item does; never the status tab.
    void closeConversationTab(int index);
    void showHelp();
    void showAbout();
    // The options dialog (on its first page, or the one given); what it stores applies at once.
    void showOptions();
    void showOptionsPage(int page);
    // The colour table changed: every control takes its new colours.
    void applyColours();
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

  private:
    void buildMenus();
    void buildCommandsMenu();
    // The Favorites menu's sentences after its fixed items, as the list holds them.
    void showFavourites();
    QAction* addCommand(QMenu* menu, const QString& text, int command, void (MainWindow::*slot)());
    void connectCommand();
    void exitCommand();
    void showConnectCaption(const QString& caption);
    void setResizeFaces();
    // The size, place and full-screen state of the last run, or a centred window that fits.
    void restorePlacement();
    void savePlacement();
    // F11, the tabs' close crosses and the title naming the conversation shown.
    void addDesktopControls();
    void showWindowTitle();

    Network& network_;
    Connection& connection_;
    FontMeasurer measurer_;
    BackgroundPicture picture_;
    TabStrip* tabs_ = nullptr;
    ConversationPanes* panes_ = nullptr;
    InputBoxWidget* input_ = nullptr;
    BitmapButton* resizeButton_ = nullptr;
    WordCompletion* completions_ = nullptr;
    FindBar* findBar_ = nullptr;
    AttentionWatcher* attention_ = nullptr;
    bool fullScreen_ = false;
    QByteArray placeBeforeFullScreen_; // saveGeometry() as full screen began
    QDialog* help_ = nullptr;          // the help page's window, made on first use
    QMenu* favouritesMenu_ = nullptr;
    QAction* favouritesSeparator_ = nullptr;
    Favourites favourites_;
};
