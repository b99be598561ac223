#include "HeadlessClient.h"
#include "connection/Connection.h"
#include "conversations/NickList.h"
#include "servers/ServerList.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>
#include <memory>

namespace {

QString findServer() {
    QString path = QStandardPaths::findExecutable(QStringLiteral("ngircd"));
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(
            QStringLiteral("ngircd"),
            {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
    return path;
}

int freeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A real IRC server on 127.0.0.1, with its configuration in a temporary directory. Run as
// root it changes to the "nobody" user by itself.
class IrcServer {
  public:
    // extra: more configuration sections (the TLS listener).
    IrcServer(const QString& program, const QString& dir, int port, const QString& extra = {})
        : port_(port) {
        configPath_ = dir + QStringLiteral("/ngircd.conf");
        QFile conf(configPath_);
        if (conf.open(QIODevice::WriteOnly))
            conf.write(QStringLiteral("[Global]\nName = irc.test.local\nInfo = Kelpy test\n"
                                      "AdminInfo1 = test\nAdminEMail = test@test.local\n"
                                      "Listen = 127.0.0.1\nPorts = %1\nMotdPhrase = Hello\n"
                                      "[Limits]\nMaxConnectionsIP = 0\nPingTimeout = 300\n"
                                      "[Options]\nPAM = no\nDNS = no\nIdent = no\n")
                           .arg(port)
                           .toUtf8() +
                       extra.toUtf8());
        process_.setProgram(program);
        process_.setArguments({QStringLiteral("-n"), QStringLiteral("-f"), configPath_});
        process_.setProcessChannelMode(QProcess::MergedChannels);
    }
    ~IrcServer() { stop(); }
    bool start() {
        process_.start();
        if (!process_.waitForStarted(5000)) return false;
        return QTest::qWaitFor(
            [&] {
                QTcpSocket probe;
                probe.connectToHost(QHostAddress::LocalHost, quint16(port_));
                return probe.waitForConnected(200);
            },
            10000);
    }
    void stop() {
        if (process_.state() == QProcess::NotRunning) return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(2000);
        }
    }

  private:
    int port_;
    QString configPath_;
    QProcess process_;
};

// The second, scripted user.
struct ScriptedUser {
    QTcpSocket socket;
    QByteArray seen;
    bool connect(int port, const QByteArray& nick) {
        socket.connectToHost(QHostAddress::LocalHost, quint16(port));
        if (!socket.waitForConnected(3000)) return false;
        send("NICK " + nick + "\r\nUSER " + nick + " 0 * :Scripted user");
        return waitFor(" 001 " + nick);
    }
    void send(const QByteArray& line) {
        socket.write(line + "\r\n");
        socket.flush();
    }
    bool waitFor(const QByteArray& text) {
        return QTest::qWaitFor(
            [&] {
                seen += socket.readAll();
                return seen.contains(text);
            },
            5000);
    }
};

// Turns the one-second poll by hand until the condition holds; false after ms.
bool pumpUntil(Connection& connection, const std::function<bool()>& condition, int ms = 8000) {
    return QTest::qWaitFor(
        [&] {
            connection.pollTick();
            return condition();
        },
        ms);
}

// Runs openssl with the arguments in dir; true when it succeeded.
bool openssl(const QString& dir, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(dir);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0) {
        qWarning() << "openssl" << arguments << process.readAll();
        return false;
    }
    return true;
}

// A throw-away authority and a server certificate it signed for the name "localhost" only,
// valid for days (0: it expires within the second).
bool makeCertificates(const QString& dir, int days) {
    const QStringList ecKey{"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};
    QFile names(dir + "/names.cnf");
    if (!names.open(QIODevice::WriteOnly) || names.write("subjectAltName=DNS:localhost\n") < 0)
        return false;
    names.close();
    const bool made = openssl(dir, QStringList{"req", "-x509"} + ecKey +
                                       QStringList{"-keyout", "ca.key", "-out", "ca.crt", "-days",
                                                   "2", "-subj", "/CN=Kelpy Test Authority"}) &&
                      openssl(dir, QStringList{"req"} + ecKey +
                                       QStringList{"-keyout", "server.key", "-out", "server.csr",
                                                   "-subj", "/CN=localhost"}) &&
                      openssl(dir, {"x509", "-req", "-in", "server.csr", "-CA", "ca.crt", "-CAkey",
                                    "ca.key", "-CAcreateserial", "-out", "server.crt", "-days",
                                    QString::number(days), "-extfile", "names.cnf"});
    // The server reads its key after giving up root rights.
    for (const char* file : {"/server.key", "/server.crt"})
        QFile::setPermissions(dir + file, QFileDevice::ReadOwner | QFileDevice::ReadOther |
                                              QFileDevice::ReadGroup | QFileDevice::WriteOwner);
    return made;
}

// The SHA-256 fingerprint of a certificate file, as the client shows it.
QString fingerprintOf(const QString& path) {
    QProcess process;
    process.start(QStringLiteral("openssl"),
                  {"x509", "-in", path, "-noout", "-fingerprint", "-sha256"});
    process.waitForFinished(10000);
    return QString::fromLatin1(process.readAll()).trimmed().section(QLatin1Char('='), 1);
}

// A scripted server that offers SASL and signs the client on, but cuts the first connection
// after half of its answer to the credentials (a line without its end, then the close).
class SaslCuttingServer : public QObject {
  public:
    int connections = 0;
    int saslStarts = 0;

    SaslCuttingServer() {
        listener_.listen(QHostAddress::LocalHost, 0);
        connect(&listener_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* peer = listener_.nextPendingConnection()) {
                ++connections;
                auto pending = std::make_shared<QByteArray>();
                connect(peer, &QTcpSocket::readyRead, peer, [this, peer, pending] {
                    *pending += peer->readAll();
                    qsizetype end;
                    while ((end = pending->indexOf('\n')) >= 0) {
                        const QByteArray line = pending->left(end).trimmed();
                        pending->remove(0, end + 1);
                        answer(peer, line);
                    }
                });
            }
        });
    }
    int port() const { return listener_.serverPort(); }

  private:
    void answer(QTcpSocket* peer, const QByteArray& line) {
        const bool first = connections == 1;
        if (line.startsWith("CAP LS")) {
            peer->write(":s.test CAP * LS :sasl=PLAIN\r\n");
        } else if (line.startsWith("CAP REQ")) {
            peer->write(":s.test CAP * ACK :sasl\r\n");
        } else if (line == "AUTHENTICATE PLAIN") {
            ++saslStarts;
            peer->write("AUTHENTICATE +\r\n");
        } else if (line.startsWith("AUTHENTICATE ") && first) {
            peer->write(":s.test 900 kelpyme kelpyme!u@h acct :FRAGMENT of a line");
            peer->flush();
            peer->disconnectFromHost();
        } else if (line.startsWith("AUTHENTICATE ")) {
            peer->write(":s.test 903 kelpyme :SASL authentication successful\r\n");
        } else if (line == "CAP END") {
            peer->write(":s.test 001 kelpyme :Welcome kelpyme\r\n");
        }
    }

    QTcpServer listener_;
};

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
  private slots:
    void conversationWithARealServer();
    void nickLongerThanTheServerAllows();
    void connectionCutDuringSasl();

    // TLS with a real server and a throw-away authority: a certificate that verifies signs
    // on; a wrong host name or an authority the system does not trust is refused with the
    // reason, unless the user accepts the certificate (then it is stored with the server) or
    // its fingerprint was accepted before.
    void tlsWithARealServer_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("trustAuthority");
        QTest::addColumn<QString>("accepted"); // "", "stored", "asked" (or "expired": neither)
        QTest::addColumn<QString>("refusal");  // the status line when refused
        QTest::newRow("verified") << "localhost" << true << ""
                                  << "";
        QTest::newRow("wrong host") << "127.0.0.1" << true << ""
                                    << "*** Certificate of 127.0.0.1 not trusted (wrong host)";
        QTest::newRow("untrusted") << "localhost" << false << ""
                                   << "*** Certificate of localhost not trusted (unknown issuer)";
        QTest::newRow("untrusted, fingerprint stored") << "localhost" << false << "stored"
                                                       << "";
        QTest::newRow("untrusted, accepted when asked") << "localhost" << false << "asked"
                                                        << "";
        QTest::newRow("expired") << "localhost" << true << "expired"
                                 << "*** Certificate of localhost not trusted (expired)";
    }
    void tlsWithARealServer() {
        QFETCH(QString, host);
        QFETCH(bool, trustAuthority);
        QFETCH(QString, accepted);
        QFETCH(QString, refusal);
        const QString program = findServer();
        if (program.isEmpty()) QSKIP("ngircd is not installed");
        HeadlessClient h;
        const QString dir = h.dir.path();
        QVERIFY(makeCertificates(dir, accepted == "expired" ? 0 : 2));
        const int port = freeLoopbackPort();
        const int tlsPort = freeLoopbackPort();
        IrcServer server(program, dir, port,
                         QStringLiteral("[SSL]\nCertFile = %1/server.crt\nKeyFile = %1/server.key\n"
                                        "Ports = %2\n")
                             .arg(dir)
                             .arg(tlsPort));
        QVERIFY2(server.start(), "ngircd did not start");
        if (accepted == "expired") QTest::qWait(1100); // past its last second
        // The system's trust store, or one holding only the throw-away authority.
        if (trustAuthority)
            qputenv("SSL_CERT_FILE", (dir + "/ca.crt").toLocal8Bit());
        else
            qunsetenv("SSL_CERT_FILE");
        h.setUser("kelpyme", "ident@mhost", "Kelpy Tester");
        ServerEntry entry{"Test", host, "+" + QString::number(tlsPort), ""};
        const QString fingerprint = fingerprintOf(dir + "/server.crt");
        QCOMPARE(fingerprint.size(), 95);
        if (accepted == "stored") entry.fingerprint = fingerprint;
        writeServersFile(*h.settings, h.network->env.errorLog, {entry});
        h.set("server", 0);
        h.set("reconnect", 0); // the last line of the refused try is checked
        h.dialogs.confirmAnswer = accepted == "asked";
        Connection connection(*h.network);
        const int socket = connection.openConnection();
        qunsetenv("SSL_CERT_FILE");
        const QStringList lines = h.lines();
        if (!refusal.isEmpty()) {
            QCOMPARE(socket, -1);
            QVERIFY2(lines.contains(refusal), qPrintable(lines.join('\n')));
            QVERIFY(lines.contains("*** SHA-256 fingerprint: " + fingerprint));
            QCOMPARE(h.dialogs.questions.size(), 1);
            QVERIFY(h.dialogs.questions[0].contains(fingerprint));
            QVERIFY(lines.contains(QStringLiteral("*** Disconnected")));
            // A refused certificate is not asked about again by reconnect tries.
            QCOMPARE(lines.last(), QStringLiteral("*** Connection given up: the certificate was "
                                                  "refused; no reconnect until you connect again"));
            return;
        }
        QVERIFY2(socket != -1, qPrintable(lines.join('\n')));
        QVERIFY(QTest::qWaitFor([&] { return h.network->server.ownNick == "kelpyme"; }, 8000));
        SendLine(*h.network, "JOIN #tls");
        QVERIFY(QTest::qWaitFor(
            [&] { return h.network->conversations.findConversation("#tls") > 0; }, 8000));
        if (accepted == "asked") {
            const std::optional<ServerList> stored =
                readServersFile(*h.settings, h.network->env.errorLog);
            QVERIFY(stored && stored->size() == 1);
            QCOMPARE(stored->front().fingerprint, fingerprint);
        }
        QCOMPARE(h.dialogs.questions.size(), accepted == "asked" ? 1 : 0);
        connection.exitCommand();
    }
};

void TestEndToEnd::conversationWithARealServer() {
    const QString program = findServer();
    if (program.isEmpty()) QSKIP("ngircd is not installed");
    HeadlessClient h;
    const int port = freeLoopbackPort();
    IrcServer server(program, h.dir.path(), port);
    QVERIFY2(server.start(), "ngircd did not start");

    const QString logDir = h.dir.filePath(QStringLiteral("logs/"));
    QDir().mkpath(logDir);
    h.setUser("kelpyme", "ident@mhost", "Kelpy Tester");
    h.selectServer("127.0.0.1", port);
    for (const auto& [name, value] :
         std::initializer_list<std::pair<const char*, QVariant>>{{"reconnect", 1},
                                                                 {"short_jp", 0},
                                                                 {"show_adr", 0},
                                                                 {"rejoin", 0},
                                                                 {"logchan", 1},
                                                                 {"logstat", 1},
                                                                 {"en_notify", 0},
                                                                 {"logpath", logDir}})
        h.set(name, value);
    Network& network = *h.network;
    Connection connection(network);
    const auto pump = [&](const std::function<bool()>& condition) {
        return pumpUntil(connection, condition);
    };

    QVERIFY(connection.openConnection() != -1);
    QVERIFY(pump([&] { return network.server.ownNick == "kelpyme"; }));
    SendLine(network, "JOIN #kelpy");
    QVERIFY(pump([&] {
        const NickList* nicks = network.conversations.nickListByName("#kelpy");
        return nicks && network.conversations.findNick("#kelpy", "kelpyme") >= 0;
    }));
    const int channel = network.conversations.findConversation("#kelpy");
    const int before = h.lines(channel).size();
    QCOMPARE(h.lines(channel).value(0), QStringLiteral("*** Now talking in #kelpy"));

    ScriptedUser bob;
    QVERIFY(bob.connect(port, "bob"));
    bob.send("JOIN #kelpy");
    QVERIFY(pump([&] { return network.conversations.findNick("#kelpy", "bob") >= 0; }));
    bob.send("PRIVMSG #kelpy :hello there");
    bob.send("NICK robert");
    QVERIFY(pump([&] { return network.conversations.findNick("#kelpy", "robert") >= 0; }));
    SendLine(network, "KICK #kelpy robert :bye");
    QVERIFY(pump([&] { return network.conversations.findNick("#kelpy", "robert") < 0; }));
    bob.send("JOIN #kelpy");
    QVERIFY(pump([&] { return network.conversations.findNick("#kelpy", "robert") >= 0; }));
    bob.send("QUIT :gone home");
    QVERIFY(pump([&] { return network.conversations.findNick("#kelpy", "robert") < 0; }));

    const QStringList expected{
        "*** bob has joined #kelpy",
        "<bob> hello there",
        "bob is now known as robert",
        "robert was kicked by kelpyme (bye)",
        "*** robert has joined #kelpy",
        "*** robert Quit (\"gone home\")"}; // the server quotes a user's quit reason
    QCOMPARE(h.lines(channel).mid(before), expected);
    QCOMPARE(network.conversations.findNick("#kelpy", "kelpyme"), 0);

    // The server goes away: every tab shows it, and the client signs on again and joins the
    // channel again.
    server.stop();
    QVERIFY(pump([&] { return !network.isOpen() || network.server.ownNick.isEmpty(); }));
    QVERIFY(h.lines(0).contains("*** Disconnected"));
    QVERIFY(server.start());
    QVERIFY(QTest::qWaitFor([&] { return network.server.ownNick == "kelpyme"; }, 20000));
    QCOMPARE(connection.menuCaption(), QStringLiteral("Disconnect"));
    const int tab = network.conversations.findConversation("#kelpy");
    QVERIFY(
        QTest::qWaitFor([&] { return network.conversations.conversationAt(tab)->joined; }, 8000));

    // The channel's log holds what the tab showed: "*** Disconnected" (the server's closing
    // notice may come just before it), then the rejoin.
    QFile log(logDir + "#kelpy.2026-03-05.txt");
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    QVERIFY2(logged.startsWith("*** Now talking in #kelpy\r\n" + expected.join("\r\n") + "\r\n"),
             qPrintable(logged));
    QVERIFY2(logged.endsWith("\r\n*** Disconnected\r\n*** Reconnected\r\n"
                             "*** Now talking in #kelpy\r\n"),
             qPrintable(logged));
    connection.exitCommand();
}

// The settings allow nicks of 59 characters; ngircd allows 9 and refuses a longer one at
// sign-on ("Nickname too long"). The client signs on with its alternate nick, takes the nick
// the welcome is addressed to as its own, and its own JOIN then opens the channel's tab.
void TestEndToEnd::nickLongerThanTheServerAllows() {
    const QString program = findServer();
    if (program.isEmpty()) QSKIP("ngircd is not installed");
    HeadlessClient h;
    const int port = freeLoopbackPort();
    IrcServer server(program, h.dir.path(), port);
    QVERIFY2(server.start(), "ngircd did not start");
    h.setUser(QString(59, QLatin1Char('k')), "ident@mhost", "Kelpy Tester");
    h.set("alternick", "kelpyalt");
    h.selectServer("127.0.0.1", port);
    Network& network = *h.network;
    Connection connection(network);

    QVERIFY(connection.openConnection() != -1);
    QVERIFY(pumpUntil(connection, [&] { return !network.server.ownNick.isEmpty(); }));
    QCOMPARE(network.server.ownNick, QStringLiteral("kelpyalt"));
    SendLine(network, "JOIN #kelpy");
    QVERIFY(pumpUntil(connection,
                      [&] { return network.conversations.findNick("#kelpy", "kelpyalt") >= 0; }));
    const int channel = network.conversations.findConversation("#kelpy");
    QCOMPARE(network.conversations.currentIndex(), channel);
    QCOMPARE(h.lines(channel).value(0), QStringLiteral("*** Now talking in #kelpy"));

    // A private message to the adopted nick opens its own tab.
    ScriptedUser bob;
    QVERIFY(bob.connect(port, "bob"));
    bob.send("PRIVMSG kelpyalt :are you there?");
    QVERIFY(
        pumpUntil(connection, [&] { return network.conversations.findConversation("bob") > 0; }));
    QCOMPARE(h.lines(network.conversations.findConversation("bob")),
             QStringList{"<bob> are you there?"});
    connection.exitCommand();
}

// The server closes the connection halfway through its answer to the SASL credentials. The
// client ends the connection with one clean status line, shows nothing of the half line, and
// its reconnect signs on with SASL from the start.
void TestEndToEnd::connectionCutDuringSasl() {
    HeadlessClient h;
    SaslCuttingServer server;
    h.setUser("kelpyme", "ident@mhost", "Kelpy Tester");
    h.selectSaslServer(server.port());
    h.set("reconnect", 1);
    Network& network = *h.network;
    Connection connection(network);

    QVERIFY(connection.openConnection() != -1);
    QVERIFY2(pumpUntil(connection, [&] { return network.server.ownNick == "kelpyme"; }),
             qPrintable(h.lines().join('\n')));
    const QStringList lines = h.lines();
    QCOMPARE(server.connections, 2);
    QCOMPARE(server.saslStarts, 2);
    QCOMPARE(lines.count("*** Disconnected"), 1);
    const qsizetype dropped = lines.indexOf("*** Disconnected");
    QVERIFY2(lines.value(dropped + 1).startsWith("*** Reconnecting in ") &&
                 lines.value(dropped + 2).startsWith("*** Connecting to 127.0.0.1"),
             qPrintable(lines.join('\n')));
    for (const QString& line : lines)
        QVERIFY2(!line.contains("FRAGMENT"), qPrintable(line));
    connection.exitCommand();
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e_ngircd.moc"
