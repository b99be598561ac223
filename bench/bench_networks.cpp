// Several networks flooding one shown window at once: lines taken in per second in total
// with one network and with two (each sending the same flood into a channel of its own), and
// how long a key pressed meanwhile waits before the input box gets it. The program runs as a
// user runs it: the networks connected through File > Connect to, the system clock.
#include "BenchApplication.h"
#include "BenchTiming.h"
#include "LocalServer.h"
#include "SystemClockClient.h"
#include "connection/Connection.h"
#include "shell/InputBoxWidget.h"
#include "shell/MainWindow.h"
#include "shell/WindowNetworks.h"

#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using bench::LocalServer;
using bench::nowNs;
using bench::percentile;
using bench::pingAndWait;
using bench::sendAll;

constexpr int FloodLines = 300000;
constexpr int KeyEveryMs = 20;

// Welcomes the client, joins it to a channel, then floods it and waits for the PONG that
// says every line was handled. Every network's flood starts at the same moment (start).
struct FloodScript {
    std::atomic<int>& ready;
    int networks;
    std::atomic<qint64> end{0};

    void operator()(int fd) {
        sendAll(fd, ":srv 001 me :Welcome\r\n:me!u@h JOIN :#flood\r\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ++ready;
        while (ready < networks)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QByteArray chunk;
        for (int i = 0; i < FloodLines; ++i) {
            chunk += ":user" + QByteArray::number(i % 50) + "!u@host PRIVMSG #flood :message " +
                     QByteArray::number(i) + " with some ordinary chat text in it\r\n";
            if (chunk.size() > 64 * 1024) sendAll(fd, std::exchange(chunk, {}));
        }
        sendAll(fd, chunk);
        pingAndWait(fd);
        end = nowNs();
    }
};

// Posts a key press to the input field every KeyEveryMs and notes how long each waited.
class KeyProbe : public QObject {
  public:
    explicit KeyProbe(QLineEdit& field) : field_(field) {
        field_.installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] {
            postedAt_.push_back(nowNs());
            QCoreApplication::postEvent(
                &field_,
                new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        });
        timer_.start(KeyEveryMs);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &field_ && event->type() == QEvent::KeyPress &&
            waits_.size() < postedAt_.size())
            waits_.push_back(double(nowNs() - postedAt_[waits_.size()]) / 1e6);
        return QObject::eventFilter(watched, event);
    }
    std::vector<double> sortedWaits() const {
        std::vector<double> sorted = waits_;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

  private:
    QLineEdit& field_;
    QTimer timer_;
    std::vector<qint64> postedAt_;
    std::vector<double> waits_;
};

// range(0): how many networks flood at once.
void BM_NetworksFlood(benchmark::State& state) {
    const int networks = int(state.range(0));
    for (auto _ : state) {
        benchApplication();
        std::atomic<int> ready{0};
        std::vector<std::unique_ptr<FloodScript>> scripts;
        std::vector<std::unique_ptr<LocalServer>> servers;
        for (int i = 0; i < networks; ++i) {
            scripts.push_back(std::make_unique<FloodScript>(ready, networks));
            FloodScript* script = scripts.back().get();
            servers.push_back(std::make_unique<LocalServer>([script](int fd) { (*script)(fd); }));
        }
        HeadlessClient h;
        useSystemClock(h);
        h.setUser("me", "ident@mhost", "Bench");
        QFile list(h.installDir() + QStringLiteral("servers.txt"));
        if (!list.open(QIODevice::WriteOnly)) state.SkipWithError("no servers file");
        for (int i = 0; i < networks; ++i)
            list.write(QStringLiteral("Net%1\t127.0.0.1\t%2\t\r\n")
                           .arg(i + 1)
                           .arg(servers[size_t(i)]->port())
                           .toUtf8());
        list.close();
        h.set("splashscr", 0);
        h.set("logchan", 0);
        h.set("logstat", 0);
        Connection connection(*h.network);
        MainWindow window(*h.network, connection);
        window.show();
        for (int i = 0; i < networks; ++i)
            window.networks().connectTo(QStringLiteral("Net%1").arg(i + 1));
        while (ready < networks)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        const qint64 start = nowNs();
        KeyProbe keys(*window.inputBox()->lineEdit());
        QEventLoop loop;
        QTimer finished;
        QObject::connect(&finished, &QTimer::timeout, &loop, [&] {
            if (std::all_of(servers.begin(), servers.end(),
                            [](const auto& s) { return s->done(); }))
                loop.quit();
        });
        finished.start(5);
        loop.exec();
        qint64 end = start;
        for (const auto& script : scripts)
            end = std::max(end, qint64(script->end));
        const double seconds = double(end - start) / 1e9;
        const std::vector<double> waits = keys.sortedWaits();
        state.SetIterationTime(seconds);
        state.counters["lines_per_s"] = double(FloodLines) * networks / seconds;
        state.counters["keys"] = double(waits.size());
        state.counters["key_wait_median_ms"] = percentile(waits, 0.5);
        state.counters["key_wait_p99_ms"] = percentile(waits, 0.99);
        state.counters["key_wait_max_ms"] = waits.empty() ? -1 : waits.back();
        window.close();
        servers.clear();
    }
}
BENCHMARK(BM_NetworksFlood)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("networks")
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
