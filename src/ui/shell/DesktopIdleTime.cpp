/*
 * Reports how long the session has been idle by trying a fixed chain of sources in enum order: two
 * session-bus methods, then the X screen saver extension. source_ remembers the first source still
 * worth asking. A source that gives no answer is skipped for good, and once source_ reaches
 * NoSource, every call returns nothing.
 */
#include "shell/DesktopIdleTime.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {
// Caps each blocking bus call at half a second, since the call holds up the calling thread until
// it is answered.
constexpr int DBusTimeoutMs = 500;

std::optional<qint64> askSessionBus(const char* service, const char* path, const char* interface,
                                    const char* method) {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(service), QString::fromLatin1(path),
                                       QString::fromLatin1(interface), QString::fromLatin1(method));
    const QDBusMessage reply =
        QDBusConnection::sessionBus().call(call, QDBus::Block, DBusTimeoutMs);
    // An error reply, a timeout or a reply with no arguments counts as no answer.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    bool isNumber = false;
    const qint64 milliseconds = reply.arguments().constFirst().toLongLong(&isNumber);
    // A first argument that is not a number, or is negative, also counts as no answer, so the next
    // source gets tried.
    if (!isNumber || milliseconds < 0) return std::nullopt;
    return milliseconds;
}

std::optional<qint64> askX11() {
    // Only a Qt application running on X11 offers a display, so elsewhere this source gives
    // nothing.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return std::nullopt;
    int eventBase = 0, errorBase = 0;
    if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)) return std::nullopt;
    XScreenSaverInfo* info = XScreenSaverAllocInfo();
    if (!info) return std::nullopt;
    std::optional<qint64> idle;
    // When the query fails, idle stays empty. The info struct is freed in both cases.
    if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info)) idle = qint64(info->idle);
    XFree(info);
    return idle;
}
} // namespace

std::optional<qint64> DesktopIdleTime::ask(Source source) const {
    switch (source) {
    case ScreenSaverService:
        return askSessionBus("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver",
                             "org.freedesktop.ScreenSaver", "GetSessionIdleTime");
    case GnomeIdleMonitor:
        return askSessionBus("org.gnome.Mutter.IdleMonitor", "/org/gnome/Mutter/IdleMonitor/Core",
                             "org.gnome.Mutter.IdleMonitor", "GetIdletime");
    case X11Extension:
        return askX11();
    case NoSource:
        break;
    }
    return std::nullopt;
}

std::optional<qint64> DesktopIdleTime::idleMilliseconds() {
    while (source_ != NoSource) {
        if (std::optional<qint64> idle = ask(source_)) return idle;
        // Moving past a failed source relies on the enum order. A source that answered stays in
        // source_ and is asked first the next time.
        source_ = Source(source_ + 1);
    }
    return std::nullopt;
}
