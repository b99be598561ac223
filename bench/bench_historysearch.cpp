// Searching the history: the first page of results over ten million stored lines in twenty
// channels (the size a search must stay fast at), for the kinds of search a user types; and the
// file of an earlier version getting its index, a chunk at a time, beside the lines being written.
#include "history/HistoryDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <random>
#include <sqlite3.h>

namespace {
constexpr qint64 SearchedLines = 10000000;
constexpr qint64 OlderFileLines = 1000000;
constexpr int Conversations = 20;

// Chat-like lines: a sender of 300, eight to twenty words from a vocabulary of 5,000 whose
// use falls off as in real text (a few words everywhere, most rare).
QString chatLine(std::mt19937& random, std::discrete_distribution<int>& wordOf) {
    QString line = QStringLiteral("[12:34] <nick%1> ").arg(random() % 300);
    const int words = 8 + int(random() % 13);
    for (int w = 0; w < words; ++w)
        line += QStringLiteral("w%1 ").arg(wordOf(random));
    return line;
}

// A file of that many lines, filled once for every benchmark that asks for it.
QString storedFile(qint64 lines) {
    static QTemporaryDir dir;
    static std::map<qint64, QString> filled;
    if (const auto found = filled.find(lines); found != filled.end()) return found->second;
    const QString file = dir.filePath(QStringLiteral("history-%1.db").arg(lines));
    {
        HistoryDatabase db;
        QString notice;
        db.open(file, notice);
        std::vector<double> weights;
        for (int w = 1; w <= 5000; ++w)
            weights.push_back(1.0 / w);
        std::discrete_distribution<int> wordOf(weights.begin(), weights.end());
        std::mt19937 random(7);
        std::vector<qint64> ids;
        for (int c = 0; c < Conversations; ++c)
            ids.push_back(
                db.openConversation(QStringLiteral("Net"), QStringLiteral("#chan%1").arg(c))->id);
        std::vector<qint64> seqs(Conversations, 0);
        std::vector<HistoryRecord> batch;
        QString problem;
        for (qint64 n = 0; n < lines; ++n) {
            const int c = int(random() % Conversations);
            batch.push_back({.conversation = ids[size_t(c)],
                             .seq = seqs[size_t(c)]++,
                             .timeMs = 1700000000000 + n * 1000,
                             .colour = 1,
                             .kept = true,
                             .text = chatLine(random, wordOf),
                             .msgid = {}});
            if (batch.size() == 4096 || n + 1 == lines) {
                db.write(batch, problem);
                batch.clear();
            }
        }
    }
    return filled[lines] = file;
}

const char* const Searches[] = {
    "w1",        // in most lines: the first page comes from the newest few hundred
    "w4000",     // rare: a few hundred lines in the whole file
    "w1 w2 w3",  // three common words together
    "\"w7 w8\"", // a phrase
    "w123",      // a word start, as while typing (w123, w1230-w1239)
    "from:nick42 w5",
    "in:#chan3 w900",
    "w4999 w4998", // two rare words that seldom meet: every line of either is read
    "in:#chan3",   // no words: a conversation's newest lines
};
} // namespace

// One search's first page (200 newest lines), in ms; Arg picks the search above.
static void BM_HistorySearch(benchmark::State& state) {
    HistoryDatabase db;
    QString notice;
    db.open(storedFile(SearchedLines), notice);
    const HistoryQuery query = parseHistoryQuery(QString::fromUtf8(Searches[state.range(0)]));
    size_t hits = 0;
    for (auto _ : state)
        hits = db.search(query, 200, [] { return false; }).hits.size();
    state.SetLabel(std::string(Searches[state.range(0)]) + ": " + std::to_string(hits) + " hits");
}
BENCHMARK(BM_HistorySearch)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

// A million lines of a file from before the index: the longest chunk (how long a page read
// or a search waits behind it at most) and the whole indexing.
static void BM_HistoryIndexOlderLines(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.db"));
    QFile::copy(storedFile(OlderFileLines), path);
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    const int dropped = sqlite3_exec(raw,
                                     "DROP TRIGGER line_unindexed; DROP TABLE lines_search;"
                                     "DROP TABLE search_index; PRAGMA user_version=1; VACUUM;",
                                     nullptr, nullptr, nullptr);
    sqlite3_close(raw);
    if (dropped != SQLITE_OK) state.SkipWithError("the index could not be taken out");
    double longestMs = 0;
    int chunks = 0;
    for (auto _ : state) {
        HistoryDatabase db;
        QString notice;
        db.open(path, notice);
        while (db.indexingOlderLines()) {
            QElapsedTimer chunk;
            chunk.start();
            db.indexOlderLines();
            longestMs = std::max(longestMs, chunk.nsecsElapsed() / 1e6);
            ++chunks;
        }
    }
    state.counters["chunks"] = chunks;
    state.counters["longest chunk ms"] = longestMs;
}
BENCHMARK(BM_HistoryIndexOlderLines)->Iterations(1)->Unit(benchmark::kSecond);
