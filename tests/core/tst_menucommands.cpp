// The commands behind the menus: the exact protocol lines of every menu row, the prompts
// they ask, the state they change, and names from the server that must not make a second
// or malformed line.
#include "FakeClient.h"

#include "commands/InputLine.h"
#include "commands/MenuCommands.h"
#include "connection/SignOn.h"
#include "protocol/Handlers.h"
#include "settings/SpecialLists.h"

#include <QTest>
#include <functional>

namespace {

// Answers prompts from a script: one answer for a one-field prompt, two for a two-field one;
// an empty script cancels. Records the type of each prompt asked.
struct MenuDialogs : RecordingDialogs {
    // One entry per field of the prompt. The dialogs read entries but never remove them, so the
    // same script answers every prompt.
    QStringList answers;
    // The type of each prompt, in the order asked, which tests compare against the expected ids.
    QList<int> asked;
    std::function<void()> whileOpen; // runs while the prompt is up, as server lines may

    // The type is recorded before whileOpen runs, so the record survives a callback that closes
    // the tab or the link. An empty script cancels, and only the first answer is used.
    bool askText(const Prompt& prompt, QString& answer) override {
        asked << prompt.type;
        if (whileOpen) whileOpen();
        if (answers.isEmpty()) return false;
        answer = answers.first();
        return true;
    }
    // Fewer than two answers cancel, so a one-answer script for a two-field prompt sends nothing
    // ("topic cancelled").
    bool askTwo(const Prompt& prompt, QString& first, QString& second) override {
        asked << prompt.type;
        if (whileOpen) whileOpen();
        if (answers.size() < 2) return false;
        first = answers[0];
        second = answers[1];
        return true;
    }
};

// Signed on as "me" in #c (with @me, bob, +carol) and a private conversation with dave.
struct MenuFixture : FakeClient {
    MenuDialogs menuDialogs;
    MenuFixture() {
        // The scripted dialogs are installed before anything can ask. partmsg and quitmsg become
        // the defaults seen as "PART #c :bye all" and "QUIT :gone".
        network->env.dialogs = &menuDialogs;
        configure(QStringLiteral("partmsg=bye all;quitmsg=gone"));
        joinChannel("#c", "@me bob +carol");
        network->conversations.addConversation(QStringLiteral("dave"));
        // Records are cleared, so each test sees only what its own menu runs send and show.
        clearRecords();
    }
};

// Runs a menu item: "commands", "status", "channel" (on #c), "query" (dave) or "nicks"
// (#c, the given row).
int runMenu(Network& network, const QString& menu, int id, const QString& row) {
    // Only the Commands menu returns a value, and the others report 0. The menu names differ, so
    // at most one branch runs.
    if (menu == QLatin1String("commands")) return runCommandsMenu(network, id);
    if (menu == QLatin1String("status")) runStatusMenu(network, id);
    if (menu == QLatin1String("channel")) runChannelMenu(network, id, QStringLiteral("#c"));
    if (menu == QLatin1String("query")) runQueryMenu(network, id, QStringLiteral("dave"));
    if (menu == QLatin1String("nicks")) runNickListMenu(network, id, QStringLiteral("#c"), row);
    return 0;
}

} // namespace

class TestMenuCommands : public QObject {
    Q_OBJECT
  private slots:
    void linesOfEachMenuRow_data();
    void linesOfEachMenuRow();
    void promptTexts_data();
    void promptTexts();
    void quitRewritesTheSuppressFlag();
    void banWaitsForWhoisThenKicks();
    void banOfAKnownHostGoesAtOnce();
    void removeBanCancelsAPendingBan();
    void closeTab();
    void rejoinAfterKick();
    void scrollSwitchesFollowing();
    void ignoreAndUnignore();
    void tabClosedWhileWaitingSendsNothing();
    void nickPromptOpensAfterTheLines();
    void nickPromptAnsweredAfterTheLinkWasLost();
};

void TestMenuCommands::linesOfEachMenuRow_data() {
    QTest::addColumn<QString>("menu");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("sent");
    const QStringList none;
    // Adds one named row. `none` stands both for an empty script, so every prompt cancels, and for
    // "nothing sent".
    auto row = [](const char* name, const char* menu, int id, const QString& nick,
                  const QStringList& answers, const QStringList& sent) {
        QTest::newRow(name) << QString::fromLatin1(menu) << id << nick << answers << sent;
    };
    // %1 is the target, and the payload is the fixture clock's seconds (set in linesOfEachMenuRow)
    // times 1000.
    const char* pingLine = "PRIVMSG %1 :\x01PING 1772719620000\x01"; // milliseconds
    // The Commands menu: through the command line, with its trailing-parameter rules.
    row("join", "commands", IdJoin, {}, {"#a,#b"}, {"JOIN #a,#b"});
    // "#" is prefixed only to names that have none of the prefixes &, +, ! or #. The keys after
    // the space pass through unchanged.
    row("join adds # where no prefix", "commands", IdJoin, {}, {"a,&b,+c,!d,#e k1,k2"},
        {"JOIN #a,&b,+c,!d,#e k1,k2"});
    row("join cancelled", "commands", IdJoin, {}, none, none);
    // Without a reason the part message comes from partmsg. With words, the first word is the
    // channel and the rest becomes the trailing parameter.
    row("part", "commands", IdPart, {}, {"#c"}, {"PART #c :bye all"});
    row("part with reason", "commands", IdPart, {}, {"#c see you"}, {"PART #c :see you"});
    row("list", "commands", IdList, {}, {"#a"}, {"LIST #a"});
    row("names", "commands", IdNames, {}, {"#a,#b"}, {"NAMES #a,#b"});
    row("whois", "commands", IdWhois, {}, {"bob"}, {"WHOIS bob"});
    row("whowas", "commands", IdWhowas, {}, {"bob"}, {"WHOWAS bob"});
    row("who", "commands", IdWho, {}, {"#c"}, {"WHO #c"});
    row("new nick", "commands", IdNewNick, {}, {"newme"}, {"NICK newme"});
    // An empty answer is allowed for quit (see promptTexts) and falls back to quitmsg.
    row("quit empty", "commands", IdQuit, {}, {""}, {"QUIT :gone"});
    row("quit message", "commands", IdQuit, {}, {"see you all"}, {"QUIT :see you all"});
    row("topic", "commands", IdTopic, {}, {"#c", "new topic"}, {"TOPIC #c :new topic"});
    row("invite", "commands", IdInvite, {}, {"bob", "#c"}, {"INVITE bob #c"});
    row("kick", "commands", IdKick, {}, {"#c", "bob"}, {"KICK #c bob"});
    // The second field splits into a nick and optional words. Only when words follow is a ":"
    // trailing reason added.
    row("kick with words", "commands", IdKick, {}, {"#c", "bob go away"}, {"KICK #c bob :go away"});
    row("notice", "commands", IdNotice, {}, {"bob", "hi there"}, {"NOTICE bob :hi there"});
    row("topic cancelled", "commands", IdTopic, {}, {"#c"}, none);
    // The status tab.
    row("away", "status", IdAway, {}, {"back soon"}, {"AWAY :back soon"});
    // Unaway asks nothing and sends AWAY with no parameter.
    row("unaway", "status", IdUnaway, {}, none, {"AWAY"});
    // A channel: modes sent directly.
    row("private on", "channel", IdPrivateOn, {}, none, {"MODE #c +p"});
    row("private off", "channel", IdPrivateOff, {}, none, {"MODE #c -p"});
    row("secret on", "channel", IdSecretOn, {}, none, {"MODE #c +s"});
    row("secret off", "channel", IdSecretOff, {}, none, {"MODE #c -s"});
    row("invite on", "channel", IdInviteOn, {}, none, {"MODE #c +i"});
    row("invite off", "channel", IdInviteOff, {}, none, {"MODE #c -i"});
    row("topic by ops", "channel", IdTopicByOps, {}, none, {"MODE #c +t"});
    row("topic by all", "channel", IdTopicByAll, {}, none, {"MODE #c -t"});
    row("no messages on", "channel", IdNoMessagesOn, {}, none, {"MODE #c +n"});
    row("no messages off", "channel", IdNoMessagesOff, {}, none, {"MODE #c -n"});
    row("moderated on", "channel", IdModeratedOn, {}, none, {"MODE #c +m"});
    row("moderated off", "channel", IdModeratedOff, {}, none, {"MODE #c -m"});
    row("limit off", "channel", IdLimitOff, {}, none, {"MODE #c -l"});
    row("limit 5", "channel", IdLimit5, {}, none, {"MODE #c +l 5"});
    row("limit 10", "channel", IdLimit10, {}, none, {"MODE #c +l 10"});
    row("limit 20", "channel", IdLimit20, {}, none, {"MODE #c +l 20"});
    row("limit 50", "channel", IdLimit50, {}, none, {"MODE #c +l 50"});
    row("limit 100", "channel", IdLimit100, {}, none, {"MODE #c +l 100"});
    row("key on", "channel", IdKeyOn, {}, {"sesame"}, {"MODE #c +k sesame"});
    row("key cancelled", "channel", IdKeyOn, {}, none, none);
    row("key off", "channel", IdKeyOff, {}, none, {"MODE #c -k"});
    row("topic show", "channel", IdTopicShow, {}, none, {"TOPIC #c"});
    row("topic change", "channel", IdTopicChange, {}, {"hello world"}, {"TOPIC #c :hello world"});
    // Remove ban sends the bare "MODE #c +b", with no mask.
    row("remove ban", "channel", IdRemoveBan, {}, none, {"MODE #c +b"});
    row("close channel", "channel", IdCloseTab, {}, none, {"PART #c :bye all"});
    // A private conversation.
    row("query notice", "query", IdUserNotice, {}, {"hi"}, {"NOTICE dave :hi"});
    row("query whois", "query", IdUserWhois, {}, none, {"WHOIS dave"});
    row("query ping", "query", IdUserPing, {}, none, {QString::fromLatin1(pingLine).arg("dave")});
    // Closing a query sends nothing, since there is no channel to part.
    row("query close", "query", IdCloseTab, {}, none, none);
    // The nick list: the prefix is dropped.
    row("op", "nicks", IdUserOp, "bob", none, {"MODE #c +o bob"});
    row("deop", "nicks", IdUserDeop, "@me", none, {"MODE #c -o me"});
    row("voice", "nicks", IdUserVoice, "bob", none, {"MODE #c +v bob"});
    row("devoice", "nicks", IdUserDevoice, "+carol", none, {"MODE #c -v carol"});
    row("kick nick", "nicks", IdUserKick, "+carol", none, {"KICK #c carol"});
    row("kick reason", "nicks", IdUserKickReason, "bob", {"spam"}, {"KICK #c bob :spam"});
    row("kick reason cancelled", "nicks", IdUserKickReason, "bob", none, none);
    row("nick notice", "nicks", IdUserNotice, "bob", {"psst"}, {"NOTICE bob :psst"});
    row("nick whois", "nicks", IdUserWhois, "@me", none, {"WHOIS me"});
    row("nick ping", "nicks", IdUserPing, "bob", none, {QString::fromLatin1(pingLine).arg("bob")});
    // The host is not known yet, so each ban row first sends only WHOIS, with the rest following
    // the reply (see banWaitsForWhoisThenKicks).
    row("ban", "nicks", IdUserBan, "bob", none, {"WHOIS bob"});
    row("ban kick", "nicks", IdUserBanKick, "bob", none, {"WHOIS bob"});
    row("ban kick reason", "nicks", IdUserBanKickReason, "bob", {"bye"}, {"WHOIS bob"});
    row("query opens", "nicks", IdUserQuery, "bob", none, none);
    // The symbol of any rank the server has, not only "@" and "+".
    row("owner whois", "nicks", IdUserWhois, "~boss", none, {"WHOIS boss"});
    row("admin kick", "nicks", IdUserKick, "&adm", none, {"KICK #c adm"});
    row("half-operator op", "nicks", IdUserOp, "%half", none, {"MODE #c +o half"});
    // Names the server gave that would make a second or malformed line are refused.
    row("no row selected", "nicks", IdUserOp, "", none, none);
    row("nick with colon", "nicks", IdUserOp, ":evil", none, none);
    row("nick with space", "nicks", IdUserKick, "a b", none, none);
    row("nick with CR LF", "nicks", IdUserWhois, "a\r\nQUIT", none, none);
}

// The clock is fixed, so the ping payload is predictable. The whole sent list is compared, so an
// extra or missing line fails the row.
void TestMenuCommands::linesOfEachMenuRow() {
    QFETCH(QString, menu);
    QFETCH(int, id);
    QFETCH(QString, row);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, sent);
    MenuFixture fake;
    fake.clock.time = QDateTime::fromSecsSinceEpoch(1772719620);
    fake.menuDialogs.answers = answers;
    runMenu(*fake.network, menu, id, row);
    QCOMPARE(fake.transport.sent, sent);
}

// Each row is a prompt id and the texts and limits promptFor gives. 40298 is passed as a raw id.
void TestMenuCommands::promptTexts_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("secondLabel");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("emptyAllowed");
    QTest::newRow("join") << int(IdJoin) << "Join channel"
                          << "Enter channel to join:"
                          << "" << 250 << false;
    QTest::newRow("quit") << int(IdQuit) << "Quit IRC"
                          << "Enter a quit message:"
                          << "" << 250 << true;
    QTest::newRow("favourite") << 40298 << "New favorite sentence"
                               << "Enter a sentence:"
                               << "" << 64 << false;
    QTest::newRow("nick in use") << int(IdNickInUse) << "Nickname already in use"
                                 << "Enter a new nick:"
                                 << "" << 250 << false;
    QTest::newRow("topic") << int(IdTopic) << "Topic input"
                           << "Enter channel:"
                           << "Enter new topic:" << 250 << false;
    QTest::newRow("invite") << int(IdInvite) << "Invite input"
                            << "Enter nickname:"
                            << "Enter channel:" << 250 << false;
    // An id promptFor does not know gives empty texts with a 250 limit and empty answers refused.
    QTest::newRow("unknown") << 12345 << ""
                             << ""
                             << "" << 250 << false;
}

// QTEST compares each field against the current row's column of the same name.
void TestMenuCommands::promptTexts() {
    QFETCH(int, type);
    const Prompt prompt = promptFor(type);
    QTEST(prompt.caption, "caption");
    QTEST(prompt.label, "label");
    QTEST(prompt.secondLabel, "secondLabel");
    QTEST(prompt.maxLength, "maxLength");
    QTEST(prompt.emptyAllowed, "emptyAllowed");
}

// runCommandsMenu returns 1 only when QUIT went out. An empty answer sends the default quit
// message, while a cancel or an offline link returns 0.
void TestMenuCommands::quitRewritesTheSuppressFlag() {
    MenuFixture fake;
    fake.menuDialogs.answers = {QString()};
    QCOMPARE(runCommandsMenu(*fake.network, IdQuit), 1);
    fake.menuDialogs.answers.clear();
    QCOMPARE(runCommandsMenu(*fake.network, IdQuit), 0); // cancelled
    fake.goOffline();
    fake.menuDialogs.answers = {QStringLiteral("bye")};
    QCOMPARE(runCommandsMenu(*fake.network, IdQuit), 0); // not connected: nothing went out
    // The offline attempt adds no line, so only the first QUIT is in the list, and the refusal is
    // shown instead.
    QCOMPARE(fake.transport.sent, QStringList{QStringLiteral("QUIT :gone")});
    QVERIFY(fake.shown().last().endsWith(QStringLiteral("|* /QUIT: not connected to server")));
}

// The reason is asked for before the WHOIS. The 311 reply's user and host then let the ban and the
// kick follow, in that order.
void TestMenuCommands::banWaitsForWhoisThenKicks() {
    MenuFixture fake;
    fake.menuDialogs.answers = {QStringLiteral("flood")};
    runNickListMenu(*fake.network, IdUserBanKickReason, QStringLiteral("#c"),
                    QStringLiteral("bob"));
    QCOMPARE(fake.transport.sent, QStringList{QStringLiteral("WHOIS bob")});
    fake.line(":srv 311 me bob ~b host.example * :Bob");
    QCOMPARE(fake.transport.sent.size(), 3);
    // Only the start of the ban line is checked, not the mask built from the reply.
    QVERIFY(fake.transport.sent[1].startsWith(QStringLiteral("MODE #c +b ")));
    QCOMPARE(fake.transport.sent[2], QStringLiteral("KICK #c bob :flood"));
}

// A host the nick list knows (userhost-in-names, the join) is banned at once, without WHOIS.
void TestMenuCommands::banOfAKnownHostGoesAtOnce() {
    MenuFixture fake;
    // The join gives dan's user and host, so the ban mask "*!*@dan.example" is built without a
    // WHOIS.
    fake.line(":dan!~d@dan.example JOIN :#c");
    fake.menuDialogs.answers = {QStringLiteral("flood")};
    runNickListMenu(*fake.network, IdUserBanKickReason, QStringLiteral("#c"),
                    QStringLiteral("dan"));
    QCOMPARE(fake.transport.sent,
             (QStringList{"MODE #c +b *!*@dan.example", "KICK #c dan :flood"}));
    // No pending ban is left waiting for a reply.
    QVERIFY(fake.network->exchanges.ban.channel.isEmpty());
}

// Remove ban drops the ban waiting for bob's WHOIS, so the later 311 reply sends no ban mask. Only
// the bare "MODE #c +b" follows the WHOIS.
void TestMenuCommands::removeBanCancelsAPendingBan() {
    MenuFixture fake;
    runNickListMenu(*fake.network, IdUserBan, QStringLiteral("#c"), QStringLiteral("bob"));
    runChannelMenu(*fake.network, IdRemoveBan, QStringLiteral("#c"));
    fake.line(":srv 311 me bob ~b host.example * :Bob");
    QCOMPARE(fake.transport.sent,
             (QStringList{QStringLiteral("WHOIS bob"), QStringLiteral("MODE #c +b")}));
}

// A query tab closes at once. A channel tab stays until the server echoes our PART.
void TestMenuCommands::closeTab() {
    MenuFixture fake;
    runQueryMenu(*fake.network, IdCloseTab, QStringLiteral("dave"));
    QCOMPARE(fake.indexOf(QStringLiteral("dave")), -1); // at once, nothing sent
    runChannelMenu(*fake.network, IdCloseTab, QStringLiteral("#c"));
    QVERIFY(fake.indexOf(QStringLiteral("#c")) > 0); // until the server confirms
    fake.line(":me!u@h PART #c :bye all");
    QCOMPARE(fake.indexOf(QStringLiteral("#c")), -1);
    // Without a connection, or kicked, there is nothing to part: the tab closes at once.
    fake.joinChannel("#d", "@me");
    fake.joinChannel("#e", "@me");
    fake.line(":op!u@h KICK #e me :out");
    // Clearing here makes the empty-sent check below cover both the kicked channel and the offline
    // one.
    fake.clearRecords();
    runChannelMenu(*fake.network, IdCloseTab, QStringLiteral("#e"));
    QCOMPARE(fake.indexOf(QStringLiteral("#e")), -1);
    fake.goOffline();
    runChannelMenu(*fake.network, IdCloseTab, QStringLiteral("#d"));
    QVERIFY(fake.transport.sent.isEmpty());
    QCOMPARE(fake.indexOf(QStringLiteral("#d")), -1);
}

// Kicked: only "Rejoin" sends, with the key the channel was joined with; joined again, the
// other items work again.
void TestMenuCommands::rejoinAfterKick() {
    // The key "secret" given on /join is remembered for the rejoin, and the extra word is not part
    // of it.
    MenuFixture fake;
    runCommandLine(*fake.network, QStringLiteral("/join #k secret words"), QString());
    fake.joinChannel("#k", "@me bob");
    fake.line(":op!u@h KICK #k me :");
    fake.clearRecords();
    // While kicked, channel and nick-list items send nothing.
    runChannelMenu(*fake.network, IdPrivateOn, QStringLiteral("#k"));
    runNickListMenu(*fake.network, IdUserOp, QStringLiteral("#k"), QStringLiteral("bob"));
    QVERIFY(fake.transport.sent.isEmpty());
    runChannelMenu(*fake.network, IdRejoin, QStringLiteral("#k"));
    QCOMPARE(fake.transport.sent, QStringList{"JOIN #k secret"});
    fake.line(":me!u@h JOIN #k");
    // Once joined again, Rejoin sends nothing, and the mode item works again.
    runChannelMenu(*fake.network, IdRejoin, QStringLiteral("#k")); // joined: nothing to do
    runChannelMenu(*fake.network, IdPrivateOn, QStringLiteral("#k"));
    QCOMPARE(fake.transport.sent, (QStringList{"JOIN #k secret", "MODE #k +p"}));
}

void TestMenuCommands::scrollSwitchesFollowing() {
    MenuFixture fake;
    // View 0 is checked while the menus run on #c, the status tab and dave, which shows the follow
    // switch is shared.
    TextView* view = fake.network->conversations.textViewAt(0);
    runChannelMenu(*fake.network, IdScrollOff, QStringLiteral("#c"));
    QCOMPARE(view->follow(), 0); // every view shares the switch
    runStatusMenu(*fake.network, IdScrollOn);
    QCOMPARE(view->follow(), 1);
    runQueryMenu(*fake.network, IdScrollOff, QStringLiteral("dave"));
    QCOMPARE(view->follow(), 0);
    QVERIFY(fake.transport.sent.isEmpty());
}

void TestMenuCommands::ignoreAndUnignore() {
    MenuFixture fake;
    const QString list = QStringLiteral("ignore");
    // Looks the nick up in the ignore special list with an empty second argument, and a
    // non-negative index means it is listed.
    auto ignored = [&](const char* nick) {
        return findInSpecialList(*fake.settings, QString::fromLatin1(nick), QString(), list) >= 0;
    };
    // The rank symbol is dropped, so "carol" is what gets stored and reported in #c in the
    // ClassInfo2 colour.
    runNickListMenu(*fake.network, IdUserIgnore, QStringLiteral("#c"), QStringLiteral("+carol"));
    QVERIFY(ignored("carol"));
    QCOMPARE(fake.lastLine(QStringLiteral("#c")), QStringLiteral("*** Added carol to ignore list"));
    QCOMPARE(fake.lastColour(QStringLiteral("#c")), fake.colourOf(ClassInfo2));
    // The query menu reports in dave's own tab.
    runQueryMenu(*fake.network, IdUserUnignore, QStringLiteral("dave"));
    QCOMPARE(fake.lastLine(QStringLiteral("dave")),
             QStringLiteral("*** Removed dave from ignore list"));
    runNickListMenu(*fake.network, IdUserUnignore, QStringLiteral("#c"), QStringLiteral("carol"));
    QVERIFY(!ignored("carol"));
    QVERIFY(fake.transport.sent.isEmpty());
}

// The channel is left (a kick) while its prompt is open: the answer goes nowhere. So does a
// menu choice for a tab that is gone.
void TestMenuCommands::tabClosedWhileWaitingSendsNothing() {
    MenuFixture fake;
    fake.menuDialogs.answers = {QStringLiteral("spam")};
    // The kick arrives while the kick-reason prompt is open, so the answer "spam" is not sent. The
    // two later items target the gone channel and send nothing either.
    fake.menuDialogs.whileOpen = [&] { fake.line(":op!u@h KICK #c me :out"); };
    runNickListMenu(*fake.network, IdUserKickReason, QStringLiteral("#c"), QStringLiteral("bob"));
    runChannelMenu(*fake.network, IdTopicChange, QStringLiteral("#c"));
    runChannelMenu(*fake.network, IdPrivateOn, QStringLiteral("#c"));
    QVERIFY(fake.transport.sent.isEmpty());
}

// Both nicks refused: the prompt waits until the lines are handled, and a PING behind the
// refusal is answered first.
void TestMenuCommands::nickPromptOpensAfterTheLines() {
    FakeClient fake{QString()};
    MenuDialogs dialogs;
    dialogs.answers = {QStringLiteral("third")};
    fake.network->env.dialogs = &dialogs;
    fake.configure(QStringLiteral("alternick=other"));
    // The alternate nick is the one being tried, so a 433 for it means both nicks were refused.
    fake.network->server.requestedNick = QStringLiteral("other");
    CountingHost host;
    fake.network->host = &host;
    // The refusal and a PING arrive in one chunk. The host is only asked to prompt later, so the
    // PONG goes out before any dialog opens.
    fake.receive(":srv 433 * other :Nickname is already in use\r\nPING :srv\r\n");
    QCOMPARE(host.nickPrompts, 1);
    QVERIFY(dialogs.asked.isEmpty());
    QCOMPARE(fake.transport.sent, QStringList{QStringLiteral("PONG :srv")});
    // promptNewNick is called here in the host's place. It asks with the nick-in-use prompt and
    // sends the answer.
    QCOMPARE(promptNewNick(*fake.network), NickPrompt::NickSent);
    QCOMPARE(dialogs.asked, QList<int>{IdNickInUse});
    QCOMPARE(fake.transport.sent.last(), QStringLiteral("NICK third"));
    // Cancelled: the connection is given up without a reconnect.
    dialogs.answers.clear();
    QCOMPARE(promptNewNick(*fake.network), NickPrompt::GivenUp);
    QCOMPARE(fake.network->link(), LinkState::Closing);
    QVERIFY(!fake.network->reconnectAllowed());
}

// Servers wait only so long for a nick (ngircd 20 s): when the link is lost while the prompt
// is open, the nick typed is kept for the next connection, whose sign-on asks for it first.
void TestMenuCommands::nickPromptAnsweredAfterTheLinkWasLost() {
    FakeClient fake{QString()};
    MenuDialogs dialogs;
    dialogs.answers = {QStringLiteral("third")};
    // Simulates the server closing the link while the prompt waits for an answer.
    dialogs.whileOpen = [&fake] {
        fake.network->markLost(LossReason::ServerClosedLink);
        fake.network->linkClosed();
    };
    fake.network->env.dialogs = &dialogs;
    // The link is gone, so nothing is sent and the result asks for a new connection.
    QCOMPARE(promptNewNick(*fake.network), NickPrompt::ConnectAgain);
    QVERIFY(fake.transport.sent.isEmpty());
    fake.setUser(QStringLiteral("first"), QStringLiteral("u@h"), QStringLiteral("Name"));
    fake.goOnline(QString());
    // The first sign-on must send the kept nick "third". The next one goes back to the configured
    // "first", so the kept nick serves one connection only.
    for (const QString& expected : {QStringLiteral("nick third"), QStringLiteral("nick first")}) {
        fake.transport.sent.clear();
        QCOMPARE(signOn(*fake.network, fake.transport, QStringLiteral("srv"), 6667), 1);
        QVERIFY2(fake.transport.sent.contains(expected), qPrintable(fake.transport.sent.join('|')));
    }
}

QTEST_GUILESS_MAIN(TestMenuCommands)
#include "tst_menucommands.moc"
