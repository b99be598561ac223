#pragma once
// The history store: every conversation's lines in one database file in the data folder,
// written in batches on the store's own thread so the window's thread never waits for the
// disk. Reads (a page of older lines, a search) go through the same thread, after every
// line handed over before them.
//
// Lines shown while their kind of conversation is not logged are deleted when the
// conversation closes and when the program ends (and at the next start after a crash);
// only logged conversations keep their lines across runs.
//
// A file that cannot be read is set aside and a new one started; a folder that cannot be
// written, or a full disk, stops storing: each says so once in the status tab, and the views
// then keep their lines in memory.
#include "HistoryDatabase.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

class ConversationHistory;

class HistoryStore : public QObject {
    Q_OBJECT
  public:
    // A batch is written once this many lines wait, or BatchDelayMs after its first line.
    static constexpr size_t BatchLines = 4096;
    static constexpr int BatchDelayMs = 20;
    // Lines handed over and not yet taken by the store's thread: only when the disk cannot
    // keep up for this long does handing over wait, so memory stays bounded. A flood is
    // taken at full speed with this many; a longer queue only holds more lines in memory
    // and out of the processor's caches, and made a day of lines take three times as long.
    static constexpr size_t MaxPendingLines = 16384;

    // Opens (or creates, or sets aside and recreates) the file at path.
    explicit HistoryStore(const QString& path, QObject* parent = nullptr);
    // Writes what waits, deletes the lines not to be kept and closes the file.
    ~HistoryStore() override;

    // The file is open and lines are being stored.
    bool storing() const { return opened_ && !failed_.load(); }
    const QString& path() const { return path_; }
    // Receives the lines for the status tab: those said so far, then each as it comes.
    void setNoticeSink(std::function<void(const QString&)> sink);
    // Deletes kept lines older than this many days, in the background; 0 keeps them all.
    void forgetOlderThanDays(int days);
    // The stored lines of a conversation and the way to add to them; null when the store
    // is not storing. The status tab's name is empty.
    std::unique_ptr<ConversationHistory> openConversation(const QString& network,
                                                          const QString& name);
    // The newest count lines of a conversation, newest first, after every line handed over.
    std::vector<HistoryRecord> newestLines(qint64 id, int count);
    // The oldest count lines of a conversation, oldest first, likewise.
    std::vector<HistoryRecord> oldestLines(qint64 id, int count);
    // HistoryDatabase::newestTimeOf, after every line handed over.
    qint64 newestTimeOf(const QString& network, qint64 beforeMs);
    // Returns once every line handed over so far is written (or given up).
    void flush();
    // Searches every stored line, on the store's thread after the lines handed over before.
    // done receives the newest hits (at most limit) on the window's thread. A newer search,
    // or cancelSearch(), abandons this one: its done is never called.
    void search(const HistoryQuery& query, int limit,
                std::function<void(const HistorySearchResult&)> done);
    void cancelSearch() { ++searchGeneration_; }

  private:
    friend class ConversationHistory;
    using Task = std::function<void(HistoryDatabase&)>;
    // A conversation's count of written lines, read by its view on the window's thread.
    using WrittenEnd = std::shared_ptr<std::atomic<qint64>>;

    void append(HistoryRecord record);
    void post(Task task);
    template <typename Result> Result call(std::function<Result(HistoryDatabase&)> work);
    void closeConversation(qint64 id);
    void requestLines(qint64 id, qint64 firstSeq, int first, int count);
    HistoryDatabase::Found find(qint64 id, const QString& needle, qint64 fromSeq, int index,
                                bool backwards, qint64 beginSeq, qint64 endSeq);
    void deliverLines(qint64 id, qint64 firstSeq, int first, std::vector<ArchivedLine> lines);
    void notice(const QString& text);
    void run();
    void writeBatch(std::vector<HistoryRecord>& batch);
    // One chunk of the lines waiting to be indexed.
    void indexWaitingLines();
    bool indexingStalled_ = false; // the store's thread only

    QString path_;
    HistoryDatabase database_; // used on the store's thread only once it runs
    bool opened_ = false;
    std::atomic<bool> failed_{false};
    std::atomic<quint64> searchGeneration_{0}; // the current search's number
    std::function<void(const QString&)> noticeSink_;
    std::vector<QString> earlyNotices_;
    // The window's thread: the open conversations, by id.
    std::unordered_map<qint64, ConversationHistory*> open_;

    std::mutex mutex_; // guards what follows, shared with the store's thread
    std::condition_variable wake_;
    std::condition_variable taken_; // the store's thread took the waiting lines
    std::vector<HistoryRecord> pending_;
    std::deque<Task> tasks_;
    bool stopping_ = false;
    // The store's thread: the written ends of the open conversations.
    std::unordered_map<qint64, WrittenEnd> writtenEnds_;
    std::thread thread_;
};
