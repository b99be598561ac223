#include "ConversationHistory.h"

#include "HistoryStore.h"
#include "textview/TextView.h"

ConversationHistory::ConversationHistory(HistoryStore& store, qint64 id, qint64 firstSeq,
                                         int earlier,
                                         std::shared_ptr<std::atomic<qint64>> writtenEnd)
    : store_(&store), id_(id), firstSeq_(firstSeq), earlier_(earlier), nextSeq_(firstSeq + earlier),
      writtenEnd_(std::move(writtenEnd)) {}

ConversationHistory::~ConversationHistory() {
    if (store_) store_->closeConversation(id_);
}

namespace {
// A line's keys are 64-bit hashes, not its text: a replay looks up and adds two keys a line,
// and numbers need no copy of the text. Two different lines share a key by a chance of about
// one in 10^15 over all the keys held.
constexpr size_t MsgidSeed = ~size_t(0); // no second of a line's time
size_t msgidKey(const QString& msgid) {
    return qHash(msgid, MsgidSeed);
}
size_t timeKey(qint64 timeMs, const QString& text) {
    return qHash(text, size_t(timeMs / 1000));
}
} // namespace

void ConversationHistory::addKey(size_t key) {
    const qsizetype before = keys_.size();
    keys_.insert(key);
    if (keys_.size() == before) return;
    keyOrder_.push_back(key);
    // The oldest keys make way for new ones: a replay is checked against recent lines.
    if (keyOrder_.size() > size_t(MaxKeys)) {
        keys_.remove(keyOrder_.front());
        keyOrder_.pop_front();
    }
}

void ConversationHistory::addKeys(const QString& msgid, qint64 timeMs, const QString& text) {
    if (!msgid.isEmpty()) addKey(msgidKey(msgid));
    addKey(timeKey(timeMs, text));
}

bool ConversationHistory::holds(const QString& msgid, qint64 timeMs, const QString& text) {
    if (!store_) return false;
    if (!keysRead_) {
        keysRead_ = true;
        std::vector<HistoryRecord> newest = store_->newestLines(id_, KeyedLines);
        // Oldest first, so the oldest keys are the first to make way.
        for (auto line = newest.rbegin(); line != newest.rend(); ++line)
            addKeys(line->msgid, line->timeMs, line->text);
    }
    return (!msgid.isEmpty() && keys_.contains(msgidKey(msgid))) ||
           keys_.contains(timeKey(timeMs, text));
}

ConversationHistory::Reference ConversationHistory::latestReference(qint64 beforeMs) {
    Reference found;
    if (!store_) return found;
    for (const HistoryRecord& line : store_->newestLines(id_, KeyedLines)) {
        if (!line.msgid.isEmpty()) return {line.msgid, line.timeMs};
        if (found.timeMs < 0 && line.timeMs < beforeMs) found.timeMs = line.timeMs;
    }
    return found;
}

void ConversationHistory::append(const QString& text, quint32 colour, qint64 timeMs, bool kept,
                                 const QString& msgid) {
    if (!store_) return;
    if (keysRead_) addKeys(msgid, timeMs, text); // else read with the stored lines when needed
    store_->append({.conversation = id_,
                    .seq = nextSeq_++,
                    .timeMs = timeMs,
                    .colour = colour,
                    .kept = kept,
                    .text = text,
                    .msgid = msgid});
}

void ConversationHistory::prepend(const std::vector<HistoryRecord>& older) {
    if (!store_ || older.empty()) return;
    // Numbered down from the oldest stored line; the view's line 0 is the first of them.
    firstSeq_ -= qint64(older.size());
    earlier_ += int(older.size());
    qint64 seq = firstSeq_;
    for (HistoryRecord line : older) {
        if (keysRead_) addKeys(line.msgid, line.timeMs, line.text);
        line.conversation = id_;
        line.seq = seq++;
        store_->append(std::move(line));
    }
}

ConversationHistory::Reference ConversationHistory::oldestReference() {
    Reference found;
    if (!store_) return found;
    // Lines are stored in the order shown, not by time: a replay shown after the join's own
    // line is older than it. The oldest time among the first lines is the start.
    for (const HistoryRecord& line : store_->oldestLines(id_, ReferenceLines)) {
        if (found.timeMs >= 0 && line.timeMs >= found.timeMs) continue;
        found = {line.msgid, line.timeMs};
    }
    return found;
}

int ConversationHistory::lineOf(qint64 seq) const {
    return seq >= firstSeq_ && seq < nextSeq_ ? int(seq - firstSeq_) : -1;
}

void ConversationHistory::requestLines(int first, int count) {
    if (store_ && count > 0) store_->requestLines(id_, firstSeq_, first, count);
}

TextMatch ConversationHistory::find(QStringView needle, int line, int index, bool backwards,
                                    int end) const {
    if (!store_ || needle.isEmpty() || end <= 0) return {};
    const qint64 base = firstSeq_;
    const QString text = needle.toString();
    const qint64 from = base + qBound(0, line, end - (backwards ? 1 : 0));
    const int startIndex = line >= end ? INT_MAX : index; // past the end: the whole last line
    const HistoryDatabase::Found found =
        store_->find(id_, text, from, startIndex, backwards, base, base + end);
    if (found.start < 0) return {};
    return {int(found.seq - base), found.start, int(text.size())};
}
