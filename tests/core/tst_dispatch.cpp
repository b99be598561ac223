// Dispatch of server lines and the numeric replies: what reaches which handler, the own-nick
// confirmation, the names, WHOIS ban and ban-list flows, and the nick rejected at sign-on.
#include "FakeClient.h"
#include "commands/NotifyList.h"
#include "protocol/Dispatch.h"
#include "protocol/Handlers.h"

#include <QTest>

class TestDispatch : public QObject {
    Q_OBJECT
  private slots:
    void lines_data();
    void lines();
    void ownNickAdoption_data();
    void ownNickAdoption();
    void automaticBan();
    void banEndedWithoutWhoisUserDropsThePendingKick();
    void banListRemoval_data();
    void banListRemoval();
    void banListWaitsForTheTimer();
    void nickRejectedAtSignOn();
    void isonAnswer();
    void hostileLinesStayInside();
};

void TestDispatch::lines_data() {
    addServerLineColumns();

    const QStringList none;
    const QStringList inX{":me!m@h JOIN :#x"};
    QTest::newRow("ping") << "hideping=0" << none << "PING :srv1" << QStringList{"|PING? PONG!"}
                          << QStringList{"PONG :srv1"} << none << int(ClassPing);
    QTest::newRow("ping hidden") << "hideping=1" << none << "ping srv1" << none
                                 << QStringList{"PONG :srv1"} << none << -1;
    QTest::newRow("motd skipped") << "skipmotd=1" << none << ":srv 375 me :- MOTD" << none << none
                                  << none << -1;
    QTest::newRow("motd shown") << "skipmotd=0" << none << ":srv 372 me :- MOTD"
                                << QStringList{"|- MOTD"} << none << none << int(ClassNormal);
    QTest::newRow("other numeric")
        << "" << none << ":srv 005 me A=1 B :are supported" << QStringList{"|A=1 B are supported"}
        << none << none << int(ClassNormal);
    QTest::newRow("huge numeric") << "" << none << ":srv 99999999999999999999 me :x"
                                  << QStringList{"|x"} << none << none << int(ClassNormal);
    QTest::newRow("unhandled shows field 3")
        << "" << none << "NOTICE AUTH :*** Looking up your hostname"
        << QStringList{"|Looking up your hostname"} << none << none << int(ClassNormal);
    QTest::newRow("privmsg without prefix")
        << "" << none << "PRIVMSG #x :hi there" << QStringList{"|there"} << none << none
        << int(ClassNormal);
    QTest::newRow("other error") << "" << none << "ERROR :Your host is trying to reconnect too fast"
                                 << QStringList{"|is trying to reconnect too fast"} << none << none
                                 << int(ClassNormal);
    QTest::newRow("short line shows empty")
        << "" << none << ":srv FOO" << QStringList{"|"} << none << none << -1;
    QTest::newRow("empty line shows nothing") << "" << none << "" << none << none << none << -1;
    QTest::newRow("closing link with address")
        << "show_adr=1" << none << "ERROR :Closing Link: addr (Quit: bye)"
        << QStringList{"|Closing Link: me[addr] (Quit: bye)"} << none << none << int(ClassInfo2);
    QTest::newRow("closing link") << "show_adr=0" << none << "ERROR :Closing Link: addr (Quit: bye)"
                                  << QStringList{"|Closing Link: me(Quit: bye)"} << none << none
                                  << int(ClassInfo2);
    QTest::newRow("closing link one word, address")
        << "show_adr=1" << none << "ERROR :Closing Link: addr"
        << QStringList{"|Closing Link: me[addr]"} << none << none << -1;
    QTest::newRow("closing link one word")
        << "show_adr=0" << none << "ERROR :Closing Link: addr"
        << QStringList{"|Closing Link: me addr"} << none << none << -1;
    QTest::newRow("notice ctcp is not a notice")
        << "" << none << ":bob!b@h NOTICE me :\x01VERSION x\x01" << none << none << none << -1;
    // Numerics with their own handlers.
    QTest::newRow("names shown") << "" << none << ":srv 353 me = #x :@a b"
                                 << QStringList{"|= #x :@a b"} << none << none << int(ClassNormal);
    QTest::newRow("names without channel")
        << "" << inX << ":srv 353 me = x :@a b" << QStringList{"|= x :@a b"} << none << none
        << int(ClassNormal);
    QTest::newRow("whois user") << "" << none << ":srv 311 me bob ~b host.example * :Bob B"
                                << QStringList{"|bob ~b@host.example * :Bob B"} << none << none
                                << int(ClassWhois);
    QTest::newRow("whois user short") << "" << none << ":srv 311 me bob" << QStringList{"|bob"}
                                      << none << none << int(ClassWhois);
    QTest::newRow("whois server") << "" << none << ":srv 312 me bob srv :Server"
                                  << QStringList{"|bob srv :Server"} << none << none
                                  << int(ClassWhois);
    QTest::newRow("away") << "" << none << ":srv 301 me bob :gone fishing"
                          << QStringList{"|bob is away: gone fishing"} << none << none
                          << int(ClassNormal);
    QTest::newRow("away without separator")
        << "" << none << ":srv 301 me bob" << none << none << none << -1;
    QTest::newRow("no topic with tab")
        << "" << inX << ":srv 331 me #x :No topic is set" << QStringList{"#x|No topic is set"}
        << none << none << int(ClassTopic);
    QTest::newRow("no topic without tab")
        << "" << none << ":srv 331 me #x :No topic is set" << QStringList{"|#x :No topic is set"}
        << none << none << int(ClassTopic);
    QTest::newRow("no topic without separator")
        << "" << inX << ":srv 331 me #x" << QStringList{"|#x"} << none << none << int(ClassTopic);
    QTest::newRow("topic with tab")
        << "" << inX << ":srv 332 me #X :the topic" << QStringList{"#x|Topic is 'the topic'"}
        << none << none << int(ClassTopic);
    QTest::newRow("topic without separator")
        << "" << inX << ":srv 332 me #x the topic" << QStringList{"|#x the topic"} << none << none
        << int(ClassTopic);
    QTest::newRow("topic setter") << "" << inX << ":srv 333 me #x bob 1141563000"
                                  << QStringList{"#x|Set by bob 1141563000"} << none << none
                                  << int(ClassTopic);
    QTest::newRow("topic setter without space")
        << "" << inX << ":srv 333 me #x" << QStringList{"|#x"} << none << none << int(ClassTopic);
    QTest::newRow("inviting") << "" << none << ":srv 341 me bob #x"
                              << QStringList{"|bob has been invited to #x"} << none
                              << QStringList{"invite"} << int(ClassNormal);
    QTest::newRow("inviting without space")
        << "" << none << ":srv 341 me bob" << QStringList{"|bob"} << none << QStringList{"invite"}
        << int(ClassNormal);
    QTest::newRow("ban list nobody asked for")
        << "" << none << ":srv 367 me #x *!*@a op 1" << QStringList{"|#x *!*@a op 1"} << none
        << none << int(ClassNormal);
    QTest::newRow("nick in use after sign-on")
        << "" << none << ":srv 433 me taken :Nickname is already in use"
        << QStringList{"|taken :Nickname is already in use"} << none << none << int(ClassNormal);
}

void TestDispatch::lines() {
    FakeClient fake;
    checkServerLineRow(fake);
}

void TestDispatch::ownNickAdoption_data() {
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("ownNick");
    QTest::addColumn<QString>("requestedAfter");
    QTest::newRow("confirmed") << "me"
                               << ":srv 001 me :Welcome text"
                               << "me"
                               << "";
    QTest::newRow("confirmed ignoring case") << "Me"
                                             << ":srv 002 ME :Your host"
                                             << "Me"
                                             << "";
    QTest::newRow("other target") << "other"
                                  << ":srv 002 me :Your host"
                                  << ""
                                  << "other";
    QTest::newRow("not a numeric") << "me"
                                   << ":srv NOTICE me :hi"
                                   << ""
                                   << "me";
}

void TestDispatch::ownNickAdoption() {
    QFETCH(QString, requested);
    QFETCH(QString, line);
    QFETCH(QString, ownNick);
    QFETCH(QString, requestedAfter);
    FakeClient fake{QString()};
    fake.client->conn.requestedNick = requested;
    fake.line(line.toUtf8());
    QCOMPARE(fake.client->conn.ownNick, ownNick);
    QCOMPARE(fake.client->conn.requestedNick, requestedAfter);
    QVERIFY(!fake.shown().isEmpty()); // the line is shown either way
}

void TestDispatch::automaticBan() {
    FakeClient fake;
    ConnectionState& conn = fake.client->conn;
    conn.banChannel = "#x";
    conn.requestedNick = "bob";
    conn.kickAfterBan = true;
    conn.pendingKick = QStringLiteral("KICK #x bob :bye");
    fake.line(":srv 311 me Bob ~b host.example * :Bob B");
    QCOMPARE(fake.transport.sent, (QStringList{"MODE #x +b *!*@host.example", "KICK #x bob :bye"}));
    QVERIFY(!conn.kickAfterBan);
    QVERIFY(!conn.pendingKick);
    fake.line(":srv 312 me bob srv :Server");
    fake.line(":srv 317 me bob 10 :seconds idle");
    fake.line(":srv 311 me carl ~c h * :Carl");
    QCOMPARE(fake.shown(), QStringList{"|carl ~c@h * :Carl"});
    fake.line(":srv 318 me bob :End of /WHOIS list.");
    QVERIFY(conn.banChannel.isEmpty());
    QVERIFY(conn.requestedNick.isEmpty());
    QCOMPARE(fake.shown().size(), 1);
    fake.line(":srv 318 me bob :End of /WHOIS list.");
    QCOMPARE(fake.shown().last(), QStringLiteral("|bob :End of /WHOIS list."));
}

void TestDispatch::banEndedWithoutWhoisUserDropsThePendingKick() {
    // A ban for a nick that is gone ends without its 311; the prepared kick must not be
    // sent later on behalf of the next ban.
    FakeClient fake;
    ConnectionState& conn = fake.client->conn;
    conn.banChannel = "#x";
    conn.requestedNick = "gone";
    conn.kickAfterBan = true;
    conn.pendingKick = QStringLiteral("KICK #x gone");
    fake.line(":srv 401 me gone :No such nick");
    fake.line(":srv 318 me gone :End of /WHOIS list.");
    QVERIFY(!conn.kickAfterBan);
    QVERIFY(!conn.pendingKick);
    QVERIFY(fake.transport.sent.isEmpty());
}

void TestDispatch::banListRemoval_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("second chosen") << 1 << QStringList{"MODE #x -b *!*@b"};
    QTest::newRow("cancelled") << -1 << QStringList{};
    QTest::newRow("out of range") << 7 << QStringList{};
}

void TestDispatch::banListRemoval() {
    QFETCH(int, choice);
    QFETCH(QStringList, sent);
    FakeClient fake;
    fake.client->conn.banChannel = "#x"; // what the channel's "Remove ban" sets
    fake.client->conn.requestedNick.clear();
    fake.prompts.removeChoice = choice;
    fake.line(":srv 367 me #x *!*@a op 1141563000");
    fake.line(":srv 367 me #x *!*@b op 1141563001");
    fake.line(":srv 367 me #y *!*@c op 1141563002");
    QCOMPARE(fake.shown(), QStringList{"|#y *!*@c op 1141563002"});
    fake.line(":srv 368 me #x :End of Channel Ban List");
    QCOMPARE(fake.prompts.asked, QStringList{"#x banlist|Select ban to remove:|*!*@a,*!*@b"});
    QCOMPARE(fake.transport.sent, sent);
    QVERIFY(fake.client->banList.empty());
    QVERIFY(fake.client->conn.banChannel.isEmpty());
    fake.line(":srv 368 me #x :End of Channel Ban List"); // nobody asks any more
    QCOMPARE(fake.shown().last(), QStringLiteral("|#x :End of Channel Ban List"));
}

void TestDispatch::banListWaitsForTheTimer() {
    FakeClient fake;
    int timerRequests = 0;
    fake.client->requestBanListTimer = [&] { ++timerRequests; };
    fake.client->conn.banChannel = "#x";
    fake.line(":srv 367 me #x *!*@a op 1");
    fake.line(":srv 368 me #x :End of Channel Ban List");
    QCOMPARE(timerRequests, 1);
    QVERIFY(fake.prompts.asked.isEmpty());
    fake.prompts.removeChoice = 0;
    promptBanRemoval(*fake.client); // the timer's tick
    QCOMPARE(fake.transport.sent, QStringList{"MODE #x -b *!*@a"});
}

void TestDispatch::nickRejectedAtSignOn() {
    FakeClient fake{QString()};
    ConnectionState& conn = fake.client->conn;
    conn.requestedNick = "first";
    fake.configure("alternick=alt");
    fake.line(":srv 433 * first :Nickname is already in use");
    QCOMPARE(fake.transport.sent, QStringList{"NICK alt"});
    QCOMPARE(conn.requestedNick, QStringLiteral("alt"));
    QCOMPARE(fake.shown(), QStringList{"|first :Nickname is already in use"});

    fake.prompts.textAnswer = QStringLiteral("third");
    fake.line(":srv 433 * alt :Nickname is already in use");
    QCOMPARE(fake.prompts.asked, QStringList{"Nickname already in use|Enter a new nick:"});
    QCOMPARE(fake.transport.sent.last(), QStringLiteral("NICK third"));
    QCOMPARE(conn.requestedNick, QStringLiteral("third"));

    // "third" refused: the alternate once more, then the prompt; cancelling drops the connection.
    fake.prompts.textAnswer.reset();
    fake.line(":srv 432 * third :Erroneous nickname");
    QCOMPARE(fake.transport.sent.last(), QStringLiteral("NICK alt"));
    fake.line(":srv 433 * alt :Nickname is already in use");
    QVERIFY(!conn.connected);
    QVERIFY(conn.suppressReconnect);

    // Without an alternate nick the prompt comes at once.
    FakeClient noAlternate{QString()};
    noAlternate.configure("alternick=");
    noAlternate.client->conn.requestedNick = "first";
    noAlternate.prompts.textAnswer = QStringLiteral("second");
    noAlternate.line(":srv 433 * first :Nickname is already in use");
    QCOMPARE(noAlternate.transport.sent, QStringList{"NICK second"});
}

void TestDispatch::isonAnswer() {
    FakeClient fake;
    fake.configure("notify=ann bob ;not_whois=0");
    loadNotifyList(*fake.client);
    fake.line(":srv 303 me :ann");
    QCOMPARE(fake.shown(), QStringList{"|*** ann is on IRC"}); // the notify list's answer
    fake.clearRecords();
    fake.client->isonRequested = true;
    fake.line(":srv 303 me :ann bob");
    QCOMPARE(fake.shown(), QStringList{"|ison: ann bob"});
    QVERIFY(!fake.client->isonRequested);
}

void TestDispatch::hostileLinesStayInside() {
    // Over-long lines, NUL bytes, lone CRs, path-like names and huge nicks are handled as
    // ordinary text: cut where the receive buffer cuts, shown, never read past their end.
    FakeClient fake;
    fake.joinChannel("#x", "me bob");
    const QByteArray hugeNick(10000, 'n');
    fake.line(":" + hugeNick + "!u@h PRIVMSG me :hi");
    fake.line(":" + hugeNick + "!u@h JOIN :#x");
    fake.line(QByteArray(":../../etc!u@h PRIVMSG me :a") + '\0' + "b");
    fake.line(":a/b!u@h NICK :..");
    fake.line(":bob!b@h PRIVMSG #x :lone\rcr");
    fake.client->conn.banChannel = "#x";
    fake.line(":srv 353 me = #x :" + QByteArray(3000, '@'));
    fake.line(":srv 353 me = #x :");
    fake.line(":op!o@h MODE #x +" + QByteArray(3000, 'o'));
    for (const QString& row : fake.nicks("#x"))
        QVERIFY2(row.size() < 2048 && !row.isEmpty(), qPrintable(row.left(40)));
    QCOMPARE(fake.lines("#x").last(),
             QStringLiteral("*** op sets mode: +") + QString(2047 - 16 - 1, 'o'));
    QCOMPARE(fake.lines("../../etc"),
             QStringList{QStringLiteral("<../../etc> a") + QChar(0) + "b"});
}

QTEST_GUILESS_MAIN(TestDispatch)
#include "tst_dispatch.moc"
