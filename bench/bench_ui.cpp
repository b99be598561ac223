// The main window's text view: repainting and scrolling a long conversation against a short
// one, and taking in many lines while the conversation is shown or hidden.
#include "BenchApplication.h"
#include "BenchDictionary.h"
#include "SystemClockClient.h"
#include "connection/Connection.h"
#include "conversations/OutputPipeline.h"
#include "prediction/CompletionPopup.h"
#include "prediction/WordCompletion.h"
#include "shell/ConversationPanes.h"
#include "shell/InputBoxWidget.h"
#include "shell/MainWindow.h"
#include "shell/WidgetDialogs.h"
#include "spelling/FieldSpellCheck.h"
#include "textview/TextView.h"
#include "textview/TextViewWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A shown main window with a channel "#big" (filled by fill()) and a quiet private
// conversation.
struct BenchWindow : HeadlessClient {
    std::unique_ptr<Connection> connection;
    std::unique_ptr<MainWindow> window;
    int channel = 0;

    // With a dictionary folder, the window's pop-up completes from the dictionary there.
    explicit BenchWindow(const QString& dictionaryFolder = {}) {
        useSystemClock(*this);
        benchApplication();
        if (!dictionaryFolder.isEmpty()) {
            set("dictpath", dictionaryFolder);
            set("whspback", 0);
            set("whsp_enable", 1);
            set("whspmax", 5);
        }
        set("splashscr", 0);
        set("logchan", 0);
        connection = std::make_unique<Connection>(*network);
        window = std::make_unique<MainWindow>(*network, *connection);
        window->show();
        channel = network->conversations.addConversation(QStringLiteral("#big"));
        network->conversations.addConversation(QStringLiteral("quiet"));
        QApplication::processEvents();
    }
    void show(int index) {
        network->conversations.setCurrentIndex(index);
        QApplication::processEvents();
    }
    void fill(int lines) {
        for (int i = 0; i < lines; ++i)
            showLine(*network, QStringLiteral("#big"), chatLine(i), 0);
        QApplication::processEvents();
    }
    static QString chatLine(int i) {
        if (i % 5 == 2)
            return QStringLiteral(
                       "<carl> has anyone tried the new release? it seems to wrap long lines "
                       "nicely at word boundaries, which is great (%1)")
                .arg(i);
        return QStringLiteral("<alice> hello everyone, how is it going today? (%1)").arg(i);
    }
    TextViewWidget& view() { return *window->panes()->textView(channel); }
};

// One full repaint of the visible part of the channel's view.
void paintOnce(TextViewWidget& view, QImage& target) {
    QPainter painter(&target);
    view.viewport()->render(&painter);
}

void BM_RepaintView(benchmark::State& state) {
    BenchWindow w;
    w.show(w.channel);
    w.fill(int(state.range(0)));
    QImage target(w.view().viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paintOnce(w.view(), target);
    state.counters["lines"] = double(state.range(0));
}
BENCHMARK(BM_RepaintView)->Arg(200)->Arg(200000)->Unit(benchmark::kMicrosecond);

// Scrolling to the top, the middle or the bottom, and painting what is then shown.
void BM_ScrollAndRepaint(benchmark::State& state) {
    BenchWindow w;
    w.show(w.channel);
    w.fill(int(state.range(0)));
    TextViewWidget& view = w.view();
    TextView& model = view.model();
    const int targets[] = {0, model.maxScrollPos() / 2, model.maxScrollPos()};
    const int target = targets[state.range(1)];
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Leave the place first so every iteration really moves.
        model.scroll(TextView::ScrollRequest::ThumbPosition, model.scrollPos(),
                     target == 0 ? model.maxScrollPos() : 0);
        model.scroll(TextView::ScrollRequest::ThumbPosition, model.scrollPos(), target);
        view.refresh();
        paintOnce(view, image);
    }
    state.counters["lines"] = double(state.range(0));
}
BENCHMARK(BM_ScrollAndRepaint)
    ->ArgsProduct({{200, 200000}, {0, 1, 2}})
    ->ArgNames({"lines", "top0_mid1_bottom2"})
    ->Unit(benchmark::kMicrosecond);

// 100,000 lines arriving for a channel that is shown (range 1) or lies behind another tab
// (range 0), until the window has caught up with them.
void BM_IngestLines(benchmark::State& state) {
    const bool shown = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<BenchWindow>();
        w->show(shown ? w->channel : 0);
        state.ResumeTiming();
        w->fill(100000);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IngestLines)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("shown")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

// Typing into the input box while the completion pop-up follows every keystroke, on a
// dictionary of 100,000 learned words: the time from a key to the pop-up being refreshed and
// painted (the event loop's delay while typing), on average and at worst. With 1, spell
// checking (en_US) rechecks a line of 40 words, a quarter of them misspelt, at every key.
static void BM_KeystrokeWithCompletions(benchmark::State& state) {
    BenchWindow w(bench::learnedDictionary().directory);
    const bool spelling = state.range(0) == 1;
    w.set("nospell", spelling ? 0 : 1);
    w.set("spelllang", QStringLiteral("en_US"));
    if (spelling) {
        QStringList words;
        for (int i = 0; i < 10; ++i)
            words << QStringLiteral("the quick brwon fox");
        w.window->inputBox()->insertAtCaret(words.join(QLatin1Char(' ')) + QLatin1Char(' '));
    }
    w.window->activateWindow();
    w.window->focusInput();
    QApplication::processEvents();
    QWidget* box = QApplication::focusWidget();
    const QList<Qt::Key> keys{Qt::Key_K, Qt::Key_A, Qt::Key_Backspace, Qt::Key_Backspace};
    qint64 worst = 0;
    qint64 total = 0;
    qint64 count = 0;
    for (auto _ : state) {
        for (Qt::Key key : keys) {
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(box, key);
            QApplication::processEvents();
            const qint64 spent = timer.nsecsElapsed();
            worst = qMax(worst, spent);
            total += spent;
            ++count;
        }
    }
    // What "ka" offers, so a run that completes nothing cannot pass for a fast one.
    QTest::keyClicks(box, QStringLiteral("ka"));
    QApplication::processEvents();
    const CompletionPopup* popup = w.window->completions()->popup();
    state.counters["rows_for_ka"] = popup ? double(popup->words().size()) : 0.0;
    state.counters["us_per_key"] = double(total) / 1000.0 / double(qMax<qint64>(1, count));
    state.counters["us_worst_key"] = double(worst) / 1000.0;
    // The words marked, so a run that checks nothing cannot pass for a fast one.
    state.counters["misspelt_marked"] =
        double(w.window->inputBox()->spellCheck()->misspelt().size());
}
BENCHMARK(BM_KeystrokeWithCompletions)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The ban list's removal list for a channel with thousands of bans: the time from asking for
// it until the dialog is shown and painted with its rows.
static void BM_OpenBanRemovalList(benchmark::State& state) {
    BenchWindow w;
    WidgetDialogs dialogs(w.window.get(), w.network.get());
    QStringList bans;
    for (int i = 0; i < state.range(0); ++i)
        bans << QStringLiteral("*!*@host-%1.example.net").arg(i);
    for (auto _ : state) {
        QElapsedTimer timer;
        qint64 shownAfter = 0;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            dialog->repaint();
            shownAfter = timer.nsecsElapsed();
            dialog->close();
        });
        timer.start();
        dialogs.chooseToRemove(QStringLiteral("#big banlist"),
                               QStringLiteral("Select ban to remove:"), bans);
        if (shownAfter == 0) state.SkipWithError("the removal list was not shown");
        state.SetIterationTime(double(shownAfter) / 1e9);
    }
}
BENCHMARK(BM_OpenBanRemovalList)
    ->Arg(5000)
    ->Arg(50000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One full repaint of a view of 200 lines over the background picture (range 1) or over the
// plain background colour (range 0); the picture is a 1920 x 1080 one, blended at 6.
static void BM_RepaintViewOverPicture(benchmark::State& state) {
    BenchWindow w;
    if (state.range(0) != 0) {
        QImage picture(1920, 1080, QImage::Format_RGB32);
        QPainter painter(&picture);
        painter.fillRect(picture.rect(), QLinearGradient(0, 0, 1920, 1080));
        painter.end();
        picture.save(w.installDir() + QStringLiteral("bench.bmp"));
        w.set("bmp", 1);
        w.set("bmpfile", QStringLiteral("bench.bmp"));
        w.set("bmpblend", 6);
        w.window->loadBackgroundPicture();
        if (!w.window->backgroundPicture().shown()) state.SkipWithError("no picture loaded");
    }
    w.show(w.channel);
    w.fill(200);
    QImage target(w.view().viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paintOnce(w.view(), target);
    state.counters["picture"] = double(state.range(0));
}
BENCHMARK(BM_RepaintViewOverPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
