// A channel's topic as its topic line shows it: kept from the server's replies and changes,
// forgotten at each join; who may change it from the line, and the line sent.
#include "FakeClient.h"
#include "commands/ChannelTopic.h"

#include <QTest>

class TestTopic : public QObject {
    Q_OBJECT
  private slots:
    void keptFromTheServer_data();
    void keptFromTheServer();
    void whoMayChangeIt_data();
    void whoMayChangeIt();
    void changeSendsOneLine_data();
    void changeSendsOneLine();
};

void TestTopic::keptFromTheServer_data() {
    QTest::addColumn<QByteArrayList>("lines");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("changes"); // topicChanged events heard
    // The text after the channel's " :" is kept whole, colons included.
    QTest::newRow("the reply after a join")
        << QByteArrayList{":srv 332 me #x :Welcome, see https://kelpy.test"}
        << "Welcome, see https://kelpy.test" << 1;
    // A TOPIC line replaces the topic. Control bytes such as \x02 are stored as received.
    QTest::newRow("a change by someone")
        << QByteArrayList{":srv 332 me #x :old", ":op!o@h TOPIC #x :new \x02"
                                                 "bold\x02"}
        << "new \x02"
           "bold\x02"
        << 2;
    // An empty TOPIC clears the topic and still counts as a change.
    QTest::newRow("a change to nothing")
        << QByteArrayList{":srv 332 me #x :old", ":op!o@h TOPIC #x :"} << "" << 2;
    // Reply 331 clears it too.
    QTest::newRow("no topic, as asked")
        << QByteArrayList{":srv 332 me #x :old", ":srv 331 me #x :No topic is set"} << "" << 2;
    // The same text again raises no second event.
    QTest::newRow("the same again is no change")
        << QByteArrayList{":srv 332 me #x :same", ":srv 332 me #x :same"} << "same" << 1;
    // Lines for channels with no tab change nothing and raise nothing.
    QTest::newRow("a channel without a tab")
        << QByteArrayList{":srv 332 me #elsewhere :other", ":op!o@h TOPIC #nowhere :t"} << "" << 0;
    // Replies that lack the channel or the text are ignored.
    QTest::newRow("a reply without its text")
        << QByteArrayList{":srv 332 me #x", ":srv 332 me", ":op!o@h TOPIC"} << "" << 0;
    // Two events: one for "before", one for its clearing at the join.
    QTest::newRow("forgotten when joined again")
        << QByteArrayList{":srv 332 me #x :before", ":op!o@h KICK #x me :out", ":me!u@h JOIN :#x"}
        << "" << 2;
}

void TestTopic::keptFromTheServer() {
    QFETCH(QByteArrayList, lines);
    QFETCH(QString, topic);
    QFETCH(int, changes);
    FakeClient fake;
    // The user joins as a plain member, and op holds @.
    fake.joinChannel("#x", "me @op");
    struct Counter : ConversationObserver {
        int heard = 0;
        void topicChanged(int) override { ++heard; }
    } counter;
    fake.network->conversations.addObserver(&counter);
    for (const QByteArray& line : lines)
        fake.line(line);
    // Removed before the local counter goes out of scope, so the set keeps no pointer to it.
    fake.network->conversations.removeObserver(&counter);
    QCOMPARE(fake.network->conversations.conversationAt(fake.indexOf("#x"))->topic, topic);
    QCOMPARE(counter.heard, changes);
}

void TestTopic::whoMayChangeIt_data() {
    QTest::addColumn<QByteArray>("prefix"); // the server's PREFIX token; empty: the default
    QTest::addColumn<QByteArray>("names");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("allowed");
    // With the default ranks, @, ~ and % may change the topic, and + may not.
    QTest::newRow("operator") << QByteArray() << QByteArray("@me bob") << true << true;
    QTest::newRow("owner") << QByteArray() << QByteArray("~me") << true << true;
    QTest::newRow("half-operator") << QByteArray() << QByteArray("%me") << true << true;
    QTest::newRow("voiced") << QByteArray() << QByteArray("+me @bob") << true << false;
    QTest::newRow("plain member") << QByteArray() << QByteArray("me @bob") << true << false;
    // Even an operator may not once the link is lost.
    QTest::newRow("operator, link lost") << QByteArray() << QByteArray("@me") << false << false;
    // A server listing only o and v still lets @ change the topic.
    QTest::newRow("operator, no half-operators")
        << QByteArray("(ov)@+") << QByteArray("@me") << true << true;
    QTest::newRow("voiced, no half-operators")
        << QByteArray("(ov)@+") << QByteArray("+me") << true << false;
    // An empty PREFIX= token, unlike the null default, is sent and leaves no rank that allows a
    // change.
    QTest::newRow("a server without ranks") << QByteArray("") << QByteArray("me") << true << false;
}

void TestTopic::whoMayChangeIt() {
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, names);
    QFETCH(bool, online);
    QFETCH(bool, allowed);
    FakeClient fake;
    if (!prefix.isNull()) fake.line(":srv 005 me PREFIX=" + prefix + " :are supported");
    fake.joinChannel("#x", names);
    if (!online) fake.network->markLost(LossReason::SocketFailed);
    QCOMPARE(mayChangeTopic(*fake.network, "#x"), allowed);
    // A channel that was not joined is never allowed.
    QVERIFY(!mayChangeTopic(*fake.network, "#other"));
    QVERIFY(!mayChangeTopic(*fake.network, QString())); // the status tab
}

void TestTopic::changeSendsOneLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    // The typed text goes after " :" unchanged, including colons and '#'.
    QTest::newRow("words") << "new topic: see #y"
                           << "TOPIC #x :new topic: see #y";
    // Empty text still sends a TOPIC line, with an empty trailing part.
    QTest::newRow("nothing clears it") << ""
                                       << "TOPIC #x :";
    // Each CR and each LF becomes one space, so "\r\n" gives two spaces.
    QTest::newRow("line breaks pasted") << "one\r\ntwo\nthree"
                                        << "TOPIC #x :one  two three";
}

void TestTopic::changeSendsOneLine() {
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    FakeClient fake;
    fake.joinChannel("#x", "@me");
    // Drops what the join sent, so only the TOPIC line is compared.
    fake.clearRecords();
    changeTopic(*fake.network, "#x", typed);
    QCOMPARE(fake.transport.sent, QStringList{sent});
    // The server's refusal is an answer shown in the channel.
    fake.line(":srv 482 me #x :You're not channel operator");
    QVERIFY2(fake.lastLine("#x").contains("not channel operator"), qPrintable(fake.lastLine("#x")));
}

QTEST_GUILESS_MAIN(TestTopic)
#include "tst_topic.moc"
