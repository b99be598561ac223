// The channel browser under a big network's LIST reply: 50,000 channels received through
// the network and shown in the browser's window (rows merged at the window's refresh ticks,
// sorted by users), then one keystroke in its filter field, drawn.
#include "BenchApplication.h"
#include "FakeClient.h"
#include "listing/ChannelListModel.h"
#include "listing/ChannelListWindow.h"

#include <QLineEdit>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {
constexpr int ChannelCount = 50'000;
// Rows between two refreshes of the window: about what a fast link brings in 150 ms.
constexpr int RowsPerRefresh = 5'000;

QList<QByteArray> listReplies() {
    QList<QByteArray> replies;
    for (int i = 0; i < ChannelCount; ++i)
        replies.append(":srv 322 me #channel" + QByteArray::number(i * 7919 % ChannelCount) + ' ' +
                       QByteArray::number(i * 31 % 5000) + " :topic number " +
                       QByteArray::number(i) + (i % 10 == 0 ? " about linux\r\n" : "\r\n"));
    return replies;
}

// Feeds the replies with a refresh every RowsPerRefresh rows, as the window's timer would.
void receiveList(FakeClient& fake, ChannelListWindow& window, const QList<QByteArray>& replies) {
    fake.line(":srv 321 me Channel :Users  Name");
    QByteArray block;
    for (int i = 0; i < replies.size(); ++i) {
        block += replies[i];
        if ((i + 1) % RowsPerRefresh != 0) continue;
        fake.receive(block);
        block.clear();
        window.refresh();
    }
    fake.receive(block);
    fake.line(":srv 323 me :End of /LIST");
    window.refresh();
}

void BM_ChannelListAllRowsSorted(benchmark::State& state) {
    benchApplication();
    const QList<QByteArray> replies = listReplies();
    for (auto _ : state) {
        state.PauseTiming();
        auto fake = std::make_unique<FakeClient>();
        auto window = std::make_unique<ChannelListWindow>(*fake->network, nullptr);
        window->show();
        state.ResumeTiming();
        receiveList(*fake, *window, replies);
        window->view()->viewport()->repaint();
        if (window->model()->rowCount() != ChannelCount) state.SkipWithError("rows missing");
        state.PauseTiming();
        window.reset();
        fake.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChannelListAllRowsSorted)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ChannelListFilterKeystroke(benchmark::State& state) {
    benchApplication();
    FakeClient fake;
    ChannelListWindow window(*fake.network, nullptr);
    window.show();
    receiveList(fake, window, listReplies());
    // Alternately "linu" and "linux": each iteration is one key typed or erased.
    QLineEdit* filter = window.filterField();
    filter->setText(QStringLiteral("linu"));
    bool longer = true;
    for (auto _ : state) {
        filter->setText(longer ? QStringLiteral("linux") : QStringLiteral("linu"));
        window.view()->viewport()->repaint();
        longer = !longer;
    }
    state.counters["shown"] = window.model()->rowCount();
}
BENCHMARK(BM_ChannelListFilterKeystroke)->Unit(benchmark::kMillisecond);
} // namespace
