#pragma once
// One conversation's lines in the history store, as its text view sees them: the lines
// stored before the view opened, the lines it adds, and the pages and searches of older
// lines. Closing it (the conversation's tab goes) deletes its lines that were not to be kept.
#include "textview/LineArchive.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <atomic>
#include <memory>

class HistoryStore;

class ConversationHistory : public LineArchive {
  public:
    ConversationHistory(HistoryStore& store, qint64 id, qint64 firstSeq, int earlier,
                        std::shared_ptr<std::atomic<qint64>> writtenEnd);
    ~ConversationHistory() override;
    ConversationHistory(const ConversationHistory&) = delete;
    ConversationHistory& operator=(const ConversationHistory&) = delete;

    // Hands a line to the store; it is the view's next line. kept: it stays after the
    // conversation closes. msgid may be empty.
    void append(const QString& text, quint32 colour, qint64 timeMs, bool kept,
                const QString& msgid);

    // The conversation's id in the store, and the view's line showing its stored line seq
    // (-1 when the view does not hold it).
    qint64 id() const { return id_; }
    int lineOf(qint64 seq) const;
    // Whether the conversation holds this line already: one with the same msgid, or with the
    // same text at the same second. Looks at the newest KeyedLines stored lines (read once)
    // and every line appended since.
    bool holds(const QString& msgid, qint64 timeMs, const QString& text);
    static constexpr int KeyedLines = 5000;
    // Where the stored lines end, for asking the server for what came after: the msgid of the
    // newest line that has one, else the time of the newest line before beforeMs; neither:
    // timeMs is -1.
    struct Reference {
        QString msgid;
        qint64 timeMs = -1;
    };
    Reference latestReference(qint64 beforeMs);

    int earlierLines() const override { return earlier_; }
    int storedLines() const override { return int(writtenEnd_->load() - firstSeq_); }
    void requestLines(int first, int count) override;
    TextMatch find(QStringView needle, int line, int index, bool backwards, int end) const override;

  private:
    friend class HistoryStore;
    void receive(int first, std::vector<ArchivedLine> lines) { deliver(first, std::move(lines)); }

    QPointer<HistoryStore> store_;
    qint64 id_;
    qint64 firstSeq_; // the store's number of the view's line 0
    int earlier_;
    qint64 nextSeq_;
    std::shared_ptr<std::atomic<qint64>> writtenEnd_;
    bool keysRead_ = false;
    QSet<QString> keys_; // each line's msgid key and its time-and-text key
};
