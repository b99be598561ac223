// A bouncer's playback of 10,000 lines into the shown channel beside the same number of live
// lines, both with the history store: the replay adds the check against the stored history
// and the playback frame, and must cost no more than the live lines do.
#include "SystemClockClient.h"
#include "history/HistoryStore.h"

#include <benchmark/benchmark.h>

namespace {
struct NullTransport : Transport {
    int send(const QString&) override { return 1; }
};

QByteArray messages(int count, bool replayed) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QByteArray out = replayed ? ":srv BATCH +p znc.in/playback #chan\r\n" : "";
    for (int i = 0; i < count; ++i) {
        // Replayed lines were said a second apart yesterday; live ones now.
        const QDateTime said = replayed ? now.addDays(-1).addSecs(i) : now;
        out += "@time=" + said.toString(Qt::ISODateWithMs).toLatin1();
        if (replayed) out += ";batch=p";
        out += " :user" + QByteArray::number(i % 50) + "!u@h PRIVMSG #chan :line " +
               QByteArray::number(i) + " of a conversation, with a few words\r\n";
    }
    if (replayed) out += ":srv BATCH -p\r\n";
    return out;
}
} // namespace

static void BM_Playback(benchmark::State& state) {
    constexpr int lineCount = 10000;
    const bool replayed = state.range(0) != 0;
    const QByteArray stream = messages(lineCount, replayed);
    QTemporaryDir historyDir;
    HistoryStore store(historyDir.filePath(QStringLiteral("history.db"))); // outlives the views
    HeadlessClient fake;
    useSystemClock(fake);
    fake.environment->history = &store;
    NullTransport transport;
    Network& network = *fake.network;
    network.transport = &transport;
    fake.set("tstamps", 1);
    fake.set("logchan", 0);
    for (auto _ : state) {
        state.PauseTiming();
        network.conversations.removeAllConversations();
        store.flush();
        network.server.ownNick = QStringLiteral("me");
        network.server.caps.enabled = QStringList{"server-time", "batch", "message-tags"};
        network.server.linkOpenedAt = QDateTime::currentDateTime();
        network.clearReceived();
        network.receiveBytes(":me!u@h JOIN :#chan\r\n");
        network.conversations.setCurrentIndex(network.conversations.findConversation("#chan"));
        state.ResumeTiming();
        for (qsizetype pos = 0; pos < stream.size(); pos += 1024)
            network.receiveBytes(
                QByteArrayView(stream).sliced(pos, qMin<qsizetype>(1024, stream.size() - pos)));
        store.flush(); // every line written counts
    }
    state.SetItemsProcessed(state.iterations() * lineCount);
}
BENCHMARK(BM_Playback)->Arg(0)->Arg(1)->ArgNames({"replayed"})->Unit(benchmark::kMillisecond);
