#include "shell/LinkWatcher.h"

LinkWatcher::LinkWatcher(QDBusConnection bus, QObject* parent) : QObject(parent) {
    if (!bus.isConnected()) return;
    // Any sender: a signal that only makes the program send one PING needs no trust.
    bus.connect(QString(), QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                this, SLOT(onPrepareForSleep(bool)));
    bus.connect(QString(), QStringLiteral("/org/freedesktop/NetworkManager"),
                QStringLiteral("org.freedesktop.NetworkManager"), QStringLiteral("StateChanged"),
                this, SLOT(onNetworkStateChanged(uint)));
}

void LinkWatcher::onPrepareForSleep(bool goingToSleep) {
    if (!goingToSleep) emit linkMayHaveChanged(); // awake again
}

void LinkWatcher::onNetworkStateChanged(uint) {
    emit linkMayHaveChanged();
}
