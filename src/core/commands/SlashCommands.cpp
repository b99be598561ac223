/*
 * Turns a typed slash-command line into the protocol line sent to the server, plus a local echo
 * where the server does not echo messages back. sendCommand looks the command word up first in
 * passThrough, whose lines go out as typed except for a ":" placed by sendWithTrailing. It then
 * looks in special, whose handlers parse the line themselves. Any other word longer than "/" goes
 * out without its slash. Handlers share splitAddressed for "nick text" lines and report missing
 * parts through insufficient. Among the handlers defined here, only sendQuit returns 1.
 */
#include "SlashCommands.h"

#include "InputLine.h"
#include "Network.h"
#include "colours/LineColour.h"
#include "commands/ChannelListCommand.h"
#include "commands/IgnoreCommands.h"
#include "prediction/Dictionary.h"
#include "protocol/Handlers.h"

#include <QCoreApplication>
#include <QDir>

namespace {
// The CTCP delimiter, placed around ACTION and PING requests inside a PRIVMSG.
constexpr QChar Ctcp = QChar(1);
constexpr int MessageRoomBytes = 500; // "partmsg" and "quitmsg": at most 249 characters

// Commands sent as typed but for the ":" in front of their trailing parameter.
struct PassThrough {
    const char* word;
    // The run of spaces after which the ":" goes, as sendWithTrailing counts them: /topic 2 gives
    // "topic #c :text", /kick 3 gives "kick #c nick :reason", /away 1 gives "away :text", and 0
    // adds none.
    int trailing;
};
constexpr PassThrough passThrough[] = {
    {"/names", 0},  {"/whois", 0}, {"/whowas", 0}, {"/who", 0},  {"/nick", 0},
    {"/invite", 0}, {"/mode", 0},  {"/topic", 2},  {"/kick", 3}, {"/away", 1},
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
    // Example: "/msg  bob  hi there" with commandLength 4 gives spaceAfterCommand true, nick "bob"
    // (characters 6 to 9), nickEnd 9 and text "hi there"; "/msg bob" leaves spaceAfterNick false
    // and text empty.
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

int insufficient(Network& network, const QString& command) {
    reportInsufficientParams(network, command);
    // Returns 0 so a handler can return this call directly, signalling that no quit was sent.
    return 0;
}

QString readMessageSetting(const Network& network, const char* name) {
    QString text;
    network.env.settings.readString(QString::fromLatin1(name), text, MessageRoomBytes);
    return text;
}

// The line with its command word replaced by "/PRIVMSG", the rest as typed.
QString asPrivmsg(QStringView line, qsizetype commandLength, qsizetype end) {
    // Example: "/msg bob hi" with commandLength 4 gives "/PRIVMSG bob hi"; end lets /ping cut the
    // line off right after the nick.
    return QStringLiteral("/PRIVMSG") + line.mid(commandLength, end - commandLength).toString();
}

// The echo of a message to a nick: in the nick's own conversation when it has one.
void echoMessage(Network& network, const Addressed& a) {
    const quint32 colour = inClass(ClassNormal);
    // A result above 0 means the nick has its own conversation, so the echo appears there as an
    // ordinary line of ours; otherwise it is echoed as sent to the nick, between * marks.
    if (network.conversations.findConversation(a.nick) > 0)
        echoOwnText(network, a.nick, network.server.ownNick, a.text, QStringLiteral("<"),
                    QStringLiteral(">"), colour);
    else
        echoSentTo(network, a.nick, a.text, QStringLiteral("*"), QStringLiteral("*"), colour);
}

// A /msg or /query: shown when the server echoes it where it does, else echoed at once.
void sendMessageTo(Network& network, const Addressed& a, const QString& line,
                   qsizetype commandLength) {
    if (serverEchoesOwnMessages(network)) {
        teachSentText(network, a.text);
        sendEchoedMessage(network, currentConversation(network), a.nick, a.text, a.text);
        return;
    }
    echoMessage(network, a);
    // The ":" goes after the second run of spaces: "/msg bob hi there" sends "PRIVMSG bob :hi
    // there".
    sendWithTrailing(network, asPrivmsg(line, commandLength, line.size()), 2);
}

// Sends the line with the stored message appended when the line has exactly the spaces of
// a command without a reason of the user's (/part #c, /quit).
void sendWithStoredMessage(Network& network, const QString& line, qsizetype spacesWithoutReason,
                           const char* setting, int trailing) {
    QString out = line;
    // Counting spaces: "/part #c" has 1 and gets partmsg, and "/quit" has 0 and gets quitmsg. Any
    // extra word, or even a trailing space, keeps the stored message out.
    if (line.count(QLatin1Char(' ')) == spacesWithoutReason) {
        const QString message = readMessageSetting(network, setting);
        if (!message.isEmpty()) out += QLatin1Char(' ') + message;
    }
    sendWithTrailing(network, out, trailing);
}

int sendJoin(Network& network, const QString& command, const QString&, const QString& line) {
    // Only the text after the command, trimmed, is handed over: "/join #a,#b key1" passes "#a,#b
    // key1".
    rememberJoinKeys(network, QStringView(line).sliced(command.size()).trimmed());
    sendWithTrailing(network, line, 0);
    return 0;
}

int sendPart(Network& network, const QString&, const QString&, const QString& line) {
    sendWithStoredMessage(network, line, 1, "partmsg", 2);
    return 0;
}

int sendQuit(Network& network, const QString&, const QString&, const QString& line) {
    sendWithStoredMessage(network, line, 0, "quitmsg", 1);
    // The caller learns from this 1 that a QUIT went out.
    return 1;
}

int sendIson(Network& network, const QString&, const QString&, const QString& line) {
    network.exchanges.isonRequested = true; // the answer is the user's, not the notify list's
    sendWithTrailing(network, line, 1);
    return 0;
}

int sendMsg(Network& network, const QString& command, const QString&, const QString& line) {
    const Addressed a = splitAddressed(line, command.size());
    // /msg needs both a nick and text; "/msg bob" or "/msg bob " is reported as too few parameters
    // and nothing is sent.
    if (!a.spaceAfterCommand || !a.spaceAfterNick || a.text.isEmpty())
        return insufficient(network, command);
    // The echo opens the query: its history is asked for first, so it comes before the echo.
    if (serverEchoesOwnMessages(network)) openQueryWithHistory(network, a.nick);
    sendMessageTo(network, a, line, command.size());
    return 0;
}

int sendQuery(Network& network, const QString& command, const QString&, const QString& line) {
    const Addressed a = splitAddressed(line, command.size());
    // /query needs only a nick: it opens the conversation, and sends a message only when text
    // follows the nick.
    if (!a.spaceAfterCommand || a.nick.isEmpty()) return insufficient(network, command);
    openQueryWithHistory(network, a.nick);
    if (a.text.isEmpty()) return 0;
    sendMessageTo(network, a, line, command.size());
    return 0;
}

int sendNotice(Network& network, const QString& command, const QString&, const QString& line) {
    const Addressed a = splitAddressed(line, command.size());
    if (!a.spaceAfterCommand || !a.spaceAfterNick || a.text.isEmpty())
        return insufficient(network, command);
    if (!serverEchoesOwnMessages(network))
        echoSentTo(network, a.nick, a.text, QStringLiteral("-"), QStringLiteral("-"),
                   inClass(ClassNormal));
    // The ":" lands before the text: "/notice bob hi" sends "notice bob :hi".
    sendWithTrailing(network, line, 2);
    return 0;
}

int sendMe(Network& network, const QString& command, const QString& conversation,
           const QString& line) {
    // Below index 1 there is no channel or nick to address, so /me is refused with a notice.
    if (network.conversations.currentIndex() < 1) {
        showCommandNotice(
            network, QString(),
            QCoreApplication::translate("SlashCommands", "* /me: can't use /me in this window"));
        return 0;
    }
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    // The text starts after the first space and any spaces that follow it: "/me  waves" gives
    // "waves".
    const QString text = space < 0 ? QString() : line.mid(skipSpaces(line, space));
    if (text.isEmpty()) return insufficient(network, command);
    if (conversation.startsWith(QLatin1Char('='))) { // a direct chat's tab
        network.env.transfers.sendChatLine(network, conversation, text, true);
        return 0;
    }
    // The action travels between two Ctcp characters in a PRIVMSG to the conversation's name.
    const QString body = Ctcp + QStringLiteral("ACTION ") + text + Ctcp;
    if (serverEchoesOwnMessages(network)) {
        teachSentText(network, text);
        // The form displayed is "* text", while the body sent carries the CTCP wrapping.
        sendEchoedMessage(network, conversation, conversation, body, QStringLiteral("* ") + text);
        return 0;
    }
    echoOwnText(network, conversation, network.server.ownNick, text, QStringLiteral("* "),
                QString(), inClass(ClassAction));
    SendLine(network, QStringLiteral("PRIVMSG ") + conversation + QStringLiteral(" :") + body);
    return 0;
}

int sendPing(Network& network, const QString& command, const QString&, const QString& line) {
    const Addressed a = splitAddressed(line, command.size());
    // Unlike the other handlers, a missing nick here sends nothing and reports nothing.
    if (!a.spaceAfterCommand || a.nick.isEmpty()) return 0;
    // Only the line up to the nick is kept, so any text after it is dropped: "/ping bob x" sends
    // "PRIVMSG bob :" followed by the Ctcp-wrapped PING and time stamp.
    const QString request = asPrivmsg(line, command.size(), a.nickEnd) + QLatin1Char(' ') + Ctcp +
                            QStringLiteral("PING ") + QString::number(pingTimeStamp(network)) +
                            Ctcp;
    sendWithTrailing(network, request, 2);
    echoSentTo(network, a.nick, QStringLiteral("PING"), QStringLiteral("["), QStringLiteral("]"),
               inClass(ClassPing));
    return 0;
}

// "/ctcp nick WORD [text]": the request in upper case; PING without text carries the time.
int sendCtcp(Network& network, const QString& command, const QString&, const QString& line) {
    const Addressed a = splitAddressed(line, command.size());
    // spaceAfterCommand is not checked, but a line with no space after the nick already fails at
    // this test.
    if (!a.spaceAfterNick || a.nick.isEmpty() || a.text.isEmpty())
        return insufficient(network, command);
    const qsizetype space = a.text.indexOf(QLatin1Char(' '));
    // Example: "/ctcp bob version" sends PRIVMSG bob with Ctcp VERSION Ctcp; "/ctcp bob ping" also
    // gets the current time stamp.
    const QString word = (space < 0 ? a.text : a.text.left(space)).toUpper();
    QString argument = space < 0 ? QString() : a.text.mid(space + 1);
    if (word == QLatin1String("PING") && argument.isEmpty())
        argument = QString::number(pingTimeStamp(network));
    QString request = Ctcp + word;
    if (!argument.isEmpty()) request += QLatin1Char(' ') + argument;
    SendLine(network, QStringLiteral("PRIVMSG ") + a.nick + QStringLiteral(" :") + request + Ctcp);
    echoSentTo(network, a.nick, word, QStringLiteral("["), QStringLiteral("]"), inClass(ClassPing));
    return 0;
}

// "/quote text" and "/raw text": the text goes to the server as typed.
int sendRaw(Network& network, const QString& command, const QString&, const QString& line) {
    // The spaces between the command and the text are skipped; the text itself is sent unchanged,
    // with no ":" handling.
    const QString text = line.mid(skipSpaces(line, command.size()));
    if (text.isEmpty()) return insufficient(network, command);
    SendLine(network, text);
    return 0;
}

// "/pass password": a server or bouncer password, never shown.
int sendPass(Network& network, const QString& command, const QString&, const QString& line) {
    const QString password = line.mid(skipSpaces(line, command.size()));
    if (password.isEmpty()) return insufficient(network, command);
    // Sent directly with SendLine and echoed nowhere.
    SendLine(network, QStringLiteral("PASS ") + password);
    return 0;
}

// "/dcc send nick [file]", "/dcc chat nick", "/dcc get nick", "/dcc list".
int sendDcc(Network& network, const QString& command, const QString&, const QString& line) {
    // Empty parts are skipped, so words[1] is the subcommand and words[2] the nick however many
    // spaces separate them; missing words read as empty.
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString what = words.value(1).toLower();
    const QString nick = words.value(2);
    // list needs no nick, so it is checked before the nick test.
    if (what == QLatin1String("list")) {
        network.env.transfers.showList();
        return 0;
    }
    if (nick.isEmpty()) return insufficient(network, command);
    if (what == QLatin1String("chat")) {
        network.env.transfers.offerChat(network, nick);
        return 0;
    }
    if (what == QLatin1String("get")) {
        network.env.transfers.acceptLatestFrom(network, nick);
        return 0;
    }
    if (what != QLatin1String("send")) return insufficient(network, command);
    // The path is everything from the fourth word on, so file names with spaces survive: "/dcc
    // send bob my file.txt" gives "my file.txt".
    QString path = line.section(QLatin1Char(' '), 3, -1, QString::SectionSkipEmpty).trimmed();
    // A path wrapped in double quotes loses them; size() > 1 keeps a lone quote character from
    // counting as both ends.
    if (path.size() > 1 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"')))
        path = path.mid(1, path.size() - 2);
    // "~/x" becomes the home directory plus "/x"; mid(1) keeps the slash.
    if (path.startsWith(QStringLiteral("~/"))) path = QDir::homePath() + path.mid(1);
    // With no path given, the file dialog asks for one; when there are no dialogs, or
    // chooseFileToOpen returns false, nothing is sent.
    if (path.isEmpty() &&
        !(network.env.dialogs &&
          network.env.dialogs->chooseFileToOpen(
              QCoreApplication::translate("Dcc", "Send a file to %1").arg(nick), path)))
        return 0;
    network.env.transfers.sendFile(network, nick, path);
    return 0;
}

using Handler = int (*)(Network&, const QString& command, const QString& conversation,
                        const QString& line);
struct Special {
    const char* word;
    Handler run;
};
// Handlers for commands that need parsing or local state, matched after passThrough and in this
// order.
constexpr Special special[] = {
    {"/join", sendJoin}, {"/part", sendPart},     {"/quit", sendQuit},         {"/ison", sendIson},
    {"/msg", sendMsg},   {"/query", sendQuery},   {"/notice", sendNotice},     {"/me", sendMe},
    {"/ping", sendPing}, {"/ctcp", sendCtcp},     {"/quote", sendRaw},         {"/raw", sendRaw},
    {"/pass", sendPass}, {"/ignore", sendIgnore}, {"/unignore", sendUnignore}, {"/list", sendList},
    {"/dcc", sendDcc},
};

bool sameWord(const QString& command, const char* word) {
    // Compares the whole word ignoring case, so "/MSG" matches "/msg" but "/msgx" does not.
    return command.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}
} // namespace

int sendQuitMessage(Network& network) {
    // Runs the /quit handler on a bare "/quit", so the stored quit message is appended exactly as
    // for a typed /quit without a reason.
    return sendQuit(network, QString(), QString(), QStringLiteral("/quit"));
}

int sendCommand(Network& network, const QString& command, const QString& conversation,
                const QString& line) {
    for (const PassThrough& p : passThrough) {
        if (sameWord(command, p.word)) {
            sendWithTrailing(network, line, p.trailing);
            return 0;
        }
    }
    for (const Special& s : special) {
        if (sameWord(command, s.word)) return s.run(network, command, conversation, line);
    }
    // A command the program does not know is the server's: sent without its slash, and the
    // server's "unknown command" reply says when it does not know it either.
    if (command.size() > 1) SendLine(network, line.mid(1));
    return 0;
}

int sendWithTrailing(Network& network, QStringView line, int n) {
    // Example with n = 2: "/topic #c new topic" becomes "topic #c new topic". The first run of
    // spaces ends at 6 and the second at 9, so the ":" goes there, giving "topic #c :new topic". A
    // run of several spaces counts once, and the ":" follows its last space.
    QString out = line.mid(1).toString();
    int runs = 0;
    for (qsizetype i = 0; n > 0 && i < out.size(); ++i) {
        if (out[i] != QLatin1Char(' ')) continue;
        const qsizetype runEnd = skipSpaces(out, i);
        if (++runs == n) {
            out.insert(runEnd, QLatin1Char(':'));
            break;
        }
        // Jumps to the run's last space, so the loop's increment lands on the next word.
        i = runEnd - 1;
    }
    SendLine(network, out);
    // Always 1, whatever n is.
    return 1;
}

qint64 pingTimeStamp(const Network& network) {
    // Milliseconds since the epoch, taken from the network's clock.
    return network.env.clock.now().toMSecsSinceEpoch();
}
