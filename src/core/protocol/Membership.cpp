// Joins, parts, nick changes, quits and kicks: the tabs and nick lists follow who is where.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

using namespace protocol;

namespace {
bool shortJoinPart(const Client& client) {
    return client.settings.readNumber(QStringLiteral("short_jp")) != 0;
}
} // namespace

int onJoin(Client& client, const FieldList& message) {
    playEventSound(client, QStringLiteral("join"));
    const Sender sender = senderOf(message);
    const QString& channel = message.getField(2);
    QString text;
    if (isOwnNick(client, sender.nick)) {
        const int index = client.conversations.addConversation(channel);
        if (index >= 0) client.conversations.setCurrentIndex(index);
        // The names reply that follows fills this channel's list.
        client.conn.namesChannel = channel;
        text = QStringLiteral("*** Now talking in ") + channel;
    } else {
        if (!sender.nick.isEmpty()) client.conversations.addNickIfAbsent(channel, sender.nick);
        text = shortJoinPart(client) ? QStringLiteral("*** Joins: ") + nickPart(client, sender)
                                     : QStringLiteral("*** ") + nickPart(client, sender) +
                                           QStringLiteral(" has joined ") + channel;
    }
    showInClass(client, channel, text, ClassJoin);
    return 1;
}

int onPart(Client& client, const FieldList& message) {
    playEventSound(client, QStringLiteral("part"));
    const Sender sender = senderOf(message);
    const QString& channel = message.getField(2);
    if (isOwnNick(client, sender.nick)) {
        client.conversations.removeConversation(channel);
        return 1;
    }
    client.conversations.removeNick(channel, sender.nick);
    const QString text = shortJoinPart(client)
                             ? QStringLiteral("*** Parts: ") + nickPart(client, sender)
                             : QStringLiteral("*** ") + nickPart(client, sender) +
                                   QStringLiteral(" has left ") + channel;
    showInClass(client, channel, text, ClassPart);
    return 1;
}

int onNick(Client& client, const FieldList& message) {
    const Sender sender = senderOf(message);
    const QString& newNick = message.getField(2);
    if (newNick.isEmpty())
        return 1; // nothing to rename to; an empty own nick would mean "not signed on"
    if (isOwnNick(client, sender.nick)) {
        const QString text = QStringLiteral("Your nick is now ") + newNick;
        client.conn.ownNick = newNick;
        showInClass(client, QString(), text, ClassNick);
        renameNickEverywhere(client, sender.nick, newNick, text);
    } else {
        renameNickEverywhere(client, sender.nick, newNick,
                             sender.nick + QStringLiteral(" is now known as ") + newNick);
    }
    return 1;
}

int onQuit(Client& client, const FieldList& message, int count) {
    const Sender sender = senderOf(message);
    // The tokenizer split the reason after its first word; put it back together.
    QString text = QStringLiteral("*** ") + nickPart(client, sender) + QStringLiteral(" Quit (") +
                   message.getField(2);
    if (count == 4) text += QLatin1Char(' ') + message.getField(3);
    text += QLatin1Char(')');
    playEventSound(client, QStringLiteral("quit"));
    removeNickEverywhere(client, sender.nick, text);
    return 1;
}

int onKick(Client& client, const FieldList& message) {
    const QString& channel = message.getField(2);
    const QString& rest = message.getField(3);
    const qsizetype separator = rest.indexOf(QStringLiteral(" :"));
    const QString victim = separator < 0 ? rest : rest.first(separator);
    const QString reason = separator < 0 ? rest : rest.sliced(separator + 2);
    playEventSound(client, QStringLiteral("kick"));
    QString text;
    QString conversation;
    if (isOwnNick(client, victim)) {
        client.conversations.removeConversation(channel);
        if (client.settings.readNumber(QStringLiteral("rejoin")) == 1 && !channel.isEmpty())
            SendLine(client, QStringLiteral("JOIN ") + channel);
        text = QStringLiteral("You were kicked by "); // the channel's tab is gone: status tab
    } else {
        client.conversations.removeNick(channel, victim);
        text = victim + QStringLiteral(" was kicked by ");
        conversation = channel;
    }
    text += senderOf(message).nick + QStringLiteral(" (") + reason + QLatin1Char(')');
    showInClass(client, conversation, text, ClassKick);
    return 1;
}

void renameNickEverywhere(Client& client, const QString& oldNick, const QString& newNick,
                          const QString& text) {
    ConversationSet& set = client.conversations;
    for (int i = 1; i < set.count(); ++i) {
        if (!set.nickListAt(i)) continue;                 // a query keeps its name and is not told
        const QString name = set.conversationAt(i)->name; // the whole name, however long
        if (set.renameNick(name, oldNick, newNick)) showInClass(client, name, text, ClassNick);
    }
}

void removeNickEverywhere(Client& client, const QString& nick, const QString& text) {
    ConversationSet& set = client.conversations;
    for (int i = 1; i < set.count(); ++i) {
        if (!set.nickListAt(i)) continue;
        const QString name = set.conversationAt(i)->name;
        if (set.removeNick(name, nick)) showInClass(client, name, text, ClassQuit);
    }
}

void showDisconnected(Client& client) {
    const QString text = QStringLiteral("*** Disconnected");
    const ConversationSet& set = client.conversations;
    for (int i = 0; i < set.count(); ++i)
        showInClass(client, i == 0 ? QString() : set.conversationAt(i)->name, text, ClassInfo);
}
