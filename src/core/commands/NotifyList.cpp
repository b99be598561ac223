#include "NotifyList.h"

#include "Client.h"
#include "InputLine.h"
#include "SlashCommands.h"
#include "conversations/OutputPipeline.h"

namespace {
constexpr qsizetype NameRoom = 63;
constexpr int ListRoomBytes = 2002; // 1000 characters
constexpr int PollEvery = 21;       // ticks

QString readNotifySetting(const Client& client) {
    QString text;
    client.settings.readString(QStringLiteral("notify"), text, ListRoomBytes);
    return text;
}

void announce(Client& client, const QString& text) {
    showLine(client, QString(), text, client.colour(ClassNotify));
}
} // namespace

int parseNotifyList(QStringView text, NotifyList& list) {
    list.clear();
    qsizetype start = 0;
    for (qsizetype space; (space = text.indexOf(QLatin1Char(' '), start)) >= 0; start = space + 1)
        list.push_back({copyChars(text.mid(start, space - start), NameRoom), false});
    if (start < text.size()) list.push_back({copyChars(text.mid(start), NameRoom), false});
    return 1;
}

int clearNotifyList(NotifyList& list) {
    list.clear();
    return 1;
}

int loadNotifyList(Client& client) {
    return parseNotifyList(readNotifySetting(client), client.notifyList);
}

int resetNotifyList(Client& client) {
    for (NotifyEntry& entry : client.notifyList)
        entry.online = false;
    return 1;
}

int sendNotifyQuery(Client& client) {
    SendLine(client, QStringLiteral("ISON ") + readNotifySetting(client));
    return 1;
}

int findInIsonAnswer(const NotifyList& answer, QString& nick) {
    for (const NotifyEntry& online : answer) {
        if (online.name.compare(nick, Qt::CaseInsensitive) == 0) {
            nick = online.name;
            return 1;
        }
    }
    return 0;
}

int checkIsonAnswer(Client& client, const QString& answer) {
    NotifyList online;
    parseNotifyList(answer, online);
    for (NotifyEntry& entry : client.notifyList) {
        const bool found = findInIsonAnswer(online, entry.name) == 1;
        if (found && !entry.online) {
            entry.online = true;
            announce(client, QStringLiteral("*** ") + entry.name + QStringLiteral(" is on IRC"));
            if (client.settings.readNumber(QStringLiteral("not_whois")) != 0)
                runCommandLine(client, QStringLiteral("/whois ") + entry.name, QString());
        } else if (!found && entry.online) {
            entry.online = false;
            announce(client, QStringLiteral("*** ") + entry.name + QStringLiteral(" has left IRC"));
        }
    }
    return 1;
}

void notifyPollTick(Client& client) {
    ConnectionState& conn = client.conn;
    if (!conn.connected || conn.ownNick.isEmpty()) return;
    if (++conn.tickCount < PollEvery) return;
    conn.tickCount = 0;
    if (!client.isonRequested && client.settings.readNumber(QStringLiteral("en_notify")) != 0 &&
        !client.optionsOpen)
        sendNotifyQuery(client);
}
