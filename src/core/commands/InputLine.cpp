/*
 * Carries a typed line from the input box to the server, and shows the program's own notices and
 * echoes. submitInput wraps submitInputLine, which empties the box and files the line in the
 * history. A line starting with "/" goes to runCommandLine, which teaches it to the dictionary and
 * dispatches it through sendCommand; plain text is sent to the current conversation. The notice
 * and echo helpers all write through showLine, and the ones returning int return 1, which callers
 * can pass on as their own result.
 */
#include "InputLine.h"

#include "InputBox.h"
#include "Network.h"
#include "SlashCommands.h"
#include "conversations/OutputPipeline.h"
#include "prediction/Dictionary.h"

#include <QCoreApplication>

namespace {
constexpr qsizetype NoticeRoom = 255;
}

QString currentConversation(const Network& network) {
    const ConversationSet& set = network.conversations;
    // Index 0 is the status tab, written to under the empty name; any other tab goes by its name.
    return set.currentIndex() == 0 ? QString() : set.currentName();
}

int submitInput(Network& network, InputBox& box) {
    const int quitSent = submitInputLine(network, box);
    // Only a sent QUIT turns reconnecting off; any other line leaves the flag alone (it is
    // cleared when the user connects again).
    if (quitSent) network.setQuitByUser(true);
    return quitSent;
}

int submitInputLine(Network& network, InputBox& box) {
    QString text = box.takeText();
    if (text.isEmpty()) return 0;
    const QString name = network.conversations.currentName();
    // Recorded before dispatch, for every kind of line, from the tab that was selected when Enter
    // was pressed.
    network.exchanges.askingConversation = currentConversation(network);
    trimRight(text); // leading spaces stay; only spaces become the empty text
    // Every line that was not empty in the box is filed here, before it is checked or sent.
    box.addHistory(text);
    if (text.startsWith(QLatin1Char('/'))) return runCommandLine(network, text, name);
    // Plain text typed in the status tab has no target, so it only gets a notice.
    if (network.conversations.currentIndex() == 0) {
        showCommandNotice(network, QString(),
                          QCoreApplication::translate("InputLine", "*** You're not on a channel"));
        return 0;
    }
    // A direct chat's tab: the line goes over the chat's own connection.
    if (name.startsWith(QLatin1Char('='))) {
        network.env.transfers.sendChatLine(network, name, text);
        return 0;
    }
    if (!network.isOpen()) {
        showCommandNotice(network, name,
                          QCoreApplication::translate("InputLine", "*** Not connected to server"));
        return 0;
    }
    // When the server echoes own messages, the local echo is skipped and the text goes out through
    // sendEchoedMessage. Otherwise the line is echoed here first, sent as PRIVMSG, and the tab's
    // read marker is cleared.
    if (serverEchoesOwnMessages(network)) {
        // Shown when the server echoes it: what the server refused was never said.
        teachSentText(network, text);
        sendEchoedMessage(network, name, name, text, text);
        return 0;
    }
    echoOwnText(network, name, network.server.ownNick, text, QStringLiteral("<"),
                QStringLiteral(">"), inClass(ClassNormal));
    SendLine(network, QStringLiteral("PRIVMSG ") + name + QStringLiteral(" :") + text);
    network.conversations.clearReadMarker(network.conversations.currentIndex());
    return 0;
}

int runCommandLine(Network& network, const QString& line, const QString& conversation) {
    const QString command = commandWord(line);
    // This is checked before anything is learned or sent, so without a connection no command runs
    // at all.
    if (!network.isOpen()) {
        reportNotConnected(network, command);
        return 0;
    }
    // A password typed with /pass or /quote PASS is not learned for the word suggestions.
    const bool password = command.compare(QLatin1String("/pass"), Qt::CaseInsensitive) == 0 ||
                          line.section(QLatin1Char(' '), 1, 1, QString::SectionSkipEmpty)
                                  .compare(QLatin1String("PASS"), Qt::CaseInsensitive) == 0;
    // "/quote PASS secret" has PASS as its second word and is not taught; "/pass x" matches by its
    // command word.
    if (!password) teachSentText(network, line);
    return sendCommand(network, command, conversation, line);
}

QString commandWord(const QString& line) {
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    // "/join #a" gives "/join", while "/quit" with no space is returned whole.
    return space < 0 ? line : line.left(space);
}

int reportNotConnected(Network& network, const QString& command) {
    return showCommandNotice(
        network, currentConversation(network),
        QCoreApplication::translate("InputLine", "* %1: not connected to server").arg(command));
}

int reportInsufficientParams(Network& network, const QString& command) {
    return showCommandNotice(
        network, currentConversation(network),
        QCoreApplication::translate("InputLine", "* %1: insufficient parameters").arg(command));
}

int showCommandNotice(Network& network, const QString& conversation, const QString& text) {
    showLine(network, conversation, text.left(NoticeRoom), CommandNoticeColour);
    return 1;
}

int echoOwnText(Network& network, const QString& conversation, const QString& nick,
                const QString& text, const QString& open, const QString& close, quint32 colour) {
    teachSentText(network, text);
    showLine(network, conversation, open + nick + close + QLatin1Char(' ') + text, colour);
    return 1;
}

int echoSentTo(Network& network, const QString& target, const QString& text, const QString& open,
               const QString& close, quint32 colour) {
    // This is always written to the current conversation, whatever the target: with open "<" and
    // close ">", the line reads "-> <bob> hi".
    showLine(network, currentConversation(network),
             QStringLiteral("-> ") + open + target + close + QLatin1Char(' ') + text, colour);
    return 1;
}

void showInfoLine(Network& network, const QString& conversation, const QString& text) {
    showLine(network, conversation, text, inClass(ClassInfo2));
}
