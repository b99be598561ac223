#include "protocol/Dispatch.h"

#include "protocol/ChatHistory.h"
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"
#include "protocol/NumericReplies.h"
#include "settings/Welcome.h"

#include <optional>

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
// Milliseconds since the epoch of the form servers send, "YYYY-MM-DDThh:mm:ss.sssZ" (the
// fraction may be left out), read without the general date parser, which costs as much as
// the rest of a line's handling; nothing for any other form.
std::optional<qint64> plainUtcTime(QStringView text) {
    const qsizetype size = text.size();
    if ((size != 20 && size != 24) || text.back() != QLatin1Char('Z')) return std::nullopt;
    const auto at = [&](qsizetype i, char16_t c) { return text[i].unicode() == c; };
    if (!at(4, u'-') || !at(7, u'-') || !at(10, u'T') || !at(13, u':') || !at(16, u':') ||
        (size == 24 && !at(19, u'.')))
        return std::nullopt;
    // The digits from a position; -1 when one of them is no digit.
    const auto number = [&](qsizetype from, qsizetype digits) {
        int value = 0;
        for (qsizetype i = from; i < from + digits; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9') return -1;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    const int year = number(0, 4);
    const QDate date(year, number(5, 2), number(8, 2));
    const QTime time(number(11, 2), number(14, 2), number(17, 2), size == 24 ? number(20, 3) : 0);
    if (year < 0 || !date.isValid() || !time.isValid()) return std::nullopt;
    constexpr qint64 EpochJulianDay = 2440588; // 1970-01-01
    return (date.toJulianDay() - EpochJulianDay) * 86400000 + time.msecsSinceStartOfDay();
}

// The local time of a "time" tag, or none when the tag cannot be trusted: unreadable, before
// 1970, or more than a day ahead of our clock (a server's clock can be off a little, not by
// years).
QDateTime trustedServerTime(const QString& tagText, const Clock& clock) {
    qint64 ms = 0;
    if (const std::optional<qint64> plain = plainUtcTime(tagText)) {
        ms = *plain;
    } else {
        const QDateTime time = QDateTime::fromString(tagText, Qt::ISODateWithMs);
        if (!time.isValid()) return {};
        ms = time.toMSecsSinceEpoch();
    }
    if (ms < 0 || ms > clock.now().addDays(1).toMSecsSinceEpoch()) return {};
    return clock.localTimeAt(ms);
}
// What a line's tags say before it is handled: the sender's account; a line of a netsplit or
// netjoin batch is collected for the batch's summary instead (true).
bool takeTaggedLine(Network& network, const FieldList& message, int count) {
    noteLabelledReply(network, message);
    if (collectBatchedLine(network, message, count)) return true;
    const QString account = tagValue(message.tags, u"account");
    if (!account.isEmpty()) noteAccount(network, senderOf(message).nick, account);
    return false;
}
// A replayed line: messages and notices are shown as history; a batch nested in the replay
// is followed; anything else describes the past (joins, modes, accounts) and is dropped, so it
// cannot change today's nick lists.
void dispatchReplayedLine(Network& network, const FieldList& message, int count) {
    const QString& command = message.getField(1);
    if (isReplayedCommandShown(command) || isWord(command, QLatin1StringView("BATCH")))
        ::dispatchServerLine(network, message, count);
}
} // namespace

void ServerLineDispatcher::dispatchServerLine(const FieldList& message, int count) {
    // A replayed line shows when the server saw it, not when it arrived.
    const LineTags tags = message.tags.isEmpty() ? LineTags() : readLineTags(message.tags);
    network_.server.lineTime =
        tags.time.isEmpty() ? QDateTime() : trustedServerTime(tags.time, network_.env.clock);
    network_.server.lineMsgid = tags.msgid;
    if (!network_.exchanges.batches.batches.empty()) endStaleBatches(network_);
    const bool replayed = isReplayedLine(network_, tags.batch);
    if (replayed) noteHistoryBatchLine(network_, tags.batch);
    network_.server.lineReplayed = replayed;
    network_.env.soundsHeld = replayed;
    if (replayed) {
        dispatchReplayedLine(network_, message, count);
    } else {
        endPlaybackBeforeLiveLine(network_); // the live line comes after the playback's end
        if (message.tags.isEmpty() || !takeTaggedLine(network_, message, count))
            ::dispatchServerLine(network_, message, count);
    }
    network_.exchanges.history.current = nullptr;
    network_.server.lineReplayed = false;
    network_.env.soundsHeld = false;
    if (!replayed) endPlaybackBeforeLiveLine(network_); // a history batch may have ended
    network_.server.lineTime = QDateTime();
    network_.server.lineMsgid.clear();
}

int dispatchServerLine(Network& network, const FieldList& message, int count) {
    if (count <= 0) return 1; // an empty line carries nothing to show
    const QString& command = message.getField(1);
    if (isWord(command, QLatin1StringView("JOIN")))
        onJoin(network, message);
    else if (isWord(command, QLatin1StringView("PART")))
        onPart(network, message);
    else if (isWord(command, QLatin1StringView("NICK")))
        onNick(network, message);
    else if (isWord(message.getField(0), QLatin1StringView("ERROR")) &&
             isWord(command, QLatin1StringView("Closing")) &&
             isWord(message.getField(2), QLatin1StringView("Link:")))
        onClosingLink(network, message);
    else if (isWord(command, QLatin1StringView("QUIT")))
        onQuit(network, message, count);
    else if (isWord(command, QLatin1StringView("TOPIC")))
        onTopic(network, message);
    else if (isWord(command, QLatin1StringView("INVITE")))
        onInvite(network, message);
    else if (isWord(command, QLatin1StringView("KICK")))
        onKick(network, message);
    else if (isWord(command, QLatin1StringView("MODE")))
        onMode(network, message);
    else if (isWord(command, QLatin1StringView("NOTICE")))
        isCtcp(message) ? onCtcp(network, message) : onNotice(network, message);
    else if (isWord(command, QLatin1StringView("PRIVMSG")))
        isCtcp(message) ? onCtcp(network, message) : onPrivmsg(network, message);
    else if (isWord(message.getField(0), QLatin1StringView("PING")) ||
             isWord(command, QLatin1StringView("PING")))
        onPing(network, message);
    else if (isWord(message.getField(0), QLatin1StringView("CAP")) ||
             isWord(command, QLatin1StringView("CAP")))
        onCap(network, message);
    else if (isWord(message.getField(0), QLatin1StringView("AUTHENTICATE")) ||
             isWord(command, QLatin1StringView("AUTHENTICATE")))
        onAuthenticate(network, message);
    else if (isWord(command, QLatin1StringView("AWAY")))
        onAwayNotify(network, message);
    else if (isWord(command, QLatin1StringView("ACCOUNT")))
        onAccount(network, message);
    else if (isWord(command, QLatin1StringView("CHGHOST")))
        onChangeHost(network, message);
    else if (isWord(command, QLatin1StringView("SETNAME")))
        onSetName(network, message);
    else if (isWord(command, QLatin1StringView("BATCH")))
        onBatch(network, message);
    else if (isWord(command, QLatin1StringView("FAIL")) ||
             isWord(command, QLatin1StringView("WARN")) ||
             isWord(command, QLatin1StringView("NOTE")))
        onStandardReply(network, message);
    else if (isWord(command, QLatin1StringView("CHATHISTORY")))
        onHistoryTarget(network, message);
    else if (isWord(command, QLatin1StringView("MARKREAD")))
        onMarkRead(network, message);
    else if (isWord(command, QLatin1StringView("TAGMSG")))
        return 1; // typing notices and reactions: their tags are all they say
    else if (isWord(message.getField(0), QLatin1StringView("ERROR")))
        onError(network, message, count);
    else if (readLeadingNumber(command) > 0)
        dispatchNumeric(network, message);
    else
        showInClass(network, QString(), message.getField(3), ClassNormal);
    return 1;
}

void adoptOwnNick(Network& network, const FieldList& message) {
    ServerState& server = network.server;
    const QString& target = message.getField(2);
    // The welcome is addressed to the nick the server gave us, which may be the requested one
    // shortened to the server's length limit; "*" stands for "no nick yet".
    const bool welcome = readLeadingNumber(message.getField(1)) == RPL_WELCOME;
    if (welcome && !target.isEmpty() && target != QLatin1String("*")) {
        server.ownNick = target;
        server.requestedNick.clear();
        network.signedOn();
        return;
    }
    if (server.requestedNick.isEmpty() || !sameName(target, server.requestedNick)) return;
    server.ownNick = server.requestedNick;
    server.requestedNick.clear();
    network.signedOn();
}

// Errors (an unknown command, no such nick, ...) and WHO and WHOWAS replies answer what the
// user asked: they are shown where it was asked.
static bool isAnswerToUser(qint64 numeric) {
    return (numeric >= 400 && numeric < 600) || numeric == RPL_WHOREPLY ||
           numeric == RPL_ENDOFWHO || numeric == RPL_WHOWASUSER || numeric == RPL_ENDOFWHOWAS;
}

int dispatchNumeric(Network& network, const FieldList& message) {
    const qint64 numeric = readLeadingNumber(message.getField(1));
    if (network.server.ownNick.isEmpty()) adoptOwnNick(network, message);
    switch (numeric) {
    case RPL_AWAY:
        return onAway(network, message);
    case RPL_ISON:
        return onIson(network, message);
    case RPL_WHOISUSER:
        return onWhoisUser(network, message);
    case RPL_WHOISIDLE:
        return onWhoisIdle(network, message);
    case RPL_WHOISSERVER:
    case RPL_WHOISCHANNELS:
    case RPL_WHOISACTUALLY:
        return onWhoisDetail(network, message);
    case RPL_ENDOFWHOIS:
        return onEndOfWhois(network, message);
    case RPL_NOTOPIC:
        return onNoTopic(network, message);
    case RPL_TOPIC:
        return onTopicText(network, message);
    case RPL_TOPICWHOTIME:
        return onTopicSetBy(network, message);
    case RPL_INVITING:
        return onInviting(network, message);
    case RPL_NAMREPLY:
        return onNamesReply(network, message);
    case RPL_LISTSTART:
        return onListStart(network, message);
    case RPL_LIST:
        return onListEntry(network, message);
    case RPL_LISTEND:
        return onListEnd(network, message);
    case RPL_ENDOFNAMES:
        return onEndOfNames(network, message);
    case RPL_BANLIST:
        return onBanListEntry(network, message);
    case RPL_ENDOFBANLIST:
        return onEndOfBanList(network, message);
    case ERR_ERRONEUSNICKNAME:
    case ERR_NICKNAMEINUSE:
        return onNickRejected(network, message);
    case RPL_WELCOME:
        endWelcome(network.env.settings);
        capabilitiesSignedOn(network);
        rejoinChannels(network);
        break;
    case ERR_UNKNOWNCOMMAND:
        if (capUnknownToServer(network, message)) return 1; // as if we had never asked
        break;
    case ERR_NICKLOCKED:
    case RPL_SASLSUCCESS:
    case ERR_SASLFAIL:
    case ERR_SASLTOOLONG:
    case ERR_SASLABORTED:
    case ERR_SASLALREADY:
    case RPL_SASLMECHS:
        return onSaslReply(network, int(numeric), message);
    case RPL_ISUPPORT:
        network.server.channelModes.readSupported(message.getField(3));
        network.server.support.readSupported(message.getField(3));
        readMonitorSupport(network, message.getField(3));
        readHistorySupport(network, message.getField(3));
        break;
    case RPL_MONONLINE:
        return onMonitorOnline(network, message);
    case RPL_MONOFFLINE:
        return onMonitorOffline(network, message);
    case RPL_UNAWAY:
    case RPL_NOWAWAY:
        network.server.away = numeric == RPL_NOWAWAY;
        if (!network.server.away) network.server.awayByIdle = false;
        break;
    case RPL_ENDOFMOTD:
    case ERR_NOMOTD:
        requestMissedTargets(network); // the server's 005 parameters are known by now
        if (numeric == ERR_NOMOTD) break;
        [[fallthrough]];
    case RPL_MOTD:
    case RPL_MOTDSTART:
        if (network.env.settings.readNumber(QStringLiteral("skipmotd")) != 0) return 1;
        break;
    default:
        break;
    }
    showInClass(network, isAnswerToUser(numeric) ? replyConversation(network) : QString(),
                readableParameters(message.getField(3)), ClassNormal);
    return 1;
}

QString readableParameters(const QString& parameters) {
    // The trailing parameter starts at the first " :"; its colon is protocol, not text.
    QString text = parameters;
    const qsizetype trailing = text.indexOf(QStringLiteral(" :"));
    if (trailing >= 0) text.remove(trailing + 1, 1);
    return text;
}

int onPing(Network& network, const FieldList& message) {
    // "PING :token", or with the server's prefix ":srv PING :token": the token follows PING.
    const bool prefixed = !isWord(message.getField(0), QLatin1StringView("PING"));
    const QString reply = QStringLiteral("PONG :") + message.getField(prefixed ? 2 : 1);
    if (network.env.settings.readNumber(QStringLiteral("hideping")) == 0)
        showInClass(network, QString(), QStringLiteral("PING? PONG!"), ClassPing);
    SendLine(network, reply);
    return 1;
}

int onError(Network& network, const FieldList& message, int count) {
    // "ERROR :<text>": the text went into fields 1 to 3; shown whole, as the server wrote it.
    QStringList words;
    for (int i = 1; i < count; ++i)
        words << message.getField(i);
    showInClass(network, QString(), words.join(QLatin1Char(' ')), ClassNormal);
    return 1;
}

int onClosingLink(Network& network, const FieldList& message) {
    const QString& rest = message.getField(3);
    const bool showAddress = network.env.settings.readNumber(QStringLiteral("show_adr")) == 1;
    QString text = message.getField(1) + QLatin1Char(' ') + message.getField(2) + QLatin1Char(' ') +
                   network.server.ownNick;
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    if (space >= 0) {
        if (showAddress) text += QLatin1Char('[') + rest.first(space) + QStringLiteral("] ");
        text += rest.sliced(space + 1);
    } else if (!rest.isEmpty()) {
        // A single word: bracketed like an address when addresses are shown, else after a space.
        text += showAddress ? QLatin1Char('[') + rest + QLatin1Char(']') : QLatin1Char(' ') + rest;
    }
    showInClass(network, QString(), text, ClassInfo2);
    network.markLost(LossReason::ServerClosedLink);
    return 1;
}
