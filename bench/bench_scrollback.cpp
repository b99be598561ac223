// Reopening a conversation whose log holds a million lines: the last 50 lines read from the
// end of its newest day file (the folder also holding a year of its older days and the logs of
// other channels), and the whole reopening through the output pipeline, from the join to the
// lines in the view.
#include "FakeClient.h"
#include "conversations/LogTail.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int LoggedLines = 1000000;
constexpr int OlderDays = 365;
constexpr int OtherChannels = 50;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A log folder made once: "#chan" with a million lines on its newest day.
const QString& logFolder() {
    static QTemporaryDir dir;
    static bool filled = false;
    const QString& folder = dir.path();
    if (!filled) {
        QByteArray newest;
        newest.reserve(qsizetype(LoggedLines) * 64);
        for (int n = 0; n < LoggedLines; ++n)
            newest += "[" + QByteArray::number(10 + n % 14) + ":" +
                      QByteArray::number(10 + n % 50) + "] <nick" + QByteArray::number(n % 300) +
                      "> a line of the day's talk, number " + QByteArray::number(n) + "\r\n";
        writeFile(folder + QStringLiteral("/#chan.2026-12-16.txt"), newest);
        const QDate newestDay(2026, 12, 16);
        for (int d = 1; d <= OlderDays; ++d)
            writeFile(folder + QStringLiteral("/#chan.%1.txt")
                                   .arg(newestDay.addDays(-d).toString(Qt::ISODate)),
                      "[12:00] <bob> an older day\r\n");
        for (int c = 0; c < OtherChannels; ++c)
            writeFile(folder + QStringLiteral("/#other%1.2026-12-16.txt").arg(c),
                      "[12:00] <bob> another channel\r\n");
        filled = true;
    }
    return folder;
}

void BM_LogTail(benchmark::State& state) {
    const QString folder = logFolder() + QLatin1Char('/');
    const int count = int(state.range(0));
    qsizetype shown = 0;
    for (auto _ : state) {
        const std::vector<LoggedDay> days = readLogTail(folder, QStringLiteral("#chan"), count);
        shown = days.empty() ? 0 : days.back().lines.size();
        benchmark::DoNotOptimize(shown);
    }
    if (shown != count) state.SkipWithError("the tail did not give the lines asked for");
    state.counters["lines"] = double(shown);
}
BENCHMARK(BM_LogTail)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Joining the channel again, with storing off: the tab opens, its last 50 logged lines are
// read and shown above the join line.
void BM_ReopenFromLog(benchmark::State& state) {
    FakeClient client;
    client.set("logchan", 1);
    client.set("logpath", logFolder());
    int shown = 0;
    for (auto _ : state) {
        client.joinChannel("#chan", "me bob");
        state.PauseTiming();
        shown = client.network->conversations.textViewAt(client.indexOf(QStringLiteral("#chan")))
                    ->lineCount();
        client.network->conversations.removeConversation(QStringLiteral("#chan"));
        state.ResumeTiming();
    }
    // The day headings, 50 lines, the end line, the join line (logged, one more each time).
    if (shown < 50 + 3) state.SkipWithError("the reopened channel did not show the log's lines");
    state.counters["lines"] = double(shown);
}
BENCHMARK(BM_ReopenFromLog)->Unit(benchmark::kMicrosecond);
} // namespace
