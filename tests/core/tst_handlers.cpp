// Server event handlers: what each line shows where, in which colour, what it sends and
// which sounds it plays; and the nick-list changes of joins, parts, quits, kicks and modes.
#include "FakeClient.h"
#include "protocol/Handlers.h"

#include <QTest>

namespace {
// A client signed on as "me" that has joined #x, whose names are me @op +vo bob carl.
std::unique_ptr<FakeClient> inChannel() {
    auto fake = std::make_unique<FakeClient>();
    fake->joinChannel("#x", "me @op +vo bob carl");
    return fake;
}

qint64 fixedNow() {
    return FixedClock().now().toSecsSinceEpoch();
}
} // namespace

class TestHandlers : public QObject {
    Q_OBJECT
  private slots:
    void events_data();
    void events();
    void nickLists_data();
    void nickLists();
    void ownJoinSelectsAndCollectsNames();
    void ownPartAndKickRemoveTheTab();
    void privateActionOpensQueryUnlessIgnored();
    void soundChoice_data();
    void soundChoice();
};

void TestHandlers::events_data() {
    addServerLineColumns();

    const QStringList none;
    // Joins, parts, nick changes, quits, kicks.
    QTest::newRow("join long with address")
        << "show_adr=1;short_jp=0" << none << ":ann!a@host JOIN :#x"
        << QStringList{"#x|*** ann (a@host) has joined #x"} << none << QStringList{"join"}
        << int(ClassJoin);
    QTest::newRow("join short") << "show_adr=1;short_jp=1" << none << ":ann!a@host JOIN :#x"
                                << QStringList{"#x|*** Joins: ann (a@host)"} << none
                                << QStringList{"join"} << int(ClassJoin);
    QTest::newRow("own join, nick in other case")
        << "" << none << ":ME!m@h JOIN :#y" << QStringList{"#y|*** Now talking in #y"} << none
        << QStringList{"join"} << int(ClassJoin);
    QTest::newRow("part long") << "show_adr=0;short_jp=0" << none << ":bob!b@h PART #x :bye"
                               << QStringList{"#x|*** bob has left #x"} << none
                               << QStringList{"part"} << int(ClassPart);
    QTest::newRow("part short") << "show_adr=2;short_jp=5" << none << ":bob!b@h PART #x :bye"
                                << QStringList{"#x|*** Parts: bob"} << none << QStringList{"part"}
                                << int(ClassPart);
    QTest::newRow("own part shows nothing")
        << "" << none << ":me!m@h PART #x" << none << none << QStringList{"part"} << -1;
    QTest::newRow("nick in two channels")
        << ""
        << QStringList{":me!m@h JOIN :#y", ":srv 353 me @ #y :me bob", ":srv 366 me #y :End",
                       ":bob!b@h PRIVMSG me :hi"}
        << ":bob!b@h NICK :rob"
        << QStringList{"#x|bob is now known as rob", "#y|bob is now known as rob"} << none << none
        << int(ClassNick);
    QTest::newRow("own nick") << "" << none << ":me!m@h NICK :me2"
                              << QStringList{"|Your nick is now me2", "#x|Your nick is now me2"}
                              << none << none << int(ClassNick);
    QTest::newRow("nick without a new nick")
        << "" << none << ":bob!b@h NICK" << none << none << none << -1;
    QTest::newRow("quit one word")
        << "" << none << ":bob!b@h QUIT :word" << QStringList{"#x|*** bob Quit (word)"} << none
        << QStringList{"quit"} << int(ClassQuit);
    QTest::newRow("quit reason rejoined")
        << "show_adr=1" << none << ":bob!b@h QUIT :Quit: gone home"
        << QStringList{"#x|*** bob (b@h) Quit (Quit: gone home)"} << none << QStringList{"quit"}
        << int(ClassQuit);
    QTest::newRow("quit of someone in no list")
        << "" << none << ":zed!z@h QUIT :x" << none << none << QStringList{"quit"} << -1;
    QTest::newRow("kick other") << "" << none << ":op!o@h KICK #x bob :flood"
                                << QStringList{"#x|bob was kicked by op (flood)"} << none
                                << QStringList{"kick"} << int(ClassKick);
    QTest::newRow("kick without reason") << "show_adr=1" << none << ":op!o@h KICK #x bob"
                                         << QStringList{"#x|bob was kicked by op (bob)"} << none
                                         << QStringList{"kick"} << int(ClassKick);
    QTest::newRow("kick me, rejoin")
        << "rejoin=1" << none << ":op!o@h KICK #x me :flood"
        << QStringList{"|You were kicked by op (flood)"} << QStringList{"JOIN #x"}
        << QStringList{"kick"} << int(ClassKick);
    QTest::newRow("kick me, no rejoin") << "rejoin=0" << none << ":op!o@h KICK #x ME :flood"
                                        << QStringList{"|You were kicked by op (flood)"} << none
                                        << QStringList{"kick"} << int(ClassKick);

    // Messages, notices, CTCP.
    QTest::newRow("channel message")
        << "" << none << ":bob!b@h PRIVMSG #x :hello there" << QStringList{"#x|<bob> hello there"}
        << none << none << int(ClassNormal);
    QTest::newRow("message to a channel without tab")
        << "" << none << ":bob!b@h PRIVMSG #q :hi" << QStringList{"|<bob> hi"} << none << none
        << int(ClassNormal);
    QTest::newRow("private message opens a query")
        << "" << none << ":bob!b@h PRIVMSG me :hi there" << QStringList{"bob|<bob> hi there"}
        << none << QStringList{"query"} << int(ClassNormal);
    QTest::newRow("ignored") << "en_ignore=1;ignore=carl BOB " << none << ":bob!b@h PRIVMSG me :hi"
                             << none << none << none << -1;
    QTest::newRow("ignore list switched off")
        << "en_ignore=0;ignore=bob " << none << ":bob!b@h PRIVMSG #x :hi"
        << QStringList{"#x|<bob> hi"} << none << none << int(ClassNormal);
    QTest::newRow("highlight") << "en_hlights=1;hlights=cat fish " << none
                               << ":bob!b@h PRIVMSG #x :I like FISH"
                               << QStringList{"#x|<bob> I like FISH"} << none
                               << QStringList{"highlight"} << int(ClassHlight);
    QTest::newRow("highlight absent flag is on")
        << "en_hlights=;hlights=cat " << none << ":bob!b@h PRIVMSG #x :concat"
        << QStringList{"#x|<bob> concat"} << none << QStringList{"highlight"} << int(ClassHlight);
    QTest::newRow("no highlight item in text")
        << "en_hlights=1;hlights=cat fish" << none << ":bob!b@h PRIVMSG #x :fish"
        << QStringList{"#x|<bob> fish"} << none << none << int(ClassNormal);
    QTest::newRow("empty highlight item matches all")
        << "en_hlights=1;hlights=cat  fish " << none << ":bob!b@h PRIVMSG #x :anything"
        << QStringList{"#x|<bob> anything"} << none << QStringList{"highlight"} << int(ClassHlight);
    QTest::newRow("highlights switched off")
        << "en_hlights=0;hlights=fish " << none << ":bob!b@h PRIVMSG #x :fish"
        << QStringList{"#x|<bob> fish"} << none << none << int(ClassNormal);
    QTest::newRow("notice before sign-on")
        << "@own=" << none << ":srv NOTICE * :text" << QStringList{"#x|-srv- text"} << none << none
        << int(ClassNotice);
    QTest::newRow("notice to me goes to the selected tab")
        << "" << none << ":bob!b@h NOTICE me :psst" << QStringList{"#x|-bob- psst"} << none
        << QStringList{"notice"} << int(ClassNotice);
    QTest::newRow("channel notice")
        << "" << QStringList{":me!m@h JOIN :#y"} << ":bob!b@h NOTICE #x :text"
        << QStringList{"#x|-bob:#x- text"} << none << QStringList{"notice"} << int(ClassNotice);
    QTest::newRow("notice to a channel without tab")
        << "" << none << ":bob!b@h NOTICE #q :text" << QStringList{"|-bob:#q- text"} << none
        << QStringList{"notice"} << int(ClassNotice);
    QTest::newRow("ignored notice") << "en_ignore=1;ignore=bob " << none << ":bob!b@h NOTICE me :x"
                                    << none << none << none << -1;
    QTest::newRow("ctcp ping request")
        << "" << none << ":bob!b@h PRIVMSG me :\x01PING 1000\x01" << QStringList{"|[bob PING]"}
        << QStringList{"NOTICE bob :\x01PING 1000\x01"} << QStringList{"ping"} << int(ClassPing);
    QTest::newRow("ctcp ping in a channel")
        << "" << none << ":bob!b@h PRIVMSG #x :\x01ping 7\x01" << QStringList{"#x|[bob:#x PING]"}
        << QStringList{"NOTICE bob :\x01ping 7\x01"} << QStringList{"ping"} << int(ClassPing);
    QTest::newRow("ctcp ping reply")
        << "" << none << ":bob!b@h NOTICE me :\x01PING " + QString::number(fixedNow() - 10) + "\x01"
        << QStringList{"|[bob PING reply]: 10secs"} << none << none << int(ClassPing);
    QTest::newRow("ignored ctcp ping")
        << "en_ignore=1;ignore=bob " << none << ":bob!b@h PRIVMSG me :\x01PING 1\x01" << none
        << none << none << -1;
    QTest::newRow("action in a channel")
        << "" << none
        << ":bob!b@h PRIVMSG #x :\x01"
           "ACTION waves\x01"
        << QStringList{"#x|* bob waves"} << none << none << int(ClassAction);
    QTest::newRow("action highlighted")
        << "en_hlights=1;hlights=wave " << none
        << ":bob!b@h PRIVMSG #x :\x01"
           "ACTION waves\x01"
        << QStringList{"#x|* bob waves"} << none << QStringList{"highlight"} << int(ClassHlight);
    QTest::newRow("action as notice is ignored") << "" << none
                                                 << ":bob!b@h NOTICE #x :\x01"
                                                    "ACTION waves\x01"
                                                 << none << none << none << -1;
    QTest::newRow("ctcp without argument")
        << "" << none << ":bob!b@h PRIVMSG me :\x01VERSION\x01" << none << none << none << -1;
    QTest::newRow("ctcp space after the close")
        << "" << none << ":bob!b@h PRIVMSG me :\x01PING\x01 1 2" << none << none << none << -1;
    QTest::newRow("ctcp without close")
        << "" << none << ":bob!b@h PRIVMSG me :\x01PING 1" << none << none << none << -1;
    QTest::newRow("ctcp delimiter alone")
        << "" << none << ":bob!b@h NOTICE me :\x01" << none << none << none << -1;
    QTest::newRow("unknown ctcp") << "" << none << ":bob!b@h PRIVMSG me :\x01TIME now\x01" << none
                                  << none << none << -1;

    // Modes, topics, invitations.
    QTest::newRow("mode op") << "" << none << ":op!o@h MODE #x +o bob"
                             << QStringList{"#x|*** op sets mode: +o bob"} << none
                             << QStringList{"op"} << int(ClassMode);
    QTest::newRow("mode sounds in order")
        << "" << none << ":op!o@h MODE #x +v-o+o-v carl op bob vo"
        << QStringList{"#x|*** op sets mode: +v-o+o-v carl op bob vo"} << none
        << QStringList{"voice", "deop", "op", "devoice"} << int(ClassMode);
    QTest::newRow("user mode") << "" << none << ":me MODE me :+i"
                               << QStringList{"|*** me sets mode: +i"} << none << none
                               << int(ClassMode);
    QTest::newRow("mode for ghost")
        << "" << none << ":op!o@h MODE #x +o ghost" << QStringList{"#x|*** op sets mode: +o ghost"}
        << none << none << int(ClassMode);
    QTest::newRow("mode letters outnumber parameters")
        << "" << none << ":op!o@h MODE #x +ooovk bob"
        << QStringList{"#x|*** op sets mode: +ooovk bob"} << none << QStringList{"op"}
        << int(ClassMode);
    QTest::newRow("topic") << "" << none << ":bob!b@h TOPIC #x :hello"
                           << QStringList{"#x|bob changes topic to 'hello'"} << none << none
                           << int(ClassTopic);
    QTest::newRow("invite") << "show_adr=0" << none << ":bob!b@h INVITE me :#y"
                            << QStringList{"|bob (b@h) invites you to join #y"} << none
                            << QStringList{"invite"} << int(ClassInvite);
}

void TestHandlers::events() {
    auto fake = inChannel();
    checkServerLineRow(*fake);
}

void TestHandlers::nickLists_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("rows"); // #x afterwards; it starts as @op +vo bob carl me

    QTest::newRow("join adds once") << QStringList{":ann!a@h JOIN :#x", ":ANN!a@h JOIN :#x"}
                                    << QStringList{"@op", "+vo", "ann", "bob", "carl", "me"};
    QTest::newRow("part, quit and kick remove")
        << QStringList{":bob!b@h PART #x", ":carl!c@h QUIT :bye", ":op!o@h KICK #x vo :out"}
        << QStringList{"@op", "me"};
    QTest::newRow("nick keeps the mode")
        << QStringList{":vo!v@h NICK :aa"} << QStringList{"@op", "+aa", "bob", "carl", "me"};
    QTest::newRow("op") << QStringList{":op!o@h MODE #x +o bob"}
                        << QStringList{"@bob", "@op", "+vo", "carl", "me"};
    QTest::newRow("op and voice") << QStringList{":op!o@h MODE #x +ov bob carl"}
                                  << QStringList{"@bob", "@op", "+carl", "+vo", "me"};
    QTest::newRow("deop falls back to voice")
        << QStringList{":op!o@h MODE #x +v op", ":op!o@h MODE #x -o op"}
        << QStringList{"+op", "+vo", "bob", "carl", "me"};
    QTest::newRow("ban mask consumed") << QStringList{":op!o@h MODE #x +bo *!*@bob bob"}
                                       << QStringList{"@bob", "@op", "+vo", "carl", "me"};
    QTest::newRow("key consumed either way") << QStringList{":op!o@h MODE #x -kv key vo"}
                                             << QStringList{"@op", "bob", "carl", "me", "vo"};
    QTest::newRow("limit removed takes no parameter")
        << QStringList{":op!o@h MODE #x -l+o bob"}
        << QStringList{"@bob", "@op", "+vo", "carl", "me"};
    QTest::newRow("limit given takes one") << QStringList{":op!o@h MODE #x +lo 10 bob"}
                                           << QStringList{"@bob", "@op", "+vo", "carl", "me"};
    QTest::newRow("unknown letters take nothing")
        << QStringList{":op!o@h MODE #x +ntov bob carl"}
        << QStringList{"@bob", "@op", "+carl", "+vo", "me"};
    QTest::newRow("ghost changes nothing") << QStringList{":op!o@h MODE #x +o ghost"}
                                           << QStringList{"@op", "+vo", "bob", "carl", "me"};
    QTest::newRow("letters without parameters")
        << QStringList{":op!o@h MODE #x +ov", ":op!o@h MODE #x +o  bob"}
        << QStringList{"@op", "+vo", "bob", "carl", "me"};
    QTest::newRow("user mode changes no list")
        << QStringList{":me MODE me :+o bob"} << QStringList{"@op", "+vo", "bob", "carl", "me"};
}

void TestHandlers::nickLists() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, rows);
    auto fake = inChannel();
    for (const QString& line : lines)
        fake->line(line.toUtf8());
    QCOMPARE(fake->nicks("#x"), rows);
}

void TestHandlers::ownJoinSelectsAndCollectsNames() {
    FakeClient fake;
    fake.line(":me!m@h JOIN :#x");
    QCOMPARE(fake.client->conversations.currentIndex(), fake.indexOf("#x"));
    QCOMPARE(fake.client->conn.banChannel, QStringLiteral("#x"));
    // A long names reply comes in several parts; the last name of a part may be repeated.
    fake.line(":srv 353 me = #x :@op bob");
    fake.line(":srv 353 me = #x :carl bob");
    fake.line(":srv 353 me = #other :zed");
    QCOMPARE(fake.nicks("#x"), (QStringList{"@op", "bob", "carl"}));
    fake.line(":srv 366 me #x :End of /NAMES list.");
    QVERIFY(fake.client->conn.banChannel.isEmpty());
    fake.line(":srv 353 me = #x :late");
    QCOMPARE(fake.nicks("#x"), (QStringList{"@op", "bob", "carl"}));
    QCOMPARE(fake.lines(QString()).mid(0, 3),
             (QStringList{"= #x :@op bob", "= #x :carl bob", "= #other :zed"}));
}

void TestHandlers::ownPartAndKickRemoveTheTab() {
    auto fake = inChannel();
    fake->line(":me!m@h JOIN :#y");
    fake->line(":me!m@h PART #y :bye");
    QCOMPARE(fake->indexOf("#y"), -1);
    QCOMPARE(fake->client->conversations.currentIndex(), 0);
    fake->line(":op!o@h KICK #x me :out");
    QCOMPARE(fake->indexOf("#x"), -1);
    QCOMPARE(fake->client->conversations.count(), 1);
}

void TestHandlers::privateActionOpensQueryUnlessIgnored() {
    auto fake = inChannel();
    fake->prepare("en_ignore=1;ignore=evil ", {});
    fake->line(":evil!e@h PRIVMSG me :\x01"
               "ACTION waves\x01");
    QCOMPARE(fake->indexOf("evil"), -1);
    QVERIFY(fake->sound.events.isEmpty());
    fake->line(":bob!b@h PRIVMSG me :\x01"
               "ACTION waves\x01");
    QCOMPARE(fake->lines("bob"), QStringList{"* bob waves"});
    QCOMPARE(fake->sound.events, QStringList{"query"});
    QCOMPARE(fake->client->conversations.currentIndex(), fake->indexOf("#x"));
}

void TestHandlers::soundChoice_data() {
    QTest::addColumn<QVariant>("enabled"); // invalid: "snd_enable" absent
    QTest::addColumn<QString>("file");     // stored for the event "join"
    QTest::addColumn<bool>("plays");
    QTest::newRow("absent switch counts as on") << QVariant() << "join.wav" << true;
    QTest::newRow("on") << QVariant(1) << "door.wav" << true;
    QTest::newRow("off") << QVariant(0) << "join.wav" << false;
    QTest::newRow("silent event") << QVariant(1) << "" << false;
}

void TestHandlers::soundChoice() {
    QFETCH(QVariant, enabled);
    QFETCH(QString, file);
    QFETCH(bool, plays);
    FakeClient fake;
    if (enabled.isValid())
        fake.set("snd_enable", enabled);
    else
        fake.settings->removeValue(Settings::SettingsKey, "snd_enable");
    fake.settings->writeSound("join", file);
    fake.line(":ann!a@h JOIN :#x");
    QCOMPARE(fake.sound.paths, plays ? QStringList{fake.installDir() + file} : QStringList{});
}

QTEST_GUILESS_MAIN(TestHandlers)
#include "tst_handlers.moc"
