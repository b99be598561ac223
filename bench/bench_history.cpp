// The history store's goals: memory that stays flat however many lines a channel receives,
// a page of a conversation with a million stored lines read back quickly, and a start that
// does not grow with the store.
#include "BenchApplication.h"
#include "SystemClockClient.h"
#include "history/ConversationHistory.h"
#include "history/HistoryStore.h"
#include "textview/TextMeasurer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// The resident memory of this process, in bytes.
qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * 4096 : 0;
}

QByteArray channelLines(int count, int from) {
    QByteArray out;
    for (int i = from; i < from + count; ++i)
        out += ":nick" + QByteArray::number(i % 100) + "!u@h PRIVMSG #big :line " +
               QByteArray::number(i) + " of a busy channel, with some words to it\r\n";
    return out;
}

// A history file with one conversation ("Net", "#big") of count lines.
void fillStore(const QString& path, qint64 count) {
    HistoryDatabase db;
    QString notice;
    if (!db.open(path, notice)) return;
    const auto span = db.openConversation(QStringLiteral("Net"), QStringLiteral("#big"));
    std::vector<HistoryRecord> batch;
    QString problem;
    for (qint64 seq = span->count; seq < count; ++seq) {
        batch.push_back({.conversation = span->id,
                         .seq = seq,
                         .timeMs = seq,
                         .colour = 1,
                         .kept = true,
                         .text = QStringLiteral("<nick> line %1 of a busy channel").arg(seq),
                         .msgid = {}});
        if (batch.size() == 100000 || seq + 1 == count) {
            db.write(batch, problem);
            batch.clear();
        }
    }
}

} // namespace

// Resident memory after range(0) lines in one shown channel with the store on, beside the
// same after 10,000 lines; the growth per line over the difference.
static void BM_HistoryMemory(benchmark::State& state) {
    const int total = int(state.range(0));
    for (auto _ : state) {
        QTemporaryDir dir;
        HistoryStore store(dir.filePath(QStringLiteral("history.db")));
        HeadlessClient fake;
        useSystemClock(fake);
        fake.environment->history = &store;
        fake.set("logchan", 1);
        fake.set("tstamps", 1);
        fake.set("logpath", dir.filePath(QStringLiteral("logs/")));
        QDir().mkpath(dir.filePath(QStringLiteral("logs")));
        Network& network = *fake.network;
        network.server.ownNick = QStringLiteral("me");
        network.receiveBytes(":me!u@h JOIN :#big\r\n");
        constexpr int step = 50000;
        qint64 after10k = 0;
        for (int done = 0; done < total; done += step) {
            const int count = qMin(step, total - done);
            if (done == 0) {
                network.receiveBytes(channelLines(10000, 0));
                store.flush();
                after10k = residentBytes();
                network.receiveBytes(channelLines(count - 10000, 10000));
            } else {
                network.receiveBytes(channelLines(count, done));
            }
        }
        store.flush();
        const qint64 after = residentBytes();
        state.counters["MiB_after_10k"] = double(after10k) / (1 << 20);
        state.counters["MiB_after_all"] = double(after) / (1 << 20);
        state.counters["MiB_growth"] = double(after - after10k) / (1 << 20);
        state.counters["bytes/line"] = double(after - after10k) / double(total - 10000);
    }
}
BENCHMARK(BM_HistoryMemory)->Arg(1000000)->Arg(10000000)->Iterations(1)->Unit(benchmark::kSecond);

// A conversation of a million stored lines opened in a view, scrolled to its top, then
// paged down: the time from asking for a page until its lines are there to draw.
static void BM_HistoryPageLoad(benchmark::State& state) {
    benchApplication();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.db"));
    fillStore(path, 1000000);
    HistoryStore store(path);
    const FixedPitchMeasurer measurer;
    TextViewShared shared;
    shared.measurer = &measurer;
    qint64 pages = 0;
    qint64 waitedNs = 0;
    for (auto _ : state) {
        TextView view(shared, 800, 600);
        view.attachArchive(store.openConversation(QStringLiteral("Net"), QStringLiteral("#big")),
                           10000);
        view.scroll(TextView::ScrollRequest::Top, view.scrollPos(), 0);
        for (int page = 0; page < 20; ++page) {
            const int first = page * TextView::PageLines;
            QElapsedTimer waited;
            waited.start();
            view.loadLines(first, first + 40);
            while (!view.lineLoaded(first))
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            waitedNs += waited.nsecsElapsed();
            ++pages;
        }
    }
    state.counters["ms/page"] = benchmark::Counter(
        double(pages) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HistoryPageLoad)->Unit(benchmark::kMillisecond);

// What the start costs with a store of range(0) lines: opening the file (and setting aside
// nothing), then the status tab's and the big channel's histories.
static void BM_HistoryStartUp(benchmark::State& state) {
    benchApplication();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.db"));
    fillStore(path, state.range(0));
    for (auto _ : state) {
        auto store = std::make_unique<HistoryStore>(path);
        auto status = store->openConversation(QStringLiteral("Net"), QString());
        auto big = store->openConversation(QStringLiteral("Net"), QStringLiteral("#big"));
        benchmark::DoNotOptimize(big->earlierLines());
        state.PauseTiming(); // closing waits for the disk, at the end of the program
        big.reset();
        status.reset();
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryStartUp)->Arg(0)->Arg(10000000)->Unit(benchmark::kMillisecond);

// The store's own thread alone: batches of 4,096 lines written to the file, lines/s.
static void BM_HistoryWrite(benchmark::State& state) {
    QTemporaryDir dir;
    HistoryDatabase db;
    QString notice;
    db.open(dir.filePath(QStringLiteral("history.db")), notice);
    const auto span = db.openConversation(QStringLiteral("Net"), QStringLiteral("#big"));
    std::vector<HistoryRecord> batch;
    qint64 seq = 0;
    QString problem;
    for (auto _ : state) {
        state.PauseTiming();
        batch.clear();
        for (size_t i = 0; i < HistoryStore::BatchLines; ++i, ++seq)
            batch.push_back({.conversation = span->id,
                             .seq = seq,
                             .timeMs = seq,
                             .colour = 1,
                             .kept = true,
                             .text = QStringLiteral("[12:34] <nick%1> line %2 of a busy channel")
                                         .arg(seq % 100)
                                         .arg(seq),
                             .msgid = {}});
        state.ResumeTiming();
        db.write(batch, problem);
    }
    state.counters["lines/s"] = benchmark::Counter(double(seq), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HistoryWrite)->Unit(benchmark::kMillisecond);
