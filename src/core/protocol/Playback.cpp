/*
 * Decides whether the line being dispatched is a replay and frames each conversation's replayed
 * lines. A line counts as replayed when its batch, or any batch it is nested in, is a history
 * batch, or when its server time is well before the link opened. Per-conversation runs live in
 * network.exchanges.playback.runs. notePlaybackLine is called before each replayed line is shown,
 * and the first line of a run shows a start frame. endPlayback, or endPlaybackBeforeLiveLine once
 * no history batch is open, empties the runs and shows one end line each.
 */
#include "protocol/Playback.h"

#include "Network.h"
#include "conversations/TimeFormat.h"
#include "protocol/HandlerSupport.h"

#include <QCoreApplication>
#include <utility>

using namespace protocol;

namespace {
const OpenBatch* findOpenBatch(const Network& network, QStringView reference) {
    for (const OpenBatch& batch : network.exchanges.batches.batches)
        if (batch.reference == reference) return &batch;
    return nullptr;
}

// Walks from the line's batch up through its parents. Example: a batch nested in a chathistory
// batch is found, its own type is not a history type, the walk moves to its parent, and that
// parent's type gives true. A reference that is not open gives false.
bool inHistoryBatch(const Network& network, QString reference) {
    // Parents are open batches, each opened before its children, so this ends; the bound
    // only guards against a loop.
    for (size_t depth = 0; depth <= OpenBatches::MaxOpen && !reference.isEmpty(); ++depth) {
        const OpenBatch* batch = findOpenBatch(network, reference);
        if (!batch) return false;
        if (isHistoryBatchType(batch->type)) return true;
        reference = batch->parent;
    }
    return false;
}

bool historyBatchOpen(const Network& network) {
    for (const OpenBatch& batch : network.exchanges.batches.batches)
        if (isHistoryBatchType(batch.type)) return true;
    return false;
}

// "21:40", or "2026-03-04 21:40" for another day than today's.
QString spanTime(const QDateTime& time, const QDateTime& now) {
    const QString clock = formatTimeStamp(time).mid(1, 5);
    // A run from 23:50 yesterday to 00:10 today shows the date only on its first time.
    return time.date() == now.date() ? clock : formatLogDate(time) + QLatin1Char(' ') + clock;
}

// Shows a line of the program's own about the replay: stamped by the clock, and like the
// replay itself raising no notification or unread mark.
void showFrame(Network& network, const QString& conversation, const QString& text) {
    ServerState& server = network.server;
    // Saves the dispatching line's state and sets it up for the frame. Marking the frame as
    // replayed keeps it from raising a sound or an unread mark. Clearing the time and msgid stamps
    // it by the clock and leaves it with no message id. The state is restored afterwards because
    // the replayed line that caused the frame is shown next with its own time.
    const bool replayed = std::exchange(server.lineReplayed, true);
    const QDateTime time = std::exchange(server.lineTime, QDateTime());
    const QString msgid = std::exchange(server.lineMsgid, QString());
    network.exchanges.playback.framing = true;
    showInClass(network, conversation, text, ClassInfo);
    network.exchanges.playback.framing = false;
    server.lineReplayed = replayed;
    server.lineTime = time;
    server.lineMsgid = msgid;
}
} // namespace

bool isHistoryBatchType(QStringView type) {
    return type == QLatin1String("chathistory") || type == QLatin1String("draft/chathistory") ||
           type == QLatin1String("znc.in/playback");
}

// The batch walk is skipped when there is no reference or no batch is open. Example for the time
// test: if the link opened at 21:40:00, a line stamped 21:38:59 is a replay and one stamped
// 21:39:30 is live.
bool isReplayedLine(const Network& network, const QString& batch) {
    if (!batch.isEmpty() && !network.exchanges.batches.batches.empty() &&
        inHistoryBatch(network, batch))
        return true;
    const ServerState& server = network.server;
    return server.lineTime.isValid() && server.linkOpenedAt.isValid() &&
           server.lineTime < server.linkOpenedAt.addSecs(-PlaybackRuns::ClockSkewSeconds);
}

bool isReplayedCommandShown(QStringView command) {
    return sameName(command, u"PRIVMSG") || sameName(command, u"NOTICE");
}

// Index 0 maps to the empty name of the status tab. Only a conversation with no run yet gets a new
// run, with first and last both set to this line's time, and a start frame.
void notePlaybackLine(Network& network, int index, const QDateTime& shownTime) {
    const QString name = index == 0 ? QString() : network.conversations.nameAt(index);
    std::vector<PlaybackRun>& runs = network.exchanges.playback.runs;
    for (PlaybackRun& run : runs) {
        if (!sameName(run.conversation, name)) continue;
        ++run.lines;
        run.last = shownTime;
        return;
    }
    runs.push_back({name, 1, shownTime, shownTime});
    showFrame(network, name,
              QCoreApplication::translate("Playback", "*** Playback of earlier lines:"));
}

void endPlayback(Network& network) {
    // The runs are taken and emptied before any end line is shown, so a second call shows nothing.
    const std::vector<PlaybackRun> runs = std::exchange(network.exchanges.playback.runs, {});
    const QDateTime now = network.env.clock.now();
    for (const PlaybackRun& run : runs) {
        // A tab closed during the replay is not reopened for its end line.
        if (!run.conversation.isEmpty() &&
            network.conversations.findConversation(run.conversation) <= 0)
            continue;
        const QString count = run.lines == 1 ? QCoreApplication::translate("Playback", "1 line")
                                             : QCoreApplication::translate("Playback", "%n lines",
                                                                           nullptr, run.lines);
        showFrame(network, run.conversation,
                  QCoreApplication::translate("Playback", "*** End of playback: %1 from %2 to %3")
                      .arg(count, spanTime(run.first, now), spanTime(run.last, now)));
    }
}

void endPlaybackBeforeLiveLine(Network& network) {
    // Nothing ends while the current line is itself a replay or a history batch is still open, so
    // replayed lines between live ones keep their runs.
    if (network.exchanges.playback.runs.empty() || network.server.lineReplayed ||
        historyBatchOpen(network))
        return;
    endPlayback(network);
}
