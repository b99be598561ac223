#pragma once
// One conversation's lines in the history store, as its text view sees them: the lines
// stored before the view opened, the lines it adds, and the pages and searches of older
// lines. Closing it (the conversation's tab goes) deletes its lines that were not to be kept.
#include "textview/LineArchive.h"

#include <QPointer>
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
};
