#pragma once
// One running copy per user: the first copy listens on a local socket; a later copy asks it
// to raise its window and then ends.
#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // The socket name for this user ("kelpy-<uid>"); tests pass their own.
    static QString defaultServerName();

    explicit SingleInstance(const QString& serverName, QObject* parent = nullptr);

    // True when no other copy runs: this copy then listens for later ones. False when
    // another copy answered; it has been asked to raise its window.
    bool claim();

  signals:
    // A later copy started: show the window in front.
    void raiseRequested();

  private:
    bool askRunningCopyToRaise();
    void acceptLaterCopy();

    QString serverName_;
    QLocalServer* server_ = nullptr;
};
