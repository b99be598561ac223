#include "SlashCommands.h"

#include "Client.h"
#include "InputLine.h"

namespace {
constexpr QChar Ctcp = QChar(1);
constexpr int MessageRoomBytes = 500; // "partmsg" and "quitmsg": at most 249 characters

// Commands sent as typed but for the ":" in front of their trailing parameter.
struct PassThrough {
    const char* word;
    int trailing;
};
constexpr PassThrough passThrough[] = {
    {"/join", 0}, {"/list", 0},   {"/names", 0}, {"/whois", 0}, {"/whowas", 0}, {"/who", 0},
    {"/nick", 0}, {"/invite", 0}, {"/mode", 0},  {"/topic", 2}, {"/kick", 3},   {"/away", 1},
};

// "/word nick text": the nick is the first word after the command's spaces, the text all
// that follows the spaces after the nick.
struct Addressed {
    bool spaceAfterCommand = false;
    bool spaceAfterNick = false;
    qsizetype nickEnd = 0; // in the line
    QString nick;
    QString text;
};

qsizetype skipSpaces(QStringView line, qsizetype i) {
    while (i < line.size() && line[i] == QLatin1Char(' '))
        ++i;
    return i;
}

Addressed splitAddressed(QStringView line, qsizetype commandLength) {
    Addressed a;
    a.spaceAfterCommand = commandLength < line.size();
    const qsizetype nickStart = skipSpaces(line, commandLength);
    qsizetype nickEnd = line.indexOf(QLatin1Char(' '), nickStart);
    a.spaceAfterNick = nickEnd >= 0;
    if (nickEnd < 0) nickEnd = line.size();
    a.nickEnd = nickEnd;
    a.nick = line.mid(nickStart, nickEnd - nickStart).toString();
    a.text = line.mid(skipSpaces(line, nickEnd)).toString();
    return a;
}

int insufficient(Client& client, const QString& command) {
    reportInsufficientParams(client, command);
    return 0;
}

QString readMessageSetting(const Client& client, const char* name) {
    QString text;
    client.settings.readString(QString::fromLatin1(name), text, MessageRoomBytes);
    return text;
}

// The line with its command word replaced by "/PRIVMSG", the rest as typed.
QString asPrivmsg(QStringView line, qsizetype commandLength, qsizetype end) {
    return QStringLiteral("/PRIVMSG") + line.mid(commandLength, end - commandLength).toString();
}

// The echo of a message to a nick: in the nick's own conversation when it has one.
void echoMessage(Client& client, const Addressed& a) {
    const quint32 colour = client.colour(ClassNormal);
    if (client.conversations.findConversation(a.nick) > 0)
        echoOwnText(client, a.nick, client.conn.ownNick, a.text, QStringLiteral("<"),
                    QStringLiteral(">"), colour);
    else
        echoSentTo(client, a.nick, a.text, QStringLiteral("*"), QStringLiteral("*"), colour);
}

// Sends the line with the stored message appended when the line has exactly the spaces of
// a command without a reason of the user's (/part #c, /quit).
void sendWithStoredMessage(Client& client, const QString& line, qsizetype spacesWithoutReason,
                           const char* setting, int trailing) {
    QString out = line;
    if (line.count(QLatin1Char(' ')) == spacesWithoutReason) {
        const QString message = readMessageSetting(client, setting);
        if (!message.isEmpty()) out += QLatin1Char(' ') + message;
    }
    sendWithTrailing(client, out, trailing);
}

int sendPart(Client& client, const QString&, const QString&, const QString& line) {
    sendWithStoredMessage(client, line, 1, "partmsg", 2);
    return 0;
}

int sendQuit(Client& client, const QString&, const QString&, const QString& line) {
    sendWithStoredMessage(client, line, 0, "quitmsg", 1);
    return 1;
}

int sendIson(Client& client, const QString&, const QString&, const QString& line) {
    client.isonRequested = true; // the answer is the user's, not the notify list's
    sendWithTrailing(client, line, 1);
    return 0;
}

int sendMsg(Client& client, const QString& command, const QString&, const QString& line) {
    const Addressed a = splitAddressed(line, command.size());
    if (!a.spaceAfterCommand || !a.spaceAfterNick || a.text.isEmpty())
        return insufficient(client, command);
    echoMessage(client, a);
    sendWithTrailing(client, asPrivmsg(line, command.size(), line.size()), 2);
    return 0;
}

int sendQuery(Client& client, const QString& command, const QString&, const QString& line) {
    const Addressed a = splitAddressed(line, command.size());
    if (!a.spaceAfterCommand || a.nick.isEmpty()) return insufficient(client, command);
    if (!ConversationSet::isChannelName(a.nick)) client.conversations.addConversation(a.nick);
    if (a.text.isEmpty()) return 0;
    echoMessage(client, a);
    sendWithTrailing(client, asPrivmsg(line, command.size(), line.size()), 2);
    return 0;
}

int sendNotice(Client& client, const QString& command, const QString&, const QString& line) {
    const Addressed a = splitAddressed(line, command.size());
    if (!a.spaceAfterCommand || !a.spaceAfterNick || a.text.isEmpty())
        return insufficient(client, command);
    echoSentTo(client, a.nick, a.text, QStringLiteral("-"), QStringLiteral("-"),
               client.colour(ClassNormal));
    sendWithTrailing(client, line, 2);
    return 0;
}

int sendMe(Client& client, const QString& command, const QString& conversation,
           const QString& line) {
    if (client.conversations.currentIndex() < 1) {
        showCommandNotice(client, QString(), QStringLiteral("* /me: can't use /me in this window"));
        return 0;
    }
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    const QString text = space < 0 ? QString() : line.mid(skipSpaces(line, space));
    if (text.isEmpty()) return insufficient(client, command);
    echoOwnText(client, conversation, client.conn.ownNick, text, QStringLiteral("* "), QString(),
                client.colour(ClassAction));
    SendLine(client, QStringLiteral("PRIVMSG ") + conversation + QStringLiteral(" :") + Ctcp +
                         QStringLiteral("ACTION ") + text + Ctcp);
    return 0;
}

int sendPing(Client& client, const QString& command, const QString&, const QString& line) {
    const Addressed a = splitAddressed(line, command.size());
    if (!a.spaceAfterCommand || a.nick.isEmpty()) return 0;
    const QString request = asPrivmsg(line, command.size(), a.nickEnd) + QLatin1Char(' ') + Ctcp +
                            QStringLiteral("PING ") + QString::number(pingTimeStamp(client)) + Ctcp;
    sendWithTrailing(client, request, 2);
    echoSentTo(client, a.nick, QStringLiteral("PING"), QStringLiteral("["), QStringLiteral("]"),
               client.colour(ClassPing));
    return 0;
}

using Handler = int (*)(Client&, const QString& command, const QString& conversation,
                        const QString& line);
struct Special {
    const char* word;
    Handler run;
};
constexpr Special special[] = {
    {"/part", sendPart},   {"/quit", sendQuit},     {"/ison", sendIson}, {"/msg", sendMsg},
    {"/query", sendQuery}, {"/notice", sendNotice}, {"/me", sendMe},     {"/ping", sendPing},
};

bool sameWord(const QString& command, const char* word) {
    return command.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
} // namespace

int sendQuitMessage(Client& client) {
    return sendQuit(client, QString(), QString(), QStringLiteral("/quit"));
}

int sendCommand(Client& client, const QString& command, const QString& conversation,
                const QString& line) {
    for (const PassThrough& p : passThrough) {
        if (sameWord(command, p.word)) {
            sendWithTrailing(client, line, p.trailing);
            return 0;
        }
    }
    for (const Special& s : special) {
        if (sameWord(command, s.word)) return s.run(client, command, conversation, line);
    }
    return 0;
}

int sendWithTrailing(Client& client, QStringView line, int n) {
    QString out = line.mid(1).toString();
    int runs = 0;
    for (qsizetype i = 0; n > 0 && i < out.size(); ++i) {
        if (out[i] != QLatin1Char(' ')) continue;
        const qsizetype runEnd = skipSpaces(out, i);
        if (++runs == n) {
            out.insert(runEnd, QLatin1Char(':'));
            break;
        }
        i = runEnd - 1;
    }
    SendLine(client, out);
    return 1;
}

quint32 pingTimeStamp(const Client& client) {
    return quint32(client.clock.unixTimeNow());
}
