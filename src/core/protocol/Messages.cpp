// What other users say: messages, notices, actions and CTCP PING.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

#include "commands/InputLine.h"
#include "commands/NickCompletion.h"
#include "masks/HighlightWords.h"
#include "protocol/OwnMessages.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QStringMatcher>

using namespace protocol;

namespace {
constexpr int HighlightListRoomBytes = 2002;
// A PING time stamp below this is in seconds, above it in milliseconds.
constexpr qint64 SecondsBefore2286 = 10'000'000'000;

bool isPrivmsg(const FieldList& message) {
    return message.getField(1).compare(QLatin1StringView("PRIVMSG"), Qt::CaseInsensitive) == 0;
}

// Field 2 up to any "!": the nick or channel a message was sent to.
QString messageTarget(const FieldList& message) {
    QString target;
    splitAtExclam(target, message.getField(2));
    return target;
}
// A character that may be part of a nick: letters, digits and []\`^{}|-_.
bool isNickCharacter(QChar c) {
    return c.isLetterOrNumber() || QStringView(u"[]\\`^{}|-_").contains(c);
}
} // namespace

bool mentionsNick(QStringView text, QStringView nick) {
    if (nick.isEmpty()) return false;
    // Every message is searched for the same nick: its matcher, which skips ahead by the
    // nick's length, is made once for each nick.
    thread_local QString matchedNick;
    thread_local QStringMatcher matcher(QString(), Qt::CaseInsensitive);
    if (matchedNick.size() != nick.size() || matchedNick != nick) {
        matchedNick = nick.toString();
        matcher.setPattern(matchedNick);
    }
    for (qsizetype at = matcher.indexIn(text); at >= 0; at = matcher.indexIn(text, at + 1)) {
        const qsizetype end = at + nick.size();
        if ((at == 0 || !isNickCharacter(text[at - 1])) &&
            (end == text.size() || !isNickCharacter(text[end])))
            return true;
    }
    return false;
}

int onPrivmsg(Network& network, const FieldList& message) {
    const Sender sender = senderOf(message);
    const QString& nick = sender.nick;
    if (isOwnNick(network, nick)) {
        onOwnMessage(network, message);
        return 1;
    }
    if (isIgnored(network, sender, IgnoreMessages)) return 1;
    const QString& said = message.getField(3);
    const QString text = QLatin1Char('<') + nick + QStringLiteral("> ") + said;
    QString target = messageTarget(message);
    if (isOwnNick(network, target)) {
        target = nick; // a private message: the conversation is named after the sender
        network.conversations.addConversation(target);
    }
    noteSpeaker(network, target, nick);
    // The nick sits between "<" and ">".
    showLine(network, target, text,
             withSpeaker(highlightColour(network, said, inClass(ClassNormal)), 1, nick.size()));
    return 1;
}

int onNotice(Network& network, const FieldList& message) {
    const Sender sender = senderOf(message);
    const QString& nick = sender.nick;
    if (isOwnNick(network, nick)) {
        onOwnNotice(network, message);
        return 1;
    }
    if (isIgnored(network, sender, IgnoreNotices)) return 1;
    const QString& ownNick = network.server.ownNick;
    if (!ownNick.isEmpty()) playEventSound(network.env, QStringLiteral("notice"));
    const QString& target = message.getField(2);
    if (ownNick.isEmpty() || sameName(target, ownNick)) {
        const QString text = QLatin1Char('-') + nick + QStringLiteral("- ") + message.getField(3);
        showInClass(network, currentConversation(network), text, ClassNotice);
    } else {
        const QString text = QLatin1Char('-') + nick + QLatin1Char(':') + target +
                             QStringLiteral("- ") + message.getField(3);
        showInClass(network,
                    network.conversations.findConversation(target) >= 0 ? target : QString(), text,
                    ClassNotice);
    }
    return 1;
}

int onCtcp(Network& network, const FieldList& message) {
    // U+0001, the command word, then a space and an argument or nothing, and U+0001 ending
    // the text. Anything else is not understood.
    const QString& body = message.getField(3);
    const qsizetype close = body.indexOf(QChar(1), 1);
    if (close < 0 || close != body.size() - 1) return 1;
    qsizetype space = body.indexOf(QLatin1Char(' '), 1);
    if (space < 0 || space > close) space = close;
    const QStringView command = QStringView(body).sliced(1, space - 1);
    const QStringView argument =
        space < close ? QStringView(body).sliced(space + 1, close - space - 1) : QStringView();
    if (command.isEmpty()) return 1;
    const bool ownRequest = isOwnNick(network, senderOf(message).nick);
    const bool action = sameName(command, u"ACTION");
    // Our own requests and replies come back with echo-message and from our other clients,
    // and a replayed request was asked long ago: neither is answered or shown, but an
    // action is said like a message.
    if (!action && (ownRequest || network.server.lineReplayed)) return 1;
    if (action && ownRequest) {
        if (isPrivmsg(message)) onOwnAction(network, message, argument.toString());
    } else if (action) {
        if (isPrivmsg(message)) onAction(network, message, argument.toString());
    } else if (sameName(command, u"PING")) {
        onCtcpPing(network, message, argument);
    } else if (sameName(command, u"DCC")) {
        if (isPrivmsg(message) && !isIgnored(network, senderOf(message), IgnoreCtcp))
            network.env.transfers.handleRequest(network, message.getField(0), argument);
    } else if (isPrivmsg(message)) {
        answerCtcp(network, message, command.toString().toUpper());
    } else {
        showCtcpReply(network, message, command.toString().toUpper(), argument);
    }
    return 1;
}

QString ctcpAnswer(const Network& network, const QString& command) {
    if (command == QLatin1String("VERSION"))
        return QStringLiteral("Kelpy " KELPY_VERSION ", an IRC client for the Linux desktop");
    if (command == QLatin1String("TIME")) return network.env.clock.now().toString(Qt::RFC2822Date);
    if (command == QLatin1String("CLIENTINFO"))
        return QStringLiteral("ACTION CLIENTINFO PING SOURCE TIME VERSION");
    if (command == QLatin1String("SOURCE"))
        return QStringLiteral("Kelpy " KELPY_VERSION ": the source comes with the program");
    return {};
}

void answerCtcp(Network& network, const FieldList& message, const QString& command) {
    const Sender sender = senderOf(message);
    const QString& nick = sender.nick;
    const QString answer = ctcpAnswer(network, command);
    if (answer.isEmpty() || isIgnored(network, sender, IgnoreCtcp)) return;
    // The same limit as PING: a flood of requests gets the burst, then silence.
    if (!network.exchanges.ctcpReplies.allow(network.env.clock.now().toMSecsSinceEpoch())) return;
    SendLine(network, QStringLiteral("NOTICE ") + nick + QStringLiteral(" :") + QChar(1) + command +
                          QLatin1Char(' ') + answer + QChar(1));
    const QString& target = message.getField(2);
    const QString where = isOwnNick(network, target) ? nick : nick + QLatin1Char(':') + target;
    showInClass(network, isOwnNick(network, target) ? QString() : target,
                QLatin1Char('[') + where + QLatin1Char(' ') + command + QLatin1Char(']'),
                ClassPing);
}

void showCtcpReply(Network& network, const FieldList& message, const QString& command,
                   QStringView argument) {
    const Sender sender = senderOf(message);
    if (isIgnored(network, sender, IgnoreCtcp)) return;
    const QString& nick = sender.nick;
    showInClass(network, currentConversation(network),
                QCoreApplication::translate("Messages", "[%1 %2 reply]: %3")
                    .arg(nick, command, argument.toString()),
                ClassPing);
}

void onAction(Network& network, const FieldList& message, const QString& action) {
    const Sender sender = senderOf(message);
    const QString& nick = sender.nick;
    // Ignored before anything else: an ignored user opens no tab either.
    if (isIgnored(network, sender, IgnoreMessages)) return;
    if (isOwnNick(network, messageTarget(message))) {
        network.conversations.addConversation(nick);
        showAction(network, nick, nick, action);
    } else {
        showAction(network, nick, message.getField(2), action);
    }
}

void showAction(Network& network, const QString& nick, const QString& target,
                const QString& action) {
    const QString text = QStringLiteral("* ") + nick + QLatin1Char(' ') + action;
    noteSpeaker(network, target, nick);
    // The nick follows "* ".
    showLine(network, target, text,
             withSpeaker(highlightColour(network, action, inClass(ClassAction)), 2, nick.size()));
}

quint32 highlightColour(Network& network, QStringView text, quint32 colour) {
    const Settings& settings = network.env.settings;
    // The user's own nick is a highlight unless "hlownnick" is 0.
    const bool ownNick = settings.readNumber(QStringLiteral("hlownnick")) != 0 &&
                         mentionsNick(text, network.server.ownNick);
    if (!ownNick) {
        if (settings.readNumber(QStringLiteral("en_hlights")) == 0) return colour;
        QString list;
        settings.readString(QStringLiteral("hlights"), list, HighlightListRoomBytes);
        const bool wholeWords = settings.readNumber(QStringLiteral("hlight_words")) == 1;
        if (!highlightListMatches(list, text, wholeWords)) return colour;
    }
    playEventSound(network.env, QStringLiteral("highlight"));
    return inClass(ClassHlight);
}

int onCtcpPing(Network& network, const FieldList& message, QStringView argument) {
    const Sender sender = senderOf(message);
    const QString& nick = sender.nick;
    if (!isPrivmsg(message)) {
        // The answer to our own PING: it carries the time we sent, in milliseconds (in
        // seconds from older versions of the program).
        qint64 sent = readLeadingNumber(argument);
        if (sent < SecondsBefore2286) sent *= 1000;
        const qint64 elapsed = network.env.clock.now().toMSecsSinceEpoch() - sent;
        if (!isIgnored(network, sender, IgnoreCtcp))
            showInClass(network, currentConversation(network),
                        QCoreApplication::translate("Messages", "[%1 PING reply]: %2 ms")
                            .arg(nick, QString::number(elapsed)),
                        ClassPing);
        return 1;
    }
    if (isIgnored(network, sender, IgnoreCtcp)) return 1;
    // Past the limit a request is dropped whole: no answer, and no line or sound either, so
    // a flood neither floods the server nor buries the status tab.
    if (!network.exchanges.ctcpReplies.allow(network.env.clock.now().toMSecsSinceEpoch())) return 1;
    playEventSound(network.env, QStringLiteral("ping"));
    SendLine(network,
             QStringLiteral("NOTICE ") + nick + QStringLiteral(" :") + message.getField(3));
    const QString& target = message.getField(2);
    if (isOwnNick(network, target))
        showInClass(network, QString(), QLatin1Char('[') + nick + QStringLiteral(" PING]"),
                    ClassPing);
    else
        showInClass(network, target,
                    QLatin1Char('[') + nick + QLatin1Char(':') + target + QStringLiteral(" PING]"),
                    ClassPing);
    return 1;
}
