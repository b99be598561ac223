// What a bouncer or the server replays, and the user's own messages as the server shows them:
// replayed lines keep their times, are framed as playback and raise no sound; own messages
// from other clients and echoes are shown as the user's own; chathistory asks for what was
// missed and drops what the stored history already holds.
#include "FakeClient.h"
#include "colours/LineColour.h"
#include "history/HistoryStore.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
// A client in #x with bob and a, the capabilities given acknowledged, time stamps shown. The
// clock (and the link's opening) is 2026-03-05 14:07.
void enterChannel(FakeClient& f, const QStringList& capabilities) {
    // The capabilities are set before the join, so they count as acknowledged for everything the
    // case sends.
    f.network->server.caps.enabled = capabilities;
    f.joinChannel("#x", "me bob a");
    f.set("tstamps", 1);
    f.set("en_hlights", 1);
    f.set("hlights", "me ");
    // Records of the join and the setup are cleared, so each case sees only its own output.
    f.clearRecords();
}

// Capabilities of a bouncer connection: no echo-message, so own messages arrive only from other
// clients.
const QStringList Bouncer{"server-time", "batch", "message-tags", "znc.in/self-message"};
// Capabilities for echo tests: the server echoes own messages and answers labels.
const QStringList Echoing{"server-time", "batch", "message-tags", "echo-message",
                          "labeled-response"};
// The playback frame line carries the clock's 14:07, not the time of the replayed line.
const QString Playback = QStringLiteral("[14:07] *** Playback of earlier lines:");
} // namespace

class TestPlayback : public QObject {
    Q_OBJECT
  private slots:
    // Each case gives lines sent first, one line under test, the rows expected on screen (tab,
    // text, colour), the sounds expected, and optionally a tab's nick list. In these cases the
    // stamp shown is the UTC hour and minute of the time tag.
    void serverLines_data() {
        addServerLineCases({
            {.name = "a replayed highlight: its own time, framed, coloured, silent",
             .before = {":srv BATCH +p znc.in/playback #x"},
             .line = "@batch=p;time=2026-03-05T09:15:00.000Z :bob!u@h PRIVMSG #x :hi me",
             .shown = {{.in = "#x", .text = Playback, .colour = ClassInfo},
                       {.in = "#x", .text = "[09:15] <bob> hi me", .colour = ClassHlight}}},
            {.name = "the batch's end closes the playback with its span",
             .before = {":srv BATCH +p znc.in/playback #x",
                        "@batch=p;time=2026-03-04T09:15:00Z :bob!u@h PRIVMSG #x :one",
                        "@batch=p;time=2026-03-05T10:20:00Z :a!u@h PRIVMSG #x :two"},
             .line = ":srv BATCH -p",
             .shown = {{.in = "#x",
                        .text = "[14:07] *** End of playback: 2 lines from 2026-03-04 09:15 "
                                "to 10:20"}}},
            {.name = "a live line after a batchless replay closes it first",
             .before = {"@time=2026-03-05T12:00:00Z :bob!u@h PRIVMSG #x :old"},
             .line = "@time=2026-03-05T14:07:00Z :bob!u@h PRIVMSG #x :hi me",
             .shown = {{.in = "#x",
                        .text = "[14:07] *** End of playback: 1 line from 12:00 to "
                                "12:00"},
                       {.in = "#x", .text = "[14:07] <bob> hi me", .colour = ClassHlight}},
             .sounds = {"highlight"}},
            {.name = "server time long before the link opened: replayed without a batch",
             .line = "@time=2026-03-05T14:05:59Z :bob!u@h PRIVMSG #x :hi me",
             .shown = {{.in = "#x", .text = Playback},
                       {.in = "#x", .text = "[14:05] <bob> hi me", .colour = ClassHlight}}},
            {.name = "server time a little behind the clock: live",
             .line = "@time=2026-03-05T14:06:30Z :bob!u@h PRIVMSG #x :hi me",
             .shown = {{.in = "#x", .text = "[14:06] <bob> hi me", .colour = ClassHlight}},
             .sounds = {"highlight"}},
            {.name = "server time ahead of the clock: live, at its time",
             .line = "@time=2026-03-05T20:00:00Z :bob!u@h PRIVMSG #x :hi",
             .shown = {{.in = "#x", .text = "[20:00] <bob> hi"}}},
            {.name = "server time years ahead: live, at the clock's time",
             .line = "@time=2031-01-01T00:00:00Z :bob!u@h PRIVMSG #x :hi",
             .shown = {{.in = "#x", .text = "[14:07] <bob> hi"}}},
            {.name = "server time with an offset instead of Z: replayed at its instant",
             .line = "@time=2026-03-05T10:15:00+01:00 :bob!u@h PRIVMSG #x :hi me",
             .shown = {{.in = "#x", .text = Playback},
                       {.in = "#x", .text = "[09:15] <bob> hi me", .colour = ClassHlight}}},
            {.name = "a day the month does not have: live, at the clock's time",
             .line = "@time=2026-02-30T12:00:00.000Z :bob!u@h PRIVMSG #x :hi",
             .shown = {{.in = "#x", .text = "[14:07] <bob> hi"}}},
            {.name = "malformed server time: live, at the clock's time",
             .line = "@time=2026-13-45T99:00:00Z :bob!u@h PRIVMSG #x :hi",
             .shown = {{.in = "#x", .text = "[14:07] <bob> hi"}}},
            {.name = "a replayed private message opens its query without a sound",
             .before = {":srv BATCH +p znc.in/playback"},
             .line = "@batch=p;time=2026-03-05T09:15:00Z :carol!u@h PRIVMSG me :psst",
             .shown = {{.in = "carol", .text = Playback},
                       {.in = "carol", .text = "[09:15] <carol> psst"}}},
            {.name = "a replayed join describes the past: dropped",
             .before = {":srv BATCH +h chathistory #x"},
             .line = "@batch=h;time=2026-03-05T09:15:00Z :dan!u@h JOIN #x",
             .nicks = NickRows{"#x", {"a", "bob", "me"}}},
            {.name = "a replayed CTCP request is not answered",
             .line = "@time=2026-03-05T09:15:00Z :bob!u@h PRIVMSG me :\x01VERSION\x01"},
            {.name = "a replayed action is shown",
             .line = "@time=2026-03-05T09:15:00Z :bob!u@h PRIVMSG #x :\x01"
                     "ACTION waves\x01",
             .shown = {{.in = "#x", .text = Playback},
                       {.in = "#x", .text = "[09:15] * bob waves", .colour = ClassAction}}},
            {.name = "a line of another batch type is live",
             .before = {":srv BATCH +n example.com/other"},
             .line = "@batch=n :bob!u@h PRIVMSG #x :hi",
             .shown = {{.in = "#x", .text = "[14:07] <bob> hi"}}},
            {.name = "a line of a batch nested in a replay is replayed",
             .before = {":srv BATCH +h chathistory #x", "@batch=h :srv BATCH +n example.com/inner"},
             .line = "@batch=n :bob!u@h PRIVMSG #x :hi",
             .shown = {{.in = "#x", .text = Playback}, {.in = "#x", .text = "[14:07] <bob> hi"}}},
            {.name = "own message from another client: ours, in the channel",
             .line = ":me!u@h PRIVMSG #x :hello",
             .shown = {{.in = "#x", .text = "[14:07] <me> hello", .colour = ClassNormal}}},
            {.name = "own message to a nick opens that query",
             .line = ":me!u@h PRIVMSG carol :hello",
             .shown = {{.in = "carol", .text = "[14:07] <me> hello"}}},
            {.name = "own message to a channel without a tab: the status tab names it",
             .line = ":me!u@h PRIVMSG #elsewhere :hello",
             .shown = {{.text = "[14:07] <me:#elsewhere> hello"}}},
            {.name = "own message naming us is no highlight",
             .line = ":me!u@h PRIVMSG #x :me me me",
             .shown = {{.in = "#x", .text = "[14:07] <me> me me me", .colour = ClassNormal}}},
            {.name = "own action from another client",
             .line = ":me!u@h PRIVMSG #x :\x01"
                     "ACTION waves\x01",
             .shown = {{.in = "#x", .text = "[14:07] * me waves", .colour = ClassAction}}},
            {.name = "own CTCP request echoed: not answered, not shown",
             .line = ":me!u@h PRIVMSG bob :\x01VERSION\x01"},
            {.name = "own CTCP reply echoed: not shown",
             .line = ":me!u@h NOTICE bob :\x01VERSION Kelpy\x01"},
            {.name = "own notice: shown as sent",
             .line = ":me!u@h NOTICE #x :heads up",
             .shown = {{.in = "#x", .text = "[14:07] -> -#x- heads up"}}},
            {.name = "own message replayed: framed and ours",
             .line = "@time=2026-03-05T09:15:00Z :me!u@h PRIVMSG #x :earlier",
             .shown = {{.in = "#x", .text = Playback},
                       {.in = "#x", .text = "[09:15] <me> earlier"}}},
        });
    }
    // Every server-line case runs on its own fresh client in #x, with the bouncer's capabilities.
    void serverLines() {
        FakeClient f;
        enterChannel(f, Bouncer);
        checkServerLineCase(f);
    }

    // A batch that never ends stops counting as a replay once it is stale: later lines are
    // live again (sound, activity) and the playback is closed first.
    void unendedBatch() {
        FakeClient f;
        enterChannel(f, Bouncer);
        // The batch opens and never receives its closing BATCH -p.
        f.line(":srv BATCH +p znc.in/playback #x");
        f.line("@batch=p;time=2026-03-05T09:15:00Z :bob!u@h PRIVMSG #x :hi me");
        // While the batch is fresh, a replayed highlight makes no sound.
        QVERIFY(f.sound.events.isEmpty());
        // Moving the clock past OpenBatches::MaxSeconds makes the batch stale, so its next line
        // counts as live.
        f.clock.time = f.clock.time.addSecs(OpenBatches::MaxSeconds + 1);
        f.clearRecords();
        f.line("@batch=p :bob!u@h PRIVMSG #x :hi me");
        // The stale playback is closed before the live line, and both carry the advanced clock's
        // minute.
        QCOMPARE(f.shown(), (QStringList{"#x|[14:08] *** End of playback: 1 line from 09:15 "
                                         "to 09:15",
                                         "#x|[14:08] <bob> hi me"}));
        QCOMPARE(f.sound.events, QStringList{"highlight"});
    }

    // A replayed line marks no tab as having unread lines, and is drawn faded, under a frame
    // line that is not; a live one does neither.
    void replayLeavesTabsUnmarked() {
        FakeClient f;
        enterChannel(f, Bouncer);
        // Tab 0 is made current, so #x is hidden and could be marked.
        f.network->conversations.setCurrentIndex(0);
        Conversation* x = f.network->conversations.conversationAt(f.indexOf("#x"));
        // The mark is reset, so any change below comes from these two lines.
        x->activityColour = 0;
        // A 09:15 line is well before the link opened at 14:07, so it is replayed and leaves no
        // mark.
        f.line("@time=2026-03-05T09:15:00Z :bob!u@h PRIVMSG #x :old");
        QCOMPARE(x->activityColour, 0u);
        // A line without a time tag is live and marks the hidden tab.
        f.line(":bob!u@h PRIVMSG #x :new");
        QVERIFY(x->activityColour != 0u);
        const TextView& view = *x->textView;
        QStringList faded;
        for (int line = 0; line < view.lineCount(); ++line)
            if (isEarlier(view.storedLineColour(line))) faded << view.lineText(line).toString();
        QCOMPARE(faded, QStringList{"[09:15] <bob> old"});
    }

    // With echo-message the typed line goes out and is shown when the server echoes it;
    // labeled-response labels it; without either, as before.
    void sendingOwnMessages_data() {
        // Each row gives the acknowledged capabilities, what the user types into #x, the lines
        // sent, and the lines shown at once.
        QTest::addColumn<QStringList>("capabilities");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("no echo-message: shown at once")
            << QStringList{"server-time"} << "hello" << QStringList{"PRIVMSG #x :hello"}
            << QStringList{"#x|[14:07] <me> hello"};
        QTest::newRow("echo-message: sent, not shown")
            << QStringList{"echo-message"} << "hello" << QStringList{"PRIVMSG #x :hello"}
            << QStringList{};
        // The first label the client hands out is k1.
        QTest::newRow("echo-message and labels")
            << Echoing << "hello" << QStringList{"@label=k1 PRIVMSG #x :hello"} << QStringList{};
        QTest::newRow("an action") << Echoing << "/me waves"
                                   << QStringList{"@label=k1 PRIVMSG #x :\x01"
                                                  "ACTION waves\x01"}
                                   << QStringList{};
        QTest::newRow("a /msg") << Echoing << "/msg bob hi there"
                                << QStringList{"@label=k1 PRIVMSG bob :hi there"} << QStringList{};
        // With echo-message but no labeled-response, the notice goes out unlabelled, as lowercase
        // "notice".
        QTest::newRow("a /notice") << QStringList{"echo-message"} << "/notice bob hi"
                                   << QStringList{"notice bob :hi"} << QStringList{};
    }
    void sendingOwnMessages() {
        QFETCH(QStringList, capabilities);
        QFETCH(QString, typed);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, shown);
        FakeClient f;
        enterChannel(f, capabilities);
        f.type("#x", typed);
        QCOMPARE(f.transport.sent, sent);
        QCOMPARE(f.shown(), shown);
    }

    // The server's answer to a labelled message: its echo is the line shown; an error or FAIL
    // with the label shows the message as not sent where it was typed; a label not ours, or
    // answered already, changes nothing.
    void labelledAnswers_data() {
        QTest::addColumn<QByteArrayList>("answers");
        QTest::addColumn<QStringList>("shown");
        // The echo with the label is what gets shown, at its server time.
        QTest::newRow("echo") << QByteArrayList{"@label=k1;time=2026-03-05T14:07:30Z "
                                                ":me!u@h PRIVMSG #x :hello"}
                              << QStringList{"#x|[14:07] <me> hello"};
        // An error carrying our label shows "Not sent" with the typed text, and then the error
        // itself.
        QTest::newRow("refused") << QByteArrayList{"@label=k1 :srv 404 me #x :Cannot send"}
                                 << QStringList{"#x|[14:07] *** Not sent: hello",
                                                "#x|[14:07] #x Cannot send"};
        QTest::newRow("FAIL")
            << QByteArrayList{"@label=k1 :srv FAIL PRIVMSG TOO_FAST #x :Slow down"}
            << QStringList{"#x|[14:07] *** Not sent: hello"};
        // The label is not ours, so only the error line appears.
        QTest::newRow("a stranger's label")
            << QByteArrayList{"@label=zz :srv 404 me #x :Cannot send"}
            << QStringList{"#x|[14:07] #x Cannot send"};
        // Once the echo has answered k1, a later error with that label no longer reports the
        // message as not sent.
        QTest::newRow("an error after the echo")
            << QByteArrayList{"@label=k1 :me!u@h PRIVMSG #x :hello",
                              "@label=k1 :srv 404 me #x :Cannot send"}
            << QStringList{"#x|[14:07] <me> hello", "#x|[14:07] #x Cannot send"};
    }
    void labelledAnswers() {
        QFETCH(QByteArrayList, answers);
        QFETCH(QStringList, shown);
        FakeClient f;
        enterChannel(f, Echoing);
        f.type("#x", "hello");
        for (const QByteArray& answer : answers)
            f.line(answer);
        // FAIL shows its own readable line too; only the lines of this feature are compared.
        QStringList seen = f.shown();
        seen.removeIf([](const QString& line) { return line.contains(QLatin1String("Slow")); });
        QCOMPARE(seen, shown);
    }

    // Own join with chathistory offered: the request names the newest stored line, and
    // the reply drops what the stored history holds (by msgid, else by time and text).
    void chathistoryRequest_data() {
        // earlier holds lines stored before the link drops; isupport holds an optional 005 line to
        // send after reconnecting.
        QTest::addColumn<QByteArrayList>("earlier"); // lines before leaving and rejoining
        QTest::addColumn<QByteArray>("isupport");
        QTest::addColumn<QString>("request");
        // With nothing stored, the request asks for the latest lines using "*" and a limit of 100.
        QTest::newRow("nothing stored")
            << QByteArrayList{} << QByteArray() << "CHATHISTORY LATEST #x * 100";
        // A CHATHISTORY=40 token in 005 lowers the limit to 40.
        QTest::newRow("the server's limit")
            << QByteArrayList{} << QByteArray(":srv 005 me CHATHISTORY=40 :are supported")
            << "CHATHISTORY LATEST #x * 40";
        // The newest line carrying a msgid is named: m2, because the third line has none.
        QTest::newRow("newest msgid")
            << QByteArrayList{"@msgid=m1 :bob!u@h PRIVMSG #x :one",
                              "@msgid=m2 :bob!u@h PRIVMSG #x :two", ":bob!u@h PRIVMSG #x :three"}
            << QByteArray() << "CHATHISTORY LATEST #x msgid=m2 100";
        // A msgid starting with ":" cannot stand in a command word, so the request falls back to
        // the line's time, milliseconds kept.
        QTest::newRow("a msgid unfit for a command: the time")
            << QByteArrayList{"@time=2026-03-05T13:00:00.250Z;msgid=:bad :bob!u@h PRIVMSG #x :one"}
            << QByteArray() << "CHATHISTORY LATEST #x timestamp=2026-03-05T13:00:00.250Z 100";
    }
    void chathistoryRequest() {
        QFETCH(QByteArrayList, earlier);
        QFETCH(QByteArray, isupport);
        QFETCH(QString, request);
        QTemporaryDir dir;
        // The history store lives in a temporary file that is removed with dir at the end of the
        // test.
        HistoryStore store(dir.filePath(QStringLiteral("history.db")));
        FakeClient f;
        f.selectServer(QStringLiteral("irc.example"), 6667);
        f.set("logchan", 1);
        f.environment->history = &store;
        f.network->server.caps.enabled = QStringList{"server-time", "batch", "message-tags"};
        // The channel is joined only when there are earlier lines to store.
        if (!earlier.isEmpty()) f.joinChannel("#x", "me bob");
        for (const QByteArray& line : earlier)
            f.line(line);
        // The link drops and opens again, with chathistory this time.
        f.clock.time = f.clock.time.addSecs(3600);
        f.goOnline();
        // Chathistory is acknowledged only on the new link, so the earlier lines could not have
        // asked for it.
        f.network->server.caps.enabled = QStringList{"batch", "message-tags", "chathistory"};
        if (!isupport.isEmpty()) f.line(isupport);
        f.clearRecords();
        // Our own JOIN triggers the request, and it must be the only line sent.
        f.line(":me!u@h JOIN #x");
        QCOMPARE(f.transport.sent, QStringList{request});
    }

    void chathistoryDropsWhatIsHeld() {
        QTemporaryDir dir;
        HistoryStore store(dir.filePath(QStringLiteral("history.db")));
        FakeClient f;
        f.selectServer(QStringLiteral("irc.example"), 6667);
        f.set("logchan", 1);
        f.environment->history = &store;
        enterChannel(f, {"server-time", "batch", "message-tags", "chathistory"});
        // Two live lines are stored: one with msgid m1, one with only a time.
        f.line("@msgid=m1;time=2026-03-05T14:06:50Z :bob!u@h PRIVMSG #x :seen live");
        f.line("@time=2026-03-05T14:06:55Z :bob!u@h PRIVMSG #x :seen too");
        f.clearRecords();
        f.line(":srv BATCH +h chathistory #x");
        // m0 is new, so it is shown between the frame and the end line.
        f.line("@batch=h;msgid=m0;time=2026-03-05T13:00:00Z :a!u@h PRIVMSG #x :missed");
        // The stored history already holds m1, so it is dropped by msgid.
        f.line("@batch=h;msgid=m1;time=2026-03-05T14:06:50Z :bob!u@h PRIVMSG #x :seen live");
        // This line has no msgid but matches a stored line by time and text, so it is dropped.
        f.line("@batch=h;time=2026-03-05T14:06:55Z :bob!u@h PRIVMSG #x :seen too");
        // The second copy of m0 is dropped as well, so the end line counts just one line.
        f.line("@batch=h;msgid=m0;time=2026-03-05T13:00:00Z :a!u@h PRIVMSG #x :missed");
        f.line(":srv BATCH -h");
        QCOMPARE(f.shown(),
                 (QStringList{"#x|" + Playback, "#x|[13:00] <a> missed",
                              "#x|[14:07] *** End of playback: 1 line from 13:00 to 13:00"}));
    }
};

QTEST_GUILESS_MAIN(TestPlayback)
#include "tst_playback.moc"
