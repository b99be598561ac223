#pragma once
// Tells when a connection may have died without a word: the computer woke from sleep
// (logind's PrepareForSleep ending) or the network changed (NetworkManager's StateChanged),
// both heard on the system bus. Without a system bus, or without those services, it stays
// silent and the lag check finds a dead link in its own time.
#include <QDBusConnection>
#include <QObject>

class LinkWatcher : public QObject {
    Q_OBJECT
  public:
    explicit LinkWatcher(QDBusConnection bus = QDBusConnection::systemBus(),
                         QObject* parent = nullptr);

  signals:
    void linkMayHaveChanged();

  private slots:
    void onPrepareForSleep(bool goingToSleep);
    void onNetworkStateChanged(uint state);
};
