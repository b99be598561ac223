// A local scripted server floods the client with channel messages and then pings it: how
// long until the PONG comes back, and how much memory the client needed on the way.
#include "SystemClockClient.h"
#include "connection/Connection.h"

#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int FloodLines = 200000;

struct FloodServer {
    int listener = -1;
    int port = 0;
    std::atomic<bool> done{false};
    double secondsToPong = 0;

    FloodServer() {
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~FloodServer() { ::close(listener); }

    static bool sendAll(int fd, const QByteArray& bytes) {
        for (qsizetype sent = 0; sent < bytes.size();) {
            const ssize_t n =
                ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += n;
        }
        return true;
    }

    void run() {
        const int fd = ::accept(listener, nullptr, nullptr);
        QByteArray flood = ":srv 001 me :Welcome\r\n:me!u@h JOIN :#chan\r\n";
        sendAll(fd, flood);
        // Built and sent in chunks, so the server's own memory stays small beside the client's.
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < FloodLines; ++i) {
            if (i % 1000 == 0) {
                sendAll(fd, flood);
                flood.clear();
            }
            flood += ":user" + QByteArray::number(i % 50) +
                     "!u@host PRIVMSG #chan :message number " + QByteArray::number(i) +
                     " with some ordinary chat text in it\r\n";
        }
        sendAll(fd, flood + "PING :flood-done\r\n");
        QByteArray got;
        char block[4096];
        while (!got.contains("PONG :flood-done\n")) {
            const ssize_t n = ::recv(fd, block, sizeof block, 0);
            if (n <= 0) break;
            got.append(block, n);
        }
        secondsToPong =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        done = true;
        ::close(fd);
    }
};

void BM_FloodThenPing(benchmark::State& state) {
    for (auto _ : state) {
        FloodServer server;
        std::thread serverThread([&] { server.run(); });
        HeadlessClient h;
        useSystemClock(h);
        h.setUser("me", "ident@mhost", "Bench");
        h.selectServer("127.0.0.1", server.port);
        h.set("logchan", 0);
        h.set("logstat", 0);
        Connection connection(*h.client);
        connection.openConnection();
        // What the one-second poll timer does, without the idle second between ticks.
        while (!server.done && connection.socket() != -1)
            connection.pollTick();
        serverThread.join();
        state.SetIterationTime(server.secondsToPong);
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        state.counters["seconds_to_pong"] = server.secondsToPong;
        state.counters["lines_per_second"] = FloodLines / server.secondsToPong;
        state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
    }
}
BENCHMARK(BM_FloodThenPing)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
