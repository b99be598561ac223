/*
 * Drives the command-entry code through a FakeClient. Each test sets up tabs, connection state and
 * settings, puts text in a FakeInputBox, and calls submitInput, runCommandLine or
 * sendWithTrailing. It then checks the lines the fake transport sent and the lines shown in each
 * tab, written as "tab|text". The data-driven enter rows pin down how plain messages, slash
 * commands and trailing parameters become protocol lines, and which errors appear in which tab.
 * configure runs before prepare, and prepare runs before submitting, because prepare clears the
 * records so that only the submitted line's effects are compared.
 */
#include "FakeClient.h"
#include "commands/InputBox.h"
#include "commands/InputLine.h"
#include "commands/SlashCommands.h"
#include "prediction/Dictionary.h"

#include <QTest>
#include <utility>

namespace {
// Built from a single QChar so the expected PRIVMSG strings can frame a CTCP word on both sides,
// as the /ctcp, /me and /ping rows do.
const QString A = QString(QChar(1)); // CTCP delimiter
} // namespace

// Qt Test class: each private slot is one test, and a slot with a _data partner runs once per
// newRow, its columns read back with QFETCH.
class TestCommands : public QObject {
    Q_OBJECT

    // A client signed on as "me" (or not connected) with the given tabs; the first is
    // selected ("" selects the status tab).
    static void prepare(FakeClient& f, const QStringList& tabs, bool connected) {
        for (const QString& tab : tabs)
            f.network->conversations.addConversation(tab);
        // QStringList::value(0) gives an empty string for an empty list as well, so both the
        // status row and an empty list select index 0.
        const QString current = tabs.value(0);
        // Index 0 is the status tab; any other name is looked up, so the first listed tab becomes
        // the current one.
        f.network->conversations.setCurrentIndex(current.isEmpty() ? 0 : f.indexOf(current));
        if (!connected) {
            // The offline rows keep their tab selected, which is the tab where the "not connected"
            // errors are expected to appear.
            f.goOffline();
        }
        // 2001-09-09 01:46:40 UTC: one billion seconds
        f.clock.time = QDateTime(QDate(2001, 9, 9), QTime(1, 46, 40), Qt::UTC);
        // Drops whatever adding tabs and changing state recorded, so sent and shown hold only the
        // effects of the submitted input.
        f.clearRecords();
    }

  private slots:
    // Each row gives the tabs, the connection flag, a settings string for configure, the typed
    // text, the exact lines expected on the transport, the lines shown as "tab|text" (an empty tab
    // name is the status tab), and submitInput's return value.
    void enter_data() {
        QTest::addColumn<QStringList>("tabs"); // the first is selected
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("result");
        // status holds one empty name, which prepare maps to index 0.
        const QStringList chat{"#chat"}, status{""};
        const QStringList none;
        // plain messages
        QTest::newRow("message, trailing spaces trimmed")
            << chat << true << ""
            << "hello   " << QStringList{"PRIVMSG #chat :hello"} << QStringList{"#chat|<me> hello"}
            << 0;
        // Only trailing spaces are trimmed, so a line of spaces still sends an empty PRIVMSG
        // instead of being ignored like a truly empty entry (see emptyEnterDoesNothing).
        QTest::newRow("message of spaces only")
            << chat << true << ""
            << "   " << QStringList{"PRIVMSG #chat :"} << QStringList{"#chat|<me> "} << 0;
        // A leading space is kept: the server gets " hi", and the echo shows two spaces after
        // <me>.
        QTest::newRow("message in a query tab")
            << QStringList{"bob"} << true << ""
            << " hi" << QStringList{"PRIVMSG bob : hi"} << QStringList{"bob|<me>  hi"} << 0;
        // The status tab has no target, so nothing is sent.
        QTest::newRow("message in the status tab")
            << status << true << ""
            << "hello" << none << QStringList{"|*** You're not on a channel"} << 0;
        // The offline row shows the same notice, so the missing target is reported before the lost
        // connection.
        QTest::newRow("message in the status tab, offline")
            << status << false << ""
            << "hello" << none << QStringList{"|*** You're not on a channel"} << 0;
        // In a channel tab it is the offline state that stops the message, and the error goes to
        // that tab.
        QTest::newRow("message offline")
            << chat << false << ""
            << "hello" << none << QStringList{"#chat|*** Not connected to server"} << 0;
        // the command entry
        QTest::newRow("command offline")
            << chat << false << ""
            << "/join #a" << none << QStringList{"#chat|* /join: not connected to server"} << 0;
        // /quit offline returns 0 like any other command, so the caller never sees a quit.
        QTest::newRow("/quit offline is no quit")
            << chat << false << ""
            << "/quit" << none << QStringList{"#chat|* /quit: not connected to server"} << 0;
        // The command word is sent with its slash removed and its case as typed; no local handler
        // changes it.
        QTest::newRow("/Join keeps its case") << chat << true << ""
                                              << "/Join #a" << QStringList{"Join #a"} << none << 0;
        QTest::newRow("/JOIN") << chat << true << ""
                               << "/JOIN #a" << QStringList{"JOIN #a"} << none << 0;
        // A command word with no local handler is forwarded as typed, minus the slash, with its
        // ':' left where the user put it.
        QTest::newRow("unknown word goes to the server")
            << chat << true << ""
            << "/foo bar :x" << QStringList{"foo bar :x"} << none << 0;
        // /raw sends everything after the word verbatim, keeping inner double spaces.
        QTest::newRow("/raw as typed")
            << chat << true << ""
            << "/raw PRIVMSG x :y  z" << QStringList{"PRIVMSG x :y  z"} << none << 0;
        // The command word is matched ignoring case, and the run of spaces after it is dropped,
        // but spaces inside the rest stay.
        QTest::newRow("/quote as typed")
            << chat << true << ""
            << "/QUOTE  PASS u/n:p w" << QStringList{"PASS u/n:p w"} << none << 0;
        // With nothing after the word, an error is shown instead of an empty line being sent.
        QTest::newRow("/quote alone")
            << chat << true << ""
            << "/quote" << none << QStringList{"#chat|* /quote: insufficient parameters"} << 0;
        // Unlike /kick, no ':' is put before the last word of /pass.
        QTest::newRow("/pass") << chat << true << ""
                               << "/pass se cret" << QStringList{"PASS se cret"} << none << 0;
        // The CTCP word is upper-cased and framed by the delimiter; the echo in the current tab
        // shows only the target and the word.
        QTest::newRow("/ctcp version")
            << chat << true << ""
            << "/ctcp bob version" << QStringList{"PRIVMSG bob :" + A + "VERSION" + A}
            << QStringList{"#chat|-> [bob] VERSION"} << 0;
        // The PING argument is the fake clock in milliseconds: the one billion seconds set by
        // prepare, times 1000, gives 1000000000000.
        QTest::newRow("/ctcp ping carries the time")
            << chat << true << ""
            << "/ctcp bob PING" << QStringList{"PRIVMSG bob :" + A + "PING 1000000000000" + A}
            << QStringList{"#chat|-> [bob] PING"} << 0;
        // The words after the CTCP word travel inside the frame, but the echo still shows just the
        // word.
        QTest::newRow("/ctcp with text")
            << chat << true << ""
            << "/ctcp bob action waves" << QStringList{"PRIVMSG bob :" + A + "ACTION waves" + A}
            << QStringList{"#chat|-> [bob] ACTION"} << 0;
        QTest::newRow("/ctcp without word")
            << chat << true << ""
            << "/ctcp bob" << none << QStringList{"#chat|* /ctcp: insufficient parameters"} << 0;
        // /mode gets no trailing parameter, so all its words are sent as typed with no ':'
        // inserted.
        QTest::newRow("/mode") << chat << true << ""
                               << "/mode #chat +o bob" << QStringList{"mode #chat +o bob"} << none
                               << 0;
        // trailing parameters
        QTest::newRow("/kick without reason")
            << chat << true << ""
            << "/kick #c bob" << QStringList{"kick #c bob"} << none << 0;
        // From the fourth word on, the words form one trailing parameter prefixed by ':'; with
        // only three words no ':' is added.
        QTest::newRow("/kick with reason")
            << chat << true << ""
            << "/kick #c bob bye now" << QStringList{"kick #c bob :bye now"} << none << 0;
        // All of /away's text is trailing; alone, only the bare word is sent.
        QTest::newRow("/away text")
            << chat << true << ""
            << "/away at lunch" << QStringList{"away :at lunch"} << none << 0;
        QTest::newRow("/away alone") << chat << true << ""
                                     << "/away" << QStringList{"away"} << none << 0;
        QTest::newRow("/topic without text") << chat << true << ""
                                             << "/topic #c" << QStringList{"topic #c"} << none << 0;
        // The typed case of the word is kept, and the double space inside the topic survives into
        // the trailing parameter.
        QTest::newRow("/topic with text")
            << chat << true << ""
            << "/TOPIC #c new  topic" << QStringList{"TOPIC #c :new  topic"} << none << 0;
        // part and quit messages
        QTest::newRow("/part with partmsg")
            << chat << true << "partmsg=see ya"
            << "/part #c,#d" << QStringList{"part #c,#d :see ya"} << none << 0;
        // An empty partmsg setting adds no trailing parameter.
        QTest::newRow("/part, partmsg empty") << chat << true << "partmsg="
                                              << "/part #c" << QStringList{"part #c"} << none << 0;
        // A typed reason overrides the partmsg setting.
        QTest::newRow("/part with reason")
            << chat << true << "partmsg=see ya"
            << "/part #c see you" << QStringList{"part #c :see you"} << none << 0;
        // /part with no channel sends just the word and ignores partmsg.
        QTest::newRow("/part alone") << chat << true << "partmsg=see ya"
                                     << "/part" << QStringList{"part"} << none << 0;
        // The quit rows are the only ones returning 1; quitmsg fills in the reason when none is
        // typed.
        QTest::newRow("/quit with quitmsg") << chat << true << "quitmsg=bye all"
                                            << "/quit" << QStringList{"quit :bye all"} << none << 1;
        // Quitting works from the status tab too, and a typed reason keeps the command's typed
        // case.
        QTest::newRow("/QUIT with reason")
            << status << true << ""
            << "/QUIT gone" << QStringList{"QUIT :gone"} << none << 1;
        QTest::newRow("/quit, quitmsg empty") << chat << true << "quitmsg="
                                              << "/quit" << QStringList{"quit"} << none << 1;
        // messages to nicks
        QTest::newRow("/msg without text")
            << chat << true << ""
            << "/msg bob" << none << QStringList{"#chat|* /msg: insufficient parameters"} << 0;
        // Error lines name the command as typed (/MSG) and appear in the status tab when it is
        // selected; trailing spaces leave no text to send.
        QTest::newRow("/MSG without text, in the status tab")
            << status << true << ""
            << "/MSG bob   " << none << QStringList{"|* /MSG: insufficient parameters"} << 0;
        QTest::newRow("/msg alone")
            << chat << true << ""
            << "/msg" << none << QStringList{"#chat|* /msg: insufficient parameters"} << 0;
        // Without an open tab for the nick, the echo goes to the current tab in the "-> *nick*"
        // form.
        QTest::newRow("/msg to a nick without a tab")
            << chat << true << ""
            << "/msg bob hi there" << QStringList{"PRIVMSG bob :hi there"}
            << QStringList{"#chat|-> *bob* hi there"} << 0;
        // With a tab for the nick (matched ignoring case), the echo goes there as an ordinary own
        // message. The sent line keeps the typed spacing before the text: "PRIVMSG bob  :hi".
        QTest::newRow("/msg to a nick with a tab")
            << QStringList{"#chat", "Bob"} << true << ""
            << "/msg bob  hi" << QStringList{"PRIVMSG bob  :hi"} << QStringList{"Bob|<me> hi"} << 0;
        // /query with text sends it and echoes it in a tab named as typed.
        QTest::newRow("/query with text")
            << chat << true << ""
            << "/query bob hi" << QStringList{"PRIVMSG bob :hi"} << QStringList{"bob|<me> hi"} << 0;
        QTest::newRow("/query alone")
            << chat << true << ""
            << "/query" << none << QStringList{"#chat|* /query: insufficient parameters"} << 0;
        // /notice keeps the lower-case word and echoes in the "-> -nick-" form.
        QTest::newRow("/notice") << chat << true << ""
                                 << "/notice bob hi" << QStringList{"notice bob :hi"}
                                 << QStringList{"#chat|-> -bob- hi"} << 0;
        QTest::newRow("/notice without text")
            << chat << true << ""
            << "/notice bob" << none << QStringList{"#chat|* /notice: insufficient parameters"}
            << 0;
        // actions and pings
        QTest::newRow("/me in a channel")
            << QStringList{"#c"} << true << ""
            << "/me waves" << QStringList{"PRIVMSG #c :" + A + "ACTION waves" + A}
            << QStringList{"#c|* me waves"} << 0;
        // Here the error names /me in lower case although /ME was typed, unlike the /MSG row.
        QTest::newRow("/me in the status tab")
            << status << true << ""
            << "/ME waves" << none << QStringList{"|* /me: can't use /me in this window"} << 0;
        QTest::newRow("/me without text")
            << QStringList{"#c"} << true << ""
            << "/me" << none << QStringList{"#c|* /me: insufficient parameters"} << 0;
        // /ping with no nick neither sends nor shows anything.
        QTest::newRow("/ping alone") << chat << true << ""
                                     << "/ping" << none << none << 0;
        // Only the first word after /ping is used; the PING carries the clock in milliseconds, as
        // in the /ctcp ping row.
        QTest::newRow("/ping a nick, further words ignored")
            << chat << true << ""
            << "/ping bob and more" << QStringList{"PRIVMSG bob :" + A + "PING 1000000000000" + A}
            << QStringList{"#chat|-> [bob] PING"} << 0;
    }
    // Runs one row: settings are configured before prepare, then the input is submitted. The box
    // must be emptied, and its history must hold the typed text minus trailing spaces.
    void enter() {
        QFETCH(QStringList, tabs);
        QFETCH(bool, connected);
        QFETCH(QString, settings);
        QFETCH(QString, typed);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, shown);
        QFETCH(int, result);
        FakeClient f;
        f.configure(settings);
        prepare(f, tabs, connected);
        FakeInputBox box;
        box.text = typed;
        QCOMPARE(submitInput(*f.network, box), result);
        QCOMPARE(box.text, QString());
        QString filed = typed; // trailing spaces go, leading ones stay
        while (filed.endsWith(QLatin1Char(' ')))
            filed.chop(1);
        // Every non-empty entry, including errors and offline attempts, is filed exactly once.
        QCOMPARE(box.history, QStringList{filed});
        QCOMPARE(f.transport.sent, sent);
        QCOMPARE(f.shown(), shown);
    }

    // An empty box returns 0 and leaves history, transport and shown lines untouched; compare the
    // spaces-only row, which is sent.
    void emptyEnterDoesNothing() {
        FakeClient f;
        prepare(f, {"#chat"}, true);
        FakeInputBox box;
        QCOMPARE(submitInput(*f.network, box), 0);
        QVERIFY(box.history.isEmpty());
        QVERIFY(f.transport.sent.isEmpty());
        QVERIFY(f.shown().isEmpty());
    }

    // Echo colours are recorded per shown line, in order. The /msg error uses the fixed
    // CommandNoticeColour, while the message, action and ping echoes take the client's colour for
    // their class.
    void noticesUseTheFixedColourEchoesTheirClass() {
        FakeClient f;
        prepare(f, {"#chat"}, true);
        FakeInputBox box;
        for (const char* line : {"/msg bob", "hello", "/me waves", "/ping bob"}) {
            box.text = QString::fromLatin1(line);
            submitInput(*f.network, box);
        }
        const QList<quint32> expected{CommandNoticeColour, f.colourOf(ClassNormal),
                                      f.colourOf(ClassAction), f.colourOf(ClassPing)};
        QCOMPARE(f.recorder.colours, expected);
    }

    // /query with only a nick adds its tab without changing the current one. A channel name gets
    // no tab and falls back to the /msg-style echo in the current tab.
    void queryOpensATabWithoutSwitching() {
        FakeClient f;
        prepare(f, {"#chat"}, true);
        FakeInputBox box;
        box.text = QStringLiteral("/query bob");
        submitInput(*f.network, box);
        QVERIFY(f.indexOf("bob") > 0);
        QCOMPARE(f.network->conversations.currentName(), QStringLiteral("#chat"));
        box.text = QStringLiteral("/query #x hi");
        submitInput(*f.network, box);
        QCOMPARE(f.indexOf("#x"), -1);
        QCOMPARE(f.transport.sent, QStringList{"PRIVMSG #x :hi"});
        QCOMPARE(f.shown(), QStringList{"#chat|-> *#x* hi"});
    }

    // runCommandLine runs a line as if typed in the named tab. /ison sends its nicks as one
    // trailing parameter and sets isonRequested on the network's exchanges.
    void isonIsTheUsers() {
        FakeClient f;
        prepare(f, {"#chat"}, true);
        QCOMPARE(runCommandLine(*f.network, QStringLiteral("/ison a b"), QStringLiteral("#chat")),
                 0);
        QCOMPARE(f.transport.sent, QStringList{"ison :a b"});
        QVERIFY(f.network->exchanges.isonRequested);
    }

    // n counts the words, command included, that come before the trailing parameter; n = 0 only
    // strips the slash.
    void trailingParameter_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("sent");
        QTest::newRow("n = 0 strips the slash") << "/join #a b" << 0 << "join #a b";
        QTest::newRow("before word n") << "/kick #c bob go away" << 3 << "kick #c bob :go away";
        // Runs of spaces are counted as single separators but sent as typed, so ':' lands right
        // before "go".
        QTest::newRow("spaces kept as typed")
            << "/kick  #c   bob  go" << 3 << "kick  #c   bob  :go";
        // With fewer space runs than n, no ':' is inserted.
        QTest::newRow("fewer runs than n") << "/topic #c" << 2 << "topic #c";
        // When the n-th space run ends the line, ':' is still added, giving an empty trailing
        // parameter.
        QTest::newRow("the n-th run ends the line") << "/TOPIC #c  " << 2 << "TOPIC #c  :";
        // A lone slash leaves nothing to send, yet the call still returns 1.
        QTest::newRow("slash alone sends nothing") << "/" << 1 << "";
    }
    // Uses a fresh FakeClient without prepare; sendWithTrailing returns 1 in every row.
    void trailingParameter() {
        QFETCH(QString, line);
        QFETCH(int, n);
        QFETCH(QString, sent);
        FakeClient f;
        QCOMPARE(sendWithTrailing(*f.network, line, n), 1);
        QCOMPARE(f.transport.sent, sent.isEmpty() ? QStringList() : QStringList{sent});
    }

    // Through runCommandLine, the two trailing spaces produce "TOPIC #c  :", an empty trailing
    // parameter.
    void menuTopicLineClearsTheTopic() {
        FakeClient f;
        prepare(f, {"#c"}, true);
        runCommandLine(*f.network, QStringLiteral("/TOPIC #c  "), QStringLiteral("#c"));
        QCOMPARE(f.transport.sent, QStringList{"TOPIC #c  :"});
    }

    // With whspteach=1, the words of each submitted line, including the command word, go into the
    // network's dictionary, and each listed prefix then finds exactly one completion.
    void sentTextIsTaught() {
        FakeClient f;
        f.configure(QStringLiteral("whspteach=1"));
        prepare(f, {"#chat"}, true);
        FakeInputBox box;
        box.text = QStringLiteral("/msg bob see you");
        submitInput(*f.network, box);
        box.text = QStringLiteral("channel words");
        submitInput(*f.network, box);
        const DictionaryPlace place = dictionaryPlaceOf(*f.network);
        QStringList found;
        for (const char* prefix : {"/m", "bo", "se", "yo", "ch", "wo"}) {
            QVERIFY(findCompletions(place, QString::fromLatin1(prefix), 5, found));
            QCOMPARE(found.size(), 1);
        }

        // After whspteach=0, new text is not added; findCompletions still returns true with
        // nothing found.
        f.configure(QStringLiteral("whspteach=0"));
        box.text = QStringLiteral("untaught");
        submitInput(*f.network, box);
        QVERIFY(findCompletions(place, QStringLiteral("un"), 5, found));
        QVERIFY(found.isEmpty());
    }
};

// Builds a main function that needs no GUI application object.
QTEST_GUILESS_MAIN(TestCommands)
#include "tst_commands.moc"
