#pragma once
// Desktop notifications through the freedesktop notification service on the session bus.
// Each conversation has at most one notification on screen: a newer line replaces it.
// Without a session bus or a notification service every call quietly does nothing.
#include <QHash>
#include <QObject>
#include <QString>

class DesktopNotifier : public QObject {
    Q_OBJECT
  public:
    explicit DesktopNotifier(QObject* parent = nullptr);

    // Shows (or replaces) the notification of a conversation: its name as the title, the line
    // as the body.
    void notify(const QString& conversation, const QString& line);

  signals:
    // The user clicked the notification of this conversation.
    void activated(const QString& conversation);

  private slots:
    void onActionInvoked(uint id, const QString& action);
    void onClosed(uint id, uint reason);

  private:
    bool markup_ = false;        // the service reads the body as markup: escape it
    QHash<QString, uint> shown_; // conversation -> the id of its notification on screen
};
