// Dispatch of server lines and the numeric replies: what reaches which handler, the own-nick
// confirmation, the names, WHOIS ban and ban-list flows, and the nick rejected at sign-on.
#include "FakeClient.h"
#include "commands/NotifyList.h"
#include "protocol/Dispatch.h"
#include "protocol/Handlers.h"
#include "settings/Welcome.h"

#include <QTest>

// Every slot builds its own FakeClient, so no state carries from one test to the next. Each _data
// slot supplies the rows for the slot of the same name.
class TestDispatch : public QObject {
    Q_OBJECT
  private slots:
    // With TZ fixed to UTC, the expected renderings of server timestamps in 333 and 317 replies
    // hold on any machine.
    void initTestCase() { qputenv("TZ", "UTC"); } // times are shown in local time
    void lines_data();
    void lines();
    void answers_data();
    void answers();
    void answerAfterTheTabClosed();
    void ownNickAdoption_data();
    void ownNickAdoption();
    void automaticBan();
    void banEndedWithoutWhoisUserDropsThePendingKick();
    void banListRemoval_data();
    void banListRemoval();
    void banListWaitsForTheTimer();
    void nickRejectedAtSignOn();
    void signOnEndsTheWelcome();
    void isonAnswer();
    void hostileLinesStayInside();
};

void TestDispatch::lines_data() {
    // A JOIN by the own nick "me" replayed before a case opens a #x tab. In rows without it, the
    // same reply lands in the status tab with the channel kept in the text, as "no topic without
    // tab" shows.
    const QList<QByteArray> inX{":me!m@h JOIN :#x"};
    // Rows without a handler show from the fourth space-separated field on: "NOTICE AUTH :***
    // Looking up your hostname" gives "Looking up your hostname", "PRIVMSG #x :hi there" without a
    // prefix gives "there", and ":srv FOO" gives an empty line. In 317 rows, 190 s shows as "3
    // min", 7500 s (2*3600+300) as "2 h 5 min" and 183600 s (2*86400+10800) as "2 days 3 h". A
    // negative idle time keeps the raw text. 332 for "#X" lands in the "#x" tab, so channel names
    // match ignoring case.
    addServerLineCases({
        {.name = "ping",
         .settings = {{"hideping", 0}},
         .line = "PING :srv1",
         .shown = {{.text = "PING? PONG!", .colour = ClassPing}},
         .sent = {"PONG :srv1"}},
        {.name = "ping hidden",
         .settings = {{"hideping", 1}},
         .line = "ping srv1",
         .sent = {"PONG :srv1"}},
        {.name = "motd skipped", .settings = {{"skipmotd", 1}}, .line = ":srv 375 me :- MOTD"},
        {.name = "motd shown",
         .settings = {{"skipmotd", 0}},
         .line = ":srv 372 me :- MOTD",
         .shown = {{.text = "- MOTD", .colour = ClassNormal}}},
        {.name = "other numeric",
         .line = ":srv 005 me A=1 B :are supported",
         .shown = {{.text = "A=1 B are supported", .colour = ClassNormal}}},
        {.name = "huge numeric",
         .line = ":srv 99999999999999999999 me :x",
         .shown = {{.text = "x", .colour = ClassNormal}}},
        {.name = "unhandled shows field 3",
         .line = "NOTICE AUTH :*** Looking up your hostname",
         .shown = {{.text = "Looking up your hostname", .colour = ClassNormal}}},
        {.name = "privmsg without prefix",
         .line = "PRIVMSG #x :hi there",
         .shown = {{.text = "there", .colour = ClassNormal}}},
        {.name = "other error shown whole",
         .line = "ERROR :Your host is trying to reconnect too fast",
         .shown = {{.text = "Your host is trying to reconnect too fast", .colour = ClassNormal}}},
        {.name = "error of one word", .line = "ERROR :later\"", .shown = {{.text = "later\""}}},
        {.name = "error of two words",
         .line = "ERROR :Server down",
         .shown = {{.text = "Server down"}}},
        {.name = "short line shows empty", .line = ":srv FOO", .shown = {{.text = ""}}},
        {.name = "empty line shows nothing", .line = ""},
        {.name = "closing link with address",
         .settings = {{"show_adr", 1}},
         .line = "ERROR :Closing Link: addr (Quit: bye)",
         .shown = {{.text = "Closing Link: me[addr] (Quit: bye)", .colour = ClassInfo2}}},
        {.name = "closing link",
         .settings = {{"show_adr", 0}},
         .line = "ERROR :Closing Link: addr (Quit: bye)",
         .shown = {{.text = "Closing Link: me(Quit: bye)", .colour = ClassInfo2}}},
        {.name = "closing link one word, address",
         .settings = {{"show_adr", 1}},
         .line = "ERROR :Closing Link: addr",
         .shown = {{.text = "Closing Link: me[addr]"}}},
        {.name = "closing link one word",
         .settings = {{"show_adr", 0}},
         .line = "ERROR :Closing Link: addr",
         .shown = {{.text = "Closing Link: me addr"}}},
        {.name = "notice ctcp is a reply, not a notice",
         .line = ":bob!b@h NOTICE me :\x01VERSION x\x01",
         .shown = {{.text = "[bob VERSION reply]: x", .colour = ClassPing}}},
        // Numerics with their own handlers.
        {.name = "names shown",
         .line = ":srv 353 me = #x :@a b",
         .shown = {{.text = "= #x :@a b", .colour = ClassNormal}}},
        {.name = "names without channel",
         .before = inX,
         .line = ":srv 353 me = x :@a b",
         .shown = {{.text = "= x :@a b", .colour = ClassNormal}}},
        {.name = "whois user",
         .line = ":srv 311 me bob ~b host.example * :Bob B",
         .shown = {{.text = "bob ~b@host.example * :Bob B", .colour = ClassWhois}}},
        {.name = "whois user short",
         .line = ":srv 311 me bob",
         .shown = {{.text = "bob", .colour = ClassWhois}}},
        {.name = "whois server",
         .line = ":srv 312 me bob srv :Server",
         .shown = {{.text = "bob srv :Server", .colour = ClassWhois}}},
        {.name = "away",
         .line = ":srv 301 me bob :gone fishing",
         .shown = {{.text = "bob is away: gone fishing", .colour = ClassNormal}}},
        {.name = "away without separator", .line = ":srv 301 me bob"},
        {.name = "no topic with tab",
         .before = inX,
         .line = ":srv 331 me #x :No topic is set",
         .shown = {{.in = "#x", .text = "No topic is set", .colour = ClassTopic}}},
        {.name = "no topic without tab",
         .line = ":srv 331 me #x :No topic is set",
         .shown = {{.text = "#x :No topic is set", .colour = ClassTopic}}},
        {.name = "no topic without separator",
         .before = inX,
         .line = ":srv 331 me #x",
         .shown = {{.text = "#x", .colour = ClassTopic}}},
        {.name = "topic with tab",
         .before = inX,
         .line = ":srv 332 me #X :the topic",
         .shown = {{.in = "#x", .text = "Topic is 'the topic'", .colour = ClassTopic}}},
        {.name = "topic without separator",
         .before = inX,
         .line = ":srv 332 me #x the topic",
         .shown = {{.text = "#x the topic", .colour = ClassTopic}}},
        {.name = "topic setter",
         .before = inX,
         .line = ":srv 333 me #x bob 1141563000",
         .shown =
             {{.in = "#x", .text = "Set by bob on Sun 5 Mar 2006 12:50", .colour = ClassTopic}}},
        {.name = "topic setter, time no number",
         .before = inX,
         .line = ":srv 333 me #x bob soon",
         .shown = {{.in = "#x", .text = "Set by bob on soon", .colour = ClassTopic}}},
        {.name = "topic setter without space",
         .before = inX,
         .line = ":srv 333 me #x",
         .shown = {{.text = "#x", .colour = ClassTopic}}},
        {.name = "inviting",
         .line = ":srv 341 me bob #x",
         .shown = {{.text = "bob has been invited to #x", .colour = ClassNormal}},
         .sounds = {"invite"}},
        {.name = "inviting without space",
         .line = ":srv 341 me bob",
         .shown = {{.text = "bob", .colour = ClassNormal}},
         .sounds = {"invite"}},
        {.name = "ban list nobody asked for",
         .line = ":srv 367 me #x *!*@a op 1",
         .shown = {{.text = "#x *!*@a op 1", .colour = ClassNormal}}},
        {.name = "nick in use after sign-on",
         .line = ":srv 433 me taken :Nickname is already in use",
         .shown = {{.text = "taken :Nickname is already in use", .colour = ClassNormal}}},
        {.name = "whois idle and sign-on",
         .line = ":srv 317 me bob 190 1765832400 :seconds idle, signon time",
         .shown = {{.text = "bob has been idle 3 min, signed on Mon 15 Dec 2025 21:00",
                    .colour = ClassWhois}}},
        {.name = "whois idle hours, no sign-on",
         .line = ":srv 317 me bob 7500 :seconds idle",
         .shown = {{.text = "bob has been idle 2 h 5 min"}}},
        {.name = "whois idle days, sign-on beyond any date",
         .line = ":srv 317 me bob 183600 99999999999999 :seconds idle",
         .shown = {{.text = "bob has been idle 2 days 3 h, signed on 99999999999999"}}},
        {.name = "whois idle seconds",
         .line = ":srv 317 me bob 7 :seconds idle",
         .shown = {{.text = "bob has been idle 7 s"}}},
        {.name = "whois idle not a number",
         .line = ":srv 317 me bob -5 :seconds idle",
         .shown = {{.text = "bob -5 :seconds idle"}}},
        {.name = "whois idle without numbers",
         .line = ":srv 317 me bob",
         .shown = {{.text = "bob"}}},
    });
}

// Answers to what the user typed land in the tab it was typed in.
void TestDispatch::answers_data() {
    // Opens a channel tab #x for the command to be typed in.
    const QList<QByteArray> inX{":me!m@h JOIN :#x"};
    // A private message from bob opens a query tab named "bob".
    const QList<QByteArray> queryBob{":bob!b@h PRIVMSG me :hi"};
    // The rows check which replies follow the typed command into its tab: WHOIS 311/317/318, 401,
    // 421, WHO 352/315, NAMES 353/366, 301 and 433. 005, names from a join and commands typed in
    // the status tab stay in the status tab. Names asked for with /names leave #x's nick list
    // empty, while names from a join fill #y's list with "a" and "b".
    addServerLineCases({
        {.name = "whois user",
         .before = inX,
         .typedIn = "#x",
         .typed = "/whois bob",
         .line = ":srv 311 me bob ~b host.example * :Bob B",
         .shown = {{.in = "#x", .text = "bob ~b@host.example * :Bob B", .colour = ClassWhois}}},
        {.name = "whois idle",
         .before = inX,
         .typedIn = "#x",
         .typed = "/whois bob",
         .line = ":srv 317 me bob 60 :seconds idle",
         .shown = {{.in = "#x", .text = "bob has been idle 1 min", .colour = ClassWhois}}},
        {.name = "whois detail and end",
         .before = inX,
         .typedIn = "#x",
         .typed = "/whois bob",
         .line = ":srv 318 me bob :End of /WHOIS list.",
         .shown = {{.in = "#x", .text = "bob :End of /WHOIS list.", .colour = ClassWhois}}},
        {.name = "no such nick",
         .before = inX,
         .typedIn = "#x",
         .typed = "/whois nobody",
         .line = ":srv 401 me nobody :No such nick/channel",
         .shown = {{.in = "#x", .text = "nobody No such nick/channel", .colour = ClassNormal}}},
        {.name = "unknown command",
         .before = inX,
         .typedIn = "#x",
         .typed = "/frobnicate now",
         .line = ":srv 421 me FROBNICATE :Unknown command",
         .shown = {{.in = "#x", .text = "FROBNICATE Unknown command"}}},
        {.name = "who reply and end",
         .before = inX,
         .typedIn = "#x",
         .typed = "/who #x",
         .line = ":srv 352 me #x ~b host srv bob H :0 Bob",
         .shown = {{.in = "#x", .text = "#x ~b host srv bob H 0 Bob"}}},
        {.name = "end of who",
         .before = inX,
         .typedIn = "#x",
         .typed = "/who #x",
         .line = ":srv 315 me #x :End of /WHO list.",
         .shown = {{.in = "#x", .text = "#x End of /WHO list."}}},
        {.name = "names asked for",
         .before = inX,
         .typedIn = "#x",
         .typed = "/names #y",
         .line = ":srv 353 me = #y :a b",
         .shown = {{.in = "#x", .text = "= #y :a b"}},
         .nicks = NickRows{"#x", {}}},
        {.name = "end of names asked for",
         .before = inX,
         .typedIn = "#x",
         .typed = "/names #y",
         .line = ":srv 366 me #y :End of /NAMES list.",
         .shown = {{.in = "#x", .text = "#y :End of /NAMES list."}}},
        {.name = "names of a join stay in the status tab",
         .before = {":me!m@h JOIN :#x", ":me!m@h JOIN :#y"},
         .typedIn = "#x",
         .typed = "/whois bob",
         .line = ":srv 353 me = #y :a b",
         .shown = {{.text = "= #y :a b"}},
         .nicks = NickRows{"#y", {"a", "b"}}},
        {.name = "message to a nick gone",
         .before = queryBob,
         .typedIn = "bob",
         .typed = "hello",
         .line = ":srv 401 me bob :No such nick/channel",
         .shown = {{.in = "bob", .text = "bob No such nick/channel"}}},
        {.name = "away answer to a message",
         .before = queryBob,
         .typedIn = "bob",
         .typed = "hello",
         .line = ":srv 301 me bob :gone fishing",
         .shown = {{.in = "bob", .text = "bob is away: gone fishing"}}},
        {.name = "nick in use",
         .before = inX,
         .typedIn = "#x",
         .typed = "/nick taken",
         .line = ":srv 433 me taken :Nickname is already in use",
         .shown = {{.in = "#x", .text = "taken :Nickname is already in use"}}},
        {.name = "typed in the status tab",
         .before = inX,
         .typed = "/whois nobody",
         .line = ":srv 401 me nobody :No such nick/channel",
         .shown = {{.text = "nobody No such nick/channel"}}},
        {.name = "other numerics stay in the status tab",
         .before = inX,
         .typedIn = "#x",
         .typed = "/whois bob",
         .line = ":srv 005 me A=1 :are supported",
         .shown = {{.text = "A=1 are supported"}}},

    });
}

// Runs the current lines_data row against a fresh client.
void TestDispatch::lines() {
    FakeClient fake;
    checkServerLineCase(fake);
}

// Runs the current answers_data row the same way as lines().
void TestDispatch::answers() {
    FakeClient fake;
    checkServerLineCase(fake);
}

// The tab asked in was closed before the answer came, or a new connection began: the status
// tab shows it.
void TestDispatch::answerAfterTheTabClosed() {
    FakeClient fake;
    fake.line(":bob!b@h PRIVMSG me :hi");
    fake.type("bob", "/whois bob");
    // The query tab is gone before the 401 arrives, so the answer cannot go where /whois was
    // typed.
    fake.network->conversations.removeConversation(QStringLiteral("bob"));
    fake.line(":srv 401 me bob :No such nick/channel");
    QCOMPARE(fake.lastLine(), QStringLiteral("bob No such nick/channel"));
    fake.line(":me!m@h JOIN :#x");
    fake.type("#x", "/whois bob");
    // Going offline and online starts a new connection between the /whois typed in #x and the next
    // 401.
    fake.goOffline();
    fake.goOnline();
    fake.line(":srv 401 me carol :No such nick/channel");
    QCOMPARE(fake.lastLine(), QStringLiteral("carol No such nick/channel"));
}

// The columns are the nick asked for before the line, the server line, the own nick expected after
// it, and the requested nick expected to remain.
void TestDispatch::ownNickAdoption_data() {
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("ownNick");
    QTest::addColumn<QString>("requestedAfter");
    QTest::newRow("confirmed") << "me"
                               << ":srv 001 me :Welcome text"
                               << "me"
                               << "";
    // The requested spelling "Me" is adopted although the server wrote "ME", and the request is
    // cleared.
    QTest::newRow("confirmed ignoring case") << "Me"
                                             << ":srv 002 ME :Your host"
                                             << "Me"
                                             << "";
    // A numeric addressed to another nick adopts nothing and leaves the request pending; so does a
    // line that is not a numeric.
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
    // The client starts without an own nick, as the empty ownNick of the rows that adopt nothing
    // shows.
    FakeClient fake{QString()};
    fake.network->server.requestedNick = requested;
    fake.line(line.toUtf8());
    QCOMPARE(fake.network->server.ownNick, ownNick);
    QCOMPARE(fake.network->server.requestedNick, requestedAfter);
    QVERIFY(!fake.shown().isEmpty()); // the line is shown either way
}

void TestDispatch::automaticBan() {
    FakeClient fake;
    AutomaticBan& ban = fake.network->exchanges.ban;
    // Sets up the state of a ban waiting for its WHOIS answer, with a kick prepared to follow the
    // ban.
    ban = {.channel = "#x", .nick = "bob", .kickAfterBan = true, .pendingKick = "KICK #x bob :bye"};
    // The 311 for "Bob" matches "bob" ignoring case. The ban mask is built from the host field,
    // the prepared kick follows it, and both kick fields are cleared.
    fake.line(":srv 311 me Bob ~b host.example * :Bob B");
    QCOMPARE(fake.transport.sent, (QStringList{"MODE #x +b *!*@host.example", "KICK #x bob :bye"}));
    QVERIFY(!ban.kickAfterBan);
    QVERIFY(!ban.pendingKick);
    // The remaining WHOIS lines for the nick being banned are not shown, while a 311 for another
    // nick ("carl") is shown normally.
    fake.line(":srv 312 me bob srv :Server");
    fake.line(":srv 317 me bob 10 :seconds idle");
    fake.line(":srv 311 me carl ~c h * :Carl");
    QCOMPARE(fake.shown(), QStringList{"|carl ~c@h * :Carl"});
    // The end of the WHOIS clears the ban's channel and nick without showing a line.
    fake.line(":srv 318 me bob :End of /WHOIS list.");
    QVERIFY(ban.channel.isEmpty());
    QVERIFY(ban.nick.isEmpty());
    QCOMPARE(fake.shown().size(), 1);
    // With no ban pending, a second end of WHOIS is shown as an ordinary reply.
    fake.line(":srv 318 me bob :End of /WHOIS list.");
    QCOMPARE(fake.shown().last(), QStringLiteral("|bob :End of /WHOIS list."));
}

void TestDispatch::banEndedWithoutWhoisUserDropsThePendingKick() {
    // A ban for a nick that is gone ends without its 311; the prepared kick must not be
    // sent later on behalf of the next ban.
    FakeClient fake;
    AutomaticBan& ban = fake.network->exchanges.ban;
    ban = {.channel = "#x", .nick = "gone", .kickAfterBan = true, .pendingKick = "KICK #x gone"};
    // Without a 311 no mask is built, so no MODE goes out, and the end of WHOIS clears the
    // prepared kick.
    fake.line(":srv 401 me gone :No such nick");
    fake.line(":srv 318 me gone :End of /WHOIS list.");
    QVERIFY(!ban.kickAfterBan);
    QVERIFY(!ban.pendingKick);
    QVERIFY(fake.transport.sent.isEmpty());
}

void TestDispatch::banListRemoval_data() {
    // choice is the index picked from the prompt's list of #x masks: 1 removes the second mask,
    // while -1 (cancel) and 7 (past the two entries) send nothing.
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
    fake.network->exchanges.banList.start("#x"); // what the channel's "Remove ban" does
    fake.prompts.removeChoice = choice;
    // Entries for the channel being collected are kept and not shown; the #y entry does not belong
    // to the request and is shown.
    fake.line(":srv 367 me #x *!*@a op 1141563000");
    fake.line(":srv 367 me #x *!*@b op 1141563001");
    fake.line(":srv 367 me #y *!*@c op 1141563002");
    QCOMPARE(fake.shown(), QStringList{"|#y *!*@c op 1141563002"});
    // The end of the list asks once with the masks joined by commas, sends the chosen removal, and
    // clears the entries and the channel.
    fake.line(":srv 368 me #x :End of Channel Ban List");
    QCOMPARE(fake.prompts.asked, QStringList{"#x banlist|Select ban to remove:|*!*@a,*!*@b"});
    QCOMPARE(fake.transport.sent, sent);
    QVERIFY(fake.network->exchanges.banList.entries.empty());
    QVERIFY(fake.network->exchanges.banList.channel.isEmpty());
    fake.line(":srv 368 me #x :End of Channel Ban List"); // nobody asks any more
    QCOMPARE(fake.shown().last(), QStringLiteral("|#x :End of Channel Ban List"));
}

void TestDispatch::banListWaitsForTheTimer() {
    FakeClient fake;
    CountingHost host;
    // With a host attached, the end of the ban list starts a timer, counted by CountingHost,
    // instead of prompting at once.
    fake.network->host = &host;
    fake.network->exchanges.banList.start("#x");
    fake.line(":srv 367 me #x *!*@a op 1");
    fake.line(":srv 368 me #x :End of Channel Ban List");
    QCOMPARE(host.banListTimers, 1);
    QVERIFY(fake.prompts.asked.isEmpty());
    fake.prompts.removeChoice = 0;
    // The prompt comes only on the tick, which here removes the entry at index 0.
    promptBanRemoval(*fake.network); // the timer's tick
    QCOMPARE(fake.transport.sent, QStringList{"MODE #x -b *!*@a"});
}

void TestDispatch::nickRejectedAtSignOn() {
    FakeClient fake{QString()};
    ServerState& server = fake.network->server;
    server.requestedNick = "first";
    fake.configure("alternick=alt");
    // 433 with target "*" rejects the nick at sign-on. The configured alternate is tried first and
    // becomes the requested nick.
    fake.line(":srv 433 * first :Nickname is already in use");
    QCOMPARE(fake.transport.sent, QStringList{"NICK alt"});
    QCOMPARE(server.requestedNick, QStringLiteral("alt"));
    QCOMPARE(fake.shown(), QStringList{"|first :Nickname is already in use"});

    fake.prompts.textAnswer = QStringLiteral("third");
    // The alternate refused as well: the user is asked, and the answer is sent and becomes the
    // requested nick.
    fake.line(":srv 433 * alt :Nickname is already in use");
    QCOMPARE(fake.prompts.asked, QStringList{"Nickname already in use|Enter a new nick:"});
    QCOMPARE(fake.transport.sent.last(), QStringLiteral("NICK third"));
    QCOMPARE(server.requestedNick, QStringLiteral("third"));

    // "third" refused: the alternate once more, then the prompt; cancelling drops the connection.
    fake.prompts.textAnswer.reset();
    // 432 is handled like 433, and a refused prompted nick leads back to the alternate.
    fake.line(":srv 432 * third :Erroneous nickname");
    QCOMPARE(fake.transport.sent.last(), QStringLiteral("NICK alt"));
    // After the reset, the prompt gets no answer, which counts as cancelling: the link starts
    // closing and reconnecting is turned off.
    fake.line(":srv 433 * alt :Nickname is already in use");
    QCOMPARE(fake.network->link(), LinkState::Closing);
    QVERIFY(!fake.network->reconnectAllowed());

    // Without an alternate nick the prompt comes at once.
    FakeClient noAlternate{QString()};
    // An empty alternick counts as no alternate.
    noAlternate.configure("alternick=");
    noAlternate.network->server.requestedNick = "first";
    noAlternate.prompts.textAnswer = QStringLiteral("second");
    noAlternate.line(":srv 433 * first :Nickname is already in use");
    QCOMPARE(noAlternate.transport.sent, QStringList{"NICK second"});
}

void TestDispatch::isonAnswer() {
    FakeClient fake;
    fake.configure("notify=ann bob ;not_whois=0");
    loadNotifyList(*fake.network);
    // When no ISON was asked for, the 303 answer goes to the notify list, which reports ann as on
    // IRC.
    fake.line(":srv 303 me :ann");
    QCOMPARE(fake.shown(), QStringList{"|*** ann is on IRC"}); // the notify list's answer
    fake.clearRecords();
    // A flag set as for a user-typed ISON makes the answer show raw, and the flag is cleared
    // afterwards.
    fake.network->exchanges.isonRequested = true;
    fake.line(":srv 303 me :ann bob");
    QCOMPARE(fake.shown(), QStringList{"|ison: ann bob"});
    QVERIFY(!fake.network->exchanges.isonRequested);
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
    // Marks #x as the channel whose 353 replies fill its nick list, so the 3000 '@' reply and the
    // empty reply reach it.
    fake.network->exchanges.namesChannel = "#x";
    fake.line(":srv 353 me = #x :" + QByteArray(3000, '@'));
    fake.line(":srv 353 me = #x :");
    fake.line(":op!o@h MODE #x +" + QByteArray(3000, 'o'));
    // Every nick row stays non-empty and shorter than 2048 characters.
    for (const QString& row : fake.nicks("#x"))
        QVERIFY2(row.size() < 2048 && !row.isEmpty(), qPrintable(row.left(40)));
    // The received line is kept to 2047 bytes: 16 for ":op!o@h MODE #x " and 1 for '+' leave 2030
    // 'o' characters.
    QCOMPARE(fake.lines("#x").last(),
             QStringLiteral("*** op sets mode: +") + QString(2047 - 16 - 1, 'o'));
    // The NUL byte stays inside the text, and the path-like nick is used as the query tab's name.
    QCOMPARE(fake.lines("../../etc"),
             QStringList{QStringLiteral("<../../etc> a") + QChar(0) + "b"});
}

// The welcome of a new profile is not offered again once a connection has signed on, even
// with the nick the first start made up.
void TestDispatch::signOnEndsTheWelcome() {
    FakeClient fake{QString()};
    QString nick;
    // Reads the nick that the first start wrote into the settings.
    fake.settings->readString("nick", nick, 120);
    QVERIFY(welcomeDue(*fake.settings));
    fake.network->server.requestedNick = nick;
    // A 001 addressed to that nick completes sign-on, after which the welcome is no longer due.
    fake.line(":srv 001 " + nick.toUtf8() + " :Welcome");
    QVERIFY(!welcomeDue(*fake.settings));
}

QTEST_GUILESS_MAIN(TestDispatch)
#include "tst_dispatch.moc"
