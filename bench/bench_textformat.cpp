// Laying out lines in the text view with the real view font: ordinary chat lines (the cost
// that formatting must not add to) and hostile lines full of formatting codes; searching a
// long conversation for a word.
#include "textview/FontMeasurer.h"
#include "textview/TextView.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "kelpy_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

// A view the size of the main window's text pane, measuring with the view font.
struct FontView {
    FontMeasurer measurer{(application(), FontMeasurer::cellFont(13)), 13};
    TextViewShared shared{1, &measurer};
    std::unique_ptr<TextView> view = std::make_unique<TextView>(shared, 360, 500);
};

QString plainLine(int i) {
    return QStringLiteral("[12:34] <alice> hello everyone, how is it going today? it seems to "
                          "wrap long lines at word boundaries (%1)")
        .arg(i);
}

// Appends ordinary lines without any formatting code (store, scan, wrap, running total) in
// batches of 1,000 to a fresh view.
void BM_LayoutPlainLines(benchmark::State& state) {
    constexpr int Batch = 1000;
    std::vector<QString> lines;
    for (int i = 0; i < 512; ++i)
        lines.push_back(plainLine(i));
    FontView v;
    size_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        v.view = std::make_unique<TextView>(v.shared, 360, 500);
        state.ResumeTiming();
        for (int i = 0; i < Batch; ++i)
            v.view->addLine(lines[n++ % lines.size()], 0);
    }
    state.SetItemsProcessed(state.iterations() * Batch);
}
BENCHMARK(BM_LayoutPlainLines)->Unit(benchmark::kMicrosecond);

// The lines a hostile or cheerful sender can write, each laid out on its own (store, parse,
// wrap at the view's width).
QString hostileLine(int kind) {
    QString line;
    switch (kind) {
    case 0: // 500 colour codes, each with one character
        for (int i = 0; i < 500; ++i)
            line += QStringLiteral("\u0003%1,%2x").arg(i % 99).arg((i * 7) % 99);
        break;
    case 1: // 10,000 formatting characters and no text
        for (int i = 0; i < 2500; ++i)
            line += QStringLiteral("\u0002\u001d\u001f\u000f");
        break;
    case 2: // an address of 8,000 characters
        line = QStringLiteral("<bob> http://x.org/") + QString(8000, QLatin1Char('a'));
        break;
    default: // nested and unterminated styles around ordinary words
        for (int i = 0; i < 200; ++i)
            line += QStringLiteral("\u0002\u00034,12word \u001d\u0004FF0000more ");
        break;
    }
    return line;
}

void BM_LayoutHostileLine(benchmark::State& state) {
    const QString line = hostileLine(int(state.range(0)));
    FontView v;
    for (auto _ : state) {
        v.view->addLine(line, 0);
        if (v.view->lineCount() >= 1000) {
            state.PauseTiming();
            v.view = std::make_unique<TextView>(v.shared, 360, 500);
            state.ResumeTiming();
        }
    }
    state.counters["chars"] = double(line.size());
}
BENCHMARK(BM_LayoutHostileLine)
    ->ArgName("colours0_codes1_url2_nested3")
    ->DenseRange(0, 3)
    ->Unit(benchmark::kMicrosecond);

// Finding a word in 200,000 stored lines, ignoring case: a word that is in no line (every
// line is read), and one in the oldest line found from the newest (backwards).
void BM_FindInLines(benchmark::State& state) {
    const bool present = state.range(0) != 0;
    FontView v;
    v.view->addLine(u"[00:00] <carl> the Needle is here", 0);
    for (int i = 1; i < 200000; ++i)
        v.view->addLine(plainLine(i), 0);
    const QString word = present ? QStringLiteral("nEEDLE") : QStringLiteral("haystack");
    int found = 0;
    for (auto _ : state) {
        const TextMatch match = v.view->find(word, v.view->lineCount(), 0, true);
        found = match.line;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found_line"] = found;
}
BENCHMARK(BM_FindInLines)->ArgName("present")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
