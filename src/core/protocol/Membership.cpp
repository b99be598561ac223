// Joins, parts, nick changes, quits and kicks: the tabs and nick lists follow who is where.
#include "protocol/ChatHistory.h"
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

#include <QCoreApplication>

using namespace protocol;

namespace {
// Any nonzero "short_jp" picks the short "*** Joins: nick" form over the one naming the channel.
bool shortJoinPart(const Network& network) {
    return network.env.settings.readNumber(QStringLiteral("short_jp")) != 0;
}
} // namespace

int onJoin(Network& network, const FieldList& message) {
    // A join after a netsplit goes into the netjoin summary and gets nothing else here.
    if (collectJoinAfterSplit(network, message)) return 1;
    const Sender sender = senderOf(message);
    // An ignored join still fills the nick list; only its line and sound are left out.
    const bool ignored =
        !isOwnNick(network, sender.nick) && isIgnored(network, sender, IgnoreJoins);
    if (!ignored) playEventSound(network.env, QStringLiteral("join"));
    const QString& channel = message.getField(2);
    QString text;
    QString historyRequest;
    // Our own join makes the tab joined, then points the following NAMES reply at this channel.
    if (isOwnNick(network, sender.nick)) {
        ownJoinConfirmed(network, channel);
        // The names reply that follows fills this channel's list.
        network.exchanges.namesChannel = channel;
        text = QCoreApplication::translate("Membership", "*** Now talking in %1").arg(channel);
        // Asked for from the stored lines before this join's own line is among them.
        historyRequest = missedLinesRequest(network, channel);
    } else {
        // "nick!user@host": the row knows the address too; an extended join adds the account.
        if (!sender.nick.isEmpty())
            network.conversations.addNickIfAbsent(channel, message.getField(0));
        // The account and real name of an extended join reach the nick lists even when the join is
        // ignored.
        noteExtendedJoin(network, message);
        text = shortJoinPart(network)
                   ? QCoreApplication::translate("Membership", "*** Joins: %1")
                         .arg(nickPart(network, sender))
                   : QCoreApplication::translate("Membership", "*** %1 has joined %2")
                         .arg(nickPart(network, sender), channel);
        // The list and account are already updated; only the line is left out.
        if (ignored) return 1;
    }
    showInClass(network, channel, text, ClassJoin);
    // historyRequest stays empty for another user's join, and for our own it is sent only after
    // the join line is shown.
    sendMissedLinesRequest(network, channel, historyRequest);
    return 1;
}

int onPart(Network& network, const FieldList& message) {
    const Sender sender = senderOf(message);
    const bool ignored =
        !isOwnNick(network, sender.nick) && isIgnored(network, sender, IgnoreJoins);
    // Parts use the same ignore type as joins.
    if (!ignored) playEventSound(network.env, QStringLiteral("part"));
    const QString& channel = message.getField(2);
    if (isOwnNick(network, sender.nick)) {
        // Our own part closes the tab entirely instead of marking it not joined.
        network.conversations.removeConversation(channel);
        return 1;
    }
    // The nick leaves the list even when ignored, so the list stays accurate.
    network.conversations.removeNick(channel, sender.nick);
    if (ignored) return 1;
    const QString text = shortJoinPart(network)
                             ? QCoreApplication::translate("Membership", "*** Parts: %1")
                                   .arg(nickPart(network, sender))
                             : QCoreApplication::translate("Membership", "*** %1 has left %2")
                                   .arg(nickPart(network, sender), channel);
    showInClass(network, channel, text, ClassPart);
    return 1;
}

int onNick(Network& network, const FieldList& message) {
    const Sender sender = senderOf(message);
    const QString& newNick = message.getField(2);
    if (newNick.isEmpty())
        return 1; // nothing to rename to; an empty own nick would mean "not signed on"
    if (isOwnNick(network, sender.nick)) {
        const QString text =
            QCoreApplication::translate("Membership", "Your nick is now %1").arg(newNick);
        // ownNick changes before any line is shown, so later isOwnNick checks match the new nick;
        // the text goes to the conversation with no name and to each channel list holding the old
        // nick.
        network.server.ownNick = newNick;
        showInClass(network, QString(), text, ClassNick);
        renameNickEverywhere(network, sender.nick, newNick, text);
    } else {
        // Channels that do not list the old nick get no line.
        renameNickEverywhere(network, sender.nick, newNick,
                             QCoreApplication::translate("Membership", "%1 is now known as %2")
                                 .arg(sender.nick, newNick));
    }
    return 1;
}

int onQuit(Network& network, const FieldList& message, int count) {
    const Sender sender = senderOf(message);
    // The tokenizer split the reason after its first word; put it back together.
    QString reason = message.getField(2);
    // Count 4 means a reason longer than one word: ":n!u@h QUIT :Quit: gone away" arrives as field
    // 2 "Quit:" and field 3 "gone away".
    if (count == 4) reason += QLatin1Char(' ') + message.getField(3);
    if (collectSplitQuit(network, sender.nick, reason)) return 1;
    if (isIgnored(network, sender, IgnoreJoins)) {
        // An ignored quit still removes the nick from every channel list, with no line and no
        // sound.
        removeNickEverywhere(network, sender.nick, QString());
        return 1;
    }
    const QString text = QCoreApplication::translate("Membership", "*** %1 Quit (%2)")
                             .arg(nickPart(network, sender), reason);
    playEventSound(network.env, QStringLiteral("quit"));
    removeNickEverywhere(network, sender.nick, text);
    return 1;
}

int onKick(Network& network, const FieldList& message) {
    const QString& channel = message.getField(2);
    const QString& rest = message.getField(3);
    const qsizetype separator = rest.indexOf(QStringLiteral(" :"));
    const QString victim = separator < 0 ? rest : rest.first(separator);
    // Field 3 keeps the rest of the line, so "bob :spam" gives victim "bob" and reason "spam";
    // without " :" both victim and reason are the whole field.
    const QString reason = separator < 0 ? rest : rest.sliced(separator + 2);
    playEventSound(network.env, QStringLiteral("kick"));
    const QString kicker = senderOf(message).nick;
    QString text;
    if (isOwnNick(network, victim)) {
        // The tab stays with its lines, marked not joined; the user can join it again.
        ConversationSet& set = network.conversations;
        const int index = set.findConversation(channel);
        // A missing channel (negative) and index 0 are left alone, as the loops below also start
        // at 1.
        if (index > 0) {
            // Clearing rejoinOnSignOn keeps the next sign-on from joining this channel again.
            set.conversationAt(index)->rejoinOnSignOn = false;
            set.setJoined(index, false);
        }
        text = reason.isEmpty()
                   ? QCoreApplication::translate("Membership", "You were kicked from %1 by %2")
                         .arg(channel, kicker)
                   : QCoreApplication::translate("Membership", "You were kicked from %1 by %2 (%3)")
                         .arg(channel, kicker, reason);
    } else {
        // Only this channel's list loses the victim.
        network.conversations.removeNick(channel, victim);
        text = reason.isEmpty()
                   ? QCoreApplication::translate("Membership", "%1 was kicked by %2")
                         .arg(victim, kicker)
                   : QCoreApplication::translate("Membership", "%1 was kicked by %2 (%3)")
                         .arg(victim, kicker, reason);
    }
    // The kick line is shown before any JOIN is sent.
    showInClass(network, channel, text, ClassKick);
    // Only a "rejoin" of exactly 1 sends JOIN again at once, with the channel's key, through
    // joinAgain.
    if (isOwnNick(network, victim) &&
        network.env.settings.readNumber(QStringLiteral("rejoin")) == 1)
        joinAgain(network, channel);
    return 1;
}

void renameNickEverywhere(Network& network, const QString& oldNick, const QString& newNick,
                          const QString& text) {
    ConversationSet& set = network.conversations;
    // Conversation 0 is skipped, and so is any conversation without a nick list.
    for (int i = 1; i < set.count(); ++i) {
        if (!set.nickListAt(i)) continue;                 // a query keeps its name and is not told
        const QString name = set.conversationAt(i)->name; // the whole name, however long
        // A line appears only where renameNick reports that the old nick was found.
        if (set.renameNick(name, oldNick, newNick)) showInClass(network, name, text, ClassNick);
    }
}

void removeNickEverywhere(Network& network, const QString& nick, const QString& text) {
    ConversationSet& set = network.conversations;
    for (int i = 1; i < set.count(); ++i) {
        if (!set.nickListAt(i)) continue;
        const QString name = set.conversationAt(i)->name;
        // An empty text removes the nick silently, which onQuit uses for ignored users.
        if (set.removeNick(name, nick) && !text.isEmpty())
            showInClass(network, name, text, ClassQuit);
    }
}
