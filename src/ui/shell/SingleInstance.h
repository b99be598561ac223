#pragma once
// One running copy per settings file: the first copy listens on a local socket; a later copy
// with the same settings asks it to raise its window and then ends. Copies with different
// settings folders (two profiles, two test runs) run side by side.
#include <QObject>
#include <QString>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
  public:
    // The socket for copies using this settings file: in the runtime directory, named after
    // the user and the file's path.
    static QString serverNameFor(const QString& settingsFile);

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
