#include "HeadlessClient.h"
#include "TlsTestPeer.h"
#include "connection/Connection.h"
#include "connection/SignOn.h"
#include "conversations/ErrorLog.h"
#include "servers/ServerList.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <openssl/err.h>
#include <optional>

namespace {

// Waits for done() without running the event loop, so the connection's own reading of the
// socket stays out of a test that reads it directly.
template <typename Done> bool waitWithoutEvents(Done done) {
    const QDeadlineTimer deadline(3000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QThread::msleep(5);
    }
    return true;
}

// A server inside the test: accepts every connection and keeps what each peer sent.
struct ScriptedServer {
    QTcpServer server;
    QList<QTcpSocket*> peers;
    explicit ScriptedServer(const QHostAddress& address = QHostAddress::LocalHost) {
        server.listen(address, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* peer = server.nextPendingConnection())
                peers << peer;
        });
    }
    int port() const { return server.serverPort(); }
    bool waitForPeers(int n) {
        return QTest::qWaitFor([&] { return peers.size() >= n; }, 3000);
    }
    // Everything peer n has sent once it reached the expected size (or after the wait).
    QByteArray received(int n, qsizetype expected, int timeoutMs = 3000) {
        QByteArray bytes;
        (void)QTest::qWaitFor(
            [&] {
                bytes += peers.value(n) ? peers[n]->readAll() : QByteArray();
                return bytes.size() >= expected;
            },
            timeoutMs);
        return bytes;
    }
    void send(int n, const QByteArray& bytes) {
        peers[n]->write(bytes);
        peers[n]->flush();
        peers[n]->waitForBytesWritten(1000);
    }
};

const QString Disconnected = QStringLiteral("*** Disconnected");
const QString Refused = QStringLiteral("*** [%1] Connection refused").arg(ECONNREFUSED);
const QString UnableToConnect = QStringLiteral("*** Unable to connect (Connection refused)");

// A port on the loopback address where nothing listens.
int closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

SocketTransport::PeerAddress peer(const char* address, int port) {
    SocketTransport::PeerAddress peer;
    if (inet_pton(AF_INET, address, &reinterpret_cast<sockaddr_in*>(&peer.address)->sin_addr)) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&peer.address);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(quint16(port));
        peer.length = sizeof(sockaddr_in);
    } else {
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&peer.address);
        inet_pton(AF_INET6, address, &v6->sin6_addr);
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(quint16(port));
        peer.length = sizeof(sockaddr_in6);
    }
    return peer;
}

// A peer that misbehaves during the TLS handshake, on a thread of its own so that it acts
// while the client waits: it sends garbage, closes at once, or accepts and stays silent.
struct BadTlsPeer {
    enum Behaviour { Garbage, Close, Silent };
    int listener = -1;
    int port = 0;
    std::thread thread;
    explicit BadTlsPeer(Behaviour behaviour) {
        listener = listenOnLoopback(port);
        thread = std::thread([this, behaviour] {
            const int peer = ::accept(listener, nullptr, nullptr);
            if (peer < 0) return;
            char hello[512];
            (void)::recv(peer, hello, sizeof hello, 0); // the client's hello
            if (behaviour == Garbage) {
                const char garbage[] = "NOTICE AUTH :*** this is no TLS server\r\n";
                (void)::send(peer, garbage, sizeof garbage - 1, MSG_NOSIGNAL);
            }
            if (behaviour == Silent) QThread::msleep(SocketTransport::HandshakeWaitMs + 1000);
            ::close(peer);
        });
    }
    ~BadTlsPeer() {
        ::shutdown(listener, SHUT_RDWR);
        thread.join();
        ::close(listener);
    }
};

// A server that floods the client with PINGs and never reads a byte, on a thread of its own
// so that it keeps sending while the client works. It gives up after GiveUpMs, resetting the
// connection, so that a client stuck in a send is freed and the test ends.
struct NonReadingFlooder {
    static constexpr int GiveUpMs = 8000;
    // Sends one block; false once the client is gone. A send finds out that there is no
    // room within a fifth of a second (and is tried again), so the time limit holds.
    using Send = std::function<bool(const QByteArray&)>;
    static void flood(int fd, const Send& send) {
        const timeval patience{0, 200000};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &patience, sizeof patience);
        const QByteArray ping = "PING :" + QByteArray(400, 'p') + "\r\n";
        QByteArray block;
        for (int i = 0; i < 20; ++i)
            block += ping;
        const QDeadlineTimer giveUp(GiveUpMs);
        while (!giveUp.hasExpired() && send(block)) {
        }
        const linger abort{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    }
};

// A plain server for NonReadingFlooder.
struct PlainFlooder {
    int listener = -1;
    int port = 0;
    std::thread thread;
    PlainFlooder() {
        listener = listenOnLoopback(port);
        thread = std::thread([this] {
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0) return;
            NonReadingFlooder::flood(fd, [fd](const QByteArray& block) {
                return ::send(fd, block.constData(), size_t(block.size()), MSG_NOSIGNAL) > 0 ||
                       errno == EAGAIN;
            });
            ::close(fd);
        });
    }
    ~PlainFlooder() {
        ::shutdown(listener, SHUT_RDWR);
        thread.join();
        ::close(listener);
    }
};

// A SOCKS5 proxy on a thread of its own that asks for no sign-in and keeps the request; then
// it refuses with "host unreachable", answers garbage, or connects to relayPort and carries
// the bytes both ways until either side closes. A silent one answers nothing at all.
struct ScriptedSocksProxy {
    enum Behaviour { Refuse, Garbage, Relay, Silent };
    int listener = -1;
    int port = 0;
    std::thread thread;
    std::mutex guard;
    QByteArray request; // the greeting and the connect request, as received

    ScriptedSocksProxy(Behaviour behaviour, int relayPort) {
        listener = listenOnLoopback(port);
        thread = std::thread([this, behaviour, relayPort] {
            const int client = ::accept(listener, nullptr, nullptr);
            if (client < 0) return;
            char greeting[3];
            if (behaviour == Silent) { // until the client gives up
                while (::recv(client, greeting, sizeof greeting, 0) > 0) {
                }
                ::close(client);
                return;
            }
            if (::recv(client, greeting, sizeof greeting, MSG_WAITALL) == 3)
                (void)::send(client, "\x05\x00", 2, MSG_NOSIGNAL);
            char asked[300];
            const ssize_t n = ::recv(client, asked, sizeof asked, 0);
            {
                const std::lock_guard lock(guard);
                request = QByteArray(greeting, 3) + QByteArray(asked, qMax<ssize_t>(n, 0));
            }
            if (behaviour == Relay)
                relay(client, relayPort);
            else if (behaviour == Garbage)
                (void)::send(client, "HTTP/1.0 400 Bad\r\n\r\n", 20, MSG_NOSIGNAL);
            else
                (void)::send(client, "\x05\x04\x00\x01\0\0\0\0\0\0", 10, MSG_NOSIGNAL);
            ::close(client);
        });
    }
    static void relay(int client, int relayPort) {
        const int server = ::socket(AF_INET, SOCK_STREAM, 0);
        const SocketTransport::PeerAddress address = peer("127.0.0.1", relayPort);
        if (::connect(server, reinterpret_cast<const sockaddr*>(&address.address),
                      address.length) == 0 &&
            ::send(client, "\x05\x00\x00\x01\x7f\0\0\x01\0\0", 10, MSG_NOSIGNAL) == 10) {
            pollfd ends[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
            char block[4096];
            for (bool open = true; open && ::poll(ends, 2, 5000) > 0;)
                for (int i = 0; i < 2 && open; ++i) {
                    if (!ends[i].revents) continue;
                    const ssize_t got = ::recv(ends[i].fd, block, sizeof block, 0);
                    open =
                        got > 0 && ::send(ends[1 - i].fd, block, size_t(got), MSG_NOSIGNAL) == got;
                }
        }
        ::close(server);
    }
    QByteArray received() {
        const std::lock_guard lock(guard);
        return request;
    }
    ~ScriptedSocksProxy() {
        ::shutdown(listener, SHUT_RDWR);
        thread.join();
        ::close(listener);
    }
};

// Lists a TLS server ("+port") and selects it.
void selectTlsServer(HeadlessClient& h, int port) {
    QFile file(h.installDir() + "servers.txt");
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QStringLiteral("Test\t127.0.0.1\t+%1\t\r\n").arg(port).toUtf8());
    h.set("server", 0);
}

} // namespace

class TestTransport : public QObject {
    Q_OBJECT

    // A client signed on to a scripted server as me / ident@mhost / Full Name.
    struct Session {
        ScriptedServer server;
        HeadlessClient h;
        Connection connection{*h.network};
        Session() {
            h.setUser("me", "ident@mhost", "Full Name");
            h.set("reconnect", 0); // new profiles reconnect; the cases that want it say so
            h.selectServer("127.0.0.1", server.port());
        }
        bool open() {
            return connection.openConnection() != -1 && server.waitForPeers(1) &&
                   server.received(0, 40).endsWith("Full Name\n");
        }
    };

  private slots:
    void initTestCase() { qputenv("LC_ALL", "C.UTF-8"); }

    // The server closes the connection: it is dropped as soon as the close is read, not a
    // tick later (a line typed in between would be echoed as sent, and lost).
    void closeByTheServerDropsAtOnce() {
        Session s;
        QVERIFY(s.open());
        s.server.peers[0]->close();
        pollfd closed{s.connection.socket(), POLLIN, 0};
        QCOMPARE(::poll(&closed, 1, 3000), 1);
        s.connection.readNow();
        QVERIFY(!s.h.network->isOpen());
        QCOMPARE(s.h.lines().last(), QStringLiteral("*** Disconnected"));
    }

    void signOnSendsTwoLinesEndingInLF() {
        Session s;
        QSignalSpy captions(&s.connection, &Connection::menuCaptionChanged);
        QVERIFY(s.connection.openConnection() != -1);
        QCOMPARE(captions.size(), 1);
        QCOMPARE(captions[0][0].toString(), QStringLiteral("Disconnect"));
        QVERIFY(s.server.waitForPeers(1));
        // CAP LS first: the server may have an STS policy.
        const QByteArray expected("CAP LS 302\nnick me\nuser ident mhost kelpy :Full Name\n");
        QCOMPARE(s.server.received(0, expected.size()), expected);
        QCOMPARE(
            s.h.lines(),
            QStringList{QStringLiteral("*** Connecting to 127.0.0.1 (%1)").arg(s.server.port())});
        QCOMPARE(s.connection.menuCaption(), QStringLiteral("Disconnect"));
        QVERIFY(s.connection.isPolling());
        QCOMPARE(s.h.network->link(), LinkState::Registering);
        QCOMPARE(s.h.network->server.requestedNick, QStringLiteral("me"));
    }

    // The progress line shows the host exactly as named, whatever characters it holds.
    void signOnProgressLine_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain host") << "srv1" << 6668 << "*** Connecting to srv1 (6668)";
        QTest::newRow("percent sign in the host")
            << "irc%1.net" << 6667 << "*** Connecting to irc%1.net (6667)";
    }
    void signOnProgressLine() {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, shown);
        struct : Transport {
            QStringList sent;
            int send(const QString& text) override {
                sent << text;
                return int(text.size()) + 1;
            }
        } transport;
        HeadlessClient h;
        h.setUser("me", "ident@mhost", "Full Name");
        QCOMPARE(signOn(*h.network, transport, host, port), 1);
        QCOMPARE(h.lines(), QStringList{shown});
        QCOMPARE(transport.sent,
                 (QStringList{"CAP LS 302", "nick me", "user ident mhost kelpy :Full Name"}));
    }

    void sendPieces_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lastSend"); // bytes of the last piece, LF included
        QTest::newRow("ten characters") << QStringLiteral("0123456789") << 11;
        QTest::newRow("2500 characters") << QString(2500, QLatin1Char('x')) << 453;
        QTest::newRow("exactly 1024") << QString(1024, QLatin1Char('y')) << 1;
        QTest::newRow("surrogate pair on a piece boundary")
            << QString(1023, QLatin1Char('a')) + QStringLiteral("\U0001F600b") << 6;
        QTest::newRow("non-ASCII") << QStringLiteral("za\u017c\u00f3\u0142\u0107") << 11;
    }
    void sendPieces() {
        QFETCH(QString, text);
        QFETCH(int, lastSend);
        Session s;
        QVERIFY(s.open());
        QCOMPARE(s.h.network->transport->send(text), lastSend);
        const QByteArray expected = text.toUtf8() + '\n';
        const QByteArray got = s.server.received(0, expected.size());
        QCOMPARE(got.size(), expected.size());
        QCOMPARE(got, expected);
        QVERIFY(!got.contains('\r'));
    }

    // A CR or LF inside the text never ends the line early and starts a second command.
    void lineBreaksInsideTheTextDoNotSplitIt() {
        Session s;
        QVERIFY(s.open());
        SendLine(*s.h.network, QStringLiteral("PRIVMSG #x :a\rQUIT\nJOIN #y"));
        const QByteArray expected = "PRIVMSG #x :a QUIT JOIN #y\n";
        QCOMPARE(s.server.received(0, expected.size()), expected);
    }

    void openFailures_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("statusLine");
        const QStringList settingsBox{"Error!|First fill in an user options!"};
        QTest::newRow("no server selected")
            << "no server" << QStringList{"Error!|Select an IRC server first!"} << "";
        QTest::newRow("empty nick") << "nick" << settingsBox << "";
        QTest::newRow("e-mail without an at sign") << "email" << settingsBox << "";
        QTest::newRow("e-mail without a host") << "email host" << settingsBox << "";
        QTest::newRow("empty full name") << "fullname" << settingsBox << "";
        QTest::newRow("refused") << "refused" << QStringList{}
                                 << "*** Unable to connect (Connection refused)";
        QTest::newRow("name does not resolve")
            << "unresolvable" << QStringList{}
            << "*** Cannot find no-such-host.invalid: Name or service not known";
    }
    // Every failed attempt: nothing sent, nothing left open, the caption back to "Connect",
    // "*** Disconnected" shown.
    void openFailures() {
        QFETCH(QString, setup);
        QFETCH(QStringList, boxes);
        QFETCH(QString, statusLine);
        Session s;
        s.h.set("debug", 1);
        if (setup == "no server")
            s.h.set("server", 1);
        else if (setup == "nick")
            s.h.set("nick", "");
        else if (setup == "email")
            s.h.set("email", "identmhost");
        else if (setup == "email host")
            s.h.set("email", "ident@");
        else if (setup == "fullname")
            s.h.set("fullname", "");
        else if (setup == "unresolvable")
            s.h.selectServer("no-such-host.invalid", 6667);
        else if (setup == "refused")
            s.server.server.close();
        QCOMPARE(s.connection.openConnection(), -1);
        QCOMPARE(s.h.dialogs.boxes, boxes);
        QCOMPARE(s.connection.socket(), -1);
        QCOMPARE(s.h.network->link(), LinkState::Disconnected);
        QCOMPARE(s.h.network->transport->send(QStringLiteral("PING :x")), -1); // nothing goes out
        QCOMPARE(s.connection.menuCaption(), QStringLiteral("Connect"));
        QVERIFY(!s.connection.isPolling());
        QVERIFY(!s.connection.isWaitingToReconnect()); // "reconnect" is 0
        const QStringList lines = s.h.lines();
        QCOMPARE(lines.last(), Disconnected);
        if (!statusLine.isEmpty())
            QVERIFY2(lines.contains(statusLine), qPrintable(lines.join('\n')));
        if (s.server.waitForPeers(1)) { // accepted, then closed without a byte
            QTest::qWait(50);
            QCOMPARE(s.server.peers[0]->readAll(), QByteArray());
        }
        if (setup == "unresolvable") {
            QFile log(s.h.installDir() + "errors.log");
            QVERIFY(log.open(QIODevice::ReadOnly));
            QVERIFY(ErrorLog::scramble(log.readAll()).contains("WSotworz\t\tgethostbyname : "));
        }
    }

    // A server entry with a SOCKS5 proxy: the proxy is handed the server's name (one that no
    // name service knows, so a lookup here would fail), and the sign-on goes through its
    // tunnel; a proxy that refuses, answers garbage or cannot be reached gives one line naming
    // it and why, and nothing reaches the server.
    void throughASocksProxy_data() {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("failure");
        QTest::newRow("relays") << int(ScriptedSocksProxy::Relay) << "";
        QTest::newRow("refuses")
            << int(ScriptedSocksProxy::Refuse)
            << "*** Proxy 127.0.0.1:%1 (SOCKS5) refused to connect to irc.proxied.invalid:%2: host "
               "unreachable";
        QTest::newRow("garbage") << int(ScriptedSocksProxy::Garbage)
                                 << "*** Proxy 127.0.0.1:%1 (SOCKS5) failed: its answer is not "
                                    "SOCKS5";
        QTest::newRow("not listening")
            << -1 << "*** Unable to connect to proxy 127.0.0.1:%1 (SOCKS5) (Connection refused)";
    }
    void throughASocksProxy() {
        QFETCH(int, behaviour);
        QFETCH(QString, failure);
        std::optional<ScriptedSocksProxy> proxy; // outlives the session, whose close ends it
        Session s;
        const int serverPort = s.server.port();
        if (behaviour >= 0) proxy.emplace(ScriptedSocksProxy::Behaviour(behaviour), serverPort);
        const int proxyPort = proxy ? proxy->port : closedPort();
        ServerEntry entry{"Test", "irc.proxied.invalid", QString::number(serverPort)};
        entry.proxy = {.kind = ProxyKind::Socks5, .host = "127.0.0.1", .port = proxyPort};
        writeServersFile(*s.h.settings, s.h.environment->errorLog, {entry});
        const int opened = s.connection.openConnection();
        const QStringList lines = s.h.lines();
        QVERIFY2(lines.contains(QStringLiteral("*** Connecting through proxy 127.0.0.1:%1 (SOCKS5)")
                                    .arg(proxyPort)),
                 qPrintable(lines.join('\n')));
        if (proxy) {
            const QByteArray name =
                QByteArray("\x05\x01\x00\x05\x01\x00\x03\x13irc.proxied.invalid", 27);
            QCOMPARE(proxy->received(), name + char(serverPort >> 8) + char(serverPort & 0xFF));
        }
        if (failure.isEmpty()) {
            QVERIFY(opened != -1);
            QVERIFY(s.server.waitForPeers(1));
            QVERIFY(s.server.received(0, 40).endsWith("Full Name\n"));
            return;
        }
        QCOMPARE(opened, -1);
        QCOMPARE(lines.last(), Disconnected);
        QVERIFY2(lines.contains(QString(failure)
                                    .replace("%1", QString::number(proxyPort))
                                    .replace("%2", QString::number(serverPort))),
                 qPrintable(lines.join('\n')));
        QCOMPARE(std::count_if(lines.cbegin(), lines.cend(),
                               [](const QString& l) {
                                   return l.startsWith("*** Proxy") || l.startsWith("*** Unable");
                               }),
                 1);
        QTest::qWait(50); // a connection the proxy made would be accepted by now
        QVERIFY(s.server.peers.isEmpty());
    }

    // Disconnect while a silent proxy is awaited gives the connect up at once (not after the
    // proxy's time limit), with no line about the proxy.
    void waitForAProxyCanBeCancelled() {
        ScriptedSocksProxy proxy(ScriptedSocksProxy::Silent, 0);
        Session s;
        ServerEntry entry{"Test", "localhost", "6667"};
        entry.proxy = {.kind = ProxyKind::Socks5, .host = "127.0.0.1", .port = proxy.port};
        writeServersFile(*s.h.settings, s.h.environment->errorLog, {entry});
        QTimer::singleShot(300, &s.connection, [&] { s.connection.connectCommand(); });
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(s.connection.openConnection(), -1);
        QVERIFY(clock.elapsed() < SocketTransport::ProxyWaitMs / 2);
        const QStringList lines = s.h.lines();
        QVERIFY2(std::none_of(lines.cbegin(), lines.cend(),
                              [](const QString& l) { return l.startsWith("*** Proxy"); }),
                 qPrintable(lines.join('\n')));
    }

    // Blocks cut anywhere: a line split mid-way, and a character split mid-way, arrive whole
    // and once; a server closing the connection makes the receive return 0.
    void receiveAcrossBlocks() {
        Session s;
        QVERIFY(s.open());
        SocketTransport& transport = *static_cast<SocketTransport*>(s.h.network->transport);
        const qsizetype before = s.h.lines().size();
        QCOMPARE(transport.receiveAll(), -1); // nothing readable
        s.server.send(0, ":srv NOTICE me :caf");
        QVERIFY(waitWithoutEvents([&] { return transport.receiveAll() > 0; }));
        s.server.send(0, "\xc3");
        QVERIFY(waitWithoutEvents([&] { return transport.receiveAll() > 0; }));
        QCOMPARE(s.h.lines().size(), before);
        s.server.send(0, "\xa9 au lait\r\nPING :x\r\n");
        QVERIFY(waitWithoutEvents([&] { return transport.receiveAll() > 0; }));
        QCOMPARE(s.h.lines().sliced(before).first(), QStringLiteral("-srv- caf\u00e9 au lait"));
        QCOMPARE(s.server.received(0, 8, 500), QByteArray("PONG :x\n"));
        s.server.peers[0]->disconnectFromHost();
        QVERIFY(waitWithoutEvents([&] { return transport.receiveAll() == 0; }));
    }

    // A burst bigger than many blocks is drained in one receive.
    void oneReceiveDrainsEverything() {
        Session s;
        QVERIFY(s.open());
        SocketTransport& transport = *static_cast<SocketTransport*>(s.h.network->transport);
        QByteArray burst;
        for (int i = 0; i < 2000; ++i)
            burst += ":srv NOTICE me :line " + QByteArray::number(i) + "\r\n";
        s.server.send(0, burst);
        const qsizetype before = s.h.lines().size();
        QThread::msleep(100);
        transport.receiveAll();
        QCOMPARE(s.h.lines().size() - before, 2000);
    }

    // The socket is read as soon as something arrives, not on the next one-second tick.
    void pingIsAnsweredAtOnce() {
        Session s;
        QVERIFY(s.open());
        s.server.send(0, "PING :x\r\n");
        QCOMPARE(s.server.received(0, 8, 500), QByteArray("PONG :x\n"));
    }

    // One network's connect that hangs (its server's accept queue is full, so the connect
    // gets no answer) holds up no other network: another one's PING is answered meanwhile.
    void aHangingConnectHoldsUpNoOtherNetwork() {
        Session a;
        QVERIFY(a.open());
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        QVERIFY(::bind(listener, reinterpret_cast<sockaddr*>(&address), length) == 0);
        QVERIFY(::listen(listener, 0) == 0);
        QVERIFY(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) == 0);
        std::vector<int> fillers; // never accepted: the queue stays full
        for (int i = 0; i < 3; ++i) {
            fillers.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
            ::connect(fillers.back(), reinterpret_cast<sockaddr*>(&address), length);
        }
        HeadlessClient b;
        b.setUser("me", "ident@mhost", "Full Name");
        b.selectServer("127.0.0.1", ntohs(address.sin_port));
        Connection hanging(*b.network);
        QByteArray answeredMeanwhile;
        QTimer::singleShot(200, [&] { a.server.send(0, "PING :meanwhile\r\n"); });
        QTimer::singleShot(1500, [&] { answeredMeanwhile = a.server.peers[0]->readAll(); });
        QElapsedTimer took;
        took.start();
        QCOMPARE(hanging.openConnection(), -1);
        QVERIFY2(took.elapsed() >= 1500, "the connect did not hang: the test shows nothing");
        QVERIFY(answeredMeanwhile.contains("PONG :meanwhile\n"));
        for (const int fd : fillers)
            ::close(fd);
        ::close(listener);
    }

    // A flood is handled in batches: the event loop runs between them (a zero timer fires
    // while lines are still arriving), and every line is handled in order.
    void floodLeavesTheEventLoopRunning() {
        Session s;
        QVERIFY(s.open());
        constexpr int count = 300000;
        QByteArray flood;
        for (int i = 0; i < count; ++i)
            flood += ":a!b@c NOTICE me :line " + QByteArray::number(i) + "\r\n";
        flood += "PING :done\r\n";
        const TextView& status = *s.h.network->conversations.textViewAt(0);
        const int before = status.lineCount();
        QList<int> handledAtTimer;
        QTimer zero;
        zero.setInterval(0);
        connect(&zero, &QTimer::timeout, [&] { handledAtTimer << status.lineCount() - before; });
        zero.start();
        s.server.peers[0]->write(flood); // written by the event loop as the client reads
        QCOMPARE(s.server.received(0, 11, 20000), QByteArray("PONG :done\n"));
        zero.stop();
        QCOMPARE(status.lineCount() - before, count + 1); // and "PING? PONG!"
        QCOMPARE(status.lineText(before + count - 1).toString(), QStringLiteral("-a- line 299999"));
        const auto during = std::count_if(handledAtTimer.cbegin(), handledAtTimer.cend(),
                                          [](int n) { return n > 0 && n < count; });
        QVERIFY2(during >= 2, qPrintable(QString::number(during)));
    }

    void pingIsAnswered() {
        Session s;
        QVERIFY(s.open());
        s.server.send(0, "PING :x\r\n");
        QTest::qWait(50);
        s.connection.pollTick();
        QCOMPARE(s.server.received(0, 8), QByteArray("PONG :x\n"));
    }

    // A lost link keeps its tabs and tries again after a wait that grows with each try that
    // does not sign on: a server refusing every try, or one accepting and closing at once,
    // is never tried faster than that.
    void lossReconnectsAfterAGrowingWait() {
        Session s;
        s.h.set("reconnect", 1);
        s.h.network->conversations.addConversation(QStringLiteral("#kept"));
        QVERIFY(s.open());
        for (int peer = 0; peer < 3; ++peer) {
            s.server.peers[peer]->disconnectFromHost(); // accepted, then closed at once
            QTest::qWait(50);
            s.connection.pollTick();
            QCOMPARE(s.connection.socket(), -1);
            QVERIFY(s.connection.isWaitingToReconnect());
            QCOMPARE(s.connection.reconnectWaitMs(), Connection::FirstReconnectWaitMs << peer);
            QCOMPARE(s.h.lines().last(), QStringLiteral("*** Reconnecting in %1 s").arg(2 << peer));
            QCOMPARE(s.connection.menuCaption(), QStringLiteral("Disconnect"));
            s.connection.reconnectTick();
            QVERIFY(s.server.waitForPeers(peer + 2));
            QCOMPARE(s.server.received(peer + 1, 19).left(19), QByteArray("CAP LS 302\nnick me\n"));
        }
        QCOMPARE(s.h.network->conversations.findConversation(QStringLiteral("#kept")), 1);
        // A server that refuses every try: the waits go on growing.
        s.server.server.close();
        s.server.peers.last()->disconnectFromHost();
        QTest::qWait(50);
        s.connection.pollTick();
        QCOMPARE(s.connection.reconnectWaitMs(), 16000);
        s.connection.reconnectTick();
        QCOMPARE(s.connection.reconnectWaitMs(), 32000);
        // Disconnect stops the tries.
        s.connection.connectCommand();
        QVERIFY(!s.connection.isWaitingToReconnect());
        QCOMPARE(s.connection.menuCaption(), QStringLiteral("Connect"));
    }

    // A link that stayed signed on for a minute starts the waits afresh; one dropped right
    // after the sign-on does not.
    void signedOnLinkResetsTheWait() {
        Session s;
        s.h.set("reconnect", 1);
        QVERIFY(s.open());
        for (int peer = 0; peer < 2; ++peer) {
            s.server.send(peer, ":srv 001 me :Welcome\r\n");
            QTest::qWait(50);
            s.connection.pollTick();
            QCOMPARE(s.h.network->link(), LinkState::Connected);
            s.server.peers[peer]->disconnectFromHost();
            QTest::qWait(50);
            s.connection.pollTick();
            QCOMPARE(s.connection.reconnectWaitMs(), Connection::FirstReconnectWaitMs << peer);
            s.connection.reconnectTick();
            QVERIFY(s.server.waitForPeers(peer + 2));
        }
        s.server.send(2, ":srv 001 me :Welcome\r\n");
        QTest::qWait(50);
        for (int tick = 0; tick < Connection::StableLinkTicks; ++tick)
            s.connection.pollTick();
        s.server.peers[2]->disconnectFromHost();
        QTest::qWait(50);
        s.connection.pollTick();
        QCOMPARE(s.connection.reconnectWaitMs(), Connection::FirstReconnectWaitMs);
    }

    void reconnectWaits_data() {
        QTest::addColumn<int>("tries");
        QTest::addColumn<int>("draw"); // the random number
        QTest::addColumn<int>("waitMs");
        QTest::newRow("first") << 0 << 0 << 2000;
        QTest::newRow("third") << 2 << 0 << 8000;
        QTest::newRow("eighth") << 7 << 0 << 256000;
        QTest::newRow("capped") << 8 << 0 << 300000;
        QTest::newRow("many tries") << 1000 << 0 << 300000;
        QTest::newRow("a fifth off") << 2 << 20 << 6400;
        QTest::newRow("draw wraps") << 2 << 21 << 8000;
        QTest::newRow("negative draw") << 0 << -5 << 1900;
    }
    void reconnectWaits() {
        QFETCH(int, tries);
        QFETCH(int, draw);
        QFETCH(int, waitMs);
        ScriptedRandom random;
        random.numbers = {draw};
        QCOMPARE(reconnectDelayMs(tries, random), waitMs);
    }

    void disconnectCommandDoesNotReconnect() {
        Session s;
        s.h.set("reconnect", 1);
        QVERIFY(s.open());
        s.connection.connectCommand();
        QCOMPARE(s.connection.menuCaption(), QStringLiteral("Disconnect")); // until the tick
        s.connection.pollTick();
        QCOMPARE(s.connection.socket(), -1);
        QCOMPARE(s.connection.menuCaption(), QStringLiteral("Connect"));
        QVERIFY(!s.connection.isPolling() && !s.connection.isWaitingToReconnect());
        QVERIFY(!s.h.network->reconnectAllowed()); // until the user connects again
        QVERIFY(s.server.peers[0]->waitForDisconnected(1000) ||
                s.server.peers[0]->state() == QAbstractSocket::UnconnectedState);
        QTest::qWait(50);
        QCOMPARE(s.server.peers.size(), 1);
        // A later loss of a new connection reconnects again.
        s.connection.connectCommand();
        QVERIFY(s.server.waitForPeers(2));
        s.server.peers[1]->disconnectFromHost();
        QTest::qWait(50);
        s.connection.pollTick();
        QVERIFY(s.server.waitForPeers(3));
    }

    // A failed attempt starts the wait when "reconnect" is 1 and ends a waiting one only
    // when it is 0.
    void failedAttemptAndTheWait_data() {
        QTest::addColumn<int>("reconnect");
        QTest::addColumn<bool>("waiting");
        QTest::newRow("reconnect 1 keeps waiting") << 1 << true;
        QTest::newRow("reconnect 0 ends the wait") << 0 << false;
        QTest::newRow("another value leaves the wait") << 2 << true;
    }
    void failedAttemptAndTheWait() {
        QFETCH(int, reconnect);
        QFETCH(bool, waiting);
        Session s;
        s.h.set("reconnect", 1);
        s.server.server.close();
        QCOMPARE(s.connection.openConnection(), -1);
        QVERIFY(s.connection.isWaitingToReconnect());
        s.h.set("reconnect", reconnect);
        QCOMPARE(s.connection.openConnection(), -1);
        QCOMPARE(s.connection.isWaitingToReconnect(), waiting);
    }

    void failedAttemptWaitsAndCanBeCancelled() {
        Session s;
        s.h.set("reconnect", 1);
        s.server.server.close();
        QCOMPARE(s.connection.openConnection(), -1);
        QVERIFY(s.connection.isWaitingToReconnect());
        s.connection.reconnectTick(); // fails again and waits again
        QVERIFY(s.connection.isWaitingToReconnect());
        QCOMPARE(s.h.lines().count(Disconnected), 2);
        s.connection.connectCommand(); // cancels the wait
        QVERIFY(!s.connection.isWaitingToReconnect());
        QCOMPARE(s.connection.socket(), -1);
        QCOMPARE(s.h.lines().count(Disconnected), 3);
        QCOMPARE(s.connection.menuCaption(), QStringLiteral("Connect"));
    }

    // The notify query goes out on the first tick after sign-on, then every 21 ticks.
    void notifyPollOnTicks() {
        Session s;
        s.h.set("en_notify", 1);
        s.h.set("notify", "alice bob ");
        QVERIFY(s.open());
        int queries = 0;
        const auto tick = [&](int times) {
            for (int i = 0; i < times; ++i)
                s.connection.pollTick();
            QTest::qWait(20); // short of the poll timer's own tick
            const QByteArray got = s.server.peers[0]->readAll();
            queries += got.count("ISON alice bob \n");
        };
        tick(1);
        QCOMPARE(queries, 0); // not signed on yet
        s.h.network->server.ownNick = "me";
        tick(1);
        QCOMPARE(queries, 1);
        tick(20);
        QCOMPARE(queries, 1);
        s.h.network->env.optionsOpen = true; // skipped, but counted
        tick(1);
        QCOMPARE(queries, 1);
        s.h.network->env.optionsOpen = false;
        tick(21);
        QCOMPARE(queries, 2);
    }

    void exitSendsQuitAndCloses() {
        Session s;
        QVERIFY(s.open());
        s.connection.exitCommand();
        QCOMPARE(s.connection.socket(), -1);
        QVERIFY(!s.connection.isPolling());
        QVERIFY(s.server.peers[0]->waitForDisconnected(1000) ||
                s.server.peers[0]->state() == QAbstractSocket::UnconnectedState);
        QCOMPARE(s.server.peers[0]->readAll(), QByteArray("quit :Quillbury Kelpy v1.0\n"));
    }

    // A server on the IPv6 loopback address, named as an address with or without brackets.
    void ipv6Loopback_data() {
        QTest::addColumn<QString>("host");
        QTest::newRow("plain") << "::1";
        QTest::newRow("in brackets") << "[::1]";
    }
    void ipv6Loopback() {
        QFETCH(QString, host);
        ScriptedServer server(QHostAddress::LocalHostIPv6);
        HeadlessClient h;
        h.setUser("me", "ident@mhost", "Full Name");
        h.selectServer(host, server.port());
        Connection connection(*h.network);
        QVERIFY(connection.openConnection() != -1);
        QVERIFY(server.waitForPeers(1));
        // CAP LS first: the server may have an STS policy.
        const QByteArray expected("CAP LS 302\nnick me\nuser ident mhost kelpy :Full Name\n");
        QCOMPARE(server.received(0, expected.size()), expected);
    }

    // The addresses are tried in order until one connects; each one that fails is reported
    // once, and "Unable to connect" only when none is left.
    void addressesInTurn_data() {
        QTest::addColumn<bool>("lastListens");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("first refuses, second connects") << true << QStringList{Refused};
        QTest::newRow("all refuse") << false << QStringList{Refused, Refused, UnableToConnect};
    }
    void addressesInTurn() {
        QFETCH(bool, lastListens);
        QFETCH(QStringList, shown);
        ScriptedServer server;
        if (!lastListens) server.server.close();
        HeadlessClient h;
        SocketTransport transport(*h.network);
        const int fd = transport.connectToAny(
            {peer("::1", closedPort()), peer("127.0.0.1", server.server.serverPort())});
        QCOMPARE(fd != -1, lastListens);
        if (fd != -1) ::close(fd);
        QCOMPARE(h.lines(), shown);
    }

    // A name that resolves to both families gives every address, IPv4 and IPv6.
    void lookUpGivesEveryAddress() {
        HeadlessClient h;
        SocketTransport transport(*h.network);
        const auto v6 = transport.lookUp("::1", 6697);
        QCOMPARE(v6.size(), size_t(1));
        QCOMPARE(v6[0].address.ss_family, sa_family_t(AF_INET6));
        QCOMPARE(ntohs(reinterpret_cast<const sockaddr_in6*>(&v6[0].address)->sin6_port), 6697);
        const auto v4 = transport.lookUp("127.0.0.1", 6667);
        QCOMPARE(v4.size(), size_t(1));
        QCOMPARE(v4[0].address.ss_family, sa_family_t(AF_INET));
        QVERIFY(transport.lookUp("no-such-host.invalid", 6667).empty());
    }

    // A TLS peer that is no TLS server, hangs up, or says nothing: the attempt ends within
    // the time limit with a line that says why, and nothing is sent in the clear.
    void badTlsPeers_data() {
        QTest::addColumn<int>("behaviour");
        QTest::addColumn<QString>("why");
        QTest::newRow("garbage") << int(BadTlsPeer::Garbage) << "";
        QTest::newRow("closes during the handshake") << int(BadTlsPeer::Close) << "";
        QTest::newRow("stalls") << int(BadTlsPeer::Silent) << "(timed out)";
    }
    void badTlsPeers() {
        QFETCH(int, behaviour);
        QFETCH(QString, why);
        BadTlsPeer bad(static_cast<BadTlsPeer::Behaviour>(behaviour));
        HeadlessClient h;
        h.setUser("me", "ident@mhost", "Full Name");
        h.set("reconnect", 0);
        h.selectServer("127.0.0.1", bad.port);
        QFile file(h.installDir() + "servers.txt");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QStringLiteral("Test\t127.0.0.1\t+%1\t\r\n").arg(bad.port).toUtf8());
        file.close();
        Connection connection(*h.network);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(connection.openConnection(), -1);
        QVERIFY(clock.elapsed() <
                SocketTransport::ConnectWaitMs + SocketTransport::HandshakeWaitMs);
        const QStringList lines = h.lines();
        const QString failed = QStringLiteral("*** TLS handshake with 127.0.0.1 failed (");
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(),
                             [&](const QString& l) {
                                 return l.startsWith(failed) &&
                                        l.endsWith(why.isEmpty() ? ")" : why);
                             }),
                 qPrintable(lines.join('\n')));
        QCOMPARE(lines.last(), Disconnected);
        QVERIFY(!lines.join('\n').contains("Connecting to")); // nothing was sent
    }

    // A TLS record that has only partly arrived is read once, then waited for: the client
    // does not spin on it, and handles the line when the rest comes.
    void partOfATlsRecordIsWaitedFor() {
        std::atomic<bool> halfSent = false, restDue = false;
        QByteArray answer;
        std::atomic<bool> answered = false;
        TlsTestPeer peer([&](SSL* ssl, int fd) {
            TlsTestPeer::readUntil(ssl, "Full Name\n");
            const QByteArray record = TlsTestPeer::sealRecord(ssl, "PING :x\r\n");
            const qsizetype half = record.size() / 2;
            (void)::send(fd, record.constData(), size_t(half), MSG_NOSIGNAL);
            halfSent = true;
            const QDeadlineTimer giveUp(5000); // a failed check ends the test meanwhile
            while (!restDue && !giveUp.hasExpired())
                QThread::msleep(5);
            (void)::send(fd, record.constData() + half, size_t(record.size() - half), MSG_NOSIGNAL);
            answer = TlsTestPeer::readUntil(ssl, "\n");
            answered = true;
        });
        HeadlessClient h;
        h.setUser("me", "ident@mhost", "Full Name");
        selectTlsServer(h, peer.port());
        h.dialogs.confirmAnswer = true; // the self-signed certificate
        Connection connection(*h.network);
        QVERIFY(connection.openConnection() != -1);
        QVERIFY(QTest::qWaitFor([&] { return halfSent.load(); }, 3000));
        QTest::qWait(50); // the half arrives and is read
        const quint64 before = connection.readAttempts();
        QTest::qWait(300);
        const quint64 during = connection.readAttempts() - before;
        restDue = true;
        QVERIFY2(during <= 2, qPrintable(QString::number(during)));
        QVERIFY(QTest::qWaitFor([&] { return answered.load(); }, 3000));
        QCOMPARE(answer, QByteArray("PONG :x\n"));
    }

    // A server that floods PINGs and never reads: the client answers each one without ever
    // waiting for room in the socket, so the event loop keeps turning (a timer fires all
    // along); the answers pile up in a send queue that never passes its limit, and when it
    // is full the connection is dropped with a line that says why.
    void serverThatStopsReadingIsDropped_data() {
        QTest::addColumn<bool>("tls");
        QTest::newRow("plain") << false;
        QTest::newRow("TLS") << true;
    }
    void serverThatStopsReadingIsDropped() {
        QFETCH(bool, tls);
        std::unique_ptr<PlainFlooder> plain;
        std::unique_ptr<TlsTestPeer> secure;
        HeadlessClient h;
        h.setUser("me", "ident@mhost", "Full Name");
        h.set("reconnect", 0);
        if (tls) {
            secure = std::make_unique<TlsTestPeer>([](SSL* ssl, int fd) {
                NonReadingFlooder::flood(fd, [ssl](const QByteArray& block) {
                    const int n = SSL_write(ssl, block.constData(), int(block.size()));
                    return n > 0 || SSL_get_error(ssl, n) == SSL_ERROR_WANT_WRITE;
                });
            });
            selectTlsServer(h, secure->port());
            h.dialogs.confirmAnswer = true; // the self-signed certificate
        } else {
            plain = std::make_unique<PlainFlooder>();
            h.selectServer("127.0.0.1", plain->port);
        }
        Connection connection(*h.network);
        int turnsWhileQueued = 0; // of the event loop, while answers wait to go out
        qsizetype mostQueued = 0;
        QTimer timer;
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, [&] {
            const auto* transport = dynamic_cast<SocketTransport*>(h.network->transport);
            const qsizetype queued = transport ? transport->queuedBytes() : 0;
            if (queued > 0) ++turnsWhileQueued;
            mostQueued = qMax(mostQueued, queued);
        });
        timer.start();
        QVERIFY(connection.openConnection() != -1);
        const QString dropped =
            QStringLiteral("*** The server stopped reading; connection dropped");
        QVERIFY2(QTest::qWaitFor([&] { return h.lines().contains(dropped); },
                                 NonReadingFlooder::GiveUpMs + 2000),
                 qPrintable(h.lines().last()));
        QCOMPARE(connection.socket(), -1);
        QCOMPARE(h.lines().last(), Disconnected);
        QVERIFY(turnsWhileQueued > 0);
        QVERIFY(mostQueued > 0 && mostQueued <= SocketTransport::SendQueueLimit);
    }

    // A server that reads nothing while lines wait: dropped when nothing has gone out for
    // the time limit (the usual reconnect follows), and Exit and Disconnect close at once.
    void linesWaitingForAServerThatNeverReads_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("within the time limit") << "wait 29 s";
        QTest::newRow("time limit reached") << "wait 30 s";
        QTest::newRow("exit") << "exit";
        QTest::newRow("disconnect") << "disconnect";
    }
    void linesWaitingForAServerThatNeverReads() {
        QFETCH(QString, action);
        QTcpServer listener;
        QVERIFY(listener.listen(QHostAddress::LocalHost, 0));
        listener.pauseAccepting(); // the kernel completes the connection; nobody reads it
        HeadlessClient h;
        h.setUser("me", "ident@mhost", "Full Name");
        h.selectServer("127.0.0.1", listener.serverPort());
        h.set("reconnect", 1);
        Connection connection(*h.network);
        QVERIFY(connection.openConnection() != -1);
        auto* transport = dynamic_cast<SocketTransport*>(h.network->transport);
        QVERIFY(transport);
        const QString line = "PRIVMSG #x :" + QString(400, QLatin1Char('m'));
        for (int i = 0; i < 100000 && transport->queuedBytes() == 0; ++i)
            QVERIFY(transport->send(line) > 0); // never waits for room
        QVERIFY(transport->queuedBytes() > 0);
        const int firstSocket = connection.socket();
        const QString dropped =
            QStringLiteral("*** The server stopped reading; connection dropped");
        if (action.startsWith("wait")) {
            const int seconds = action == "wait 30 s" ? 30 : 29;
            h.clock.time = h.clock.time.addSecs(seconds);
            connection.pollTick();
            QCOMPARE(h.lines().contains(dropped), seconds == 30);
            if (seconds == 30) {
                QCOMPARE(h.lines().filter(Disconnected).size(), 1);
                QVERIFY(connection.isWaitingToReconnect());
                connection.reconnectTick();
                QVERIFY(connection.socket() != -1);
                QCOMPARE(h.lines().filter("*** Connecting to 127.0.0.1").size(), 2);
            } else {
                QCOMPARE(connection.socket(), firstSocket);
            }
            return;
        }
        if (action == "exit") {
            connection.exitCommand();
        } else {
            connection.connectCommand();
            connection.pollTick();
            QVERIFY(!connection.isWaitingToReconnect());
        }
        QCOMPARE(connection.socket(), -1);
        QVERIFY(!h.lines().contains(dropped));
    }

    // A certificate with several faults: the status tab and the question name every one.
    void everyCertificateProblemIsShown() {
        TlsTestPeer peer([](SSL*, int) {}, {.expired = true});
        HeadlessClient h;
        h.setUser("me", "ident@mhost", "Full Name");
        selectTlsServer(h, peer.port()); // the certificate names localhost only
        Connection connection(*h.network);
        QCOMPARE(connection.openConnection(), -1); // not accepted
        const QString problems = QStringLiteral("(self-signed, wrong host, expired)");
        QVERIFY2(h.lines().contains("*** Certificate of 127.0.0.1 not trusted " + problems),
                 qPrintable(h.lines().join('\n')));
        QCOMPARE(h.dialogs.questions.size(), 1);
        QVERIFY2(h.dialogs.questions[0].contains("is not trusted " + problems),
                 qPrintable(h.dialogs.questions[0]));
    }

    // Refusing a certificate ends the tries: reconnecting would only ask again. A line says
    // so, and the user's next Connect asks once more.
    void refusedCertificateStopsReconnecting() {
        HeadlessClient h;
        h.setUser("me", "ident@mhost", "Full Name");
        h.set("reconnect", 1);
        Connection connection(*h.network);
        for (int attempt = 1; attempt <= 2; ++attempt) {
            TlsTestPeer peer([](SSL*, int) {});
            selectTlsServer(h, peer.port());
            if (attempt == 1)
                QCOMPARE(connection.openConnection(), -1); // a reconnect's try
            else
                connection.connectCommand(); // the user's
            QCOMPARE(h.dialogs.questions.size(), attempt);
            QVERIFY(!connection.isWaitingToReconnect());
            QCOMPARE(connection.menuCaption(), QStringLiteral("Connect"));
            QCOMPARE(h.lines().count(QStringLiteral("*** Connection given up: the certificate was "
                                                    "refused; no reconnect until you connect "
                                                    "again")),
                     attempt);
        }
    }

    // A server's request to renegotiate is refused: the server hears so in an alert rather
    // than a new handshake.
    void renegotiationIsRefused() {
        std::atomic<bool> finished = false, refused = false;
        TlsTestPeer peer(
            [&](SSL* ssl, int) {
                TlsTestPeer::readUntil(ssl, "Full Name\n");
                SSL_renegotiate(ssl);
                SSL_do_handshake(ssl); // sends the request
                const QByteArray ping = "PING :r\r\n";
                SSL_write(ssl, ping.constData(), int(ping.size()));
                TlsTestPeer::readUntil(ssl, "PONG :r\n");
                refused = ERR_GET_REASON(ERR_peek_last_error()) == SSL_R_NO_RENEGOTIATION;
                finished = true;
            },
            {.tls12 = true});
        HeadlessClient h;
        h.setUser("me", "ident@mhost", "Full Name");
        selectTlsServer(h, peer.port());
        h.dialogs.confirmAnswer = true; // the self-signed certificate
        Connection connection(*h.network);
        QVERIFY(connection.openConnection() != -1);
        QVERIFY(QTest::qWaitFor([&] { return finished.load(); }, 3000));
        QVERIFY(refused);
    }

    // After a minute of silence the server is sent a PING. Any line keeps the connection;
    // the answer measures the lag and is not shown; a minute more of silence drops it with a
    // line that says why, and the usual reconnect follows.
    void lagCheck_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("timedOut");
        QTest::newRow("answered") << QByteArray(":srv PONG srv :%1\r\n") << false;
        QTest::newRow("another line") << QByteArray(":srv NOTICE me :busy\r\n") << false;
        QTest::newRow("silence") << QByteArray() << true;
    }
    void lagCheck() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, timedOut);
        Session s;
        s.h.set("reconnect", 1);
        QVERIFY(s.open());
        QSignalSpy lagChanges(&s.connection, &Connection::lagChanged);
        QDateTime& now = s.h.clock.time;
        now = now.addSecs(59);
        s.connection.pollTick();
        QCOMPARE(s.server.received(0, 1, 100), QByteArray());
        now = now.addSecs(1);
        s.connection.pollTick();
        const QByteArray ping = s.server.received(0, 26);
        QVERIFY2(ping.startsWith("PING :kelpy-lag-") && ping.endsWith('\n'), ping.constData());
        const QByteArray token = ping.mid(6).trimmed();
        now = now.addMSecs(250);
        if (!reply.isEmpty()) {
            s.server.send(0, reply.replace("%1", token));
            QTest::qWait(50);
        }
        s.connection.pollTick();
        QCOMPARE(s.connection.lagMs(), reply.contains("PONG") ? 250 : -1);
        QCOMPARE(lagChanges.size(), reply.contains("PONG") ? 1 : 0);
        QVERIFY(!s.h.lines().join('\n').contains("PONG"));
        now = now.addSecs(60);
        s.connection.pollTick();
        QCOMPARE(s.h.lines().contains("*** Connection timed out"), timedOut);
        QCOMPARE(s.connection.lagMs(), reply.contains("PONG") ? 250 : -1); // none after a drop
        QCOMPARE(s.connection.isWaitingToReconnect(), timedOut);
    }

    // Waking from sleep or a new network asks at once and waits a short while: an answer
    // keeps the connection, silence drops it within the short limit.
    void linkCheckedAtOnce_data() {
        QTest::addColumn<bool>("answered");
        QTest::newRow("answered") << true;
        QTest::newRow("silence") << false;
    }
    void linkCheckedAtOnce() {
        QFETCH(bool, answered);
        Session s;
        QVERIFY(s.open());
        QDateTime& now = s.h.clock.time;
        now = now.addSecs(5);
        s.connection.checkLinkNow();
        s.connection.checkLinkNow(); // a second wake while the first check waits asks nothing
        const QByteArray ping = s.server.received(0, 26);
        QVERIFY2(ping.startsWith("PING :kelpy-lag-") && ping.endsWith('\n'), ping.constData());
        QCOMPARE(s.server.received(0, 1, 100), QByteArray());
        if (answered) {
            s.server.send(0, ":srv PONG srv :" + ping.mid(6).trimmed() + "\r\n");
            QTest::qWait(50);
        }
        now = now.addSecs(LagCheck::QuickTimeoutSeconds - 1);
        s.connection.pollTick();
        QVERIFY(!s.h.lines().contains("*** Connection timed out"));
        now = now.addSecs(1);
        s.connection.pollTick();
        QCOMPARE(s.h.lines().contains("*** Connection timed out"), !answered);
    }

    void lagCheckCanBeTurnedOff() {
        Session s;
        s.h.set("lagcheck", 0);
        QVERIFY(s.open());
        s.h.clock.time = s.h.clock.time.addSecs(3600);
        s.connection.pollTick();
        QCOMPARE(s.server.received(0, 1, 100), QByteArray());
        QVERIFY(s.connection.socket() != -1);
    }

    // With a SASL account the client negotiates capabilities, signs in and ends the
    // negotiation; the nick and user lines go out meanwhile, as usual. (The scripted server
    // has no TLS: the entry allows SASL without it.)
    void saslSignOnWithAScriptedServer() {
        ScriptedServer server;
        HeadlessClient h;
        h.setUser("me", "ident@mhost", "Full Name");
        h.selectSaslServer(server.port());
        Connection connection(*h.network);
        QVERIFY(connection.openConnection() != -1);
        QVERIFY(server.waitForPeers(1));
        const QByteArray opening("CAP LS 302\nnick me\nuser ident mhost kelpy :Full Name\n");
        QCOMPARE(server.received(0, opening.size()), opening);
        server.send(0, ":srv CAP * LS :sasl=PLAIN server-time\r\n");
        QCOMPARE(server.received(0, 30), QByteArray("CAP REQ :server-time sasl\n"));
        server.send(0, ":srv CAP * ACK :sasl server-time\r\n");
        QCOMPARE(server.received(0, 19), QByteArray("AUTHENTICATE PLAIN\n"));
        server.send(0, "AUTHENTICATE +\r\n");
        const QByteArray credentials =
            "AUTHENTICATE " + QByteArray("acct\0acct\0secret", 16).toBase64() + "\n";
        QCOMPARE(server.received(0, credentials.size()), credentials);
        server.send(0, ":srv 903 me :SASL authentication successful\r\n");
        QCOMPARE(server.received(0, 8), QByteArray("CAP END\n"));
    }

    // Without TLS, and without the entry allowing it, the credentials stay home: the sign-on
    // goes without SASL, and one status line says why.
    void saslWithheldOnAPlainConnection() {
        ScriptedServer server;
        HeadlessClient h;
        h.setUser("me", "ident@mhost", "Full Name");
        ServerEntry entry{"Test", "127.0.0.1", QString::number(server.port()), ""};
        entry.saslAccount = "acct";
        entry.saslPassword = "secret";
        writeServersFile(*h.settings, h.network->env.errorLog, {entry});
        h.set("server", 0);
        Connection connection(*h.network);
        QVERIFY(connection.openConnection() != -1);
        QVERIFY(server.waitForPeers(1));
        const QByteArray opening("CAP LS 302\nnick me\nuser ident mhost kelpy :Full Name\n");
        QCOMPARE(server.received(0, opening.size()), opening);
        QVERIFY(h.network->server.caps.account.isEmpty() &&
                h.network->server.caps.password.isEmpty());
        const QStringList lines = h.lines();
        QCOMPARE(lines.filter("SASL not used").size(), 1);
        QVERIFY(lines.last().startsWith("*** SASL not used: the connection is not encrypted"));
    }
};

QTEST_GUILESS_MAIN(TestTransport)
#include "tst_transport.moc"
