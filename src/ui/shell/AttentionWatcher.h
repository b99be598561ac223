#pragma once
// Tells the user about lines meant for them while the window is in the background: a
// highlight line, or a message in a private conversation, raises a desktop notification and
// asks for attention in the taskbar. The "nodesknote" setting (1) switches it off.
#include "conversations/ConversationSet.h"

#include <QObject>

struct Network;
class DesktopNotifier;
class QWidget;

class AttentionWatcher : public QObject, public ConversationObserver {
    Q_OBJECT
  public:
    AttentionWatcher(Network& network, QWidget* window);
    ~AttentionWatcher() override;

    void lineAppended(int index) override;
    // Whether the newest line of conversation index is one to tell the user about.
    bool wantsAttention(int index) const;

  signals:
    // A notification of this conversation was clicked.
    void conversationChosen(const QString& conversation);
    // A line for the user arrived while the window was in the background (notifications
    // on or off).
    void lineWaiting();

  protected:
    // The window coming to the front drops the lines held back from notifications.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Network& network_;
    QWidget* window_;
    DesktopNotifier* notifier_;
};
