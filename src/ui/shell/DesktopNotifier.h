#pragma once
// Desktop notifications through the freedesktop notification service on the session bus.
// Each conversation has at most one notification on screen: a newer line replaces it. How
// often they are raised is paced (NotificationPacer): the lines of a burst update the
// conversation's notification every few seconds with the newest line and their number.
// The body is always escaped, so that what other people wrote is shown as text by every
// service, including one that reads markup. Without a session bus or a notification service
// every call quietly does nothing.
#include "shell/NotificationPacer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

class DesktopNotifier : public QObject {
    Q_OBJECT
  public:
    explicit DesktopNotifier(QObject* parent = nullptr);

    // Shows (or replaces, or holds back for a while) the notification of a conversation: its
    // name as the title, the line as the body.
    void notify(const QString& conversation, const QString& line);
    // The user is looking at the window: lines held back are not shown after all.
    void dropHeld();

    // The body of a notice: the line cut to a length a notification can show, escaped, and
    // the number of lines it stands for when more than one.
    static QString bodyFor(const QString& line, int lines);

  signals:
    // The user clicked the notification of this conversation.
    void activated(const QString& conversation);

  private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

  private:
    void send(const NotificationPacer::Notice& notice);
    void sendDue();
    void scheduleDue();

    NotificationPacer pacer_;
    QElapsedTimer clock_;
    QTimer dueTimer_;
    QHash<QString, uint> shown_; // conversation -> the id of its notification on screen
    // Conversations whose call has not been answered yet: a notice for one of them waits for
    // the id to replace, else it would stand beside the first.
    QSet<QString> awaitingId_;
    QHash<QString, NotificationPacer::Notice> afterAnswer_;
};
