#include "connection/ProxyHandshake.h"

#include <QTest>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The program's end and the proxy's end of one connection, without a network.
struct SocketPair {
    int program = -1;
    int proxy = -1;
    SocketPair() {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) == 0) {
            program = fds[0];
            proxy = fds[1];
        }
    }
    ~SocketPair() {
        ::close(program);
        ::close(proxy);
    }
    SocketPair(const SocketPair&) = delete;
    SocketPair& operator=(const SocketPair&) = delete;
};

// Whatever waits in the socket now.
QByteArray readWaiting(int fd) {
    QByteArray bytes;
    char block[4096];
    ssize_t n;
    while ((n = ::recv(fd, block, sizeof block, MSG_DONTWAIT)) > 0)
        bytes.append(block, n);
    return bytes;
}

const QByteArray socksGreeting = QByteArray("\x05\x01\x00", 3);
const QByteArray socksGreetingWithPassword = QByteArray("\x05\x02\x00\x02", 4);
const QByteArray socksSignIn = QByteArray("\x01\x05"
                                          "alice"
                                          "\x06"
                                          "s3cret");
// CONNECT irc.example.net:6697, the name left to the proxy.
const QByteArray socksRequest = QByteArray("\x05\x01\x00\x03\x0f"
                                           "irc.example.net"
                                           "\x1a\x29",
                                           22);
// The proxy's choice of no sign-in.
const QByteArray socksNoSignIn = QByteArray("\x05\x00", 2);
const QByteArray socksSuccess = QByteArray("\x05\x00\x00\x01\x7f\x00\x00\x01\x04\x38", 10);
const QByteArray httpRequest =
    "CONNECT irc.example.net:6697 HTTP/1.1\r\nHost: irc.example.net:6697\r\n\r\n";
const QByteArray httpRequestWithPassword = "CONNECT irc.example.net:6697 HTTP/1.1\r\nHost: "
                                           "irc.example.net:6697\r\nProxy-Authorization: Basic "
                                           "YWxpY2U6czNjcmV0\r\n\r\n";
// What the server says first, right behind the proxy's answer.
const QByteArray serverWelcome = ":irc.example.net NOTICE * :hello\r\n";

} // namespace

class TestProxy : public QObject {
    Q_OBJECT
  private slots:
    // The proxy's answers, written ahead into the connection (and the connection closed after
    // them when closed is set); what the program sent, and whether and why it failed. A
    // tunnel that is set up leaves the server's first bytes unread.
    void exchange_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("reason");
        const int socks = int(ProxyKind::Socks5);
        const int http = int(ProxyKind::HttpConnect);
        const QByteArray name = "irc.example.net";
        const QByteArray greeted = socksGreeting + socksRequest;

        QTest::newRow("socks5 success") << socks << "" << name << socksNoSignIn + socksSuccess
                                        << false << greeted << true << false << "";
        QTest::newRow("socks5 success, bound to a name")
            << socks << "" << name
            << socksNoSignIn + QByteArray("\x05\x00\x00\x03\x04prox\x04\x38", 11) << false
            << greeted << true << false << "";
        QTest::newRow("socks5 success, bound to IPv6")
            << socks << "" << name
            << socksNoSignIn + QByteArray("\x05\x00\x00\x04", 4) + QByteArray(18, '\1') << false
            << greeted << true << false << "";
        QTest::newRow("socks5 IPv4 address sent as one")
            << socks << "" << QByteArray("192.0.2.7") << socksNoSignIn + socksSuccess << false
            << socksGreeting + QByteArray("\x05\x01\x00\x01\xc0\x00\x02\x07\x1a\x29", 10) << true
            << false << "";
        QTest::newRow("socks5 IPv6 address sent as one")
            << socks << "" << QByteArray("[2001:db8::1]") << socksNoSignIn + socksSuccess << false
            << socksGreeting + QByteArray("\x05\x01\x00\x04\x20\x01\x0d\xb8", 8) +
                   QByteArray(11, '\0') + QByteArray("\x01\x1a\x29", 3)
            << true << false << "";
        const char* const replies[] = {"general SOCKS server failure",
                                       "connection not allowed by its rules",
                                       "network unreachable",
                                       "host unreachable",
                                       "connection refused by the server",
                                       "TTL expired",
                                       "command not supported",
                                       "address type not supported",
                                       "unknown reply 9"};
        for (int code = 1; code <= 9; ++code)
            QTest::addRow("socks5 reply %d", code)
                << socks << "" << name
                << socksNoSignIn + QByteArray("\x05") + char(code) +
                       QByteArray("\x00\x01\x00\x00\x00\x00\x00\x00", 8)
                << false << greeted << false << true << replies[code - 1];
        QTest::newRow("socks5 sign-in")
            << socks << "alice" << name << QByteArray("\x05\x02\x01\x00", 4) + socksSuccess << false
            << socksGreetingWithPassword + socksSignIn + socksRequest << true << false << "";
        QTest::newRow("socks5 sign-in refused")
            << socks << "alice" << name << QByteArray("\x05\x02\x01\x01", 4) << false
            << socksGreetingWithPassword + socksSignIn << false << true
            << "it did not accept the user name and password";
        QTest::newRow("socks5 wants a password")
            << socks << "" << name << QByteArray("\x05\xff") << false << socksGreeting << false
            << true << "it asks for a user name and password";
        QTest::newRow("socks5 takes no offered sign-in")
            << socks << "alice" << name << QByteArray("\x05\xff") << false
            << socksGreetingWithPassword << false << true
            << "it wants a sign-in other than a user name and password";
        QTest::newRow("socks5 picks a sign-in not offered")
            << socks << "" << name << QByteArray("\x05\x02") << false << socksGreeting << false
            << false << "it chose a sign-in that was not offered";
        QTest::newRow("socks5 garbage")
            << socks << "" << name << QByteArray("HTTP/1.1 400 Bad Request\r\n\r\n") << false
            << socksGreeting << false << false << "its answer is not SOCKS5";
        QTest::newRow("socks5 unknown address type")
            << socks << "" << name << socksNoSignIn + QByteArray("\x05\x00\x00\x07", 4) << false
            << greeted << false << false << "its answer is not SOCKS5";
        QTest::newRow("socks5 short answer")
            << socks << "" << name << socksNoSignIn + socksSuccess.first(6) << true << greeted
            << false << false << "its answer was cut short";
        QTest::newRow("socks5 closes")
            << socks << "" << name << QByteArray() << true << socksGreeting << false << false
            << "it closed the connection without answering";
        QTest::newRow("socks5 stalls")
            << socks << "" << name << QByteArray() << false << socksGreeting << false << false
            << "no answer within 0.3 s";
        QTest::newRow("socks5 stalls mid-answer")
            << socks << "" << name << socksNoSignIn + socksSuccess.first(5) << false << greeted
            << false << false << "no answer within 0.3 s";
        QTest::newRow("socks5 name too long")
            << socks << "" << QByteArray(256, 'a') << QByteArray() << false << QByteArray() << false
            << false << "the server name is too long for SOCKS5";

        QTest::newRow("http success")
            << http << "" << name << QByteArray("HTTP/1.1 200 Connection established\r\n\r\n")
            << false << httpRequest << true << false << "";
        QTest::newRow("http success with headers, bare LF")
            << http << "" << name << QByteArray("HTTP/1.0 200 OK\nProxy-Agent: test\n\n") << false
            << httpRequest << true << false << "";
        QTest::newRow("http basic auth")
            << http << "alice" << name << QByteArray("HTTP/1.1 200 OK\r\n\r\n") << false
            << httpRequestWithPassword << true << false << "";
        QTest::newRow("http IPv6 address in brackets")
            << http << "" << QByteArray("2001:db8::1") << QByteArray("HTTP/1.1 200 OK\r\n\r\n")
            << false
            << QByteArray("CONNECT [2001:db8::1]:6697 HTTP/1.1\r\nHost: [2001:db8::1]:6697\r\n\r\n")
            << true << false << "";
        QTest::newRow("http forbidden")
            << http << "" << name << QByteArray("HTTP/1.1 403 Forbidden\r\nX: y\r\n\r\n") << false
            << httpRequest << false << true << "it answered 403 Forbidden";
        QTest::newRow("http wants a password")
            << http << "" << name
            << QByteArray("HTTP/1.1 407 Proxy Authentication Required\r\n\r\n") << false
            << httpRequest << false << true
            << "it asks for a user name and password (407 Proxy Authentication Required)";
        QTest::newRow("http password refused")
            << http << "alice" << name
            << QByteArray("HTTP/1.1 407 Proxy Authentication Required\r\n\r\n") << false
            << httpRequestWithPassword << false << true
            << "it did not accept the user name and password (407 Proxy Authentication Required)";
        QTest::newRow("http control characters in its words")
            << http << "" << name << QByteArray("HTTP/1.1 502 Bad\x1b[31m\r\n\r\n") << false
            << httpRequest << false << true << "it answered 502 Bad?[31m";
        QTest::newRow("http garbage")
            << http << "" << name << QByteArray("\x05\x00\x00\x01garbage", 11) << false
            << httpRequest << false << false << "its answer is not HTTP";
        QTest::newRow("http status not a number")
            << http << "" << name << QByteArray("HTTP/1.1 abc\r\n\r\n") << false << httpRequest
            << false << false << "its answer is not HTTP";
        QTest::newRow("http endless header")
            << http << "" << name << QByteArray("HTTP/1.1 200 OK\r\nX: ") + QByteArray(9000, 'a')
            << false << httpRequest << false << false << "its answer is too long";
        QTest::newRow("http short answer")
            << http << "" << name << QByteArray("HTTP/1.1 200 OK\r\n") << true << httpRequest
            << false << false << "its answer was cut short";
        QTest::newRow("http closes")
            << http << "" << name << QByteArray() << true << httpRequest << false << false
            << "it closed the connection without answering";
        QTest::newRow("http stalls") << http << "" << name << QByteArray() << false << httpRequest
                                     << false << false << "no answer within 0.3 s";
        QTest::newRow("http name with a space")
            << http << "" << QByteArray("irc.example.net x") << QByteArray() << false
            << QByteArray() << false << false << "the server name cannot be sent in a request";
    }
    void exchange() {
        QFETCH(int, kind);
        QFETCH(QString, user);
        QFETCH(QByteArray, host);
        QFETCH(QByteArray, answer);
        QFETCH(bool, closed);
        QFETCH(QByteArray, sent);
        QFETCH(bool, connected);
        QFETCH(bool, refused);
        QFETCH(QString, reason);
        SocketPair pair;
        QVERIFY(pair.program >= 0);
        const QByteArray written = answer + (connected ? serverWelcome : QByteArray());
        QCOMPARE(::send(pair.proxy, written.constData(), size_t(written.size()), 0),
                 ssize_t(written.size()));
        if (closed) ::shutdown(pair.proxy, SHUT_WR);
        const ProxySettings proxy{.kind = ProxyKind(kind),
                                  .host = "127.0.0.1",
                                  .port = 1080,
                                  .user = user,
                                  .password = user.isEmpty() ? QString() : "s3cret"};
        const ProxyOutcome outcome = proxyHandshake(pair.program, proxy, host, 6697, 300);
        QCOMPARE(readWaiting(pair.proxy), sent);
        QCOMPARE(outcome.reason, reason);
        QCOMPARE(outcome.connected, connected);
        QCOMPARE(outcome.refused, refused);
        if (connected) QCOMPARE(readWaiting(pair.program), serverWelcome);
    }

    // A wait for a silent proxy ends once it is to be given up, long before its time limit.
    void givesUpWhenAsked() {
        SocketPair pair;
        std::atomic<bool> giveUp = true;
        const ProxySettings proxy{.kind = ProxyKind::HttpConnect,
                                  .host = "127.0.0.1",
                                  .port = 3128,
                                  .user = QString(),
                                  .password = QString()};
        const ProxyOutcome outcome =
            proxyHandshake(pair.program, proxy, "irc.example.net", 6697, 60000, &giveUp);
        QVERIFY(!outcome.connected && !outcome.refused);
        QCOMPARE(outcome.reason, QStringLiteral("given up"));
    }

    // The status line names the proxy, the server and the reason; the password never shows.
    void failureText() {
        const ProxySettings proxy{.kind = ProxyKind::Socks5,
                                  .host = "::1",
                                  .port = 1080,
                                  .user = "alice",
                                  .password = "s3cret"};
        QCOMPARE(proxyFailureText(proxy, "irc.example.net", 6697,
                                  {.refused = true, .reason = "host unreachable"}),
                 "*** Proxy [::1]:1080 (SOCKS5) refused to connect to irc.example.net:6697: "
                 "host unreachable");
        QCOMPARE(proxyFailureText(proxy, "irc.example.net", 6697,
                                  {.refused = false, .reason = "its answer is not SOCKS5"}),
                 "*** Proxy [::1]:1080 (SOCKS5) failed: its answer is not SOCKS5");
    }

    void kindKeys() {
        for (const ProxyKind kind : {ProxyKind::None, ProxyKind::Socks5, ProxyKind::HttpConnect})
            QCOMPARE(proxyKindFromKey(proxyKindKey(kind)), kind);
        QCOMPARE(proxyKindFromKey(u"socks4"), ProxyKind::None);
    }
};

QTEST_GUILESS_MAIN(TestProxy)
#include "tst_proxy.moc"
