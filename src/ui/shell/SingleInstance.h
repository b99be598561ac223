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
    // The socket for copies using this settings file, named after the user and the file's
    // path: in the runtime directory, else in a private folder of the user's in the temporary
    // folder. Empty when there is no such private place (the folder is not the user's, or is
    // open to others): the program then starts without the guard.
    static QString serverNameFor(const QString& settingsFile);

    explicit SingleInstance(const QString& serverName, QObject* parent = nullptr);

    // True when no other copy runs: this copy then listens for later ones. False when
    // another copy of this user answered; it has been asked to raise its window. A listener
    // of another user does not count, and an empty name always gives true.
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
