// The whole receive path: a recorded-like server stream in 1024-byte blocks, decoded, cut
// into lines, dispatched to the handlers and stored in the conversations' text views.
// Signed on as "me" in ten channels, each with 200 names; logging off, or "logchan" on.
// Also a big channel's names reply on its own.
#include "RecordedStream.h"
#include "SystemClockClient.h"
#include "history/HistoryStore.h"

#include <benchmark/benchmark.h>

namespace {
struct NullTransport : Transport {
    int send(const QString&) override { return 1; }
};

QByteArray joinTenChannels() {
    QByteArray names;
    for (int i = 0; i < 200; ++i)
        names += (i % 20 == 0  ? "@user"
                  : i % 7 == 0 ? "+user"
                               : "user") +
                 QByteArray::number(i) + ' ';
    names += "me";
    QByteArray out;
    for (int c = 0; c < 10; ++c) {
        const QByteArray channel = "#chan" + QByteArray::number(c);
        out += ":me!u@h JOIN :" + channel + "\r\n";
        out += ":srv 353 me = " + channel + " :" + names + "\r\n";
        out += ":srv 366 me " + channel + " :End of /NAMES list.\r\n";
    }
    return out;
}

void feed(Network& network, QByteArrayView bytes) {
    for (qsizetype pos = 0; pos < bytes.size(); pos += 1024)
        network.receiveBytes(bytes.sliced(pos, qMin<qsizetype>(1024, bytes.size() - pos)));
}

void receivePath(benchmark::State& state, bool logChannels, bool stored = false) {
    constexpr int lineCount = 100000;
    const QByteArray stream = recordedServerStream(lineCount);
    const QByteArray setup = joinTenChannels();
    QTemporaryDir historyDir;
    std::unique_ptr<HistoryStore> store; // outlives the views
    if (stored)
        store = std::make_unique<HistoryStore>(historyDir.filePath(QStringLiteral("history.db")));
    HeadlessClient fake;
    useSystemClock(fake);
    fake.environment->history = store.get();
    NullTransport transport;
    Network& network = *fake.network;
    network.transport = &transport;
    fake.set("tstamps", 1);
    fake.set("logchan", logChannels ? 1 : 0);
    fake.set("logpriv", 0);
    fake.set("logstat", 0);
    fake.set("logpath", fake.dir.filePath(QStringLiteral("logs/")));
    QDir().mkpath(fake.dir.filePath(QStringLiteral("logs")));
    qint64 lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        network.conversations.removeAllConversations();
        if (store) store->flush();
        network.server.ownNick = QStringLiteral("me");
        network.clearReceived();
        feed(network, setup);
        state.ResumeTiming();
        feed(network, stream);
        if (store) store->flush(); // every line written counts
        lines += lineCount;
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines), benchmark::Counter::kIsRate);
}
} // namespace

static void BM_ReceivePath(benchmark::State& state) {
    receivePath(state, false);
}
static void BM_ReceivePathLogging(benchmark::State& state) {
    receivePath(state, true);
}
// With the history store: the lines also written to its file on its own thread, waited for
// (their search index may wait for a quiet moment, as it does in the program).
static void BM_ReceivePathStored(benchmark::State& state) {
    receivePath(state, false, true);
}
BENCHMARK(BM_ReceivePath)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceivePathStored)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceivePathLogging)->Unit(benchmark::kMillisecond);

// The names reply of a channel of range(0) users, in lines of 40 names as servers send it,
// after our own join: every name is looked up before it is added. With range(1) set, the
// reply is that of a server with multi-prefix and userhost-in-names: every rank of a nick
// and its user@host.
static void BM_NamesReply(benchmark::State& state) {
    const int count = int(state.range(0));
    const bool rich = state.range(1) != 0;
    QByteArray reply;
    for (int i = 0; i < count; i += 40) {
        reply += ":srv 353 me = #big :";
        for (int n = i; n < qMin(count, i + 40); ++n) {
            const QByteArray ranks = n % 10 == 0 ? (rich ? "@+" : "@") : "";
            reply += ranks + "User" + QByteArray::number(n * 7919 % 1000003) + '_' +
                     QByteArray::number(n);
            if (rich)
                reply += "!~user" + QByteArray::number(n) + "@host-" + QByteArray::number(n % 97) +
                         ".example.net";
            reply += ' ';
        }
        reply += "\r\n";
    }
    reply += ":srv 366 me #big :End of /NAMES list.\r\n";
    HeadlessClient fake;
    useSystemClock(fake);
    Network& network = *fake.network;
    for (auto _ : state) {
        state.PauseTiming();
        network.conversations.removeAllConversations();
        network.server.ownNick = QStringLiteral("me");
        network.clearReceived();
        feed(network, ":me!u@h JOIN :#big\r\n");
        state.ResumeTiming();
        feed(network, reply);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_NamesReply)
    ->Args({2000, 0})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Unit(benchmark::kMillisecond);
