/*
 * Sends paced notifications over the session bus. notify offers each line to NotificationPacer,
 * sends whatever the pacer releases at once, and arms dueTimer_ for the next held notice; sendDue
 * sends the held ones later. send keeps a single notification per conversation by passing its last
 * known id as the one to replace. While a Notify call is still unanswered, further notices are
 * merged into afterAnswer_ and sent once the id arrives. Action and close signals from the service
 * are mapped back to conversations through shown_.
 */
#include "shell/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <algorithm>

namespace {
const QString Service = QStringLiteral("org.freedesktop.Notifications");
const QString Path = QStringLiteral("/org/freedesktop/Notifications");
const QString Interface = QStringLiteral("org.freedesktop.Notifications");
const QString DefaultAction = QStringLiteral("default");
constexpr int BodyMaxChars = 500;

QDBusMessage serviceCall(const QString& method) {
    return QDBusMessage::createMethodCall(Service, Path, Interface, method);
}
} // namespace

DesktopNotifier::DesktopNotifier(QObject* parent) : QObject(parent) {
    clock_.start();
    dueTimer_.setSingleShot(true);
    connect(&dueTimer_, &QTimer::timeout, this, &DesktopNotifier::sendDue);
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a bus, no signals are subscribed, and notify returns early as well.
    if (!bus.isConnected()) return;
    bus.connect(Service, Path, Interface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(Service, Path, Interface, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
}

QString DesktopNotifier::bodyFor(const QString& line, int lines) {
    QString text = line.left(BodyMaxChars);
    // Cutting at 500 UTF-16 units may split a surrogate pair; dropping the lone high surrogate
    // keeps the text valid.
    if (text.size() < line.size() && text.back().isHighSurrogate()) text.chop(1);
    // Escaped whichever service shows it, one that reads markup or not, and whenever it
    // started: what other people wrote is never taken for links, pictures or formatting.
    QString body = text.toHtmlEscaped();
    if (lines > 1) body += QLatin1Char('\n') + tr("(%n new lines)", nullptr, lines);
    return body;
}

void DesktopNotifier::notify(const QString& conversation, const QString& line) {
    if (!QDBusConnection::sessionBus().isConnected()) return;
    // clock_ gives the pacer a monotonic time in milliseconds since construction.
    if (const auto notice = pacer_.offer(conversation, line, clock_.elapsed())) send(*notice);
    scheduleDue();
}

void DesktopNotifier::dropHeld() {
    pacer_.dropHeld();
    // Notices merged while waiting for an id are dropped as well. Calls already sent still record
    // their id when they are answered.
    afterAnswer_.clear();
    dueTimer_.stop();
}

void DesktopNotifier::sendDue() {
    for (const NotificationPacer::Notice& notice : pacer_.takeDue(clock_.elapsed()))
        send(notice);
    scheduleDue();
}

void DesktopNotifier::scheduleDue() {
    const std::optional<qint64> due = pacer_.nextDueMs();
    if (!due) return;
    // The delay is clamped to 0 to 60000 ms. A notice that is already due fires at once, and a
    // distant one is checked again within a minute, since sendDue schedules again.
    dueTimer_.start(int(std::clamp<qint64>(*due - clock_.elapsed(), 0, 60'000)));
}

void DesktopNotifier::send(const NotificationPacer::Notice& notice) {
    const QString& conversation = notice.conversation;
    if (awaitingId_.contains(conversation)) {
        const auto waiting = afterAnswer_.find(conversation);
        if (waiting == afterAnswer_.end()) {
            afterAnswer_.insert(conversation, notice);
        } else {
            // Later notices merge into the waiting one, which keeps the newest line and the summed
            // count: for example, 2 waiting lines plus 3 become 5.
            waiting->line = notice.line;
            waiting->lines += notice.lines;
        }
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage call = serviceCall(QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("kelpy"));
    hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
    // The arguments follow the order of Notify in the notification specification: application
    // name, id to replace (0 for a new notification), icon, summary, body, actions, hints, and -1
    // for the server's default timeout.
    call << QStringLiteral("Kelpy") << shown_.value(conversation, 0u) << QStringLiteral("kelpy")
         << conversation << bodyFor(notice.line, notice.lines)
         << QStringList{DefaultAction, tr("Show")} << hints << -1;
    // The conversation is marked before the call goes out, so any notice sent before the answer
    // waits in afterAnswer_.
    awaitingId_.insert(conversation);
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, conversation](QDBusPendingCallWatcher* w) {
                const QDBusPendingReply<uint> reply = *w;
                // A failed call stores no id, so the next notice opens a new notification. Either
                // way, the merged notice held back for this conversation is sent now.
                if (reply.isValid()) shown_.insert(conversation, reply.value());
                awaitingId_.remove(conversation);
                if (afterAnswer_.contains(conversation)) send(afterAnswer_.take(conversation));
                w->deleteLater();
            });
}

void DesktopNotifier::onActionInvoked(uint id, const QString& action) {
    if (action != DefaultAction) return;
    for (auto it = shown_.cbegin(); it != shown_.cend(); ++it) {
        if (it.value() == id) {
            emit activated(it.key());
            return;
        }
    }
}

void DesktopNotifier::onClosed(uint id, uint) {
    // Forgetting the id makes the next notice for that conversation a new notification instead of
    // a replacement for one that is already closed.
    shown_.removeIf([id](const auto& entry) { return entry.value() == id; });
}
