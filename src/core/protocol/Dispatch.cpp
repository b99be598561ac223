#include "protocol/Dispatch.h"

#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"
#include "protocol/NumericReplies.h"

using namespace protocol;

namespace {
bool isWord(const QString& field, QLatin1StringView word) {
    return field.compare(word, Qt::CaseInsensitive) == 0;
}
// Messages whose text starts with U+0001 are client-to-client requests.
bool isCtcp(const FieldList& message) {
    const QString& text = message.getField(3);
    return !text.isEmpty() && text.front() == QChar(1);
}
// The local time of a "time" tag, or none when the tag cannot be trusted: unreadable, before
// 1970, or more than a day ahead of our clock (a server's clock can be off a little, not by
// years).
QDateTime trustedServerTime(const QString& tagText, const QDateTime& now) {
    const QDateTime time = QDateTime::fromString(tagText, Qt::ISODateWithMs);
    if (!time.isValid() || time.toSecsSinceEpoch() < 0 || time > now.addDays(1)) return {};
    return time.toLocalTime();
}
} // namespace

void ServerLineDispatcher::dispatchServerLine(const FieldList& message, int count) {
    // A replayed line shows when the server saw it, not when it arrived.
    const QString time =
        message.tags.isEmpty() ? QString() : tagValue(message.tags, QStringLiteral("time"));
    client_.conn.lineTime =
        time.isEmpty() ? QDateTime() : trustedServerTime(time, client_.clock.now());
    ::dispatchServerLine(client_, message, count);
    client_.conn.lineTime = QDateTime();
}

int dispatchServerLine(Client& client, const FieldList& message, int count) {
    if (count <= 0) return 1; // an empty line carries nothing to show
    const QString& command = message.getField(1);
    if (isWord(command, QLatin1StringView("JOIN")))
        onJoin(client, message);
    else if (isWord(command, QLatin1StringView("PART")))
        onPart(client, message);
    else if (isWord(command, QLatin1StringView("NICK")))
        onNick(client, message);
    else if (isWord(message.getField(0), QLatin1StringView("ERROR")) &&
             isWord(command, QLatin1StringView("Closing")) &&
             isWord(message.getField(2), QLatin1StringView("Link:")))
        onClosingLink(client, message);
    else if (isWord(command, QLatin1StringView("QUIT")))
        onQuit(client, message, count);
    else if (isWord(command, QLatin1StringView("TOPIC")))
        onTopic(client, message);
    else if (isWord(command, QLatin1StringView("INVITE")))
        onInvite(client, message);
    else if (isWord(command, QLatin1StringView("KICK")))
        onKick(client, message);
    else if (isWord(command, QLatin1StringView("MODE")))
        onMode(client, message);
    else if (isWord(command, QLatin1StringView("NOTICE")))
        isCtcp(message) ? onCtcp(client, message) : onNotice(client, message);
    else if (isWord(command, QLatin1StringView("PRIVMSG")))
        isCtcp(message) ? onCtcp(client, message) : onPrivmsg(client, message);
    else if (isWord(message.getField(0), QLatin1StringView("PING")) ||
             isWord(command, QLatin1StringView("PING")))
        onPing(client, message);
    else if (isWord(message.getField(0), QLatin1StringView("CAP")) ||
             isWord(command, QLatin1StringView("CAP")))
        onCap(client, message);
    else if (isWord(message.getField(0), QLatin1StringView("AUTHENTICATE")) ||
             isWord(command, QLatin1StringView("AUTHENTICATE")))
        onAuthenticate(client, message);
    else if (isWord(command, QLatin1StringView("TAGMSG")))
        return 1; // typing notices and reactions: their tags are all they say
    else if (readLeadingNumber(command) > 0)
        dispatchNumeric(client, message);
    else
        showInClass(client, QString(), message.getField(3), ClassNormal);
    return 1;
}

void adoptOwnNick(Client& client, const FieldList& message) {
    ConnectionState& conn = client.conn;
    const QString& target = message.getField(2);
    // The welcome is addressed to the nick the server gave us, which may be the requested one
    // shortened to the server's length limit; "*" stands for "no nick yet".
    const bool welcome = readLeadingNumber(message.getField(1)) == RPL_WELCOME;
    if (welcome && !target.isEmpty() && target != QLatin1String("*")) {
        conn.ownNick = target;
        conn.requestedNick.clear();
        return;
    }
    if (conn.requestedNick.isEmpty() || !sameName(target, conn.requestedNick)) return;
    conn.ownNick = conn.requestedNick;
    conn.requestedNick.clear();
}

int dispatchNumeric(Client& client, const FieldList& message) {
    const qint64 numeric = readLeadingNumber(message.getField(1));
    if (client.conn.ownNick.isEmpty()) adoptOwnNick(client, message);
    switch (numeric) {
    case RPL_AWAY:
        return onAway(client, message);
    case RPL_ISON:
        return onIson(client, message);
    case RPL_WHOISUSER:
        return onWhoisUser(client, message);
    case RPL_WHOISSERVER:
    case RPL_WHOISIDLE:
    case RPL_WHOISCHANNELS:
    case RPL_WHOISACTUALLY:
        return onWhoisDetail(client, message);
    case RPL_ENDOFWHOIS:
        return onEndOfWhois(client, message);
    case RPL_NOTOPIC:
        return onNoTopic(client, message);
    case RPL_TOPIC:
        return onTopicText(client, message);
    case RPL_TOPICWHOTIME:
        return onTopicSetBy(client, message);
    case RPL_INVITING:
        return onInviting(client, message);
    case RPL_NAMREPLY:
        return onNamesReply(client, message);
    case RPL_ENDOFNAMES:
        return onEndOfNames(client, message);
    case RPL_BANLIST:
        return onBanListEntry(client, message);
    case RPL_ENDOFBANLIST:
        return onEndOfBanList(client, message);
    case ERR_ERRONEUSNICKNAME:
    case ERR_NICKNAMEINUSE:
        return onNickRejected(client, message);
    case RPL_WELCOME:
        capabilitiesSignedOn(client);
        break;
    case ERR_NICKLOCKED:
    case RPL_SASLSUCCESS:
    case ERR_SASLFAIL:
    case ERR_SASLTOOLONG:
    case ERR_SASLABORTED:
    case ERR_SASLALREADY:
        endSasl(client); // and shown as it came
        break;
    case RPL_ISUPPORT:
        client.conn.channelModes.readSupported(message.getField(3));
        break;
    case RPL_MOTD:
    case RPL_MOTDSTART:
    case RPL_ENDOFMOTD:
        if (client.settings.readNumber(QStringLiteral("skipmotd")) != 0) return 1;
        break;
    default:
        break;
    }
    showInClass(client, QString(), readableParameters(message.getField(3)), ClassNormal);
    return 1;
}

QString readableParameters(const QString& parameters) {
    // The trailing parameter starts at the first " :"; its colon is protocol, not text.
    QString text = parameters;
    const qsizetype trailing = text.indexOf(QStringLiteral(" :"));
    if (trailing >= 0) text.remove(trailing + 1, 1);
    return text;
}

int onPing(Client& client, const FieldList& message) {
    // "PING :token", or with the server's prefix ":srv PING :token": the token follows PING.
    const bool prefixed = !isWord(message.getField(0), QLatin1StringView("PING"));
    const QString reply = QStringLiteral("PONG :") + message.getField(prefixed ? 2 : 1);
    if (client.settings.readNumber(QStringLiteral("hideping")) == 0)
        showInClass(client, QString(), QStringLiteral("PING? PONG!"), ClassPing);
    SendLine(client, reply);
    return 1;
}

int onClosingLink(Client& client, const FieldList& message) {
    const QString& rest = message.getField(3);
    const bool showAddress = client.settings.readNumber(QStringLiteral("show_adr")) == 1;
    QString text = message.getField(1) + QLatin1Char(' ') + message.getField(2) + QLatin1Char(' ') +
                   client.conn.ownNick;
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    if (space >= 0) {
        if (showAddress) text += QLatin1Char('[') + rest.first(space) + QStringLiteral("] ");
        text += rest.sliced(space + 1);
    } else if (!rest.isEmpty()) {
        // A single word: bracketed like an address when addresses are shown, else after a space.
        text += showAddress ? QLatin1Char('[') + rest + QLatin1Char(']') : QLatin1Char(' ') + rest;
    }
    showInClass(client, QString(), text, ClassInfo2);
    client.conn.connected = false;
    return 1;
}
