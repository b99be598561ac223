// How the client copes with what today's servers really send: a nick shortened at sign-on,
// PINGs with a prefix, channel modes and ranks announced in the 005 reply, numerics shown
// readably, floods of CTCP requests and of list replies, and tabs with very long names.
#include "FakeClient.h"
#include "commands/MenuCommands.h"
#include "conversations/OutputPipeline.h"
#include "protocol/Handlers.h"

#include <QTest>
#include <cerrno>

namespace {
// A nick of the 59 characters the settings allow; servers commonly cut nicks to 30 or fewer.
const QString LongNick = QString(59, QLatin1Char('n'));
// These first 30 characters are the nick the signOn rows have the server welcome instead of the
// long one.
const QString ShortenedNick = LongNick.left(30);
} // namespace

// Each _data slot fills a table that its namesake replays through a fresh FakeClient, feeding
// server lines and comparing what was sent, shown or stored.
class TestServerBehaviour : public QObject {
    Q_OBJECT
  private slots:
    void signOn_data();
    void signOn();
    void ping_data();
    void ping();
    void modes_data();
    void modes();
    void numericsReadable_data();
    void numericsReadable();
    void longTabNames_data();
    void longTabNames();
    void addNickIfAbsentSaysWhetherItAdded();
    void socketErrorText_data();
    void socketErrorText();
    void ctcpRepliesLimited_data();
    void ctcpRepliesLimited();
    void banListBounded();
    void banListBelongsToItsRequest_data();
    void banListBelongsToItsRequest();
    void repeatedNamesReply_data();
    void repeatedNamesReply();
};

void TestServerBehaviour::signOn_data() {
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("ownNick");
    // Tabs are listed in the order they opened, with Status first.
    QTest::addColumn<QStringList>("conversations"); // the tabs after the lines, status first

    const QString shortened =
        QStringLiteral(":srv 001 ") + ShortenedNick + QStringLiteral(" :Welcome");
    const QString ownJoin = QLatin1Char(':') + ShortenedNick + QStringLiteral("!u@h JOIN :#x");
    const QString privateMessage =
        QStringLiteral(":bob!b@h PRIVMSG ") + ShortenedNick + QStringLiteral(" :hi");
    // The client takes the nick the 001 was addressed to as its own. That lets it recognize the
    // JOIN as its own and open #x, and open a tab for bob's private message.
    QTest::newRow("welcome to a shortened nick, then the own join and a private message")
        << LongNick << QStringList{shortened, ownJoin, privateMessage} << ShortenedNick
        << QStringList{"Status", "#x", "bob"};
    QTest::newRow("welcome to the requested nick")
        << "me" << QStringList{":srv 001 me :Welcome"} << "me" << QStringList{"Status"};
    // A nick unlike the requested one is adopted just the same, and the JOIN that follows opens
    // #y.
    QTest::newRow("welcome to a nick the server chose")
        << "me" << QStringList{":srv 001 Guest42 :Welcome", ":Guest42!u@h JOIN :#y"} << "Guest42"
        << QStringList{"Status", "#y"};
    // "*" means no nick has been given yet, so ownNick stays empty and no tab opens.
    QTest::newRow("a rejection addressed to * adopts nothing")
        << "me" << QStringList{":srv 433 * me :Nickname is already in use"} << ""
        << QStringList{"Status"};
}

void TestServerBehaviour::signOn() {
    QFETCH(QString, requested);
    QFETCH(QStringList, lines);
    QFETCH(QString, ownNick);
    QFETCH(QStringList, conversations);
    FakeClient fake{QString()};
    // The requested nick is set directly, without a sign-on, so only the lines fed below decide
    // ownNick.
    fake.network->server.requestedNick = requested;
    for (const QString& line : lines)
        fake.line(line.toUtf8());
    QCOMPARE(fake.network->server.ownNick, ownNick);
    QStringList names;
    for (int i = 0; i < fake.network->conversations.count(); ++i)
        names << fake.network->conversations.nameAt(i);
    QCOMPARE(names, conversations);
}

void TestServerBehaviour::ping_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("sent");
    // The PONG carries the token back without the server's prefix, and the command matches
    // whatever its case.
    QTest::newRow("bare") << "PING :srv1" << QStringList{"PONG :srv1"};
    QTest::newRow("with the server's prefix")
        << ":irc.example PING :tok123" << QStringList{"PONG :tok123"};
    QTest::newRow("prefixed, lower case") << ":irc.example ping :42" << QStringList{"PONG :42"};
}

void TestServerBehaviour::ping() {
    QFETCH(QString, line);
    QFETCH(QStringList, sent);
    FakeClient fake;
    // hideping=0 makes the PING visible. A shown() entry starting with '|' is a status-tab line.
    fake.prepare("hideping=0", {});
    fake.line(line.toUtf8());
    QCOMPARE(fake.transport.sent, sent);
    QCOMPARE(fake.shown(), QStringList{"|PING? PONG!"});
}

void TestServerBehaviour::modes_data() {
    QTest::addColumn<QString>("supported"); // the 005 reply's tokens; empty: no 005
    QTest::addColumn<QString>("names");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("nicks"); // the nick list afterwards, in order

    // CHANMODES lists list modes (beI), modes that always take a parameter (k), modes that take
    // one only when set (l), and flags. PREFIX maps q a o h v to ~ & @ % +, ranked in that order.
    const QString modern =
        QStringLiteral("CHANTYPES=# CHANMODES=beI,k,l,imnpst PREFIX=(qaohv)~&@%+ NICKLEN=30");
    QTest::newRow("half-op and voice") << modern << "me alice bob"
                                       << "+hv alice bob" << QStringList{"%alice", "+bob", "me"};
    // +e takes the mask as its parameter, so +o falls to bob.
    QTest::newRow("exception mask, then op") << modern << "me bob"
                                             << "+eo *!*@mask bob" << QStringList{"@bob", "me"};
    // -I consumes the mask as well, leaving bob for +v.
    QTest::newRow("invite exception taken, then voice")
        << modern << "me bob"
        << "-I+v *!*@m bob" << QStringList{"+bob", "me"};
    QTest::newRow("every rank sorts above voiced users")
        << modern << "me v o h a q"
        << "+vohaq v o h a q" << QStringList{"~q", "&a", "@o", "%h", "+v", "me"};
    // Rank symbols in the names reply are read with the 005 prefixes. "+n" takes no parameter and
    // changes no one.
    QTest::newRow("names reply with the new ranks")
        << modern << "me ~ann &bea %cat +dan @eve"
        << "+n" << QStringList{"~ann", "&bea", "@eve", "%cat", "+dan", "me"};
    // Adding and then removing owner leaves the op that bob had from the names reply.
    QTest::newRow("owner taken, op still shown") << modern << "me @bob"
                                                 << "+q-q bob bob" << QStringList{"@bob", "me"};
    // Without a 005 the client falls back on the classic letters, where -l takes no parameter, so
    // +o goes to bob.
    QTest::newRow("without 005, classic letters")
        << ""
        << "me bob carl"
        << "-l+o bob" << QStringList{"@bob", "carl", "me"};
    // b, k and l each take one parameter here (m, key, 5), which leaves carl for v.
    QTest::newRow("without 005, b k l consume")
        << ""
        << "me bob carl"
        << "+bklv m key 5 carl" << QStringList{"+carl", "bob", "me"};
    // j is known only from CHANMODES' second group, so it consumes 3:5 in either direction.
    QTest::newRow("server-only parameter mode j") << "CHANMODES=b,jk,l,imnpst"
                                                  << "me bob"
                                                  << "+jv 3:5 bob" << QStringList{"+bob", "me"};
    // l is in the third group, so it takes no parameter when it is removed.
    QTest::newRow("a limit taken has no parameter with modern modes")
        << modern << "me bob"
        << "-l+h bob" << QStringList{"%bob", "me"};
    // Letters past the last parameter get none: h takes bob, and v and o change nothing.
    QTest::newRow("more letters than parameters") << modern << "me bob"
                                                  << "+hvo bob" << QStringList{"%bob", "me"};
}

void TestServerBehaviour::modes() {
    QFETCH(QString, supported);
    QFETCH(QString, names);
    QFETCH(QString, mode);
    QFETCH(QStringList, nicks);
    FakeClient fake;
    // The 005 must come before the join so the names reply is read with its prefixes.
    if (!supported.isEmpty())
        fake.line(":srv 005 me " + supported.toUtf8() + " :are supported by this server");
    fake.joinChannel("#x", names.toUtf8());
    fake.line(":op!o@h MODE #x " + mode.toUtf8());
    QCOMPARE(fake.nicks("#x"), nicks);
}

void TestServerBehaviour::numericsReadable_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("count and text")
        << ":srv 254 me 1 :channels formed" << QStringList{"|1 channels formed"};
    QTest::newRow("supported tokens")
        << ":srv 005 me CHANTYPES=# NICKLEN=30 :are supported by this server"
        << QStringList{"|CHANTYPES=# NICKLEN=30 are supported by this server"};
    QTest::newRow("only a trailing parameter")
        << ":srv 251 me :There are 3 users" << QStringList{"|There are 3 users"};
    // Only the leading colon of the trailing parameter is dropped. Colons inside the text and
    // inside middle parameters stay.
    QTest::newRow("colons inside the text stay")
        << ":srv 422 me x :MOTD :missing: a b" << QStringList{"|x MOTD :missing: a b"};
    // The first parameter, the own nick, is never shown, and the rest are joined with spaces.
    QTest::newRow("no trailing parameter")
        << ":srv 004 me srv v1 io b" << QStringList{"|srv v1 io b"};
}

void TestServerBehaviour::numericsReadable() {
    QFETCH(QString, line);
    QFETCH(QStringList, shown);
    FakeClient fake;
    fake.line(line.toUtf8());
    QCOMPARE(fake.shown(), shown);
}

void TestServerBehaviour::longTabNames_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("shown"); // in the long channel's tab only
    QTest::newRow("nick change") << ":bob!b@h NICK :rob"
                                 << "bob is now known as rob";
    QTest::newRow("quit") << ":bob!b@h QUIT :gone"
                          << "*** bob Quit (gone)";
}

void TestServerBehaviour::longTabNames() {
    // A channel of 300 characters next to one named by its first 255: bob is only in the
    // long one.
    QFETCH(QString, line);
    QFETCH(QString, shown);
    // The second channel shares the long name's first 255 characters, so the test shows that
    // events reach the tab whose full name matches.
    const QString longName = QLatin1Char('#') + QString(299, QLatin1Char('a'));
    const QString prefixName = longName.left(255);
    FakeClient fake;
    fake.joinChannel(longName.toUtf8(), "me bob");
    fake.joinChannel(prefixName.toUtf8(), "me carl");
    // The shorter channel's lines are recorded before the event, so they can be compared unchanged
    // afterwards.
    const QStringList prefixLines = fake.lines(prefixName);
    fake.clearRecords();
    fake.line(line.toUtf8());
    // Only one line is shown, in the long channel's tab, since bob is in no other channel.
    QCOMPARE(fake.shown().size(), 1);
    QCOMPARE(fake.lastLine(longName), shown);
    QCOMPARE(fake.lines(prefixName), prefixLines);
    QCOMPARE(fake.nicks(prefixName), (QStringList{"carl", "me"}));

    fake.clearRecords();
    // Losing the link writes "*** Disconnected" to each of the three tabs.
    markLinkLost(*fake.network, true);
    QCOMPARE(fake.shown().size(), 3); // once in each tab, the status tab included
    QCOMPARE(fake.lastLine(longName), QStringLiteral("*** Disconnected"));
    QCOMPARE(fake.lines(prefixName), prefixLines + QStringList{"*** Disconnected"});
}

void TestServerBehaviour::addNickIfAbsentSaysWhetherItAdded() {
    FakeClient fake;
    fake.joinChannel("#x", "me bob");
    ConversationSet& set = fake.network->conversations;
    // addNickIfAbsent returns how many nicks it added. It gives 1 for a new nick, and 0 for a nick
    // already there (matched regardless of case), an unknown channel, or a bare rank symbol.
    QCOMPARE(set.addNickIfAbsent("#x", "carl"), 1);
    QCOMPARE(set.addNickIfAbsent("#x", "BOB"), 0);
    QCOMPARE(set.addNickIfAbsent("#nowhere", "dan"), 0);
    QCOMPARE(set.addNickIfAbsent("#x", "@"), 0); // a rank symbol without a nick
    QCOMPARE(fake.nicks("#x"), (QStringList{"bob", "carl", "me"}));
}

void TestServerBehaviour::socketErrorText_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("shown");
    // The bracketed number is the code itself, so these rows expect Linux's errno values.
    QTest::newRow("refused") << int(ECONNREFUSED) << "*** [111] Connection refused";
    QTest::newRow("reset") << int(ECONNRESET) << "*** [104] Connection reset by peer";
    QTest::newRow("timed out") << int(ETIMEDOUT) << "*** [110] Connection timed out";
    QTest::newRow("no route") << int(EHOSTUNREACH) << "*** [113] No route to host";
}

void TestServerBehaviour::socketErrorText() {
    QFETCH(int, code);
    QFETCH(QString, shown);
    FakeClient fake;
    // "WSotworz" is passed as given. Once the error is logged, the link must be Closing.
    logSocketError(*fake.network, "connect", "WSotworz", code);
    QCOMPARE(fake.lastLine(), shown);
    QCOMPARE(fake.network->link(), LinkState::Closing);
}

void TestServerBehaviour::ctcpRepliesLimited_data() {
    QTest::addColumn<int>("floods");   // groups of requests, a minute apart
    QTest::addColumn<int>("requests"); // in each group
    QTest::addColumn<int>("stepMs");   // between two requests of a group
    QTest::addColumn<int>("replies");
    QTest::addColumn<bool>("versions"); // every other request asks for VERSION
    // Three replies go out at once, and within one second no more are earned.
    QTest::newRow("100 in a second: the burst only") << 1 << 100 << 10 << 3 << false;
    // VERSION and PING replies draw on one shared allowance.
    QTest::newRow("100 VERSION and PING in a second: one limit for both")
        << 1 << 100 << 10 << 3 << true;
    // Over about twenty seconds the burst of 3 is followed by 9 more, at one per two seconds.
    QTest::newRow("100 over twenty seconds: the burst, then one per two seconds")
        << 1 << 100 << 200 << 3 + 9 << true;
    // A quiet minute between floods refills the burst, so each flood gets 3.
    QTest::newRow("two floods a minute apart: a quiet minute earns the burst back")
        << 2 << 50 << 10 << 3 + 3 << false;
    // At one request per two seconds the allowance keeps up, so all 10 are answered.
    QTest::newRow("one every two seconds: all answered") << 1 << 10 << 2000 << 10 << true;
}

void TestServerBehaviour::ctcpRepliesLimited() {
    QFETCH(int, floods);
    QFETCH(int, requests);
    QFETCH(int, stepMs);
    QFETCH(int, replies);
    QFETCH(bool, versions);
    FakeClient fake;
    for (int flood = 0; flood < floods; ++flood) {
        for (int i = 0; i < requests; ++i) {
            // With versions set, odd i asks for VERSION and even i for PING, so the two kinds
            // alternate.
            fake.line(versions && i % 2
                          ? QByteArray(":bob!b@h PRIVMSG me :\x01VERSION\x01")
                          : ":bob!b@h PRIVMSG me :\x01PING " + QByteArray::number(i) + "\x01");
            // Only the fake clock moves between requests; no real time passes.
            fake.clock.time = fake.clock.time.addMSecs(stepMs);
        }
        fake.clock.time = fake.clock.time.addSecs(60);
    }
    QCOMPARE(fake.transport.sent.size(), replies);
    for (const QString& sent : fake.transport.sent)
        QVERIFY2(sent.startsWith("NOTICE bob :\x01PING ") ||
                     (versions && sent.startsWith("NOTICE bob :\x01VERSION ")),
                 qPrintable(sent));
    // A dropped request is neither shown nor heard.
    QCOMPARE(fake.shown().size(), replies);
    // There is one sound event for each PING reply sent, none for VERSION and none for dropped
    // requests.
    QCOMPARE(fake.sound.events.size(), fake.transport.sent.filter("PING").size());
}

void TestServerBehaviour::banListBounded() {
    FakeClient fake;
    fake.joinChannel("#x", "@me");
    // The prompt picks the row at index 999, the last one kept.
    fake.prompts.removeChoice = 999;
    runChannelMenu(*fake.network, IdRemoveBan, "#x");
    fake.clearRecords();
    // Ten thousand 367 lines arrive before the 368. Only the first 1000 are kept, and a single
    // notice is shown.
    for (int i = 0; i < 10000; ++i)
        fake.line(":srv 367 me #x *!*@host" + QByteArray::number(i) + " op 1");
    QCOMPARE(fake.shown(), QStringList{"|*** The ban list of #x has more than 1000 entries; only "
                                       "the first 1000 are offered for removal"});
    fake.line(":srv 368 me #x :End of Channel Ban List");
    QCOMPARE(fake.prompts.asked.size(), 1);
    // The prompt text is channel|question|rows, with the rows joined by commas, so section 2 holds
    // the rows.
    const QStringList rows = fake.prompts.asked[0].section('|', 2).split(',');
    QCOMPARE(rows.size(), 1000);
    QCOMPARE(rows.first(), QStringLiteral("*!*@host0"));
    QCOMPARE(rows.last(), QStringLiteral("*!*@host999"));
    // The chosen mask is removed with a single MODE -b.
    QCOMPARE(fake.transport.sent, QStringList{"MODE #x -b *!*@host999"});
}

void TestServerBehaviour::banListBelongsToItsRequest_data() {
    // "<remove ban #c>" is the channel menu's Remove ban, "<connect>" a new connection.
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("shown"); // every line shown in the status tab
    QTest::addColumn<QStringList>("asked"); // the removal prompts opened
    // A 367 list nobody asked for is shown in the status tab, even in the middle of a names reply,
    // and opens no prompt.
    QTest::newRow("a just-joined channel's list during its names reply")
        << QStringList{":me!u@h JOIN :#y", ":srv 353 me = #y :me bob", ":srv 367 me #y *!*@a op 1",
                       ":srv 368 me #y :End of Channel Ban List",
                       ":srv 366 me #y :End of /NAMES list."}
        << QStringList{"= #y :me bob", "#y *!*@a op 1", "#y :End of Channel Ban List",
                       "#y :End of /NAMES list."}
        << QStringList{};
    // Only the list of the channel asked for opens a prompt; #y's list is shown instead.
    QTest::newRow("another channel's list while one is asked for")
        << QStringList{"<remove ban #x>",           ":me!u@h JOIN :#y",
                       ":srv 367 me #y *!*@a op 1", ":srv 368 me #y :End of Channel Ban List",
                       ":srv 367 me #x *!*@b op 1", ":srv 368 me #x :End of Channel Ban List"}
        << QStringList{"#y *!*@a op 1", "#y :End of Channel Ban List"}
        << QStringList{"#x banlist|Select ban to remove:|*!*@b"};
    // The new connection forgets the pending request. Entry a is dropped, the later ones are
    // shown, and no prompt opens.
    QTest::newRow("a new connection drops the request")
        << QStringList{"<remove ban #x>", ":srv 367 me #x *!*@a op 1", "<connect>",
                       ":srv 367 me #x *!*@b op 1", ":srv 368 me #x :End of Channel Ban List"}
        << QStringList{"#x *!*@b op 1", "#x :End of Channel Ban List"} << QStringList{};
    // The #z request replaces the one for #x. #x's later entries are shown, and only #z's list is
    // offered.
    QTest::newRow("a second request replaces the first")
        << QStringList{"<remove ban #x>",
                       ":srv 367 me #x *!*@a op 1",
                       "<remove ban #z>",
                       ":srv 367 me #x *!*@b op 1",
                       ":srv 367 me #z *!*@c op 1",
                       ":srv 368 me #x :End of Channel Ban List",
                       ":srv 368 me #z :End of Channel Ban List"}
        << QStringList{"#x *!*@b op 1", "#x :End of Channel Ban List"}
        << QStringList{"#z banlist|Select ban to remove:|*!*@c"};
}

void TestServerBehaviour::banListBelongsToItsRequest() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, asked);
    FakeClient fake;
    fake.joinChannel("#x", "@me");
    fake.joinChannel("#z", "@me");
    fake.clearRecords();
    for (const QString& line : lines) {
        if (line.startsWith("<remove ban ")) {
            // "<remove ban " is 12 characters, and chopped(1) drops the closing '>'.
            runChannelMenu(*fake.network, IdRemoveBan, line.sliced(12).chopped(1));
        } else if (line == "<connect>") {
            fake.goOnline("me");
        } else {
            fake.line(line.toUtf8());
        }
    }
    QStringList inStatus;
    for (const QString& line : fake.shown())
        if (line.startsWith('|')) inStatus << line.sliced(1);
    QCOMPARE(inStatus, shown);
    QCOMPARE(fake.prompts.asked, asked);
}

void TestServerBehaviour::repeatedNamesReply_data() {
    QTest::addColumn<QStringList>("replies"); // names replies for #x, never ended
    QTest::addColumn<QStringList>("nicks");
    // The same reply repeated without a 366 still leaves each nick in the list once.
    QTest::newRow("one reply sent a thousand times")
        << QStringList(1000, "me @op +bob carl") << QStringList{"@op", "+bob", "carl", "me"};
    // Duplicates within one reply, including one that differs only in case, are kept once.
    QTest::newRow("a name repeated inside one reply")
        << QStringList{"me bob bob BOB bob"} << QStringList{"bob", "me"};
    // Names carried over into the next reply are not listed twice.
    QTest::newRow("parts split before their last name")
        << QStringList{"me @op bob", "bob carl", "carl"} << QStringList{"@op", "bob", "carl", "me"};
}

void TestServerBehaviour::repeatedNamesReply() {
    QFETCH(QStringList, replies);
    QFETCH(QStringList, nicks);
    FakeClient fake;
    fake.line(":me!u@h JOIN :#x");
    for (const QString& names : replies)
        fake.line(":srv 353 me = #x :" + names.toUtf8());
    QCOMPARE(fake.nicks("#x"), nicks);
}

QTEST_GUILESS_MAIN(TestServerBehaviour)
#include "tst_serverbehaviour.moc"
