/*
 * Keeps the network's notify list in step with the "notify" setting and with the server's ISON
 * answers, announcing changes through showLine with no conversation name. notifyPollTick is called
 * once per tick and sends ISON with the stored text every PollEvery ticks, unless the server
 * monitors the list or the user's own /ison is pending. checkIsonAnswer parses the answer with the
 * same splitter used for the setting. It then sets each entry's online flag through
 * announceArrival and announceDeparture, which only speak when the flag actually changes.
 */
#include "NotifyList.h"

#include "InputLine.h"
#include "Network.h"
#include "SlashCommands.h"
#include "conversations/OutputPipeline.h"
#include "protocol/Handlers.h"

#include <QCoreApplication>

namespace {
// Each parsed nick is cut to this many characters by copyChars.
constexpr qsizetype NameRoom = 63;
constexpr int ListRoomBytes = 2002; // 1000 characters
constexpr int PollEvery = 21;       // ticks

QString readNotifySetting(const Network& network) {
    QString text;
    // loadNotifyList and sendNotifyQuery both read through here, so the list and the query name
    // the same nicks.
    network.env.settings.readString(QStringLiteral("notify"), text, ListRoomBytes);
    return text;
}

void announce(Network& network, const QString& text) {
    showLine(network, QString(), text, inClass(ClassNotify));
}
} // namespace

int parseNotifyList(QStringView text, NotifyList& list) {
    list.clear();
    qsizetype start = 0;
    for (qsizetype space; (space = text.indexOf(QLatin1Char(' '), start)) >= 0; start = space + 1)
        list.push_back({copyChars(text.mid(start, space - start), NameRoom), false});
    if (start < text.size()) list.push_back({copyChars(text.mid(start), NameRoom), false});
    // Always 1; nothing here reports failure.
    return 1;
}

int clearNotifyList(NotifyList& list) {
    list.clear();
    return 1;
}

int loadNotifyList(Network& network) {
    NotifyList loaded;
    parseNotifyList(readNotifySetting(network), loaded);
    // A friend seen online stays so: only real arrivals and departures are announced.
    for (NotifyEntry& entry : loaded) {
        for (const NotifyEntry& known : network.notifyList)
            if (known.online && known.name.compare(entry.name, Qt::CaseInsensitive) == 0)
                entry.online = true;
    }
    // Because only flags are copied across, a friend removed from the setting simply disappears
    // from the list, with no departure announced.
    network.notifyList = std::move(loaded);
    updateMonitorList(network);
    return 1;
}

int sendNotifyQuery(Network& network) {
    SendLine(network, QStringLiteral("ISON ") + readNotifySetting(network));
    return 1;
}

int findInIsonAnswer(const NotifyList& answer, QString& nick) {
    for (const NotifyEntry& online : answer) {
        if (online.name.compare(nick, Qt::CaseInsensitive) == 0) {
            // The entry's name takes the server's capitalisation, so announcements show the nick
            // as the server writes it.
            nick = online.name;
            return 1;
        }
    }
    return 0;
}

int checkIsonAnswer(Network& network, const QString& answer) {
    NotifyList online;
    parseNotifyList(answer, online);
    for (NotifyEntry& entry : network.notifyList) {
        // An entry missing from the answer is treated as gone whatever its flag; the flag check
        // inside each call decides whether anything is said.
        if (findInIsonAnswer(online, entry.name) == 1)
            announceArrival(network, entry);
        else
            announceDeparture(network, entry);
    }
    return 1;
}

void announceArrival(Network& network, NotifyEntry& entry) {
    if (entry.online) return;
    entry.online = true;
    announce(network,
             QCoreApplication::translate("NotifyList", "*** %1 is on IRC").arg(entry.name));
    if (network.env.settings.readNumber(QStringLiteral("not_whois")) != 0) {
        // The answer belongs beside the announcement, not in the last tab typed in.
        network.exchanges.askingConversation.clear();
        runCommandLine(network, QStringLiteral("/whois ") + entry.name, QString());
    }
}

void announceDeparture(Network& network, NotifyEntry& entry) {
    if (!entry.online) return;
    entry.online = false;
    announce(network,
             QCoreApplication::translate("NotifyList", "*** %1 has left IRC").arg(entry.name));
}

void notifyPollTick(Network& network) {
    // Where the server watches the list itself (MONITOR), there is nothing to poll.
    if (!network.isUp() || network.server.ownNick.isEmpty() || network.exchanges.monitor.limit > 0)
        return;
    int& tick = network.exchanges.notifyTick;
    // Starting from 0, the 21st call sends. The counter resets even when the query is then
    // withheld, so a skipped poll waits a full period.
    if (++tick < PollEvery) return;
    tick = 0;
    if (!network.exchanges.isonRequested &&
        network.env.settings.readNumber(QStringLiteral("en_notify")) != 0 &&
        !network.env.optionsOpen)
        sendNotifyQuery(network);
}
