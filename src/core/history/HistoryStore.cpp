/*
 * Keeps a HistoryDatabase on a worker thread running run(), which is the only thread that touches
 * the database. Other threads hand it work as tasks (post) or as lines (append into pending_),
 * both under mutex_, and wake it through wake_. call() blocks until its task has run and returns
 * the value, while search, requestLines and notices send their results back to this object's
 * thread by queued invocation. In each round run() writes the pending lines before running the
 * tasks, and a round with nothing else to do indexes one chunk. writtenEnds_ shares each open
 * conversation's count of written lines with its ConversationHistory.
 */
#include "HistoryStore.h"

#include "ConversationHistory.h"
#include "textview/TextSearch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <chrono>

HistoryStore::HistoryStore(const QString& path, QObject* parent) : QObject(parent), path_(path) {
    QString text;
    opened_ = database_.open(path, text);
    // A notice is kept until setNoticeSink gives it a place to go.
    if (!text.isEmpty()) earlyNotices_.push_back(text);
    if (!opened_) return;
    // What a crash left behind of the conversations that were not to be kept.
    tasks_.push_back([](HistoryDatabase& db) { db.forgetUnkept(0); });
    thread_ = std::thread(&HistoryStore::run, this);
}

HistoryStore::~HistoryStore() {
    // No thread runs when the file could not be opened.
    if (!thread_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock so that run's wait predicates see it.
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void HistoryStore::setNoticeSink(std::function<void(const QString&)> sink) {
    noticeSink_ = std::move(sink);
    if (!noticeSink_) return;
    for (const QString& text : std::exchange(earlyNotices_, {}))
        noticeSink_(text);
}

void HistoryStore::notice(const QString& text) {
    if (noticeSink_)
        noticeSink_(text);
    else
        earlyNotices_.push_back(text);
}

void HistoryStore::forgetOlderThanDays(int days) {
    if (!opened_ || days <= 0) return;
    const qint64 cutoff = QDateTime::currentDateTime().addDays(-days).toMSecsSinceEpoch();
    post([cutoff](HistoryDatabase& db) { db.forgetOlderThan(cutoff); });
}

void HistoryStore::post(Task task) {
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

template <typename Result> Result HistoryStore::call(std::function<Result(HistoryDatabase&)> work) {
    // Without a thread the result is a default value, such as an empty vector or an Opened whose
    // ok is false.
    if (!thread_.joinable()) return Result{};
    std::promise<Result> promise;
    std::future<Result> result = promise.get_future();
    // The task captures locals by reference, which works only because get() waits for it; called
    // from the worker thread itself, it would wait on itself.
    post([&](HistoryDatabase& db) { promise.set_value(work(db)); });
    return result.get();
}

void HistoryStore::flush() {
    // As run writes lines before it runs tasks, returning means every line appended earlier has
    // been written or has failed.
    call<bool>([](HistoryDatabase&) { return true; });
}

void HistoryStore::search(const HistoryQuery& query, int limit,
                          std::function<void(const HistorySearchResult&)> done) {
    // A newer search changes the number, which makes older searches stop or drop their results.
    const quint64 generation = ++searchGeneration_;
    if (!thread_.joinable()) {
        HistorySearchResult result;
        result.problem = QCoreApplication::translate(
            "HistoryStore", "The history is not stored, so it cannot be searched");
        QMetaObject::invokeMethod(
            this, [done = std::move(done), result] { done(result); }, Qt::QueuedConnection);
        return;
    }
    post([this, query, limit, generation, done = std::move(done)](HistoryDatabase& db) {
        const std::function<bool()> abandoned = [this, generation] {
            return searchGeneration_.load() != generation;
        };
        if (abandoned()) return;
        HistorySearchResult result = db.search(query, limit, abandoned);
        if (result.cancelled) return;
        QMetaObject::invokeMethod(
            this,
            [this, generation, done, result = std::move(result)] {
                // Checked again because a newer search may have begun while the result was queued.
                if (searchGeneration_.load() == generation) done(result);
            },
            Qt::QueuedConnection);
    });
}

std::vector<HistoryRecord> HistoryStore::newestLines(qint64 id, int count) {
    return call<std::vector<HistoryRecord>>(
        [id, count](HistoryDatabase& db) { return db.newestLines(id, count); });
}

std::vector<HistoryRecord> HistoryStore::oldestLines(qint64 id, int count) {
    return call<std::vector<HistoryRecord>>(
        [id, count](HistoryDatabase& db) { return db.oldestLines(id, count); });
}

qint64 HistoryStore::newestTimeOf(const QString& network, qint64 beforeMs) {
    if (!storing()) return -1;
    return call<qint64>(
        [&network, beforeMs](HistoryDatabase& db) { return db.newestTimeOf(network, beforeMs); });
}

void HistoryStore::append(HistoryRecord record) {
    if (failed_.load(std::memory_order_relaxed)) return;
    bool wakeNow = false;
    {
        std::unique_lock lock(mutex_);
        if (pending_.size() >= MaxPendingLines)
            taken_.wait(lock, [&] { return pending_.size() < MaxPendingLines; });
        pending_.push_back(std::move(record));
        // The thread is woken for the first line of a batch and when a batch is full, not
        // for every line.
        wakeNow = pending_.size() == 1 || pending_.size() == BatchLines;
    }
    if (wakeNow) wake_.notify_one();
}

std::unique_ptr<ConversationHistory> HistoryStore::openConversation(const QString& network,
                                                                    const QString& name) {
    if (!storing()) return nullptr;
    struct Opened {
        HistoryDatabase::Span span;
        WrittenEnd writtenEnd;
        bool ok = false;
    };
    const Opened opened = call<Opened>([&](HistoryDatabase& db) {
        const std::optional<HistoryDatabase::Span> span = db.openConversation(network, name);
        if (!span) return Opened{};
        // One past the newest stored line; writeBatch raises it as lines are written.
        auto end = std::make_shared<std::atomic<qint64>>(span->firstSeq + span->count);
        writtenEnds_[span->id] = end;
        return Opened{*span, end, true};
    });
    // The count must fit an int for ConversationHistory.
    if (!opened.ok || opened.span.count > INT_MAX / 2) return nullptr;
    auto history = std::make_unique<ConversationHistory>(
        *this, opened.span.id, opened.span.firstSeq, int(opened.span.count), opened.writtenEnd);
    open_[opened.span.id] = history.get();
    return history;
}

void HistoryStore::closeConversation(qint64 id) {
    // Removed at once, so lines still on their way are dropped by deliverLines.
    open_.erase(id);
    post([this, id](HistoryDatabase& db) {
        writtenEnds_.erase(id);
        db.forgetUnkept(id);
    });
}

void HistoryStore::requestLines(qint64 id, qint64 firstSeq, int first, int count) {
    post([this, id, firstSeq, first, count](HistoryDatabase& db) {
        std::vector<ArchivedLine> lines;
        lines.reserve(size_t(count));
        // first counts from firstSeq; lines missing from the file come back empty.
        for (HistoryRecord& record : db.readLines(id, firstSeq + first, count))
            lines.push_back({std::move(record.text), record.colour});
        QMetaObject::invokeMethod(
            this,
            [this, id, firstSeq, first, lines = std::move(lines)]() mutable {
                deliverLines(id, firstSeq, first, std::move(lines));
            },
            Qt::QueuedConnection);
    });
}

HistoryDatabase::Found HistoryStore::find(qint64 id, const QString& needle, qint64 fromSeq,
                                          int index, bool backwards, qint64 beginSeq,
                                          qint64 endSeq) {
    return call<HistoryDatabase::Found>([&](HistoryDatabase& db) {
        return db.find(id, CaselessFinder(needle), fromSeq, index, backwards, beginSeq, endSeq);
    });
}

void HistoryStore::deliverLines(qint64 id, qint64 firstSeq, int first,
                                std::vector<ArchivedLine> lines) {
    const auto found = open_.find(id);
    // A conversation closed in the meantime gets nothing.
    if (found != open_.end()) found->second->receive(firstSeq, first, std::move(lines));
}

void HistoryStore::writeBatch(std::vector<HistoryRecord>& batch) {
    if (batch.empty() || failed_.load()) return;
    QString problem;
    // A full batch means lines come faster than they are written: their indexing waits for a
    // quieter moment, so that the lines themselves keep up.
    const bool keepingUp = batch.size() < BatchLines;
    if (!database_.write(batch, problem, keepingUp)) {
        // From now on append drops lines and writeBatch writes nothing.
        failed_ = true;
        const QString text =
            QCoreApplication::translate(
                "HistoryStore",
                "*** Lines are no longer stored in the history file %1 (%2); they are "
                "kept in memory")
                .arg(path_, problem);
        QMetaObject::invokeMethod(
            this, [this, text] { notice(text); }, Qt::QueuedConnection);
        return;
    }
    indexingStalled_ = false;
    // The newest line of each conversation in the batch is written, and so are those before.
    for (auto line = batch.rbegin(); line != batch.rend(); ++line) {
        const auto end = writtenEnds_.find(line->conversation);
        if (end != writtenEnds_.end() && end->second->load() <= line->seq)
            end->second->store(line->seq + 1);
    }
}

void HistoryStore::indexWaitingLines() {
    // Lines waiting from fast batches come before lines from before the index existed.
    if (!database_.recentLinesWaiting()) {
        database_.indexOlderLines();
        return;
    }
    // A file that cannot take them now (a full disk) is tried again after the next batch
    // written, never in a loop; a search tries too.
    indexingStalled_ = !database_.indexRecentLines(HistoryDatabase::IndexingChunk);
}

void HistoryStore::run() {
    std::vector<HistoryRecord> batch;
    std::deque<Task> tasks;
    for (;;) {
        bool stop = false;
        // Indexing goes on while nothing else waits, a chunk at a time: first the lines that
        // came too fast to be indexed, then those stored before the index existed.
        const bool indexing =
            !indexingStalled_ && (database_.recentLinesWaiting() || database_.indexingOlderLines());
        {
            std::unique_lock lock(mutex_);
            if (!indexing)
                wake_.wait(lock, [&] { return stopping_ || !tasks_.empty() || !pending_.empty(); });
            // Lines alone wait a moment for more, so they are written many to a transaction.
            if (!indexing && tasks_.empty() && !stopping_ && pending_.size() < BatchLines)
                wake_.wait_for(lock, std::chrono::milliseconds(BatchDelayMs), [&] {
                    return stopping_ || !tasks_.empty() || pending_.size() >= BatchLines;
                });
            batch.swap(pending_);
            tasks.swap(tasks_);
            stop = stopping_;
        }
        // Appends waiting for room continue once pending_ has been emptied.
        taken_.notify_all();
        // Lines first: a task sees every line handed over before it.
        const bool busy = batch.size() >= BatchLines || !tasks.empty() || stop;
        writeBatch(batch);
        batch.clear();
        for (Task& task : tasks)
            task(database_);
        if (indexing && !busy) indexWaitingLines();
        tasks.clear();
        if (stop) {
            const std::lock_guard lock(mutex_);
            // Anything handed over after the swap is handled in one more round before the loop
            // ends.
            if (pending_.empty() && tasks_.empty()) break;
        }
    }
    database_.forgetUnkept(0);
    database_.close();
}
