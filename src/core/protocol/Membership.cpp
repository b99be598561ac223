// Joins, parts, nick changes, quits and kicks: the tabs and nick lists follow who is where.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

using namespace protocol;

namespace {
bool shortJoinPart(const Client& client) {
    return client.settings.RegCzytajLONG(QStringLiteral("short_jp")) != 0;
}
} // namespace

int reply_JOIN(Client& client, const FieldList& message) {
    PlayWAV(client, QStringLiteral("join"));
    const Sender sender = senderOf(message);
    const QString& channel = message.GetField(2);
    QString text;
    if (isOwnNick(client, sender.nick)) {
        const int index = client.conversations.dodaj_zakladke(channel);
        if (index >= 0)
            client.conversations.setCurrentIndex(index);
        // The names reply that follows fills this channel's list.
        client.conn.banChannel = channel;
        text = QStringLiteral("*** Now talking in ") + channel;
    } else {
        if (!sender.nick.isEmpty())
            client.conversations.AddNickIfAbsent(channel, sender.nick);
        text = shortJoinPart(client)
                   ? QStringLiteral("*** Joins: ") + nickPart(client, sender)
                   : QStringLiteral("*** ") + nickPart(client, sender) + QStringLiteral(" has joined ") + channel;
    }
    Show(client, channel, text, ClassJoin);
    return 1;
}

int reply_PART(Client& client, const FieldList& message) {
    PlayWAV(client, QStringLiteral("part"));
    const Sender sender = senderOf(message);
    const QString& channel = message.GetField(2);
    if (isOwnNick(client, sender.nick)) {
        client.conversations.usun_zakladkeT(channel);
        return 1;
    }
    client.conversations.usun_z_listy(channel, sender.nick);
    const QString text = shortJoinPart(client)
                             ? QStringLiteral("*** Parts: ") + nickPart(client, sender)
                             : QStringLiteral("*** ") + nickPart(client, sender) + QStringLiteral(" has left ") + channel;
    Show(client, channel, text, ClassPart);
    return 1;
}

int reply_NICK(Client& client, const FieldList& message) {
    const Sender sender = senderOf(message);
    const QString& newNick = message.GetField(2);
    if (newNick.isEmpty())
        return 1; // nothing to rename to; an empty own nick would mean "not signed on"
    if (isOwnNick(client, sender.nick)) {
        const QString text = QStringLiteral("Your nick is now ") + newNick;
        client.conn.ownNick = newNick;
        Show(client, QString(), text, ClassNick);
        DisplayNICK(client, sender.nick, newNick, text);
    } else {
        DisplayNICK(client, sender.nick, newNick, sender.nick + QStringLiteral(" is now known as ") + newNick);
    }
    return 1;
}

int reply_QUIT(Client& client, const FieldList& message, int count) {
    const Sender sender = senderOf(message);
    // The tokenizer split the reason after its first word; put it back together.
    QString text = QStringLiteral("*** ") + nickPart(client, sender) + QStringLiteral(" Quit (") + message.GetField(2);
    if (count == 4)
        text += QLatin1Char(' ') + message.GetField(3);
    text += QLatin1Char(')');
    PlayWAV(client, QStringLiteral("quit"));
    DisplayQUIT(client, sender.nick, text);
    return 1;
}

int reply_KICK(Client& client, const FieldList& message) {
    const QString& channel = message.GetField(2);
    const QString& rest = message.GetField(3);
    const qsizetype separator = rest.indexOf(QStringLiteral(" :"));
    const QString victim = separator < 0 ? rest : rest.first(separator);
    const QString reason = separator < 0 ? rest : rest.sliced(separator + 2);
    PlayWAV(client, QStringLiteral("kick"));
    QString text;
    QString conversation;
    if (isOwnNick(client, victim)) {
        client.conversations.usun_zakladkeT(channel);
        if (client.settings.RegCzytajLONG(QStringLiteral("rejoin")) == 1 && !channel.isEmpty())
            SendLine(client, QStringLiteral("JOIN ") + channel);
        text = QStringLiteral("You were kicked by "); // the channel's tab is gone: status tab
    } else {
        client.conversations.usun_z_listy(channel, victim);
        text = victim + QStringLiteral(" was kicked by ");
        conversation = channel;
    }
    text += senderOf(message).nick + QStringLiteral(" (") + reason + QLatin1Char(')');
    Show(client, conversation, text, ClassKick);
    return 1;
}

void DisplayNICK(Client& client, const QString& oldNick, const QString& newNick, const QString& text) {
    ConversationSet& set = client.conversations;
    for (int i = 1; i < set.count(); ++i) {
        if (!set.NickListByIndex(i))
            continue; // a query keeps its name and is not told
        const QString name = set.pobierz_nazwe(i);
        if (set.RenameNick(name, oldNick, newNick))
            Show(client, name, text, ClassNick);
    }
}

void DisplayQUIT(Client& client, const QString& nick, const QString& text) {
    ConversationSet& set = client.conversations;
    for (int i = 1; i < set.count(); ++i) {
        if (!set.NickListByIndex(i))
            continue;
        const QString name = set.pobierz_nazwe(i);
        if (set.usun_z_listy(name, nick))
            Show(client, name, text, ClassQuit);
    }
}

void DisplayDisconnected(Client& client) {
    const QString text = QStringLiteral("*** Disconnected");
    for (int i = 0; i < client.conversations.count(); ++i)
        Show(client, i == 0 ? QString() : client.conversations.pobierz_nazwe(i), text, ClassInfo);
}
