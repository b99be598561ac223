// Batches: "BATCH +ref type params" opens one, "BATCH -ref" closes it, and lines tagged
// "batch=ref" belong to it. A netsplit batch's quits and a netjoin batch's joins change the
// nick lists at once and are shown as one summary line per channel when the batch ends. A
// server without batches gets the same from quits whose reason names two servers: the client
// opens a batch of its own for them, ended when they stop coming.
#include "protocol/Batch.h"

#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

#include <QCoreApplication>
#include <algorithm>

using namespace protocol;

namespace {
bool isSummarised(const QString& type) {
    return type == QLatin1String("netsplit") || type == QLatin1String("netjoin");
}

OpenBatch* findBatch(Network& network, QStringView reference) {
    for (OpenBatch& batch : network.exchanges.batches.batches)
        if (batch.reference == reference) return &batch;
    return nullptr;
}

void noteNick(OpenBatch& batch, const QString& channel, const QString& nick) {
    for (OpenBatch::ChannelNicks& entry : batch.channels) {
        if (sameName(entry.channel, channel)) {
            entry.nicks << nick;
            return;
        }
    }
    batch.channels.push_back({channel, {nick}});
}

QString summaryLine(const OpenBatch& batch, const QStringList& nicks) {
    const bool split = batch.type == QLatin1String("netsplit");
    QStringList names = nicks.first(qMin(nicks.size(), OpenBatches::NamesShown));
    if (nicks.size() > names.size())
        names << QCoreApplication::translate("Batch", "%n more", nullptr,
                                             int(nicks.size() - names.size()));
    const QString listed = names.join(QStringLiteral(", "));
    const int count = int(nicks.size());
    if (batch.detail.isEmpty())
        return (split ? QCoreApplication::translate("Batch", "*** Netsplit: %n left: %1", nullptr,
                                                    count)
                      : QCoreApplication::translate("Batch", "*** Netjoin: %n joined: %1", nullptr,
                                                    count))
            .arg(listed);
    return (split ? QCoreApplication::translate("Batch", "*** Netsplit (%1): %n left: %2", nullptr,
                                                count)
                  : QCoreApplication::translate("Batch", "*** Netjoin (%1): %n joined: %2", nullptr,
                                                count))
        .arg(batch.detail, listed);
}

// The nicks a netjoin brought back are no longer expected.
void forgetSplitNicks(Network& network, const OpenBatch& netjoin) {
    std::vector<OpenBatches::SplitNick>& remembered = network.exchanges.batches.splitNicks;
    std::erase_if(remembered, [&](const OpenBatches::SplitNick& split) {
        return std::any_of(netjoin.channels.begin(), netjoin.channels.end(),
                           [&](const OpenBatch::ChannelNicks& channel) {
                               return std::any_of(
                                   channel.nicks.begin(), channel.nicks.end(),
                                   [&](const QString& back) { return sameName(back, split.nick); });
                           });
    });
}

// Shows the batch's summary lines and forgets it, with the batches nested in it first.
void endBatch(Network& network, const QString& reference) {
    std::vector<OpenBatch>& open = network.exchanges.batches.batches;
    // A parent is always opened before its children and ends them, so this ends.
    for (;;) {
        const auto child = std::find_if(open.begin(), open.end(),
                                        [&](const OpenBatch& b) { return b.parent == reference; });
        if (child == open.end()) break;
        endBatch(network, child->reference);
    }
    const auto batch = std::find_if(open.begin(), open.end(),
                                    [&](const OpenBatch& b) { return b.reference == reference; });
    if (batch == open.end()) return;
    const OpenBatch ended = std::move(*batch);
    open.erase(batch);
    historyBatchEnded(network, ended);
    if (ended.endsWhenQuiet && ended.type == QLatin1String("netjoin"))
        forgetSplitNicks(network, ended);
    if (!ended.channels.empty())
        playEventSound(network.env, ended.type == QLatin1String("netsplit")
                                        ? QStringLiteral("quit")
                                        : QStringLiteral("join"));
    for (const OpenBatch::ChannelNicks& channel : ended.channels)
        showInClass(network, channel.channel, summaryLine(ended, channel.nicks),
                    ended.type == QLatin1String("netsplit") ? ClassQuit : ClassJoin);
}

// A netsplit's quit: the nick leaves every channel list, noted for the summary.
void collectQuit(Network& network, OpenBatch& batch, const QString& nick) {
    ConversationSet& set = network.conversations;
    for (int i = 1; i < set.count(); ++i) {
        if (!set.nickListAt(i)) continue;
        const QString name = set.conversationAt(i)->name;
        if (set.removeNick(name, nick)) noteNick(batch, name, nick);
    }
}

// A netjoin's join: the nick enters the channel's list, noted for the summary.
void collectJoin(Network& network, OpenBatch& batch, const FieldList& message) {
    const QString& channel = message.getField(2);
    const QString nick = senderOf(message).nick;
    if (network.conversations.addNickIfAbsent(channel, message.getField(0)))
        noteNick(batch, channel, nick);
    if (!message.getField(3).isEmpty()) noteExtendedJoin(network, message);
}
// Counts one more line into the batch; false when it has taken its most (its summary is
// then shown, and the line is shown as usual).
bool takesAnotherLine(Network& network, OpenBatch& batch) {
    if (++batch.lines <= OpenBatches::MaxLines) return true;
    endBatch(network, batch.reference);
    return false;
}

// "hub.example.net leaf.example.net": the two servers a broken link parted, nothing else.
bool isSplitReason(const QString& reason) {
    const QStringList servers = reason.split(QLatin1Char(' '));
    if (servers.size() != 2 || servers[0] == servers[1]) return false;
    for (const QString& server : servers) {
        if (server.size() < 3 || server.size() > 63 || !server.contains(QLatin1Char('.')) ||
            server.startsWith(QLatin1Char('.')) || server.endsWith(QLatin1Char('.')))
            return false;
        for (const QChar c : server) {
            const bool asciiWord = c.unicode() < 128 && c.isLetterOrNumber();
            if (!asciiWord && !QStringView(u".-_*").contains(c)) return false;
        }
    }
    return true;
}

// The client's own batch of this type for these servers, opened when there is none; null
// when the server holds as many batches open as are allowed.
OpenBatch* ownBatch(Network& network, const QString& type, const QString& servers) {
    // The space keeps it apart from every reference a server can give.
    const QString reference = type + QLatin1Char(' ') + servers;
    const QDateTime now = network.env.clock.now();
    OpenBatch* batch = findBatch(network, reference);
    if (!batch) {
        std::vector<OpenBatch>& open = network.exchanges.batches.batches;
        if (open.size() >= OpenBatches::MaxOpen) return nullptr;
        OpenBatch opened;
        opened.reference = reference;
        opened.type = type;
        opened.detail = servers;
        opened.opened = now;
        opened.endsWhenQuiet = true;
        open.push_back(std::move(opened));
        batch = &open.back();
    }
    batch->lastLine = now;
    return batch;
}

// Drops the nicks a netsplit took away too long ago to be expected back.
void forgetOldSplitNicks(Network& network) {
    std::vector<OpenBatches::SplitNick>& remembered = network.exchanges.batches.splitNicks;
    const QDateTime limit = network.env.clock.now().addSecs(-OpenBatches::SplitMemorySeconds);
    std::erase_if(remembered,
                  [&](const OpenBatches::SplitNick& split) { return split.left < limit; });
}

void rememberSplitNick(Network& network, const QString& nick, const QString& servers) {
    std::vector<OpenBatches::SplitNick>& remembered = network.exchanges.batches.splitNicks;
    forgetOldSplitNicks(network);
    if (remembered.size() >= OpenBatches::MaxSplitNicks) remembered.erase(remembered.begin());
    remembered.push_back({nick, servers, network.env.clock.now()});
}
} // namespace

bool collectSplitQuit(Network& network, const QString& nick, const QString& reason) {
    if (nick.isEmpty() || isOwnNick(network, nick) || !isSplitReason(reason)) return false;
    OpenBatch* batch = ownBatch(network, QStringLiteral("netsplit"), reason);
    if (!batch || !takesAnotherLine(network, *batch)) return false;
    collectQuit(network, *batch, nick);
    rememberSplitNick(network, nick, reason);
    return true;
}

bool collectJoinAfterSplit(Network& network, const FieldList& message) {
    if (network.exchanges.batches.splitNicks.empty()) return false;
    forgetOldSplitNicks(network);
    const QString nick = senderOf(message).nick;
    const std::vector<OpenBatches::SplitNick>& remembered = network.exchanges.batches.splitNicks;
    const auto split =
        std::find_if(remembered.begin(), remembered.end(),
                     [&](const OpenBatches::SplitNick& s) { return sameName(s.nick, nick); });
    if (split == remembered.end()) return false;
    OpenBatch* batch = ownBatch(network, QStringLiteral("netjoin"), split->servers);
    if (!batch || !takesAnotherLine(network, *batch)) return false;
    collectJoin(network, *batch, message);
    return true;
}

int onBatch(Network& network, const FieldList& message) {
    // ":srv BATCH +ref type params..." or ":srv BATCH -ref"
    const QString& reference = message.getField(2);
    if (reference.size() < 2) return 1;
    const QString name = reference.sliced(1);
    if (reference.front() == QLatin1Char('-')) {
        endBatch(network, name);
        return 1;
    }
    OpenBatches& open = network.exchanges.batches;
    if (reference.front() != QLatin1Char('+') || findBatch(network, name) ||
        open.batches.size() >= OpenBatches::MaxOpen)
        return 1;
    const QString& rest = message.getField(3);
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    OpenBatch batch;
    batch.reference = name;
    batch.type = (space < 0 ? rest : rest.first(space)).toLower();
    batch.detail = space < 0 ? QString() : rest.sliced(space + 1);
    batch.opened = network.env.clock.now();
    // Nested only in a batch that is open: a child then never outlives its parent.
    batch.parent = tagValue(message.tags, u"batch");
    if (!findBatch(network, batch.parent)) batch.parent.clear();
    open.batches.push_back(std::move(batch));
    historyBatchOpened(network, open.batches.back());
    return 1;
}

bool collectBatchedLine(Network& network, const FieldList& message, int count) {
    Q_UNUSED(count);
    const QString reference = tagValue(message.tags, u"batch");
    if (reference.isEmpty()) return false;
    OpenBatch* batch = findBatch(network, reference);
    if (!batch || !isSummarised(batch->type)) return false;
    const QString& command = message.getField(1);
    const bool split = batch->type == QLatin1String("netsplit");
    if (!sameName(command, split ? u"QUIT" : u"JOIN")) return false;
    if (!takesAnotherLine(network, *batch)) return false; // shown so far; the rest as usual
    if (split)
        collectQuit(network, *batch, senderOf(message).nick);
    else
        collectJoin(network, *batch, message);
    return true;
}

void endStaleBatches(Network& network) {
    const QDateTime now = network.env.clock.now();
    const QDateTime limit = now.addSecs(-OpenBatches::MaxSeconds);
    const QDateTime quietLimit = now.addMSecs(-OpenBatches::QuietMs);
    std::vector<OpenBatch>& open = network.exchanges.batches.batches;
    for (;;) {
        const auto stale = std::find_if(open.begin(), open.end(), [&](const OpenBatch& b) {
            return b.opened < limit || (b.endsWhenQuiet && b.lastLine <= quietLimit);
        });
        if (stale == open.end()) return;
        endBatch(network, stale->reference);
    }
}
