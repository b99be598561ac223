// What one connection leaves to the next: a typed ISON waiting for its reply, the decision
// not to reconnect after a /quit, and which losses of the link rule out the reconnect.
#include "FakeClient.h"
#include "commands/InputBox.h"
#include "commands/InputLine.h"
#include "connection/Connection.h"
#include "connection/SignOn.h"
#include "protocol/Handlers.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

Q_DECLARE_METATYPE(LossReason)

namespace {
struct TypedBox : InputBox {
    QString text;
    QString takeText() override { return std::exchange(text, QString()); }
    void addHistory(const QString&) override {}
};

// A server that accepts one client and keeps what it sends.
struct ListeningServer {
    QTcpServer server;
    QTcpSocket* peer = nullptr;
    QByteArray received;
    ListeningServer() { server.listen(QHostAddress::LocalHost, 0); }
    // Waits until the received bytes contain the text; false after three seconds.
    bool waitFor(const QByteArray& text) {
        return QTest::qWaitFor(
            [&] {
                if (!peer && server.hasPendingConnections()) peer = server.nextPendingConnection();
                if (peer) received += peer->readAll();
                return received.contains(text);
            },
            3000);
    }
};

void type(FakeClient& fake, const QString& text) {
    TypedBox box;
    box.text = text;
    submitInput(*fake.network, box);
}
} // namespace

class TestSession : public QObject {
    Q_OBJECT
  private slots:
    void isonLostWithTheConnection();
    void quitKeepsReconnectOff_data();
    void quitKeepsReconnectOff();
    void lossDecidesTheReconnect_data();
    void lossDecidesTheReconnect();
    void leavingSendsTheQuitMessage_data();
    void leavingSendsTheQuitMessage();
    void lostLinkKeepsTheTabsAndRejoins();
    void manyChannelsRejoinInShortLines();
    void serverPasswordGoesFirst_data();
    void serverPasswordGoesFirst();
};

void TestSession::isonLostWithTheConnection() {
    FakeClient fake;
    fake.configure("notify=alice ;en_notify=1");
    fake.network->conversations.setCurrentIndex(0);
    type(fake, "/ison bob");
    QCOMPARE(fake.transport.sent, QStringList{"ison :bob"});
    // The connection drops before the answer; the next one signs on again.
    fake.goOnline(QString());
    fake.network->server.requestedNick = "me";
    fake.line(":srv 001 me :Welcome");
    fake.clearRecords();
    for (int tick = 0; tick < 21; ++tick)
        notifyPollTick(*fake.network);
    QCOMPARE(fake.transport.sent, QStringList{"ISON alice "});
    fake.line(":srv 303 me :alice");
    QVERIFY(!fake.lastLine().startsWith("ison: ")); // an answer for the notify list
}

void TestSession::quitKeepsReconnectOff_data() {
    QTest::addColumn<QStringList>("typedAfter");
    QTest::newRow("Enter on an empty box") << QStringList{""};
    QTest::newRow("a message and a command") << QStringList{"hello", "/join #y"};
    QTest::newRow("spaces only") << QStringList{"   "};
}

void TestSession::quitKeepsReconnectOff() {
    QFETCH(QStringList, typedAfter);
    FakeClient fake;
    type(fake, "/quit bye");
    QCOMPARE(fake.transport.sent, QStringList{"quit :bye"});
    QVERIFY(!fake.network->reconnectAllowed());
    for (const QString& text : typedAfter)
        type(fake, text);
    QVERIFY(!fake.network->reconnectAllowed());
    fake.goOnline(); // the user connects again
    QVERIFY(fake.network->reconnectAllowed());
}

void TestSession::lossDecidesTheReconnect_data() {
    QTest::addColumn<LossReason>("reason");
    QTest::addColumn<bool>("reconnect");
    QTest::newRow("server closed the link") << LossReason::ServerClosedLink << true;
    QTest::newRow("socket failed") << LossReason::SocketFailed << true;
    QTest::newRow("user disconnected") << LossReason::UserDisconnect << false;
    QTest::newRow("new nick given up") << LossReason::NickGivenUp << false;
}

void TestSession::lossDecidesTheReconnect() {
    QFETCH(LossReason, reason);
    QFETCH(bool, reconnect);
    FakeClient fake;
    QCOMPARE(fake.network->link(), LinkState::Connected);
    fake.network->markLost(reason);
    QCOMPARE(fake.network->link(), LinkState::Closing);
    QVERIFY(fake.network->isOpen() && !fake.network->isUp()); // dropped on the next tick
    QCOMPARE(fake.network->reconnectAllowed(), reconnect);
    // A loss reported while the next connection is still being made leaves it alone.
    fake.network->startConnecting();
    QVERIFY(fake.network->reconnectAllowed());
    fake.network->markLost(LossReason::SocketFailed);
    QCOMPARE(fake.network->link(), LinkState::Connecting);
}

void TestSession::leavingSendsTheQuitMessage_data() {
    QTest::addColumn<bool>("exit"); // Exit, else Disconnect
    QTest::newRow("Disconnect") << false;
    QTest::newRow("Exit") << true;
}

void TestSession::leavingSendsTheQuitMessage() {
    QFETCH(bool, exit);
    ListeningServer server;
    HeadlessClient h;
    h.setUser("me", "ident@mhost", "Full Name");
    h.set("quitmsg", "see you all");
    h.selectServer("127.0.0.1", server.server.serverPort());
    Connection connection{*h.network};
    QVERIFY(connection.openConnection() != -1);
    QVERIFY(server.waitFor("Full Name\n"));
    if (exit)
        connection.exitCommand();
    else
        connection.connectCommand();
    QVERIFY2(server.waitFor("\nquit :see you all\n"), server.received.constData());
    if (!exit) connection.pollTick(); // Disconnect drops on the next tick
    QCOMPARE(connection.socket(), -1);
    QVERIFY(!connection.isWaitingToReconnect());
}

// The tabs outlive the link: emptied and marked not joined, then joined again (keys first,
// as keys pair with channels by position) at the next sign-on, without taking the selection.
// A channel the user was kicked from stays out.
void TestSession::lostLinkKeepsTheTabsAndRejoins() {
    FakeClient fake;
    ConversationSet& set = fake.network->conversations;
    type(fake, "/join #k secret words"); // a key cannot hold a space: the server takes "secret"
    fake.joinChannel("#open", "me carl");
    fake.joinChannel("#k", "me bob");
    fake.joinChannel("#kicked", "me op");
    fake.line(":op!o@h KICK #kicked me :");
    set.setCurrentIndex(set.addConversation("dave"));
    fake.clearRecords();
    markLinkLost(*fake.network, false); // a failed try: the tabs are not told again
    QCOMPARE(fake.shown(), QStringList{"|*** Disconnected"});
    QVERIFY(set.conversationAt(fake.indexOf("#k"))->joined);
    fake.clearRecords();
    markLinkLost(*fake.network, true);
    QCOMPARE(fake.shown(),
             (QStringList{"|*** Disconnected", "#open|*** Disconnected", "#k|*** Disconnected",
                          "#kicked|*** Disconnected", "dave|*** Disconnected"}));
    QCOMPARE(fake.nicks("#k"), QStringList());
    QVERIFY(!set.conversationAt(fake.indexOf("#k"))->joined);
    // Lost again while signing on: the channels still wait for their join.
    fake.goOnline(QString());
    markLinkLost(*fake.network, true);
    fake.goOnline(QString());
    fake.network->server.requestedNick = "me";
    fake.clearRecords();
    fake.line(":srv 001 me :Welcome");
    QCOMPARE(fake.transport.sent, QStringList{"JOIN #k,#open secret"});
    QCOMPARE(fake.shown().filter("*** Reconnected"),
             (QStringList{"#open|*** Reconnected", "#k|*** Reconnected", "#kicked|*** Reconnected",
                          "dave|*** Reconnected"}));
    fake.joinChannel("#k", "me @bob");
    fake.joinChannel("#open", "me");
    QCOMPARE(set.currentName(), QStringLiteral("dave"));
    QCOMPARE(fake.nicks("#k"), (QStringList{"@bob", "me"}));
    QVERIFY(set.conversationAt(fake.indexOf("#open"))->joined);
    QVERIFY(!set.conversationAt(fake.indexOf("#kicked"))->joined);
    // The key set by an operator is the one used next time; a removed key is forgotten.
    fake.line(":op!o@h MODE #open +k newkey");
    fake.line(":op!o@h MODE #k -k *");
    markLinkLost(*fake.network, true);
    fake.goOnline();
    fake.clearRecords();
    fake.line(":srv 001 me :Welcome");
    QCOMPARE(fake.transport.sent, QStringList{"JOIN #open,#k newkey"});
}

void TestSession::manyChannelsRejoinInShortLines() {
    FakeClient fake;
    QStringList channels;
    for (int i = 0; i < 60; ++i) {
        channels << QStringLiteral("#channel-with-a-long-name-%1").arg(i);
        fake.joinChannel(channels.last().toUtf8(), "me");
    }
    markLinkLost(*fake.network, true);
    fake.goOnline();
    fake.clearRecords();
    fake.line(":srv 001 me :Welcome");
    QVERIFY(fake.transport.sent.size() > 1);
    QStringList joined;
    for (const QString& line : fake.transport.sent) {
        QVERIFY2(line.size() < 450, qPrintable(line));
        QVERIFY(line.startsWith("JOIN #"));
        joined += line.mid(5).split(',');
    }
    QCOMPARE(joined, channels);
}

void TestSession::serverPasswordGoesFirst_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("sent");
    const QStringList nickAndUser{"CAP LS 302", "nick me", "user ident mhost kelpy :Full Name"};
    QTest::newRow("none") << "" << nickAndUser;
    QTest::newRow("one word") << "s3cret" << QStringList{"PASS s3cret"} + nickAndUser;
    QTest::newRow("bouncer login with a space")
        << "me/net:pass word" << QStringList{"PASS :me/net:pass word"} + nickAndUser;
    QTest::newRow("leading colon") << ":x" << QStringList{"PASS ::x"} + nickAndUser;
}

// The server entry's password goes before anything else, and is never shown.
void TestSession::serverPasswordGoesFirst() {
    QFETCH(QString, password);
    QFETCH(QStringList, sent);
    CapturingTransport transport;
    HeadlessClient h;
    h.setUser("me", "ident@mhost", "Full Name");
    QCOMPARE(signOn(*h.network, transport, "srv", 6667, password), 1);
    QCOMPARE(transport.sent, sent);
    QCOMPARE(h.lines(), QStringList{"*** Connecting to srv (6667)"});
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
