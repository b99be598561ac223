#include "NotifyList.h"

#include "Client.h"
#include "InputLine.h"
#include "SlashCommands.h"
#include "conversations/OutputPipeline.h"

namespace {
constexpr qsizetype NameRoom = 63;
constexpr int ListRoomBytes = 2002; // 1000 characters
constexpr int PollEvery = 21;        // ticks

QString readNotifySetting(const Client& client) {
    QString text;
    client.settings.RegCzytajMsg(QStringLiteral("notify"), text, ListRoomBytes);
    return text;
}

void announce(Client& client, const QString& text) {
    RIDodajLinie(client, QString(), text, client.colour(ClassNotify));
}
} // namespace

int NotifyList_Create(QStringView text, NotifyList& list) {
    list.clear();
    qsizetype start = 0;
    for (qsizetype space; (space = text.indexOf(QLatin1Char(' '), start)) >= 0; start = space + 1)
        list.push_back({CopyChars(text.mid(start, space - start), NameRoom), false});
    if (start < text.size())
        list.push_back({CopyChars(text.mid(start), NameRoom), false});
    return 1;
}

int NotifyList_Delete(NotifyList& list) {
    list.clear();
    return 1;
}

int NotifyList_Load(Client& client) {
    return NotifyList_Create(readNotifySetting(client), client.notifyList);
}

int NotifyList_Reset(Client& client) {
    for (NotifyEntry& entry : client.notifyList)
        entry.online = false;
    return 1;
}

int NotifyList_Query(Client& client) {
    SendLine(client, QStringLiteral("ISON ") + readNotifySetting(client));
    return 1;
}

int NotifyList_Find(const NotifyList& answer, QString& nick) {
    for (const NotifyEntry& online : answer) {
        if (online.name.compare(nick, Qt::CaseInsensitive) == 0) {
            nick = online.name;
            return 1;
        }
    }
    return 0;
}

int NotifyList_Check(Client& client, const QString& answer) {
    NotifyList online;
    NotifyList_Create(answer, online);
    for (NotifyEntry& entry : client.notifyList) {
        const bool found = NotifyList_Find(online, entry.name) == 1;
        if (found && !entry.online) {
            entry.online = true;
            announce(client, QStringLiteral("*** ") + entry.name + QStringLiteral(" is on IRC"));
            if (client.settings.RegCzytajLONG(QStringLiteral("not_whois")) != 0)
                ParsujKomende(client, QStringLiteral("/whois ") + entry.name, QString());
        } else if (!found && entry.online) {
            entry.online = false;
            announce(client, QStringLiteral("*** ") + entry.name + QStringLiteral(" has left IRC"));
        }
    }
    return 1;
}

void NotifyPollTick(Client& client) {
    ConnectionState& conn = client.conn;
    if (!conn.connected || conn.ownNick.isEmpty())
        return;
    if (++conn.tickCount < PollEvery)
        return;
    conn.tickCount = 0;
    if (!client.isonRequested && client.settings.RegCzytajLONG(QStringLiteral("en_notify")) != 0 &&
        !client.optionsOpen)
        NotifyList_Query(client);
}
