#include "protocol/Dispatch.h"

#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

using namespace protocol;

namespace {
bool isWord(const QString& field, QLatin1StringView word) {
    return field.compare(word, Qt::CaseInsensitive) == 0;
}
// Messages whose text starts with U+0001 are client-to-client requests.
bool isCtcp(const FieldList& message) {
    const QString& text = message.GetField(3);
    return !text.isEmpty() && text.front() == QChar(1);
}
} // namespace

void ServerLineDispatcher::DispatchServerLine(const FieldList& message, int count) {
    ::DispatchServerLine(client_, message, count);
}

int DispatchServerLine(Client& client, const FieldList& message, int count) {
    if (count <= 0)
        return 1; // an empty line carries nothing to show
    const QString& command = message.GetField(1);
    if (isWord(command, QLatin1StringView("JOIN")))
        reply_JOIN(client, message);
    else if (isWord(command, QLatin1StringView("PART")))
        reply_PART(client, message);
    else if (isWord(command, QLatin1StringView("NICK")))
        reply_NICK(client, message);
    else if (isWord(message.GetField(0), QLatin1StringView("ERROR")) &&
             isWord(command, QLatin1StringView("Closing")) &&
             isWord(message.GetField(2), QLatin1StringView("Link:")))
        reply_Disconnected(client, message);
    else if (isWord(command, QLatin1StringView("QUIT")))
        reply_QUIT(client, message, count);
    else if (isWord(command, QLatin1StringView("TOPIC")))
        reply_TOPIC(client, message);
    else if (isWord(command, QLatin1StringView("INVITE")))
        reply_INVITE(client, message);
    else if (isWord(command, QLatin1StringView("KICK")))
        reply_KICK(client, message);
    else if (isWord(command, QLatin1StringView("MODE")))
        reply_MODE(client, message);
    else if (isWord(command, QLatin1StringView("NOTICE")))
        isCtcp(message) ? Parsuj_CTCP(client, message) : reply_NOTICE(client, message);
    else if (isWord(command, QLatin1StringView("PRIVMSG")))
        isCtcp(message) ? Parsuj_CTCP(client, message) : reply_PRIVMSG(client, message);
    else if (isWord(message.GetField(0), QLatin1StringView("PING")))
        reply_PING(client, message);
    else if (ReadLeadingNumber(command) > 0)
        DispatchNumeric(client, message);
    else
        Show(client, QString(), message.GetField(3), ClassNormal);
    return 1;
}

void AdoptOwnNick(Client& client, const FieldList& message) {
    ConnectionState& conn = client.conn;
    if (conn.requestedNick.isEmpty() || !sameName(message.GetField(2), conn.requestedNick))
        return;
    conn.ownNick = conn.requestedNick;
    conn.requestedNick.clear();
}

int DispatchNumeric(Client& client, const FieldList& message) {
    const qint64 numeric = ReadLeadingNumber(message.GetField(1));
    if (client.conn.ownNick.isEmpty())
        AdoptOwnNick(client, message);
    switch (numeric) {
    case 301: return UserIsAway(client, message);
    case 303: return reply_ISON(client, message);
    case 311: return HostFromWhoisAutoban(client, message);
    case 312:
    case 317:
    case 319:
    case 338: return HideWhois(client, message);
    case 318: return EndOfWhois(client, message);
    case 331: return NoTopic(client, message);
    case 332: return ShowTopic(client, message);
    case 333: return TopicSetBy(client, message);
    case 341: return ShowInviting(client, message);
    case 353: return wypelnij_liste(client, message);
    case 366: return koniec_listy(client, message);
    case 367: return ban2list(client, message);
    case 368: return EndOfBanList(client, message);
    case 432:
    case 433: return NickRejected(client, message);
    case 372:
    case 375:
    case 376:
        if (client.settings.RegCzytajLONG(QStringLiteral("skipmotd")) != 0)
            return 1;
        break;
    default: break;
    }
    Show(client, QString(), message.GetField(3), ClassNormal);
    return 1;
}

int reply_PING(Client& client, const FieldList& message) {
    const QString reply = QStringLiteral("PONG :") + message.GetField(1);
    if (client.settings.RegCzytajLONG(QStringLiteral("hideping")) == 0)
        Show(client, QString(), QStringLiteral("PING? PONG!"), ClassPing);
    SendLine(client, reply);
    return 1;
}

int reply_Disconnected(Client& client, const FieldList& message) {
    const QString& rest = message.GetField(3);
    const bool showAddress = client.settings.RegCzytajLONG(QStringLiteral("show_adr")) == 1;
    QString text = message.GetField(1) + QLatin1Char(' ') + message.GetField(2) + QLatin1Char(' ') +
                   client.conn.ownNick;
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    if (space >= 0) {
        if (showAddress)
            text += QLatin1Char('[') + rest.first(space) + QStringLiteral("] ");
        text += rest.sliced(space + 1);
    } else if (!rest.isEmpty()) {
        // A single word: bracketed like an address when addresses are shown, else after a space.
        text += showAddress ? QLatin1Char('[') + rest + QLatin1Char(']') : QLatin1Char(' ') + rest;
    }
    Show(client, QString(), text, ClassInfo2);
    client.conn.connected = false;
    return 1;
}
