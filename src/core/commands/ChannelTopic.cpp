/*
 * Decides from the network's conversation and nick-list state whether the topic line may be
 * edited, and sends the edit as a TOPIC command.
 */
#include "ChannelTopic.h"

#include "Network.h"
#include "commands/MenuCommands.h"
#include "conversations/NickList.h"

bool mayChangeTopic(const Network& network, const QString& channel) {
    const ConversationSet& set = network.conversations;
    const int index = set.findConversation(channel);
    // Indexes 0 and -1 both yield no conversation.
    const Conversation* conversation = index > 0 ? set.conversationAt(index) : nullptr;
    if (!conversation || !conversation->nickList || !conversation->joined) return false;
    if (!network.isUp() || network.server.ownNick.isEmpty()) return false;
    const int row = conversation->nickList->find(network.server.ownNick);
    if (row < 0) return false;
    const RankTable& ranks = set.rankTable();
    const int halfOperator = ranks.ofLetter(QLatin1Char('h'));
    // Lower rank numbers rank higher here, so the user passes at half-operator or above, or at
    // operator where the server has no 'h'. When neither letter exists, the answer is false.
    const int lowestAllowed = halfOperator >= 0 ? halfOperator : ranks.ofLetter(QLatin1Char('o'));
    return lowestAllowed >= 0 && conversation->nickList->row(row).ranks.highest() <= lowestAllowed;
}

void changeTopic(Network& network, const QString& channel, const QString& topic) {
    // A channel that fails isSafeParameter sends nothing.
    if (!isSafeParameter(channel)) return;
    QString text = topic;
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QChar(0), QLatin1Char(' '));
    // Carriage return, line feed and NUL are replaced so the topic stays on one protocol line. The
    // asking conversation is recorded before sending.
    network.exchanges.askingConversation = channel;
    // The " :" makes the text a trailing parameter, so it may contain spaces or be empty.
    SendLine(network, QStringLiteral("TOPIC ") + channel + QStringLiteral(" :") + text);
}
