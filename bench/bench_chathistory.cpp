// The server's history into the shown channel of a real window: 10,000 live lines, the same
// lines as a chathistory playback (LATEST), and as ten pages of 1,000 older lines put above
// the view scrolled to its top (BEFORE). The bytes are handed over a read batch at a time as
// the connection does, between turns of the event loop; a 10 ms timer measures how long the
// window stops reacting (its longest gap).
#include "BenchApplication.h"
#include "BenchTiming.h"
#include "Network.h"
#include "SystemClockClient.h"
#include "connection/Connection.h"
#include "history/HistoryStore.h"
#include "shell/MainWindow.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {
constexpr int LineCount = 10000;
constexpr int PageLines = 1000;
enum class Arrival { Live, Playback, OlderPages };

struct NullTransport : Transport {
    int send(const QString&) override { return 1; }
};

QByteArray message(int i, const QDateTime& said, const char* batch) {
    QByteArray out = "@time=" + said.toString(Qt::ISODateWithMs).toLatin1();
    if (batch) out += ";batch=" + QByteArray(batch) + ";msgid=id" + QByteArray::number(i);
    return out + " :user" + QByteArray::number(i % 50) + "!u@h PRIVMSG #chan :line " +
           QByteArray::number(i) + " of a conversation, with a few words\r\n";
}

// The server's bytes, one block for live lines and a playback, one a page for older pages
// (the newest page first, each older than the one before).
std::vector<QByteArray> serverBytes(Arrival arrival) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::vector<QByteArray> blocks;
    if (arrival == Arrival::OlderPages) {
        for (int page = 0; page < LineCount / PageLines; ++page) {
            QByteArray block =
                ":srv BATCH +b" + QByteArray::number(page) + " chathistory #chan\r\n";
            const QByteArray batch = "b" + QByteArray::number(page);
            for (int i = 0; i < PageLines; ++i) {
                const int number = LineCount - (page + 1) * PageLines + i;
                block += message(number, now.addDays(-1).addSecs(number), batch.constData());
            }
            blocks.push_back(block + ":srv BATCH -" + batch + "\r\n");
        }
        return blocks;
    }
    const bool replayed = arrival == Arrival::Playback;
    QByteArray block = replayed ? ":srv BATCH +p chathistory #chan\r\n" : "";
    for (int i = 0; i < LineCount; ++i)
        block += message(i, replayed ? now.addDays(-1).addSecs(i) : now, replayed ? "p" : nullptr);
    blocks.push_back(replayed ? block + ":srv BATCH -p\r\n" : block);
    return blocks;
}

// range(0): 0 live lines, 1 a playback, 2 older pages.
void BM_ChatHistoryArrival(benchmark::State& state) {
    const auto arrival = Arrival(state.range(0));
    const std::vector<QByteArray> blocks = serverBytes(arrival);
    benchApplication();
    for (auto _ : state) {
        QTemporaryDir historyDir;
        HistoryStore store(historyDir.filePath(QStringLiteral("history.db")));
        HeadlessClient h;
        useSystemClock(h);
        h.setUser("me", "ident@mhost", "Bench"); // a profile of the user's own: no welcome
        h.environment->history = &store;
        h.set("splashscr", 0);
        h.set("tstamps", 1);
        h.set("logchan", 0);
        NullTransport transport;
        Network& network = *h.network;
        network.transport = &transport;
        Connection connection(network);
        MainWindow window(network, connection);
        window.show();
        network.startConnecting();
        network.linkOpened();
        network.server.ownNick = QStringLiteral("me");
        network.signedOn();
        network.server.caps.enabled =
            QStringList{"server-time", "batch", "message-tags", "chathistory"};
        // The join's own request is answered with nothing missed.
        network.receiveBytes(":me!u@h JOIN :#chan\r\n:srv BATCH +j chathistory #chan\r\n"
                             ":srv BATCH -j\r\n");
        const int index = network.conversations.findConversation(QStringLiteral("#chan"));
        network.conversations.setCurrentIndex(index);
        Conversation& channel = *network.conversations.conversationAt(index);
        QApplication::processEvents();

        qint64 longestGapNs = 0;
        qint64 lastTick = bench::nowNs();
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = bench::nowNs();
            longestGapNs = std::max(longestGapNs, now - lastTick);
            lastTick = now;
        });
        ticker.start(10);
        QEventLoop loop;
        size_t block = 0;
        qsizetype position = 0;
        // One read batch a turn of the event loop, as the connection reads.
        QTimer reader;
        QObject::connect(&reader, &QTimer::timeout, [&] {
            QElapsedTimer batch;
            batch.start();
            while (batch.elapsed() < Connection::ReadBatchMs && block < blocks.size()) {
                if (position == 0 && arrival == Arrival::OlderPages) {
                    // The user scrolled to the top: the next page is asked for.
                    channel.textView->scroll(TextView::ScrollRequest::Top,
                                             channel.textView->scrollPos(), 0);
                }
                const QByteArray& bytes = blocks[block];
                const qsizetype size = std::min<qsizetype>(4096, bytes.size() - position);
                network.receiveBytes(QByteArrayView(bytes).sliced(position, size));
                position += size;
                if (position == bytes.size()) {
                    ++block;
                    position = 0;
                }
            }
            if (block == blocks.size()) loop.quit();
        });
        const qint64 start = bench::nowNs();
        lastTick = start;
        reader.start(0);
        loop.exec();
        store.flush(); // every line written counts
        const double seconds = double(bench::nowNs() - start) / 1e9;
        QApplication::processEvents(); // the last paint
        state.SetIterationTime(seconds);
        state.counters["lines_shown"] = double(channel.textView->lineCount());
        state.counters["longest_gap_ms"] = double(longestGapNs) / 1e6;
        window.close();
    }
    state.SetItemsProcessed(state.iterations() * LineCount);
}
} // namespace

BENCHMARK(BM_ChatHistoryArrival)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("live_playback_older")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
