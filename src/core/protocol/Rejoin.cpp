// Channels across a lost link and a kick: the tabs stay, shown as not joined, and are joined
// again (with their keys) on the next sign-on, after a kick when "rejoin" says so, or when
// the user asks.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

#include "commands/MenuCommands.h"

#include <QCoreApplication>

using namespace protocol;

namespace {
// Servers cut lines at 512 bytes; the channel and key lists stay well below.
constexpr qsizetype JoinListRoom = 400;

QString folded(const QString& channel) {
    return channel.toCaseFolded();
}

struct ChannelKey {
    QString channel;
    QString key;
};

// "JOIN #a,#b k1" lines for the channels, those with keys first (keys pair up with the
// channels by position), each line's lists within JoinListRoom.
QStringList joinLines(std::vector<ChannelKey> channels) {
    std::stable_partition(channels.begin(), channels.end(),
                          [](const ChannelKey& c) { return !c.key.isEmpty(); });
    QStringList lines;
    QStringList names;
    QStringList keys;
    auto flush = [&] {
        if (names.isEmpty()) return;
        QString line = QStringLiteral("JOIN ") + names.join(QLatin1Char(','));
        if (!keys.isEmpty()) line += QLatin1Char(' ') + keys.join(QLatin1Char(','));
        lines << line;
        names.clear();
        keys.clear();
    };
    qsizetype used = 0;
    for (const ChannelKey& c : channels) {
        const qsizetype size = c.channel.size() + c.key.size() + 2;
        if (used + size > JoinListRoom) {
            flush();
            used = 0;
        }
        names << c.channel;
        if (!c.key.isEmpty()) keys << c.key;
        used += size;
    }
    flush();
    return lines;
}

// A key as the server takes it: one word without a comma; anything else is no key.
QString usableKey(QStringView key) {
    const QString word = firstWord(key).toString();
    return word.contains(QLatin1Char(',')) || word.startsWith(QLatin1Char(':')) ? QString() : word;
}
} // namespace

void markLinkLost(Network& network, bool signedOn) {
    const QString text = QCoreApplication::translate("Rejoin", "*** Disconnected");
    ConversationSet& set = network.conversations;
    showInClass(network, QString(), text, ClassInfo);
    forgetHistoryRequests(network);
    // A try that never signed on changes nothing in the tabs: they heard of the loss already.
    if (!signedOn) return;
    network.linkLostAt = network.env.clock.now();
    for (int i = 1; i < set.count(); ++i) {
        Conversation* conversation = set.conversationAt(i);
        if (conversation->joined) conversation->rejoinOnSignOn = true;
        set.setJoined(i, false);
        showInClass(network, conversation->name, text, ClassInfo);
    }
}

void rejoinChannels(Network& network) {
    ConversationSet& set = network.conversations;
    std::vector<ChannelKey> channels;
    for (int i = 1; i < set.count(); ++i) {
        const Conversation* conversation = set.conversationAt(i);
        showInClass(network, conversation->name,
                    QCoreApplication::translate("Rejoin", "*** Reconnected"), ClassInfo);
        if (!conversation->rejoinOnSignOn || !isSafeParameter(conversation->name)) continue;
        channels.push_back({conversation->name, conversation->key});
        network.exchanges.automaticJoins << folded(conversation->name);
    }
    for (const QString& line : joinLines(std::move(channels)))
        SendLine(network, line);
}

void joinAgain(Network& network, const QString& channel) {
    const Conversation* conversation =
        network.conversations.conversationAt(network.conversations.findConversation(channel));
    if (!conversation || !conversation->nickList || !isSafeParameter(conversation->name)) return;
    network.exchanges.automaticJoins << folded(conversation->name);
    for (const QString& line : joinLines({{conversation->name, conversation->key}}))
        SendLine(network, line);
}

void rememberJoinKeys(Network& network, QStringView parameters) {
    // "#a,#b key1,key2": the keys pair up with the channels by position.
    const QList<QStringView> channels = firstWord(parameters).split(QLatin1Char(','));
    const QList<QStringView> keys = wordAt(parameters, 1).split(QLatin1Char(','));
    for (qsizetype i = 0; i < channels.size() && i < keys.size(); ++i) {
        const QString key = usableKey(keys[i]);
        if (!channels[i].isEmpty() && !key.isEmpty())
            network.exchanges.joinKeys[folded(channels[i].toString())] = key;
    }
}

void rememberChannelKey(Network& network, const QString& channel, const QString& key) {
    const int index = network.conversations.findConversation(channel);
    Conversation* conversation = index > 0 ? network.conversations.conversationAt(index) : nullptr;
    if (conversation && conversation->nickList) conversation->key = usableKey(key);
}

bool ownJoinConfirmed(Network& network, const QString& channel) {
    Exchanges& exchanges = network.exchanges;
    const QString name = folded(channel);
    const bool automatic = exchanges.automaticJoins.removeAll(name) > 0;
    ConversationSet& set = network.conversations;
    const int existing = set.findConversation(channel);
    const int index = existing > 0 ? existing : set.addConversation(channel);
    Conversation* conversation = set.conversationAt(index);
    if (!conversation) return automatic;
    const auto key = exchanges.joinKeys.find(name);
    if (key != exchanges.joinKeys.end()) {
        conversation->key = key->second;
        exchanges.joinKeys.erase(key);
    }
    conversation->rejoinOnSignOn = false;
    set.setJoined(index, true);
    if (!automatic) set.setCurrentIndex(index);
    return automatic;
}
