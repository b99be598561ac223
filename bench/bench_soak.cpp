// A long day compressed: the shown program takes in ten million lines over two hundred
// channels (messages, joins, parts, nick changes, quits, topics, modes, private messages,
// CTCPs) with the server dropping the link twice on the way, and the program reconnecting and
// rejoining by itself. Resident memory, CPU time, open files and live objects are sampled
// each time the program has handled a block of lines; what a leak would show is growth after
// the warm-up, when every view holds as many lines as it keeps in memory and the rest live in
// the history store.
#include "BenchApplication.h"
#include "BenchTiming.h"
#include "HeapUse.h"
#include "LocalServer.h"
#include "SystemClockClient.h"
#include "connection/Connection.h"
#include "history/HistoryStore.h"
#include "shell/MainWindow.h"
#include "shell/WindowNetworks.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using bench::LocalServer;
using bench::pingAndWait;
using bench::sendAll;

constexpr int Channels = 200;
constexpr int Blocks = 20;
constexpr int LinesPerBlock = 500000; // ten million in all
constexpr int Connections = 3;        // the server drops the link after a third and two thirds
constexpr int SpeakingUsers = 500;
constexpr int Friends = 5; // the nicks that talk privately

QByteArray channel(int n) {
    return "#c" + QByteArray::number(n % Channels);
}
QByteArray user(int n) {
    return "user" + QByteArray::number(n % SpeakingUsers);
}

// Line number i of the day: mostly channel talk, and one of each other kind in every hundred.
// Guests joining are parted again fifty hundreds later and quitters leave twenty hundreds
// after they came, so the nick lists stay the size a busy day has.
QByteArray dayLine(qint64 i) {
    const int kind = int(i % 100);
    const int k = int(i / 100);
    const QByteArray n = QByteArray::number(k);
    switch (kind) {
    case 80:
        return ":g" + n + "!g@guest JOIN " + channel(k) + "\r\n";
    case 81:
        return k < 50 ? QByteArray()
                      : ":g" + QByteArray::number(k - 50) + "!g@guest PART " + channel(k - 50) +
                            " :later\r\n";
    case 82:
        return ":" + user(k) + "!u@host NICK " + user(k) + "_away\r\n";
    case 83:
        return ":" + user(k) + "_away!u@host NICK " + user(k) + "\r\n";
    case 84:
        return k < 20 ? QByteArray()
                      : ":q" + QByteArray::number(k - 20) + "!q@host QUIT :Ping timeout\r\n";
    case 85:
        return ":q" + n + "!q@host JOIN " + channel(k * 7) + "\r\n";
    case 86:
        return ":" + user(k) + "!u@host TOPIC " + channel(k) + " :topic number " + n + "\r\n";
    case 87:
        return ":ChanServ!s@services MODE " + channel(k) + " +v " + user(k) + "\r\n";
    case 88:
        return ":ChanServ!s@services MODE " + channel(k) + " -v " + user(k) + "\r\n";
    case 89:
    case 90:
    case 91:
        return ":friend" + QByteArray::number((k + kind) % Friends) +
               "!f@home PRIVMSG me :a private word, number " + n + "\r\n";
    case 92:
        return ":" + user(k) + "!u@host PRIVMSG " + channel(k) +
               " :\x01"
               "ACTION waves\x01\r\n";
    case 93:
        return ":friend" + QByteArray::number(k % Friends) +
               "!f@home PRIVMSG me :\x01VERSION\x01\r\n";
    default:
        return ":" + user(int(i)) + "!u@host PRIVMSG " + channel(int(i / 3)) + " :message " +
               QByteArray::number(i) + " with some ordinary chat text in it\r\n";
    }
}

// Welcomes the client on each connection, puts it in every channel with a list of names, and
// sends its share of the day's blocks, waiting after each for the PONG that says the client
// has handled it, then telling the sampler. The last connection ends with the day.
struct DayScript {
    std::atomic<int> blocksHandled{0};
    int connection = 0;

    void operator()(int fd) {
        QByteArray welcome = ":srv 001 me :Welcome\r\n";
        for (int c = 0; c < Channels; ++c) {
            welcome += ":me!ident@mhost JOIN " + channel(c) + "\r\n:srv 353 me = " + channel(c) +
                       " :me @ChanServ";
            for (int u = c; u < SpeakingUsers; u += Channels)
                welcome += " " + user(u);
            welcome += "\r\n:srv 366 me " + channel(c) + " :End of /NAMES list.\r\n";
        }
        sendAll(fd, welcome);
        const int first = connection * Blocks / Connections;
        const int last = (connection + 1) * Blocks / Connections;
        ++connection;
        for (int block = first; block < last; ++block) {
            QByteArray chunk;
            const qint64 start = qint64(block) * LinesPerBlock;
            for (qint64 i = start; i < start + LinesPerBlock; ++i) {
                chunk += dayLine(i);
                if (chunk.size() > 64 * 1024) sendAll(fd, std::exchange(chunk, {}));
            }
            sendAll(fd, chunk);
            pingAndWait(fd);
            blocksHandled = block + 1;
        }
    }
};

struct Sample {
    double residentMiB = 0;
    // What malloc has handed out and not taken back: resident memory growing while this stays
    // flat is the allocator's free space, not live data.
    double heapInUseMiB = 0;
    // What the views keep for each line archived (a byte of its height): the cost of the day's
    // lines the memory may grow by until the history store's retention bounds them.
    double archivedLinesMiB = 0;
    double cpuSeconds = 0;
    int openFiles = 0;
    int objects = 0; // timers, sockets, dialogs and every other object under the window
};

double residentMiB() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / 1048576.0
                             : -1;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The objects anywhere under the window, the connection and the application: a timer, socket
// or dialog made and never deleted adds to them.
int objectsUnder(const std::vector<QObject*>& roots) {
    int count = 0;
    for (QObject* root : roots)
        count += int(root->findChildren<QObject*>().size());
    return count;
}

double heapInUseMiB() {
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / 1048576.0;
}

double archivedLinesMiB(const ConversationSet& conversations) {
    size_t bytes = 0;
    for (int i = 0; i < conversations.count(); ++i)
        bytes += conversations.conversationAt(i)->textView->archivedLinesBytes();
    return double(bytes) / 1048576.0;
}

Sample takeSample(const std::vector<QObject*>& roots, const ConversationSet& conversations) {
    return {residentMiB(),
            heapInUseMiB(),
            archivedLinesMiB(conversations),
            cpuSeconds(),
            int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot).size()),
            objectsUnder(roots)};
}

void BM_SoakDay(benchmark::State& state) {
    mapLargeBlocksApart(); // as the program does at start
    for (auto _ : state) {
        benchApplication();
        DayScript script;
        LocalServer server([&script](int fd) { script(fd); }, Connections);
        HeadlessClient h;
        useSystemClock(h);
        HistoryStore history(h.dir.filePath(QStringLiteral("history.db")));
        h.environment->history = &history;
        h.setUser("me", "ident@mhost", "Bench");
        QFile list(h.installDir() + QStringLiteral("servers.txt"));
        if (!list.open(QIODevice::WriteOnly)) state.SkipWithError("no servers file");
        list.write(QStringLiteral("Soak\t127.0.0.1\t%1\t\r\n").arg(server.port()).toUtf8());
        list.close();
        h.set("splashscr", 0);
        h.set("logchan", 0); // ten million lines of log files measure the disk, not the program
        h.set("logstat", 0);
        h.set("logpriv", 0);
        Connection connection(*h.network);
        MainWindow window(*h.network, connection);
        window.show();
        window.networks().connectTo(QStringLiteral("Soak"));
        const std::vector<QObject*> roots = {&window, &connection, qApp};

        const qint64 start = bench::nowNs();
        std::vector<Sample> samples; // one after each block handled
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            while (int(samples.size()) < script.blocksHandled) {
                // Lines still on their way to the store are a passing queue, not growth.
                history.flush();
                samples.push_back(takeSample(roots, h.network->conversations));
            }
            if (server.done()) loop.quit();
        });
        poll.start(50);
        loop.exec();
        history.flush();

        // Warm-up ends when every view holds the lines it keeps in memory (10,000 by default):
        // a channel gets about 2,150 lines a block and a private conversation 3,000, so that
        // is after the fifth block; the sample after the sixth is the base.
        if (samples.empty()) {
            state.SkipWithError("no block was handled");
            break;
        }
        const Sample& warm = samples[std::min<size_t>(5, samples.size() - 1)];
        std::fprintf(stderr, "block  lines  resident MiB  heap MiB  archived lines MiB  cpu s  "
                             "files  objects\n");
        for (size_t i = 0; i < samples.size(); ++i)
            std::fprintf(stderr, "%5zu %5.1fM %13.1f %9.1f %19.1f %6.1f %6d %8d\n", i + 1,
                         double(i + 1) * LinesPerBlock / 1e6, samples[i].residentMiB,
                         samples[i].heapInUseMiB, samples[i].archivedLinesMiB,
                         samples[i].cpuSeconds, samples[i].openFiles, samples[i].objects);
        const Sample& end = samples.back();
        double peak = 0;
        for (const Sample& s : samples)
            peak = std::max(peak, s.residentMiB);
        state.SetIterationTime(double(bench::nowNs() - start) / 1e9);
        state.counters["lines"] = double(script.blocksHandled) * LinesPerBlock;
        state.counters["rss_warm_MiB"] = warm.residentMiB;
        state.counters["rss_end_MiB"] = end.residentMiB;
        state.counters["rss_peak_MiB"] = peak;
        state.counters["rss_growth_pct"] =
            100.0 * (end.residentMiB - warm.residentMiB) / warm.residentMiB;
        // Growth beyond what the archived lines themselves take.
        const double archivedGrowth = end.archivedLinesMiB - warm.archivedLinesMiB;
        state.counters["archived_lines_growth_MiB"] = archivedGrowth;
        state.counters["rss_growth_beyond_lines_pct"] =
            100.0 * (end.residentMiB - warm.residentMiB - archivedGrowth) / warm.residentMiB;
        state.counters["heap_warm_MiB"] = warm.heapInUseMiB;
        state.counters["heap_end_MiB"] = end.heapInUseMiB;
        state.counters["cpu_s"] = end.cpuSeconds;
        state.counters["fds_warm"] = warm.openFiles;
        state.counters["fds_end"] = end.openFiles;
        state.counters["objects_warm"] = warm.objects;
        state.counters["objects_end"] = end.objects;
        window.close();
    }
}
BENCHMARK(BM_SoakDay)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
