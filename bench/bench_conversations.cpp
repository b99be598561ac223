// The conversations core: appending lines to short and long text views, finding the line
// at a scroll position, filling a big channel's nick list, the memory a stored line takes,
// and whole lines through the output pipeline with logging on.
#include "Network.h"
#include "conversations/ConversationSet.h"
#include "conversations/NickList.h"
#include "conversations/OutputPipeline.h"
#include "settings/FirstStart.h"
#include "textview/TextMeasurer.h"
#include "textview/TextView.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {
// A chat-like line: words of 2 to 9 letters, about 60 characters.
QString chatLine(QRandomGenerator& random) {
    QString line;
    while (line.size() < 55)
        line += QString(2 + random.bounded(8), QChar(u'a' + random.bounded(26))) + QLatin1Char(' ');
    return line.left(60);
}

std::vector<QString> chatLines(int count) {
    QRandomGenerator random(5);
    std::vector<QString> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(chatLine(random));
    return lines;
}

struct FilledView {
    FixedPitchMeasurer measurer{6, 13};
    TextViewShared shared{1, &measurer};
    TextView view{shared, 400, 300};
    explicit FilledView(const std::vector<QString>& lines, int count) {
        for (int i = 0; i < count; ++i)
            view.addLine(lines[size_t(i) % lines.size()], 0);
    }
};

// Appends (store, lay out, running total, follow) in batches of 1,000 lines: each batch to
// a new view for range(0) 0, else to one view that already holds range(0) lines. The new
// views are kept, so both cases write to memory never touched before, as a growing
// conversation does; a fixed number of batches keeps the memory bounded.
void BM_AppendLine(benchmark::State& state) {
    constexpr int Batch = 1000;
    const std::vector<QString> lines = chatLines(4096);
    FilledView filled(lines, int(state.range(0)));
    std::vector<std::unique_ptr<TextView>> newViews;
    size_t i = 0;
    for (auto _ : state) {
        TextView* view = &filled.view;
        if (state.range(0) == 0)
            view = newViews.emplace_back(std::make_unique<TextView>(filled.shared, 400, 300)).get();
        for (int n = 0; n < Batch; ++n)
            view->addLine(lines[i++ % lines.size()], 0);
    }
    state.SetItemsProcessed(state.iterations() * Batch);
}
BENCHMARK(BM_AppendLine)->Arg(0)->Arg(200000)->Iterations(200);

// The line on the view's bottom row for a scroll position, and the whole list of lines on
// screen, in a view of 200,000 lines.
void BM_FindBottomLine(benchmark::State& state) {
    FilledView filled(chatLines(4096), 200000);
    QRandomGenerator random(9);
    const int total = filled.view.totalHeight();
    for (auto _ : state)
        benchmark::DoNotOptimize(filled.view.findBottomLine(int(random.bounded(total))));
}
BENCHMARK(BM_FindBottomLine);

void BM_VisibleLines(benchmark::State& state) {
    FilledView filled(chatLines(4096), 200000);
    QRandomGenerator random(9);
    filled.view.setFollow(0);
    const int total = filled.view.totalHeight();
    for (auto _ : state) {
        filled.view.scroll(TextView::ScrollRequest::ThumbPosition, 0, int(random.bounded(total)));
        benchmark::DoNotOptimize(filled.view.visibleLines());
    }
}
BENCHMARK(BM_VisibleLines);

// A names reply of range(0) nicks (a tenth operators, some voiced) into one channel.
void BM_FillNickList(benchmark::State& state) {
    const int count = int(state.range(0));
    QRandomGenerator random(3);
    QStringList nicks;
    for (int i = 0; i < count; ++i) {
        const QString prefix =
            i % 10 == 0 ? QStringLiteral("@") : (i % 7 == 0 ? QStringLiteral("+") : QString());
        nicks << prefix + QStringLiteral("User%1_%2").arg(random.bounded(1000000)).arg(i);
    }
    for (auto _ : state) {
        ConversationSet set;
        set.addConversation(QStringLiteral("#big"));
        for (const QString& nick : nicks)
            set.addNick(QStringLiteral("#big"), nick);
        benchmark::DoNotOptimize(set.nickListAt(1)->count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FillNickList)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Heap bytes per stored line: 100,000 lines of 60 characters.
void BM_MemoryPerLine(benchmark::State& state) {
    const std::vector<QString> lines = chatLines(4096);
    constexpr int Count = 100000;
    for (auto _ : state) {
        malloc_trim(0);
        const size_t before = mallinfo2().uordblks;
        auto filled = std::make_unique<FilledView>(lines, Count);
        const size_t after = mallinfo2().uordblks;
        state.counters["bytes_per_line"] = double(after - before) / Count;
    }
}
BENCHMARK(BM_MemoryPerLine)->Iterations(1)->Unit(benchmark::kMillisecond);

// Whole lines through the pipeline: time stamp, channel log (kept open, flushed per line),
// view and observers.
void BM_ShowLineLogged(benchmark::State& state) {
    SystemClock clock;
    struct Zero : RandomSource {
        int rand() override { return 0; }
    } random;
    QTemporaryDir dir;
    Settings settings(dir.filePath(QStringLiteral("k.ini")));
    installFirstStart(settings, dir.path() + QStringLiteral("/inst/"), QString());
    settings.writeDefaultsIfNew(random);
    Environment environment(settings, clock, random);
    Network network(environment);
    QDir().mkpath(dir.path() + QStringLiteral("/logs"));
    settings.writeString(QStringLiteral("logpath"), dir.path() + QStringLiteral("/logs/"), 500);
    settings.writeNumber(QStringLiteral("logchan"), 1);
    settings.writeNumber(QStringLiteral("tstamps"), 1);
    network.conversations.addConversation(QStringLiteral("#chat"));
    const std::vector<QString> lines = chatLines(4096);
    size_t i = 0;
    for (auto _ : state)
        showLine(network, QStringLiteral("#chat"), lines[i++ % lines.size()], 0);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShowLineLogged);
} // namespace
