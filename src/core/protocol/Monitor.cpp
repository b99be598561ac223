// MONITOR: where the server offers it (005 MONITOR=n), the notify list is handed to the
// server, which reports arrivals (730) and departures (731) as they happen; the ISON poll
// then stays quiet. The user sees the same lines as with ISON.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

#include "commands/NotifyList.h"

#include <QCoreApplication>
#include <algorithm>

using namespace protocol;

namespace {
// Room for the nicks of one MONITOR line, well inside a line's 512 bytes.
constexpr qsizetype ChunkChars = 400;

// The nicks to watch: the notify list's, each once, at most the server's limit of them.
QStringList wantedNicks(Network& network) {
    QStringList wanted;
    if (network.env.settings.readNumber(QStringLiteral("en_notify")) == 0) return wanted;
    MonitorList& monitor = network.exchanges.monitor;
    qsizetype names = 0;
    for (const NotifyEntry& entry : network.notifyList) {
        const QString& name = entry.name;
        if (name.isEmpty() || name.contains(QLatin1Char(',')) ||
            wanted.contains(name, Qt::CaseInsensitive))
            continue;
        if (wanted.size() < monitor.limit) wanted << name;
        ++names;
    }
    if (names > monitor.limit && !monitor.cutShown) {
        monitor.cutShown = true;
        showInClass(network, QString(),
                    QCoreApplication::translate("Monitor",
                                                "*** The notify list has %n nicks; the server "
                                                "watches the first %1 of them",
                                                nullptr, int(names))
                        .arg(monitor.limit),
                    ClassNotify);
    }
    return wanted;
}

// "MONITOR + a,b,c" (or "-") in lines of at most ChunkChars of nicks.
void sendInChunks(Network& network, QChar sign, const QStringList& nicks) {
    QString chunk;
    const QString command = QStringLiteral("MONITOR ") + sign + QLatin1Char(' ');
    for (const QString& nick : nicks) {
        if (!chunk.isEmpty() && chunk.size() + 1 + nick.size() > ChunkChars) {
            SendLine(network, command + chunk);
            chunk.clear();
        }
        if (!chunk.isEmpty()) chunk += QLatin1Char(',');
        chunk += nick;
    }
    if (!chunk.isEmpty()) SendLine(network, command + chunk);
}

// The nicks of a 730 or 731 reply ("nick!user@host,nick2").
QStringList targetNicks(const FieldList& message) {
    QStringList nicks;
    for (QStringView target : QStringView(message.getField(3)).tokenize(QLatin1Char(','))) {
        const qsizetype exclam = target.indexOf(QLatin1Char('!'));
        const QStringView nick = (exclam < 0 ? target : target.first(exclam)).trimmed();
        if (!nick.isEmpty()) nicks << nick.toString();
    }
    return nicks;
}

NotifyEntry* friendNamed(Network& network, QStringView nick) {
    for (NotifyEntry& entry : network.notifyList)
        if (sameName(entry.name, nick)) return &entry;
    return nullptr;
}
} // namespace

void startMonitoring(Network& network, int limit) {
    MonitorList& monitor = network.exchanges.monitor;
    if (limit <= 0 || monitor.limit > 0) return; // told once a connection
    monitor.limit = limit;
    updateMonitorList(network);
}

void updateMonitorList(Network& network) {
    MonitorList& monitor = network.exchanges.monitor;
    if (monitor.limit <= 0 || !network.isUp()) return;
    const QStringList wanted = wantedNicks(network);
    QStringList removed;
    for (const QString& nick : monitor.watched)
        if (!wanted.contains(nick, Qt::CaseInsensitive)) removed << nick;
    QStringList added;
    for (const QString& nick : wanted)
        if (!monitor.watched.contains(nick, Qt::CaseInsensitive)) added << nick;
    sendInChunks(network, QLatin1Char('-'), removed);
    sendInChunks(network, QLatin1Char('+'), added);
    monitor.watched = wanted;
    for (const QString& nick : removed)
        monitor.online.removeAll(nick.toLower());
    // A list read afresh from the options keeps what the server said of the nicks it had.
    for (NotifyEntry& entry : network.notifyList)
        entry.online = monitor.online.contains(entry.name.toLower());
}

int onMonitorOnline(Network& network, const FieldList& message) {
    MonitorList& monitor = network.exchanges.monitor;
    for (const QString& nick : targetNicks(message)) {
        if (!monitor.watched.contains(nick, Qt::CaseInsensitive)) continue;
        if (!monitor.online.contains(nick.toLower())) monitor.online << nick.toLower();
        if (NotifyEntry* entry = friendNamed(network, nick)) announceArrival(network, *entry);
    }
    return 1;
}

int onMonitorOffline(Network& network, const FieldList& message) {
    MonitorList& monitor = network.exchanges.monitor;
    for (const QString& nick : targetNicks(message)) {
        monitor.online.removeAll(nick.toLower());
        if (NotifyEntry* entry = friendNamed(network, nick)) announceDeparture(network, *entry);
    }
    return 1;
}

void readMonitorSupport(Network& network, QStringView parameters) {
    // "MONITOR=100", or "MONITOR" alone for a server that sets no limit.
    for (QStringView token : parameters.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char(':'))) break;
        if (token == QLatin1String("MONITOR"))
            startMonitoring(network, MonitorList::LimitWhenUnstated);
        else if (token.startsWith(QLatin1String("MONITOR=")))
            startMonitoring(network, int(std::clamp(readLeadingNumber(token.sliced(8)), qint64(0),
                                                    qint64(MonitorList::LimitWhenUnstated))));
    }
}
