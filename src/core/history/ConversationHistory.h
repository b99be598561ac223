#pragma once
// One conversation's lines in the history store, as its text view sees them: the lines
// stored before the view opened, the lines it adds, and the pages and searches of older
// lines. Closing it (the conversation's tab goes) deletes its lines that were not to be kept.
#include "HistoryDatabase.h"
#include "textview/LineArchive.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <atomic>
#include <deque>
#include <memory>

class HistoryStore;

class ConversationHistory : public LineArchive {
  public:
    ConversationHistory(HistoryStore& store, qint64 id, qint64 firstSeq, int earlier,
                        std::shared_ptr<std::atomic<qint64>> writtenEnd);
    ~ConversationHistory() override;
    ConversationHistory(const ConversationHistory&) = delete;
    ConversationHistory& operator=(const ConversationHistory&) = delete;

    // A place in the conversation to ask the server from.
    struct Reference {
        QString msgid;
        qint64 timeMs = -1;
    };

    // Hands a line to the store; it is the view's next line. kept: it stays after the
    // conversation closes. msgid may be empty.
    void append(const QString& text, quint32 colour, qint64 timeMs, bool kept,
                const QString& msgid);

    // Hands lines older than every stored one to the store (the server's history before the
    // conversation's start), oldest first; they become the view's earliest lines, so the
    // view's line numbers grow by their count (TextView::prependLines).
    void prepend(const std::vector<HistoryRecord>& older);
    // The oldest stored line that can stand for where the conversation starts: the oldest
    // line's msgid when it has one, and its time (timeMs -1 when nothing is stored).
    Reference oldestReference();
    static constexpr int ReferenceLines = 1000;

    // The conversation's id in the store, and the view's line showing its stored line seq
    // (-1 when the view does not hold it).
    qint64 id() const { return id_; }
    int lineOf(qint64 seq) const;
    // Whether the conversation holds this line already: one with the same msgid, or with the
    // same text at the same second. Looks at the newest KeyedLines stored lines (read once)
    // and the lines appended since, the newest MaxKeys keys (two a line with a msgid).
    bool holds(const QString& msgid, qint64 timeMs, const QString& text);
    static constexpr int KeyedLines = 5000;
    static constexpr int MaxKeys = 4 * KeyedLines;
    // Where the stored lines end, for asking the server for what came after: the msgid of the
    // newest line that has one, else the time of the newest line before beforeMs; neither:
    // timeMs is -1.
    Reference latestReference(qint64 beforeMs);

    int earlierLines() const override { return earlier_; }
    int storedLines() const override { return int(writtenEnd_->load() - firstSeq_); }
    void requestLines(int first, int count) override;
    TextMatch find(QStringView needle, int line, int index, bool backwards, int end) const override;

  private:
    friend class HistoryStore;
    // Lines read as lines from first of a view whose line 0 was stored line firstSeq: older
    // lines put before since then moved them.
    void receive(qint64 firstSeq, int first, std::vector<ArchivedLine> lines) {
        deliver(int(first + (firstSeq - firstSeq_)), std::move(lines));
    }
    void addKeys(const QString& msgid, qint64 timeMs, const QString& text);
    void addKey(size_t key);

    QPointer<HistoryStore> store_;
    qint64 id_;
    qint64 firstSeq_; // the store's number of the view's line 0
    int earlier_;
    qint64 nextSeq_;
    std::shared_ptr<std::atomic<qint64>> writtenEnd_;
    bool keysRead_ = false;
    QSet<size_t> keys_;           // each line's msgid key and its time-and-text key
    std::deque<size_t> keyOrder_; // keys_ in the order added
};
