/*
 * Fetches a conversation's history from the server (IRCv3 chathistory) when it offers both batch
 * and chathistory. Every request is queued in the order sent, and the first queued request a
 * history batch can answer is taken as the one it answers; a failure or a timeout drops the
 * oldest. LATEST fetches what was missed for a conversation, TARGETS lists the private
 * conversations active while disconnected and opens each with its missed lines, and BEFORE fetches
 * lines older than a conversation's first one. The lines of a BEFORE answer are gathered while its
 * batch is open, stripped of any already held, and put above the view's first line when the batch
 * ends. The current pointer caches the gathering entry of the line being read and is cleared
 * whenever that list may change.
 */
#include "protocol/ChatHistory.h"

#include "Network.h"
#include "commands/MenuCommands.h"
#include "history/ConversationHistory.h"
#include "history/HistoryRecording.h"
#include "history/HistoryStore.h"
#include "protocol/Batch.h"
#include "protocol/HandlerSupport.h"
#include "protocol/Playback.h"
#include "settings/OptionsPages.h"
#include "textview/TextFormat.h"

#include <QDateTime>
#include <algorithm>
#include <limits>

using namespace protocol;

namespace {
// A request not answered in this long is given up: its loading row goes and it may be sent
// again.
constexpr qint64 RequestTimeoutMs = 60 * 1000;

// Both are needed: the answers arrive as batches, and without batch they could not be told apart
// from live lines.
bool offersHistory(const Network& network) {
    const CapabilityNegotiation& caps = network.server.caps;
    return caps.has(u"batch") && (caps.has(u"chathistory") || caps.has(u"draft/chathistory"));
}

// A msgid that can stand as one word of a command: no spaces, controls or leading colon.
bool isPlainWord(const QString& word) {
    // The 200-character cap keeps an unusually long msgid out of the command; such a reference
    // falls back to a timestamp.
    if (word.isEmpty() || word.size() > 200 || word.front() == QLatin1Char(':')) return false;
    return std::none_of(word.begin(), word.end(),
                        [](QChar c) { return c.unicode() <= 0x20 || c.unicode() == 0x7f; });
}

// For example, 1500 ms gives "timestamp=1970-01-01T00:00:01.500Z", an ISO time in UTC with
// milliseconds.
QString timestampReference(qint64 timeMs) {
    return QStringLiteral("timestamp=") +
           QDateTime::fromMSecsSinceEpoch(timeMs, Qt::UTC).toString(Qt::ISODateWithMs);
}

QString referenceText(const ConversationHistory::Reference& reference) {
    // A plain msgid is preferred, then the time; with neither, "*" asks for the latest lines with
    // no lower bound.
    if (isPlainWord(reference.msgid)) return QStringLiteral("msgid=") + reference.msgid;
    if (reference.timeMs < 0) return QStringLiteral("*");
    return timestampReference(reference.timeMs);
}

Conversation* conversationNamed(Network& network, const QString& name) {
    const int index = network.conversations.findConversation(name);
    // Only an index above zero counts as a conversation here; zero and not-found both give null.
    return index > 0 ? network.conversations.conversationAt(index) : nullptr;
}

QString storedReference(Network& network, const QString& conversation) {
    Conversation* tab = conversationNamed(network, conversation);
    ConversationHistory* history = tab ? openStoredHistory(network, *tab, false) : nullptr;
    if (!history) return QStringLiteral("*");
    // The store's latest line before this link opened is the point to fetch from, so lines stored
    // during this session are not used as the reference.
    return referenceText(history->latestReference(network.server.linkOpenedAt.toMSecsSinceEpoch()));
}

// Where the conversation starts, as far as is known: the oldest line the server gave for
// it, or the oldest stored line when that is older; else now.
ConversationHistory::Reference olderReference(Network& network, Conversation& conversation) {
    const ServerHistory& known = conversation.serverHistory;
    ConversationHistory::Reference reference{known.oldestMsgid, known.oldestTimeMs};
    if (ConversationHistory* history = openStoredHistory(network, conversation, false)) {
        const ConversationHistory::Reference stored = history->oldestReference();
        // A stored line without a time (negative) never replaces the server's reference; with both
        // times set, the older one wins.
        if (stored.timeMs >= 0 && (reference.timeMs < 0 || stored.timeMs < reference.timeMs))
            reference = stored;
    }
    // Only when neither a time nor a msgid is known does it fall back to now, which fetches the
    // newest lines.
    if (reference.timeMs < 0 && reference.msgid.isEmpty())
        reference.timeMs = network.env.clock.now().toMSecsSinceEpoch();
    return reference;
}

void sendRequest(Network& network, const QString& line, HistoryRequest request) {
    // sentAtMs is stamped here so that expireHistoryRequests can time the request out; requests
    // are pushed in send order, which both matching and expiry rely on.
    request.sentAtMs = network.env.clock.now().toMSecsSinceEpoch();
    network.exchanges.history.pending.push_back(std::move(request));
    SendLine(network, line);
}

// The older lines gathered for a conversation go above its first line: into its stored
// history first, then into its view; what holds line numbers moves with them.
void putOlderLines(Network& network, int index, std::vector<HistoryRecord> lines) {
    Conversation& conversation = *network.conversations.conversationAt(index);
    TextView& view = *conversation.textView;
    // The store gets the lines before they are moved out for the view below.
    if (auto* history = static_cast<ConversationHistory*>(view.archive())) history->prepend(lines);
    std::vector<ArchivedLine> older;
    older.reserve(lines.size());
    for (HistoryRecord& line : lines)
        older.push_back({std::move(line.text), line.colour});
    const int count = int(older.size());
    view.prependLines(std::move(older));
    // Everything that counts lines from the top is shifted by the same count, or the read marker
    // and mentions would point at the wrong lines.
    conversation.readMarker.linesPrepended(count);
    network.env.mentions.linesPrepended(&network, conversation.name, count);
    network.conversations.notifyReadMarkerChanged(index);
}

// Drops the gathered lines the top of the view shows already (its time stamp, nick and text
// alike): a view without a store has no other record of them.
void dropLinesShownAtTop(const TextView& view, std::vector<HistoryRecord>& lines) {
    QSet<QStringView> shown;
    // Only the top 2 * HistoryFetchMax lines are compared, since older lines land above them;
    // lines not loaded are skipped.
    const int top = std::min(view.lineCount(), 2 * HistoryFetchMax);
    for (int line = 0; line < top; ++line)
        if (view.lineLoaded(line)) shown.insert(view.lineText(line));
    std::erase_if(lines, [&](const HistoryRecord& line) {
        // View text has no formatting, so formatted gathered lines are compared in stripped form.
        return shown.contains(hasFormatting(line.text) ? stripFormatting(line.text) : line.text);
    });
}

void endOlderLines(Network& network, OlderLines gathered) {
    const int index = network.conversations.findConversation(gathered.target);
    // A findConversation result of zero or below means the tab is gone; its gathered lines are
    // dropped with it.
    if (index <= 0) return; // closed meanwhile
    Conversation& conversation = *network.conversations.conversationAt(index);
    conversation.textView->setLoadingOlder(false);
    ServerHistory& known = conversation.serverHistory;
    // Nothing before the line asked from, or nothing older than what was known (a server
    // that ignored the reference): the start is reached.
    if (gathered.received == 0 ||
        (gathered.oldestTimeMs >= 0 && gathered.oldestTimeMs >= gathered.askedFromMs))
        known.beginningReached = true;
    dropLinesShownAtTop(*conversation.textView, gathered.lines);
    if (!gathered.lines.empty()) putOlderLines(network, index, std::move(gathered.lines));
}

void noteOldestLine(ServerHistory& known, const QString& msgid, qint64 timeMs) {
    // A line without a time tells nothing; otherwise only a strictly older line moves the known
    // start.
    if (timeMs < 0 || (known.oldestTimeMs >= 0 && timeMs >= known.oldestTimeMs)) return;
    known.oldestTimeMs = timeMs;
    known.oldestMsgid = msgid;
}
} // namespace

int historyFetchCount(const Network& network) {
    const qint32 setting = network.env.settings.readNumber(QStringLiteral("historyfetch"));
    // A negative setting means unset and gives the default; any other value is capped at
    // HistoryFetchMax.
    const int wanted = setting < 0 ? HistoryFetchLines : std::min(int(setting), HistoryFetchMax);
    const int limit = network.server.historyLimit;
    // A positive CHATHISTORY limit from the server caps the count further (a limit of 20 with 50
    // wanted gives 20); zero means no cap.
    return limit > 0 ? std::min(limit, wanted) : wanted;
}

QString missedLinesRequest(Network& network, const QString& conversation) {
    // An empty string means no request; sendMissedLinesRequest ignores it.
    if (!offersHistory(network) || historyFetchCount(network) <= 0) return {};
    return QStringLiteral("CHATHISTORY LATEST %1 %2 %3")
        .arg(conversation, storedReference(network, conversation),
             QString::number(historyFetchCount(network)));
}

void sendMissedLinesRequest(Network& network, const QString& conversation, const QString& request) {
    if (!request.isEmpty())
        sendRequest(network, request, {.target = conversation, .kind = HistoryRequest::Latest});
}

void openQueryWithHistory(Network& network, const QString& nick) {
    ConversationSet& set = network.conversations;
    // An existing query is left alone, so a TARGETS answer does not fetch twice for it.
    if (nick.isEmpty() || ConversationSet::isChannelName(nick) || set.findConversation(nick) > 0)
        return;
    set.addConversation(nick);
    // The tab opens even for an unsafe nick; only the request, which would carry the nick as a
    // word, is skipped.
    if (isSafeParameter(nick))
        sendMissedLinesRequest(network, nick, missedLinesRequest(network, nick));
}

void requestOlderLines(Network& network, Conversation& conversation) {
    TextView& view = *conversation.textView;
    ServerHistory& known = conversation.serverHistory;
    const int index = network.conversations.findConversation(conversation.name);
    // While an earlier BEFORE is loading, or once the start is reached, nothing is sent; this
    // keeps one BEFORE per conversation at a time.
    if (index <= 0 || !offersHistory(network) || !network.isUp() || view.loadingOlder() ||
        known.beginningReached || !isSafeParameter(conversation.name))
        return;
    const int count = historyFetchCount(network);
    if (count <= 0) return;
    const ConversationHistory::Reference from = olderReference(network, conversation);
    sendRequest(
        network,
        QStringLiteral("CHATHISTORY BEFORE %1 %2 %3")
            .arg(conversation.name,
                 isPlainWord(from.msgid) ? QStringLiteral("msgid=") + from.msgid
                                         : timestampReference(from.timeMs),
                 QString::number(count)),
        {.target = conversation.name,
         .kind = HistoryRequest::Before,
         .askedFromMs = from.timeMs < 0 ? std::numeric_limits<qint64>::max() : from.timeMs});
    view.setLoadingOlder(true);
}

void requestMissedTargets(Network& network) {
    HistoryRequests& requests = network.exchanges.history;
    // TARGETS is asked for once until forgetHistoryRequests resets the state.
    if (requests.targetsAsked || !offersHistory(network)) return;
    requests.targetsAsked = true;
    const QDateTime now = network.env.clock.now();
    qint64 fromMs = network.linkLostAt.isValid() ? network.linkLostAt.toMSecsSinceEpoch() : -1;
    // Without a lost link, the store's newest line before this link opened gives the start of the
    // gap.
    if (fromMs < 0 && network.env.history)
        fromMs = network.env.history->newestTimeOf(historyNetworkName(network),
                                                   network.server.linkOpenedAt.toMSecsSinceEpoch());
    // If no start is known, or it is not before now, there is no gap to ask about.
    if (fromMs < 0 || fromMs >= now.toMSecsSinceEpoch()) return;
    sendRequest(network,
                QStringLiteral("CHATHISTORY TARGETS %1 %2 %3")
                    .arg(timestampReference(fromMs), timestampReference(now.toMSecsSinceEpoch()),
                         QString::number(std::max(1, historyFetchCount(network)))),
                {.kind = HistoryRequest::Targets});
}

void readHistorySupport(Network& network, QStringView parameters) {
    for (QStringView token : parameters.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char(':'))) break;
        if (token.startsWith(QLatin1String("CHATHISTORY=")))
            network.server.historyLimit =
                int(std::clamp(readLeadingNumber(token.sliced(12)), qint64(0), qint64(100000)));
    }
}

void historyBatchOpened(Network& network, const OpenBatch& batch) {
    HistoryRequests& requests = network.exchanges.history;
    // The gathering list may grow below, which could move the entries the pointer refers to.
    requests.current = nullptr; // gathering may grow
    std::deque<HistoryRequest>& pending = requests.pending;
    const bool targets = batch.type == QLatin1String("draft/chathistory-targets") ||
                         batch.type == QLatin1String("chathistory-targets");
    if (!targets && !isHistoryBatchType(batch.type)) return;
    // A history batch's first parameter is the conversation it answers.
    const QString target = batch.detail.section(QLatin1Char(' '), 0, 0);
    // The answers come in the order asked: the first request it can answer is the one.
    const auto request = std::find_if(pending.begin(), pending.end(), [&](const auto& r) {
        return targets ? r.kind == HistoryRequest::Targets
                       : r.kind != HistoryRequest::Targets && sameName(r.target, target);
    });
    if (request == pending.end()) return;
    const HistoryRequest answered = *request;
    pending.erase(request);
    if (targets) {
        requests.targetsBatch = batch.reference;
        requests.targets.clear();
    } else if (answered.kind == HistoryRequest::Before) {
        requests.gathering.push_back(
            {.reference = batch.reference, .target = target, .askedFromMs = answered.askedFromMs});
    }
}

void historyBatchEnded(Network& network, const OpenBatch& batch) {
    HistoryRequests& requests = network.exchanges.history;
    requests.current = nullptr;
    if (!requests.targetsBatch.isEmpty() && batch.reference == requests.targetsBatch) {
        requests.targetsBatch.clear();
        // std::exchange empties the list before the queries open, so the next TARGETS starts
        // empty.
        for (const QString& nick : std::exchange(requests.targets, {}))
            openQueryWithHistory(network, nick);
        return;
    }
    std::vector<OlderLines>& gathering = requests.gathering;
    const auto ended = std::find_if(gathering.begin(), gathering.end(),
                                    [&](const auto& g) { return g.reference == batch.reference; });
    if (ended == gathering.end()) return;
    OlderLines gathered = std::move(*ended);
    gathering.erase(ended);
    endOlderLines(network, std::move(gathered));
}

void noteHistoryBatchLine(Network& network, QStringView batchReference) {
    HistoryRequests& requests = network.exchanges.history;
    requests.current = nullptr;
    if (batchReference.isEmpty()) return;
    for (OlderLines& gathered : requests.gathering) {
        if (gathered.reference != batchReference) continue;
        // The matching entry becomes current, so gatherOlderLine, which runs for the same line,
        // does not have to search again.
        requests.current = &gathered;
        ++gathered.received;
        return;
    }
}

void noteReplayedLine(Conversation& conversation, const QString& msgid, qint64 timeMs) {
    noteOldestLine(conversation.serverHistory, msgid, timeMs);
}

bool gatherOlderLine(Network& network, int index, const QString& line, quint32 colour,
                     qint64 timeMs, bool kept) {
    OlderLines* gathered = network.exchanges.history.current;
    Conversation* conversation = network.conversations.conversationAt(index);
    // False means the line was not taken: there is no open BEFORE batch, or the line belongs to
    // another conversation.
    if (!gathered || index <= 0 || !sameName(conversation->name, gathered->target)) return false;
    const QString& msgid = network.server.lineMsgid;
    if (network.server.lineTime.isValid()) {
        noteOldestLine(conversation->serverHistory, msgid, timeMs);
        if (gathered->oldestTimeMs < 0 || timeMs < gathered->oldestTimeMs)
            gathered->oldestTimeMs = timeMs;
    }
    // A line shown already, or twice in this answer, is dropped; so is what a server sends
    // beyond what a batch may hold.
    const QString key = msgid.isEmpty() ? QString::number(timeMs / 1000) + QLatin1Char('|') + line
                                        : QStringLiteral("m:") + msgid;
    // True is returned even when the line is dropped, because it is taken either way; lines past
    // MaxLines are dropped, so an answer is bounded like any batch.
    if (gathered->lines.size() >= size_t(OpenBatches::MaxLines) || gathered->keys.contains(key) ||
        historyHoldsLine(network, *conversation, false, msgid, timeMs, line))
        return true;
    gathered->keys.insert(key);
    gathered->lines.push_back(
        {.timeMs = timeMs, .colour = colour, .kept = kept, .text = line, .msgid = msgid});
    return true;
}

int onHistoryTarget(Network& network, const FieldList& message) {
    // "CHATHISTORY TARGETS <name> <time>", in the open TARGETS batch only.
    HistoryRequests& requests = network.exchanges.history;
    if (requests.targetsBatch.isEmpty() ||
        tagValue(message.tags, u"batch") != requests.targetsBatch ||
        !sameName(message.getField(2), u"TARGETS"))
        return 1;
    const QString name = message.getField(3).section(QLatin1Char(' '), 0, 0);
    // Channels are not joined for it: only private conversations open.
    if (name.isEmpty() || ConversationSet::isChannelName(name) || isOwnNick(network, name) ||
        !isSafeParameter(name) || requests.targets.size() >= HistoryFetchMax ||
        requests.targets.contains(name, Qt::CaseInsensitive))
        return 1;
    requests.targets << name;
    return 1;
}

void historyRequestFailed(Network& network) {
    std::deque<HistoryRequest>& pending = network.exchanges.history.pending;
    if (pending.empty()) return;
    // Failures carry no reference, so the oldest request is taken as the one that failed, in
    // keeping with send order.
    const HistoryRequest failed = pending.front();
    pending.pop_front();
    if (Conversation* conversation = conversationNamed(network, failed.target))
        if (failed.kind == HistoryRequest::Before) conversation->textView->setLoadingOlder(false);
}

void expireHistoryRequests(Network& network) {
    std::deque<HistoryRequest>& pending = network.exchanges.history.pending;
    const qint64 limit = network.env.clock.now().toMSecsSinceEpoch() - RequestTimeoutMs;
    // The queue is in send order, so the loop stops at the first request that is still within the
    // 60 seconds.
    while (!pending.empty() && pending.front().sentAtMs < limit)
        historyRequestFailed(network);
}

void forgetHistoryRequests(Network& network) {
    ConversationSet& set = network.conversations;
    // Index 0 is skipped, as throughout this file, and every other view's loading row is cleared
    // before the pending state is dropped.
    for (int i = 1; i < set.count(); ++i)
        set.conversationAt(i)->textView->setLoadingOlder(false);
    network.exchanges.history = {};
}
