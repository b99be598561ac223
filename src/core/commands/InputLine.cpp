#include "InputLine.h"

#include "Client.h"
#include "InputBox.h"
#include "SlashCommands.h"
#include "conversations/OutputPipeline.h"
#include "prediction/Dictionary.h"

namespace {
constexpr qsizetype NoticeRoom = 255;
}

QString currentConversation(const Client& client) {
    const ConversationSet& set = client.conversations;
    return set.currentIndex() == 0 ? QString() : set.currentName();
}

int submitInput(Client& client, InputBox& box) {
    const int quitSent = submitInputLine(client, box);
    // Only a sent QUIT turns reconnecting off; any other line leaves the flag alone (it is
    // cleared when the user connects again).
    if (quitSent) client.conn.suppressReconnect = true;
    return quitSent;
}

int submitInputLine(Client& client, InputBox& box) {
    QString text = box.takeText();
    if (text.isEmpty()) return 0;
    const QString name = client.conversations.currentName();
    trimRight(text); // leading spaces stay; only spaces become the empty text
    box.addHistory(text);
    if (text.startsWith(QLatin1Char('/'))) return runCommandLine(client, text, name);
    if (client.conversations.currentIndex() == 0) {
        showCommandNotice(client, QString(), QStringLiteral("*** You're not on a channel"));
        return 0;
    }
    if (client.conn.socket == -1) {
        showCommandNotice(client, name, QStringLiteral("*** Not connected to server"));
        return 0;
    }
    echoOwnText(client, name, client.conn.ownNick, text, QStringLiteral("<"), QStringLiteral(">"),
                client.colour(ClassNormal));
    SendLine(client, QStringLiteral("PRIVMSG ") + name + QStringLiteral(" :") + text);
    return 0;
}

int runCommandLine(Client& client, const QString& line, const QString& conversation) {
    const QString command = commandWord(line);
    if (client.conn.socket == -1) {
        reportNotConnected(client, command);
        return 0;
    }
    teachSentText(client, line);
    return sendCommand(client, command, conversation, line);
}

QString commandWord(const QString& line) {
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    return space < 0 ? line : line.left(space);
}

int reportNotConnected(Client& client, const QString& command) {
    return showCommandNotice(client, currentConversation(client),
                             QStringLiteral("* ") + command +
                                 QStringLiteral(": not connected to server"));
}

int reportInsufficientParams(Client& client, const QString& command) {
    return showCommandNotice(client, currentConversation(client),
                             QStringLiteral("* ") + command +
                                 QStringLiteral(": insufficient parameters"));
}

int showCommandNotice(Client& client, const QString& conversation, const QString& text) {
    showLine(client, conversation, text.left(NoticeRoom), CommandNoticeColour);
    return 1;
}

int echoOwnText(Client& client, const QString& conversation, const QString& nick,
                const QString& text, const QString& open, const QString& close, quint32 colour) {
    teachSentText(client, text);
    showLine(client, conversation, open + nick + close + QLatin1Char(' ') + text, colour);
    return 1;
}

int echoSentTo(Client& client, const QString& target, const QString& text, const QString& open,
               const QString& close, quint32 colour) {
    showLine(client, currentConversation(client),
             QStringLiteral("-> ") + open + target + close + QLatin1Char(' ') + text, colour);
    return 1;
}
