// What other users say: messages, notices, actions and CTCP PING.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

#include "commands/InputLine.h"

using namespace protocol;

namespace {
constexpr int HighlightListRoomBytes = 2002;
constexpr qsizetype HighlightItemMax = 250;

bool isPrivmsg(const FieldList& message) {
    return message.GetField(1).compare(QLatin1StringView("PRIVMSG"), Qt::CaseInsensitive) == 0;
}

// Field 2 up to any "!": the nick or channel a message was sent to.
QString messageTarget(const FieldList& message) {
    QString target;
    SplitAtExclam(target, message.GetField(2));
    return target;
}
} // namespace

int reply_PRIVMSG(Client& client, const FieldList& message) {
    const QString nick = senderOf(message).nick;
    if (IsIgnored(client, nick))
        return 1;
    const QString& said = message.GetField(3);
    const QString text = QLatin1Char('<') + nick + QStringLiteral("> ") + said;
    QString target = messageTarget(message);
    if (isOwnNick(client, target)) {
        target = nick; // a private message: the conversation is named after the sender
        client.conversations.dodaj_zakladke(target);
    }
    RIDodajLinie(client, target, text, HighlightLine(client, said, client.colour(ClassNormal)));
    return 1;
}

int reply_NOTICE(Client& client, const FieldList& message) {
    const QString nick = senderOf(message).nick;
    if (IsIgnored(client, nick))
        return 1;
    const QString& ownNick = client.conn.ownNick;
    if (!ownNick.isEmpty())
        PlayWAV(client, QStringLiteral("notice"));
    const QString& target = message.GetField(2);
    if (ownNick.isEmpty() || sameName(target, ownNick)) {
        const QString text = QLatin1Char('-') + nick + QStringLiteral("- ") + message.GetField(3);
        Show(client, currentConversation(client), text, ClassNotice);
    } else {
        const QString text = QLatin1Char('-') + nick + QLatin1Char(':') + target + QStringLiteral("- ") +
                             message.GetField(3);
        Show(client, client.conversations.znajdz_zakladke(target) >= 0 ? target : QString(), text, ClassNotice);
    }
    return 1;
}

int Parsuj_CTCP(Client& client, const FieldList& message) {
    // U+0001, command, space, argument, U+0001. Anything else is not understood.
    const QString& body = message.GetField(3);
    const qsizetype close = body.indexOf(QChar(1), 1);
    const qsizetype space = body.indexOf(QLatin1Char(' '), 1);
    if (close < 0 || space < 0 || space > close)
        return 1;
    const QStringView command = QStringView(body).sliced(1, space - 1);
    const QStringView argument = QStringView(body).sliced(space + 1, close - space - 1);
    if (sameName(command, u"ACTION") && isPrivmsg(message))
        ReceiveAction(client, message, argument.toString());
    else if (sameName(command, u"PING"))
        reply_CTCP_PING(client, message, argument);
    return 1;
}

void ReceiveAction(Client& client, const FieldList& message, const QString& action) {
    const QString nick = senderOf(message).nick;
    // Ignored before anything else: an ignored user opens no tab either.
    if (IsIgnored(client, nick))
        return;
    if (isOwnNick(client, messageTarget(message))) {
        client.conversations.dodaj_zakladke(nick);
        WyswietlAction(client, nick, nick, action);
    } else {
        WyswietlAction(client, nick, message.GetField(2), action);
    }
}

void WyswietlAction(Client& client, const QString& nick, const QString& target, const QString& action) {
    const QString text = QStringLiteral("* ") + nick + QLatin1Char(' ') + action;
    RIDodajLinie(client, target, text, HighlightLine(client, action, client.colour(ClassAction)));
}

quint32 HighlightLine(Client& client, QStringView text, quint32 colour) {
    if (client.settings.RegCzytajLONG(QStringLiteral("en_hlights")) == 0)
        return colour;
    QString list;
    client.settings.RegCzytajMsg(QStringLiteral("hlights"), list, HighlightListRoomBytes);
    if (!list.contains(QLatin1Char(' ')))
        return colour; // no items: text after the last space is not an item
    const QString lowered = text.toString().toLower();
    const QString items = list.toLower();
    qsizetype start = 0;
    for (qsizetype space = items.indexOf(QLatin1Char(' ')); space >= 0;
         start = space + 1, space = items.indexOf(QLatin1Char(' '), start)) {
        // An empty item (two spaces in a row) is found in every text.
        const QStringView item = QStringView(items).sliced(start, qMin(space - start, HighlightItemMax));
        if (lowered.contains(item)) {
            PlayWAV(client, QStringLiteral("highlight"));
            return client.colour(ClassHlight);
        }
    }
    return colour;
}

int reply_CTCP_PING(Client& client, const FieldList& message, QStringView argument) {
    const QString nick = senderOf(message).nick;
    if (!isPrivmsg(message)) {
        // The answer to our own PING: it carries the time we sent.
        const qint64 elapsed = client.clock.unixTimeNow() - ReadLeadingNumber(argument);
        if (!IsIgnored(client, nick))
            Show(client, QString(),
                 QLatin1Char('[') + nick + QStringLiteral(" PING reply]: ") + QString::number(elapsed) +
                     QStringLiteral("secs"),
                 ClassPing);
        return 1;
    }
    if (IsIgnored(client, nick))
        return 1;
    PlayWAV(client, QStringLiteral("ping"));
    SendLine(client, QStringLiteral("NOTICE ") + nick + QStringLiteral(" :") + message.GetField(3));
    const QString& target = message.GetField(2);
    if (isOwnNick(client, target))
        Show(client, QString(), QLatin1Char('[') + nick + QStringLiteral(" PING]"), ClassPing);
    else
        Show(client, target, QLatin1Char('[') + nick + QLatin1Char(':') + target + QStringLiteral(" PING]"), ClassPing);
    return 1;
}
