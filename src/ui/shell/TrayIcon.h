#pragma once
// The program's icon in the desktop's tray (StatusNotifierItem where the desktop offers it,
// else the X tray), made only where a tray exists. Its menu shows or hides the window, marks
// the user away on every signed-on network or back, and quits. Highlights and private
// messages that arrive while the window is in the background mark the icon and its tool tip
// until the window comes to the front.
#include <QObject>

class MainWindow;
class QAction;
class QMenu;
class QSystemTrayIcon;

class TrayIcon : public QObject {
    Q_OBJECT
  public:
    explicit TrayIcon(MainWindow& window);
    ~TrayIcon() override;

    // Whether the desktop has a tray to show an icon in.
    static bool available();
    // A line for the user arrived while the window was in the background.
    void noteWaitingLine();
    int waitingLines() const { return waiting_; }
    QMenu* menu() const { return menu_; }
    QString toolTip() const;

    void toggleWindow();
    // Away on every signed-on network that is not, with the idle away text; or back on all.
    void toggleAway();

  signals:
    void quitRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showState();
    bool anyAway() const;

    MainWindow& window_;
    QSystemTrayIcon* icon_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* showHide_ = nullptr;
    QAction* away_ = nullptr;
    int waiting_ = 0;
};
