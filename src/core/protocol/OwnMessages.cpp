#include "protocol/OwnMessages.h"

#include "Network.h"
#include "commands/InputLine.h"
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

#include <QCoreApplication>
#include <algorithm>
#include <utility>

using namespace protocol;

namespace {
// Field 2 up to any "!": the nick or channel a message was sent to.
QString messageTarget(const FieldList& message) {
    QString target;
    splitAtExclam(target, message.getField(2));
    return target;
}

// The tab an own message to target belongs in: a channel's tab, a nick's query (opened
// when missing); empty for a channel without a tab (the status tab).
QString ownMessageConversation(Network& network, const QString& target) {
    ConversationSet& set = network.conversations;
    if (ConversationSet::isChannelName(target))
        return set.findConversation(target) > 0 ? target : QString();
    // The user opened it by writing there: no sound announces it.
    const bool held = std::exchange(network.env.soundsHeld, true);
    set.addConversation(target);
    network.env.soundsHeld = held;
    return target;
}

bool isError(const FieldList& message) {
    const QString& command = message.getField(1);
    const qint64 numeric = readLeadingNumber(command);
    return (numeric >= 400 && numeric < 600) || sameName(command, u"FAIL");
}
} // namespace

bool serverEchoesOwnMessages(const Network& network) {
    return network.server.caps.has(u"echo-message");
}

void sendEchoedMessage(Network& network, const QString& conversation, const QString& target,
                       const QString& body, const QString& shownText) {
    const QString line = QStringLiteral("PRIVMSG ") + target + QStringLiteral(" :") + body;
    if (!network.server.caps.has(u"labeled-response")) {
        SendLine(network, line);
        return;
    }
    SentLabels& labels = network.exchanges.sentLabels;
    const QString label = QStringLiteral("k%1").arg(labels.next++);
    if (labels.pending.size() >= SentLabels::MaxPending)
        labels.pending.erase(labels.pending.begin());
    labels.pending.push_back({label, conversation, shownText});
    SendLine(network, QStringLiteral("@label=") + label + QLatin1Char(' ') + line);
}

void noteLabelledReply(Network& network, const FieldList& message) {
    std::vector<SentLabel>& pending = network.exchanges.sentLabels.pending;
    if (pending.empty()) return;
    const QString label = tagValue(message.tags, u"label");
    if (label.isEmpty()) return;
    const auto sent = std::find_if(pending.begin(), pending.end(),
                                   [&](const SentLabel& s) { return s.label == label; });
    if (sent == pending.end()) return;
    const SentLabel settled = *sent;
    pending.erase(sent);
    if (!isError(message)) return; // the echo, or the server's ACK
    showInClass(network, settled.conversation,
                QCoreApplication::translate("OwnMessages", "*** Not sent: %1").arg(settled.text),
                ClassInfo);
}

namespace {
// Shows text said by us (speaker, then the text) where an own message to its target belongs;
// for a channel without a tab the status tab names the channel with our nick.
void showOwnLine(Network& network, const FieldList& message, const QString& open,
                 const QString& close, const QString& text, int colourClass) {
    const QString target = messageTarget(message);
    const QString conversation = ownMessageConversation(network, target);
    const QString& own = network.server.ownNick;
    const QString speaker = conversation.isEmpty() ? own + QLatin1Char(':') + target : own;
    showInClass(network, conversation, open + speaker + close + text, colourClass);
}
} // namespace

void onOwnMessage(Network& network, const FieldList& message) {
    showOwnLine(network, message, QStringLiteral("<"), QStringLiteral("> "), message.getField(3),
                ClassNormal);
}

void onOwnAction(Network& network, const FieldList& message, const QString& action) {
    showOwnLine(network, message, QStringLiteral("* "), QStringLiteral(" "), action, ClassAction);
}

void onOwnNotice(Network& network, const FieldList& message) {
    const QString target = messageTarget(message);
    const bool hasTab = network.conversations.findConversation(target) > 0;
    showInClass(network, hasTab ? target : currentConversation(network),
                QStringLiteral("-> -") + target + QStringLiteral("- ") + message.getField(3),
                ClassNormal);
}
