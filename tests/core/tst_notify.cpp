/*
 * Tests the notify list: reading the stored setting into entries, announcing arrivals and
 * departures from ISON answers, the timing of the ISON poll, and the MONITOR path that replaces
 * the poll once the server offers it. Each test builds a FakeClient, sets options with configure,
 * loads the list with loadNotifyList, then either feeds server lines or calls checkIsonAnswer and
 * notifyPollTick directly. It then compares the lines shown and the lines sent. Shown lines here
 * have nothing before the "|", where the other tests put a conversation name.
 */
#include "FakeClient.h"
#include "commands/NotifyList.h"
#include "protocol/Handlers.h"

#include <QTest>

namespace {
// Keeps the entries' order and any empty names, so the rows can check both.
QStringList names(const NotifyList& list) {
    QStringList out;
    for (const NotifyEntry& entry : list)
        out << entry.name;
    return out;
}
} // namespace

class TestNotify : public QObject {
    Q_OBJECT
  private slots:
    void create_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("stored form") << "alice bob " << QStringList{"alice", "bob"};
        QTest::newRow("no trailing space") << "alice bob" << QStringList{"alice", "bob"};
        // The text is split at each single space: a trailing space adds no entry, but an inner
        // pair of spaces adds an empty one.
        QTest::newRow("two spaces: an empty entry")
            << "alice  bob" << QStringList{"alice", "", "bob"};
        QTest::newRow("empty") << "" << QStringList{};
        // A 70-character name is kept as its first 63 characters.
        QTest::newRow("cut to 63")
            << QString(70, QLatin1Char('n')) << QStringList{QString(63, QLatin1Char('n'))};
    }
    void create() {
        QFETCH(QString, text);
        QFETCH(QStringList, entries);
        // Starts from one stale entry marked online. The expected lists never contain it, so
        // parsing replaces the whole list, and every new entry starts offline.
        NotifyList list{{"stale", true}};
        // parseNotifyList returns 1 in every row, the empty text included.
        QCOMPARE(parseNotifyList(text, list), 1);
        QCOMPARE(names(list), entries);
        for (const NotifyEntry& entry : list)
            QVERIFY(!entry.online);
    }

    void arrivalsAndDepartures() {
        FakeClient f;
        f.configure(QStringLiteral("notify=alice bob "));
        loadNotifyList(*f.network);
        struct Step {
            bool reconnect; // the connection was lost before this answer
            const char* answer;
            QStringList shown;
        };
        // Each answer is compared with the state the previous steps left. "carol" is not on the
        // list and is never announced. After "ALICE carol" the departure uses the spelling last
        // announced, "ALICE".
        const Step steps[] = {
            {false, "alice", {"|*** alice is on IRC"}},
            {false, "alice", {}},
            {false, "", {"|*** alice has left IRC"}},
            {false, "ALICE carol", {"|*** ALICE is on IRC"}}, // the server's capitalisation
            {false, "carol", {"|*** ALICE has left IRC"}},
            {false, "alice bob", {"|*** alice is on IRC", "|*** bob is on IRC"}},
            {false, "bob", {"|*** alice has left IRC"}},
            // After a reconnect only who came or went meanwhile is announced, in list order.
            {true, "bob alice", {"|*** alice is on IRC"}},
            {true, "", {"|*** alice has left IRC", "|*** bob has left IRC"}},
        };
        for (const Step& step : steps) {
            if (step.reconnect) {
                // Bob stays online across this reconnect, so the answer "bob alice" announces only
                // alice. In the last step both leave, alice first because she comes first in the
                // list.
                markLinkLost(*f.network, true);
                f.goOnline();
            }
            f.clearRecords();
            checkIsonAnswer(*f.network, QString::fromLatin1(step.answer));
            QCOMPARE(f.shown(), step.shown);
            QVERIFY(f.transport.sent.isEmpty());
        }
        // The first shown line carries the notify colour class.
        QCOMPARE(f.recorder.colours.value(0), f.colourOf(ClassNotify));
    }

    void arrivalIsLookedUp() {
        FakeClient f;
        f.configure(QStringLiteral("notify=alice ;not_whois=1"));
        loadNotifyList(*f.network);
        // With not_whois=1 an arrival sends a whois, using the server's spelling. The same answer
        // a second time sends nothing, because Alice is already online.
        checkIsonAnswer(*f.network, QStringLiteral("Alice"));
        QCOMPARE(f.transport.sent, QStringList{"whois Alice"});
        checkIsonAnswer(*f.network, QStringLiteral("Alice"));
        QCOMPARE(f.transport.sent.size(), 1);
    }

    void serverAnswerReachesTheList() {
        FakeClient f;
        f.configure(QStringLiteral("notify=alice "));
        loadNotifyList(*f.network);
        // While the user's own /ison is pending, the 303 reply is shown raw and the flag is
        // cleared. The next 303 then goes through the normal comparison.
        f.network->exchanges.isonRequested = true; // the user's own /ison: shown, not compared
        f.line(":srv 303 me :alice");
        QCOMPARE(f.shown(), QStringList{"|ison: alice"});
        QVERIFY(!f.network->exchanges.isonRequested);
        f.clearRecords();
        f.line(":srv 303 me :alice");
        QCOMPARE(f.shown(), QStringList{"|*** alice is on IRC"});
    }

    // Saving the options reloads the list: who was online stays so, a new friend starts
    // offline, a removed one is forgotten.
    void reloadKeepsWhoIsOnline() {
        FakeClient f;
        f.configure(QStringLiteral("notify=alice bob "));
        loadNotifyList(*f.network);
        checkIsonAnswer(*f.network, QStringLiteral("alice bob"));
        // Names are matched ignoring case, so alice's online state carries over to "ALICE" and is
        // not announced again. Bob is dropped, so his presence in the answer is ignored, and dave
        // is announced as new.
        f.configure(QStringLiteral("notify=ALICE dave "));
        loadNotifyList(*f.network);
        QCOMPARE(names(f.network->notifyList), (QStringList{"ALICE", "dave"}));
        f.clearRecords();
        checkIsonAnswer(*f.network, QStringLiteral("alice dave bob"));
        QCOMPARE(f.shown(), QStringList{"|*** dave is on IRC"});
    }

    void queryTextAsStored_data() {
        QTest::addColumn<QString>("notify");
        QTest::addColumn<QString>("sent");
        // The query text is sent exactly as stored, trailing space included. An empty list still
        // sends "ISON ".
        QTest::newRow("trailing space kept") << "alice bob "
                                             << "ISON alice bob ";
        QTest::newRow("empty list") << ""
                                    << "ISON ";
    }
    void queryTextAsStored() {
        QFETCH(QString, notify);
        QFETCH(QString, sent);
        FakeClient f;
        f.configure(QStringLiteral("notify=") + notify);
        sendNotifyQuery(*f.network);
        QCOMPARE(f.transport.sent, QStringList{sent});
        f.clearRecords();
        checkIsonAnswer(*f.network, QString()); // an empty list: nothing changes
        QVERIFY(f.shown().isEmpty());
    }

    void pollTick_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("queries");
        QTest::newRow("first tick") << "en_notify=1" << 1 << 1;
        // The first tick sends a query, then every 21st tick after it: ticks 1, 22 and 43 give
        // one, two and three queries.
        QTest::newRow("21 ticks") << "en_notify=1" << 21 << 1;
        QTest::newRow("22 ticks") << "en_notify=1" << 22 << 2;
        QTest::newRow("43 ticks") << "en_notify=1" << 43 << 3;
        QTest::newRow("absent en_notify counts as on") << "" << 1 << 1;
        QTest::newRow("en_notify 0") << "en_notify=0" << 43 << 0;
        QTest::newRow("signing on") << "en_notify=1;@own=" << 43 << 0;
    }
    void pollTick() {
        QFETCH(QString, settings);
        QFETCH(int, ticks);
        QFETCH(int, queries);
        FakeClient f;
        // Removing the stored value first lets the "absent" row run with no en_notify at all.
        f.settings->removeValue(Settings::SettingsKey, QStringLiteral("en_notify"));
        f.configure(QStringLiteral("notify=a ;") + settings);
        for (int i = 0; i < ticks; ++i)
            notifyPollTick(*f.network);
        // A list of `queries` identical lines.
        QCOMPARE(f.transport.sent, QStringList(queries, QStringLiteral("ISON a ")));
    }

    void pollPausesButKeepsCounting() {
        FakeClient f;
        f.configure(QStringLiteral("en_notify=1"));
        f.network->exchanges.isonRequested = true;
        // Tick 1 is due but skipped. Ticks 2 to 22 pass with the options open, so the tick-22
        // query is skipped too. The count keeps running, and the next query goes out on tick 43,
        // after which the counter reads 0.
        notifyPollTick(*f.network); // the due query is skipped, not postponed
        f.network->exchanges.isonRequested = false;
        f.network->env.optionsOpen = true;
        for (int i = 0; i < 21; ++i)
            notifyPollTick(*f.network);
        f.network->env.optionsOpen = false;
        QVERIFY(f.transport.sent.isEmpty());
        for (int i = 0; i < 21; ++i)
            notifyPollTick(*f.network);
        QCOMPARE(f.transport.sent.size(), 1);
        QCOMPARE(f.network->exchanges.notifyTick, 0);

        f.network->server.ownNick.clear(); // not counted while signing on
        notifyPollTick(*f.network);
        QCOMPARE(f.network->exchanges.notifyTick, 0);
    }

    // Where the server offers MONITOR, the list goes to the server once, and its replies
    // announce arrivals and departures with the same lines as ISON; nothing is polled.
    void monitorReplacesThePoll() {
        FakeClient f;
        // "Alice" duplicates "alice" when case is ignored, so only alice and bob are sent.
        f.configure(QStringLiteral("notify=alice bob Alice ;en_notify=1;not_whois=0"));
        loadNotifyList(*f.network);
        f.clearRecords();
        f.line(":srv 005 me MONITOR=100 PREFIX=(ov)@+ :are supported");
        QCOMPARE(f.transport.sent, QStringList{"MONITOR + alice,bob"});
        // A second 005 naming MONITOR sends nothing more, and the 50 ticks send no ISON.
        f.line(":srv 005 me MONITOR=100 :are supported"); // once a connection
        for (int i = 0; i < 50; ++i)
            notifyPollTick(*f.network);
        QCOMPARE(f.transport.sent.size(), 1);
        f.clearRecords();
        // MONITOR arrivals use the list's spelling, unlike ISON answers. Carol, off the list, is
        // ignored, and the repeated alice is already online. In 731, only alice was online, so
        // bob's departure goes unannounced. The empty 731 and the bare 730 show nothing.
        f.line(":srv 730 me :ALICE!a@h,carol!c@h");
        f.line(":srv 730 me :alice!a@h");
        f.line(":srv 731 me :alice,bob");
        f.line(":srv 731 me :");
        f.line(":srv 730 me");
        QCOMPARE(f.shown(), (QStringList{"|*** alice is on IRC", "|*** alice has left IRC"}));
        QCOMPARE(f.recorder.colours.value(0), f.colourOf(ClassNotify));
    }

    // A change of the list in the options reaches the server as additions and removals,
    // and a friend still watched keeps what the server said of it.
    void monitorFollowsTheOptions() {
        FakeClient f;
        f.configure(QStringLiteral("notify=alice bob ;en_notify=1"));
        loadNotifyList(*f.network);
        f.line(":srv 005 me MONITOR=10 :are supported");
        f.line(":srv 730 me :alice!a@h");
        f.clearRecords();
        f.configure(QStringLiteral("notify=alice dave "));
        clearNotifyList(f.network->notifyList);
        loadNotifyList(*f.network);
        // The reload sends only the difference: removals first, then additions. Alice keeps the
        // online state the server reported.
        QCOMPARE(f.transport.sent, (QStringList{"MONITOR - bob", "MONITOR + dave"}));
        QVERIFY(f.network->notifyList[0].online);
        f.line(":srv 731 me :alice");
        QCOMPARE(f.shown(), QStringList{"|*** alice has left IRC"});
        f.clearRecords();
        f.configure(QStringLiteral("en_notify=0"));
        loadNotifyList(*f.network);
        // With notify off, the reload removes every watched nick in one line.
        QCOMPARE(f.transport.sent, QStringList{"MONITOR - alice,dave"});
    }

    // More friends than the server's limit: the first ones are watched and the user is told
    // once; long lists go in several lines.
    void monitorListLongerThanTheLimit() {
        FakeClient f;
        QString notify;
        for (int i = 0; i < 120; ++i)
            notify += QStringLiteral("f%1 ").arg(i, 3, 10, QLatin1Char('0'));
        f.configure(QStringLiteral("en_notify=1;notify=") + notify);
        loadNotifyList(*f.network);
        f.clearRecords();
        f.line(":srv 005 me MONITOR=100 :are supported");
        // The warning about the limit is shown before the 005 line's own text.
        QCOMPARE(f.shown(), (QStringList{"|*** The notify list has 120 nicks; the server "
                                         "watches the first 100 of them",
                                         "|MONITOR=100 are supported"}));
        QStringList watched;
        for (const QString& line : f.transport.sent) {
            QVERIFY(line.startsWith("MONITOR + "));
            // Each MONITOR line stays within 410 characters, so 100 names take more than one line.
            QVERIFY(line.size() <= 410);
            watched << line.mid(10).split(',');
        }
        QVERIFY(f.transport.sent.size() > 1);
        QCOMPARE(watched.size(), 100);
        QCOMPARE(watched.last(), "f099");
        f.clearRecords();
        // Reloading an unchanged list neither resends nor repeats the warning.
        loadNotifyList(*f.network); // unchanged: nothing sent, not told again
        QVERIFY(f.transport.sent.isEmpty() && f.shown().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestNotify)
#include "tst_notify.moc"
