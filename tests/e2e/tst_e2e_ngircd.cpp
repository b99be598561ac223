#include "HeadlessClient.h"
#include "connection/Connection.h"
#include "conversations/NickList.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <functional>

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
    IrcServer(const QString& program, const QString& dir, int port) : port_(port) {
        configPath_ = dir + QStringLiteral("/ngircd.conf");
        QFile conf(configPath_);
        if (conf.open(QIODevice::WriteOnly))
            conf.write(QStringLiteral("[Global]\nName = irc.test.local\nInfo = Kelpy test\n"
                                      "AdminInfo1 = test\nAdminEMail = test@test.local\n"
                                      "Listen = 127.0.0.1\nPorts = %1\nMotdPhrase = Hello\n"
                                      "[Limits]\nMaxConnectionsIP = 0\nPingTimeout = 300\n"
                                      "[Options]\nPAM = no\nDNS = no\nIdent = no\n")
                           .arg(port)
                           .toUtf8());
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

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT
  private slots:
    void conversationWithARealServer();
    void nickLongerThanTheServerAllows();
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
    Client& client = *h.client;
    Connection connection(client);
    const auto pump = [&](const std::function<bool()>& condition) {
        return pumpUntil(connection, condition);
    };

    QVERIFY(connection.openConnection() != -1);
    QVERIFY(pump([&] { return client.conn.ownNick == "kelpyme"; }));
    SendLine(client, "JOIN #kelpy");
    QVERIFY(pump([&] {
        const NickList* nicks = client.conversations.nickListByName("#kelpy");
        return nicks && client.conversations.findNick("#kelpy", "kelpyme") >= 0;
    }));
    const int channel = client.conversations.findConversation("#kelpy");
    const int before = h.lines(channel).size();
    QCOMPARE(h.lines(channel).value(0), QStringLiteral("*** Now talking in #kelpy"));

    ScriptedUser bob;
    QVERIFY(bob.connect(port, "bob"));
    bob.send("JOIN #kelpy");
    QVERIFY(pump([&] { return client.conversations.findNick("#kelpy", "bob") >= 0; }));
    bob.send("PRIVMSG #kelpy :hello there");
    bob.send("NICK robert");
    QVERIFY(pump([&] { return client.conversations.findNick("#kelpy", "robert") >= 0; }));
    SendLine(client, "KICK #kelpy robert :bye");
    QVERIFY(pump([&] { return client.conversations.findNick("#kelpy", "robert") < 0; }));
    bob.send("JOIN #kelpy");
    QVERIFY(pump([&] { return client.conversations.findNick("#kelpy", "robert") >= 0; }));
    bob.send("QUIT :gone home");
    QVERIFY(pump([&] { return client.conversations.findNick("#kelpy", "robert") < 0; }));

    const QStringList expected{
        "*** bob has joined #kelpy",
        "<bob> hello there",
        "bob is now known as robert",
        "robert was kicked by kelpyme (bye)",
        "*** robert has joined #kelpy",
        "*** robert Quit (\"gone home\")"}; // the server quotes a user's quit reason
    QCOMPARE(h.lines(channel).mid(before), expected);
    QCOMPARE(client.conversations.findNick("#kelpy", "kelpyme"), 0);

    // The server goes away: every tab shows it, and the client signs on again.
    server.stop();
    QVERIFY(pump([&] { return client.conn.socket == -1 || client.conn.ownNick.isEmpty(); }));
    QVERIFY(h.lines(0).contains("*** Disconnected"));
    QVERIFY(server.start());
    QVERIFY(QTest::qWaitFor([&] { return client.conn.ownNick == "kelpyme"; }, 20000));
    QCOMPARE(connection.menuCaption(), QStringLiteral("Disconnect"));

    // The channel's log holds what the tab showed; the last line is "*** Disconnected"
    // (the server's closing notice may come just before it).
    QFile log(logDir + "#kelpy.2026-03-05.txt");
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    QVERIFY2(logged.startsWith("*** Now talking in #kelpy\r\n" + expected.join("\r\n") + "\r\n"),
             qPrintable(logged));
    QVERIFY2(logged.endsWith("\r\n*** Disconnected\r\n"), qPrintable(logged));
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
    Client& client = *h.client;
    Connection connection(client);

    QVERIFY(connection.openConnection() != -1);
    QVERIFY(pumpUntil(connection, [&] { return !client.conn.ownNick.isEmpty(); }));
    QCOMPARE(client.conn.ownNick, QStringLiteral("kelpyalt"));
    SendLine(client, "JOIN #kelpy");
    QVERIFY(pumpUntil(connection,
                      [&] { return client.conversations.findNick("#kelpy", "kelpyalt") >= 0; }));
    const int channel = client.conversations.findConversation("#kelpy");
    QCOMPARE(client.conversations.currentIndex(), channel);
    QCOMPARE(h.lines(channel).value(0), QStringLiteral("*** Now talking in #kelpy"));

    // A private message to the adopted nick opens its own tab.
    ScriptedUser bob;
    QVERIFY(bob.connect(port, "bob"));
    bob.send("PRIVMSG kelpyalt :are you there?");
    QVERIFY(
        pumpUntil(connection, [&] { return client.conversations.findConversation("bob") > 0; }));
    QCOMPARE(h.lines(client.conversations.findConversation("bob")),
             QStringList{"<bob> are you there?"});
    connection.exitCommand();
}

QTEST_GUILESS_MAIN(TestEndToEnd)
#include "tst_e2e_ngircd.moc"
