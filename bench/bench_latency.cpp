// How long a line takes from the server writing it until its conversation holds it, and until
// the window's paint event for it: median and 99th percentile with the connection otherwise
// idle and during a 100,000-line flood, and how often the window repaints during the flood.
// The program runs as it does for a user: a shown main window, the socket watched by the
// event loop, the system clock.
#include "BenchApplication.h"
#include "BenchTiming.h"
#include "LocalServer.h"
#include "SystemClockClient.h"
#include "connection/Connection.h"
#include "shell/ConversationPanes.h"
#include "shell/MainWindow.h"
#include "textview/TextViewWidget.h"

#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using bench::LocalServer;
using bench::nowNs;
using bench::percentile;
using bench::pingAndWait;
using bench::sendAll;

constexpr int FloodLines = 100000;
constexpr int FloodLinesPerProbe = 500;
constexpr int IdleProbes = 300;
const QString Channel = QStringLiteral("#lat");

// Welcomes the client as "me" and joins it to #lat, then gives the window time to open the tab.
void signOn(int fd) {
    sendAll(fd, ":srv 001 me :Welcome\r\n:me!u@h JOIN :#lat\r\n");
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// Probe lines ("probe N"), alone with a pause between them or inside a flood, and when each
// was sent.
class ProbeScript {
  public:
    explicit ProbeScript(bool flood)
        : flood_(flood), probes_(flood ? FloodLines / FloodLinesPerProbe : IdleProbes),
          sentAt_(std::make_unique<std::atomic<qint64>[]>(size_t(probes_))) {}
    int probes() const { return probes_; }
    qint64 sentAt(int probe) const { return sentAt_[size_t(probe)]; }
    qint64 floodStart() const { return floodStart_; }
    qint64 floodEnd() const { return floodEnd_; }

    void operator()(int fd) {
        signOn(fd);
        floodStart_ = nowNs();
        if (flood_) {
            QByteArray chunk;
            for (int i = 0; i < FloodLines; ++i) {
                chunk += ":user" + QByteArray::number(i % 50) +
                         "!u@host PRIVMSG #lat :message number " + QByteArray::number(i) +
                         " with some ordinary chat text in it\r\n";
                if ((i + 1) % FloodLinesPerProbe == 0) {
                    const int probe = i / FloodLinesPerProbe;
                    sentAt_[size_t(probe)] = nowNs();
                    sendAll(fd, chunk + probeLine(probe));
                    chunk.clear();
                }
            }
        } else {
            for (int probe = 0; probe < probes_; ++probe) {
                sentAt_[size_t(probe)] = nowNs();
                sendAll(fd, probeLine(probe));
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        }
        pingAndWait(fd);
        floodEnd_ = nowNs();
    }

  private:
    static QByteArray probeLine(int probe) {
        return ":prober!u@h PRIVMSG #lat :probe " + QByteArray::number(probe) + "\r\n";
    }

    const bool flood_;
    const int probes_;
    std::unique_ptr<std::atomic<qint64>[]> sentAt_;
    std::atomic<qint64> floodStart_{0};
    std::atomic<qint64> floodEnd_{0};
};

// Notes when each probe line reaches the channel and when the channel's view next gets a
// paint event after that; counts the view's paint events.
class ProbeWatcher : public QObject, public ConversationObserver {
  public:
    ProbeWatcher(Network& network, MainWindow& window, int probes)
        : network_(network), window_(window), storedAt_(size_t(probes), 0),
          paintedAt_(size_t(probes), 0) {
        network_.conversations.addObserver(this);
    }
    ~ProbeWatcher() override { network_.conversations.removeObserver(this); }

    void conversationAdded(int index) override {
        if (network_.conversations.conversationAt(index)->name != Channel) return;
        channel_ = index;
        network_.conversations.setCurrentIndex(index);
        window_.panes()->textView(index)->viewport()->installEventFilter(this);
    }
    void lineAppended(int index) override {
        if (index != channel_) return;
        const TextView& view = *network_.conversations.textViewAt(index);
        const QStringView text = view.lineText(view.lineCount() - 1);
        const qsizetype at = text.indexOf(u"probe ");
        if (at < 0) return;
        const int probe = text.sliced(at + 6).toInt();
        if (probe < 0 || probe >= int(storedAt_.size())) return;
        storedAt_[size_t(probe)] = nowNs();
        unpainted_.push_back(probe);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            const qint64 now = nowNs();
            paintTimes_.push_back(now);
            for (int probe : unpainted_)
                paintedAt_[size_t(probe)] = now;
            unpainted_.clear();
        }
        return QObject::eventFilter(watched, event);
    }

    std::vector<qint64> storedAt_;
    std::vector<qint64> paintedAt_;
    std::vector<qint64> paintTimes_;

  private:
    Network& network_;
    MainWindow& window_;
    int channel_ = -1;
    std::vector<int> unpainted_;
};

// Milliseconds from sending to the noted times of the probes that got one.
std::vector<double> delays(const ProbeScript& script, const std::vector<qint64>& at) {
    std::vector<double> ms;
    for (int probe = 0; probe < script.probes(); ++probe)
        if (at[size_t(probe)] != 0)
            ms.push_back(double(at[size_t(probe)] - script.sentAt(probe)) / 1e6);
    std::sort(ms.begin(), ms.end());
    return ms;
}

// The longest time between from, the times within [from, to], and to.
qint64 longestGap(const std::vector<qint64>& times, qint64 from, qint64 to) {
    qint64 longest = 0;
    qint64 previous = from;
    for (qint64 t : times)
        if (t >= from && t <= to) {
            longest = std::max(longest, t - previous);
            previous = t;
        }
    return std::max(longest, to - previous);
}

// The program as a user runs it, connected to server, with window shown; watch (if any)
// made once the window is there; runs the event loop until the server's script is done.
template <typename Watch> void runAgainst(const LocalServer& server, Watch&& watch) {
    benchApplication();
    HeadlessClient h;
    useSystemClock(h);
    h.setUser("me", "ident@mhost", "Bench");
    h.selectServer("127.0.0.1", server.port());
    h.set("splashscr", 0);
    h.set("logchan", 0);
    h.set("logstat", 0);
    Connection connection(*h.network);
    MainWindow window(*h.network, connection);
    auto watcher = watch(*h.network, window);
    window.show();
    connection.openConnection();
    QEventLoop loop;
    QTimer finished;
    QObject::connect(&finished, &QTimer::timeout, &loop, [&] {
        if (server.done()) loop.quit();
    });
    finished.start(20);
    loop.exec();
    QApplication::processEvents(); // the last paint
}

// range(0): 0 idle, 1 during the flood.
void BM_LineLatency(benchmark::State& state) {
    const bool flood = state.range(0) != 0;
    for (auto _ : state) {
        ProbeScript script(flood);
        std::unique_ptr<ProbeWatcher> watcher;
        {
            LocalServer server([&](int fd) { script(fd); });
            runAgainst(server, [&](Network& network, MainWindow& window) {
                watcher = std::make_unique<ProbeWatcher>(network, window, script.probes());
                return 0;
            });
        }
        const std::vector<double> stored = delays(script, watcher->storedAt_);
        const std::vector<double> painted = delays(script, watcher->paintedAt_);
        state.counters["probes"] = double(script.probes());
        state.counters["stored"] = double(stored.size());
        state.counters["stored_median_ms"] = percentile(stored, 0.5);
        state.counters["stored_p99_ms"] = percentile(stored, 0.99);
        state.counters["painted_median_ms"] = percentile(painted, 0.5);
        state.counters["painted_p99_ms"] = percentile(painted, 0.99);
        if (flood) {
            const auto& paints = watcher->paintTimes_;
            const qint64 from = script.floodStart();
            const qint64 to = script.floodEnd();
            state.counters["flood_s"] = double(to - from) / 1e9;
            state.counters["repaints_per_s"] =
                double(std::count_if(paints.begin(), paints.end(),
                                     [&](qint64 t) { return t >= from && t <= to; })) /
                (double(to - from) / 1e9);
            state.counters["longest_paint_gap_ms"] = double(longestGap(paints, from, to)) / 1e6;
        }
        watcher.reset();
    }
}
BENCHMARK(BM_LineLatency)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("flood")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// The resident memory of this process, in KiB.
long residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Hostile servers: range(0) 0 sends 50 MB without a line end, 1 sends 20,000 lines one byte
// per write, 2 stops for two seconds in the middle of a line. A 10-ms timer stands for the
// user's input: the longest time between its ticks is how long the window could not react.
void BM_HostileServer(benchmark::State& state) {
    const int kind = int(state.range(0));
    for (auto _ : state) {
        qint64 from = 0;
        qint64 to = 0;
        std::vector<qint64> ticks;
        long peakGrowthKiB = 0;
        const long before = residentKiB();
        {
            LocalServer server([&](int fd) {
                signOn(fd);
                from = nowNs();
                if (kind == 0) {
                    const QByteArray block(1 << 20, 'x');
                    sendAll(fd, ":bad!u@h PRIVMSG #lat :");
                    for (int i = 0; i < 50; ++i)
                        sendAll(fd, block);
                    sendAll(fd, "\r\n");
                } else if (kind == 1) {
                    const QByteArray line = ":slow!u@h PRIVMSG #lat :one byte at a time\r\n";
                    for (int i = 0; i < 20000 / 100; ++i)
                        for (int n = 0; n < 100; ++n)
                            for (char c : line) {
                                sendAll(fd, QByteArray(1, c));
                                if (n == 0 && c == ':') std::this_thread::yield();
                            }
                } else {
                    sendAll(fd, ":slow!u@h PRIVMSG #lat :half a li");
                    std::this_thread::sleep_for(std::chrono::seconds(2));
                    sendAll(fd, "ne, finished later\r\n");
                }
                pingAndWait(fd);
                to = nowNs();
            });
            runAgainst(server, [&](Network&, MainWindow&) {
                auto input = std::make_unique<QTimer>();
                QObject::connect(input.get(), &QTimer::timeout, [&] {
                    ticks.push_back(nowNs());
                    peakGrowthKiB = std::max(peakGrowthKiB, residentKiB() - before);
                });
                input->start(10);
                return input;
            });
        }
        state.counters["server_s"] = double(to - from) / 1e9;
        state.counters["longest_input_gap_ms"] = double(longestGap(ticks, from, to)) / 1e6;
        state.counters["rss_growth_MiB"] = double(peakGrowthKiB) / 1024.0;
    }
}
BENCHMARK(BM_HostileServer)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("none50MB_bytewise_stall")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
