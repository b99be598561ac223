// A local scripted server floods the client with channel messages and then pings it: how
// long until the PONG comes back, and how much memory the client needed on the way.
#include "LocalServer.h"
#include "SystemClockClient.h"
#include "connection/Connection.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <sys/resource.h>

namespace {

constexpr int FloodLines = 200000;

// Signs the client on into #chan, floods it and pings it; notes the seconds until the PONG.
void floodThenPing(int fd, double& secondsToPong) {
    QByteArray flood = ":srv 001 me :Welcome\r\n:me!u@h JOIN :#chan\r\n";
    bench::sendAll(fd, flood);
    // Built and sent in chunks, so the server's own memory stays small beside the client's.
    const auto start = std::chrono::steady_clock::now();
    flood.clear();
    for (int i = 0; i < FloodLines; ++i) {
        if (i % 1000 == 0) {
            bench::sendAll(fd, flood);
            flood.clear();
        }
        flood += ":user" + QByteArray::number(i % 50) + "!u@host PRIVMSG #chan :message number " +
                 QByteArray::number(i) + " with some ordinary chat text in it\r\n";
    }
    bench::sendAll(fd, flood);
    bench::pingAndWait(fd);
    secondsToPong = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_FloodThenPing(benchmark::State& state) {
    for (auto _ : state) {
        double secondsToPong = 0;
        bench::LocalServer server([&](int fd) { floodThenPing(fd, secondsToPong); });
        HeadlessClient h;
        useSystemClock(h);
        h.setUser("me", "ident@mhost", "Bench");
        h.selectServer("127.0.0.1", server.port());
        h.set("logchan", 0);
        h.set("logstat", 0);
        Connection connection(*h.network);
        connection.openConnection();
        // What the one-second poll timer does, without the idle second between ticks.
        while (!server.done() && connection.socket() != -1)
            connection.pollTick();
        state.SetIterationTime(secondsToPong);
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        state.counters["seconds_to_pong"] = secondsToPong;
        state.counters["lines_per_second"] = FloodLines / secondsToPong;
        state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
    }
}
BENCHMARK(BM_FloodThenPing)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
