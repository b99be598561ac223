// Batches: "BATCH +ref type params" opens one, "BATCH -ref" closes it, and lines tagged
// "batch=ref" belong to it. A netsplit batch's quits and a netjoin batch's joins change the
// nick lists at once and are shown as one summary line per channel when the batch ends.
#include "protocol/Batch.h"

#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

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
        names << QStringLiteral("%1 more").arg(nicks.size() - names.size());
    const QString servers =
        batch.detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(batch.detail);
    return QStringLiteral("*** %1%2: %3 %4: %5")
        .arg(split ? QStringLiteral("Netsplit") : QStringLiteral("Netjoin"), servers,
             QString::number(nicks.size()),
             split ? QStringLiteral("left") : QStringLiteral("joined"),
             names.join(QStringLiteral(", ")));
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
} // namespace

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
    if (++batch->lines > OpenBatches::MaxLines) {
        endBatch(network, reference); // shown so far; the rest come as usual
        return false;
    }
    if (split)
        collectQuit(network, *batch, senderOf(message).nick);
    else
        collectJoin(network, *batch, message);
    return true;
}

void endStaleBatches(Network& network) {
    const QDateTime limit = network.env.clock.now().addSecs(-OpenBatches::MaxSeconds);
    std::vector<OpenBatch>& open = network.exchanges.batches.batches;
    for (;;) {
        const auto stale = std::find_if(open.begin(), open.end(),
                                        [&](const OpenBatch& b) { return b.opened < limit; });
        if (stale == open.end()) return;
        endBatch(network, stale->reference);
    }
}
