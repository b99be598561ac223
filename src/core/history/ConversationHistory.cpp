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

void ConversationHistory::append(const QString& text, quint32 colour, qint64 timeMs, bool kept,
                                 const QString& msgid) {
    if (!store_) return;
    store_->append({.conversation = id_,
                    .seq = nextSeq_++,
                    .timeMs = timeMs,
                    .colour = colour,
                    .kept = kept,
                    .text = text,
                    .msgid = msgid});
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
    if (found.seq < 0) return {};
    return {int(found.seq - base), found.start, int(text.size())};
}
