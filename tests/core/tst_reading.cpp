#include "FakeClient.h"
#include "WindowTabs.h"
#include "connection/SignOn.h"
#include "conversations/ReadMarker.h"

#include <QTest>

Q_DECLARE_METATYPE(Activity)

// Reading a busy day: how much each line marks its tab, the mentions gathered from every
// network, the tab of the highest activity, and the unread marker with the position the
// server shares among the account's clients.
class TestReading : public QObject {
    Q_OBJECT

    // Signed on to a server that offered the read marker, in #x with bob.
    struct SharingReadPosition : FakeClient {
        SharingReadPosition() : FakeClient(QString()) {
            // Our clock stamps the lines the server does not: a minute before its first.
            clock.time = QDateTime(QDate(2026, 3, 5), QTime(9, 59), Qt::UTC);
            setUser("me", "ident@mhost", "Full Name");
            signOn(*network, transport, QStringLiteral("srv"), 6667);
            line(":srv CAP * LS :draft/read-marker server-time");
            line(":srv CAP * ACK :draft/read-marker server-time");
            line(":srv 001 me :Welcome");
            joinChannel("#x", "me bob");
            said("10:00", "one");
            said("10:01", "two");
        }
        void said(const char* time, const QByteArray& text) {
            line(QByteArray("@time=2026-03-05T") + time + ":00.000Z :bob!b@h PRIVMSG #x :" + text);
        }
        int unreadLine() const {
            const Conversation& x = *network->conversations.conversationAt(indexOf("#x"));
            return x.readMarker.lineAbove(x.textView->lineCount());
        }
        // The line of #x that says text.
        int lineSaying(const QString& text) const {
            return int(lines("#x").indexOf(QStringLiteral("<bob> ") + text));
        }
    };

  private slots:
    void initTestCase() { qputenv("TZ", "UTC"); }

    void activityOfLineClass_data() {
        QTest::addColumn<int>("colourClass");
        QTest::addColumn<bool>("privateConversation");
        QTest::addColumn<Activity>("expected");
        QTest::newRow("join") << int(ClassJoin) << false << Activity::Events;
        QTest::newRow("quit") << int(ClassQuit) << false << Activity::Events;
        QTest::newRow("mode") << int(ClassMode) << false << Activity::Events;
        QTest::newRow("own notice, no class") << -1 << true << Activity::Events;
        QTest::newRow("message") << int(ClassNormal) << false << Activity::Messages;
        QTest::newRow("action") << int(ClassAction) << false << Activity::Messages;
        QTest::newRow("notice") << int(ClassNotice) << false << Activity::Messages;
        QTest::newRow("highlight") << int(ClassHlight) << false << Activity::Highlight;
        QTest::newRow("private message") << int(ClassNormal) << true << Activity::Highlight;
        QTest::newRow("private action") << int(ClassAction) << true << Activity::Highlight;
        QTest::newRow("quit in a private tab") << int(ClassQuit) << true << Activity::Events;
    }
    void activityOfLineClass() {
        QFETCH(int, colourClass);
        QFETCH(bool, privateConversation);
        QFETCH(Activity, expected);
        QCOMPARE(activityOfLine(colourClass, privateConversation), expected);
    }

    // Server lines reaching a tab that is not selected: the tab keeps the highest level it
    // saw; a highlight or a private message is also a mention; a muted tab stays unmarked.
    void tabActivity_data() {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QString>("conversation");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<Activity>("expected");
        QTest::addColumn<QStringList>("mentions"); // "conversation|line"
        using L = QList<QByteArray>;
        QTest::newRow("join") << L{":amy!a@h JOIN #x"} << "#x" << false << Activity::Events
                              << QStringList{};
        QTest::newRow("message") << L{":bob!b@h PRIVMSG #x :hi"} << "#x" << false
                                 << Activity::Messages << QStringList{};
        QTest::newRow("a join after a message leaves it at messages")
            << L{":bob!b@h PRIVMSG #x :hi", ":amy!a@h JOIN #x"} << "#x" << false
            << Activity::Messages << QStringList{};
        QTest::newRow("highlight")
            << L{":bob!b@h PRIVMSG #x :hi Kelpyfan", ":amy!a@h JOIN #x"} << "#x" << false
            << Activity::Highlight << QStringList{"#x|<bob> hi Kelpyfan"};
        QTest::newRow("server reply in the status tab")
            << L{":srv 251 me :There are 3 users"} << "" << false << Activity::Events
            << QStringList{};
        QTest::newRow("private message") << L{":bob!b@h PRIVMSG me :psst"} << "bob" << false
                                         << Activity::Highlight << QStringList{"bob|<bob> psst"};
        QTest::newRow("private action")
            << L{":bob!b@h PRIVMSG me :\x01"
                 "ACTION waves\x01"}
            << "bob" << false << Activity::Highlight << QStringList{"bob|* bob waves"};
        QTest::newRow("muted: nothing marked, still a mention")
            << L{":bob!b@h PRIVMSG #x :hi Kelpyfan"} << "#x" << true << Activity::None
            << QStringList{"#x|<bob> hi Kelpyfan"};
    }
    void tabActivity() {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QString, conversation);
        QFETCH(bool, muted);
        QFETCH(Activity, expected);
        QFETCH(QStringList, mentions);
        FakeClient f;
        f.prepare("en_hlights=1;hlights=kelpyfan ", {});
        f.joinChannel("#x", "me bob amy");
        f.network->conversations.setCurrentIndex(f.network->conversations.addConversation("#seen"));
        f.network->conversations.setMuted(f.indexOf("#x"), muted);
        for (const QByteArray& line : lines)
            f.line(line);
        const int index = f.indexOf(conversation);
        QVERIFY(index >= 0);
        QCOMPARE(f.network->conversations.conversationAt(index)->activity, expected);
        QStringList gathered;
        for (const Mention& mention : f.environment->mentions.entries()) {
            QCOMPARE(mention.network, f.network.get());
            QCOMPARE(f.network->conversations.textViewAt(index)->lineText(mention.line),
                     mention.text);
            gathered << mention.conversation + "|" + mention.text;
        }
        QCOMPARE(gathered, mentions);
        // Choosing the tab shows it all: nothing is left marked.
        f.network->conversations.setCurrentIndex(index);
        QCOMPARE(f.network->conversations.conversationAt(index)->activity, Activity::None);
    }

    // The next active tab is the first of the highest level after the selected one, round
    // the row of every network.
    void nextActiveTab() {
        FakeClient first;
        FakeClient second;
        WindowTabs row;
        row.addNetwork(*first.network);
        row.addNetwork(*second.network);
        ConversationSet& a = first.network->conversations;
        ConversationSet& b = second.network->conversations;
        const int quiet = a.addConversation("#quiet");
        const int joins = a.addConversation("#joins");
        const int talk = b.addConversation("#talk");
        const int ping = b.addConversation("#ping");
        QCOMPARE(row.nextActiveTab(), -1);
        a.markActivity(joins, 0, Activity::Events);
        b.markActivity(talk, 0, Activity::Messages);
        b.markActivity(ping, 0, Activity::Highlight);
        a.setMuted(quiet, true);
        a.markActivity(quiet, 0, Activity::Highlight);
        QCOMPARE(row.nextActiveTab(), row.tabOf(*second.network, ping));
        row.setCurrentIndex(row.nextActiveTab());
        QCOMPARE(row.nextActiveTab(), row.tabOf(*second.network, talk));
        row.setCurrentIndex(row.nextActiveTab());
        QCOMPARE(row.nextActiveTab(), row.tabOf(*first.network, joins)); // round the row
        row.setCurrentIndex(row.nextActiveTab());
        QCOMPARE(row.nextActiveTab(), -1);
    }

    // Steps: "line N T" (line N at T ms), "leave N" (left with N lines), "clear" (the user
    // wrote), "read T" (the server says read up to T, N lines shown).
    void readMarker_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("lineAbove");
        const QStringList three{"line 0 100", "line 1 200", "line 2 300"};
        QTest::newRow("never left: no marker") << three << -1;
        QTest::newRow("left, nothing new") << three + QStringList{"leave 3"} << -1;
        QTest::newRow("left, then a line") << three + QStringList{"leave 3", "line 3 400"} << 3;
        QTest::newRow("written in afterwards")
            << three + QStringList{"leave 3", "line 3 400", "clear"} << -1;
        QTest::newRow("left again: read to the end")
            << three + QStringList{"leave 2", "leave 3"} << -1;
        QTest::newRow("read elsewhere to the middle") << three + QStringList{"read 150"} << 1;
        QTest::newRow("read elsewhere to a line's time") << three + QStringList{"read 200"} << 2;
        QTest::newRow("read elsewhere to the end")
            << three + QStringList{"leave 1", "read 300"} << -1;
        QTest::newRow("read before every line kept") << three + QStringList{"read 50"} << 0;
    }
    void readMarker() {
        QFETCH(QStringList, steps);
        QFETCH(int, lineAbove);
        ReadMarker marker;
        int lines = 0;
        for (const QString& step : steps) {
            const QStringList words = step.split(' ');
            if (words[0] == "line") {
                marker.lineAdded(words[1].toInt(), words[2].toLongLong());
                lines = words[1].toInt() + 1;
            } else if (words[0] == "leave") {
                marker.leave(words[1].toInt());
            } else if (words[0] == "clear") {
                marker.clear();
            } else {
                marker.readUpTo(words[1].toLongLong(), lines);
            }
        }
        QCOMPARE(marker.lineAbove(lines), lineAbove);
    }

    // Leaving a tab marks where its unread lines start; the user's own line takes it away.
    void markerFollowsTheTabs() {
        FakeClient f;
        f.joinChannel("#x", "me bob");
        ConversationSet& set = f.network->conversations;
        const int x = f.indexOf("#x");
        set.setCurrentIndex(x);
        f.line(":bob!b@h PRIVMSG #x :read");
        set.setCurrentIndex(0);
        f.line(":bob!b@h PRIVMSG #x :unread");
        const Conversation& shown = *set.conversationAt(x);
        QCOMPARE(shown.readMarker.lineAbove(shown.textView->lineCount()),
                 int(f.lines("#x").indexOf("<bob> unread")));
        f.type("#x", "back");
        QCOMPARE(shown.readMarker.lineAbove(shown.textView->lineCount()), -1);
    }

    // With draft/read-marker: leaving a tab tells the server the time of its newest line,
    // once; the server's position from another client moves the marker.
    void readPositionSharedWithServer() {
        SharingReadPosition f;
        ConversationSet& set = f.network->conversations;
        set.setCurrentIndex(f.indexOf("#x"));
        f.clearRecords();
        set.setCurrentIndex(0);
        QCOMPARE(f.transport.sent, QStringList{"MARKREAD #x timestamp=2026-03-05T10:01:00.000Z"});
        set.setCurrentIndex(f.indexOf("#x"));
        set.setCurrentIndex(0);
        QCOMPARE(f.transport.sent.size(), 1); // nothing newer to say
        f.said("10:02", "three");
        f.said("10:03", "four");
        QCOMPARE(f.unreadLine(), f.lineSaying("three"));
        f.line(":srv MARKREAD #x timestamp=2026-03-05T10:02:30.000Z");
        QCOMPARE(f.unreadLine(), f.lineSaying("four"));
        // Unreadable, for no tab, or "nothing read": the marker stays.
        for (const QByteArray& bad :
             {QByteArray(":srv MARKREAD #x *"), QByteArray(":srv MARKREAD #x timestamp=soon"),
              QByteArray(":srv MARKREAD #x"), QByteArray(":srv MARKREAD"),
              QByteArray(":srv MARKREAD #y timestamp=2026-03-05T10:04:00.000Z")})
            f.line(bad);
        QCOMPARE(f.unreadLine(), f.lineSaying("four"));
        // Read on another device up to the newest line: nothing unread, nothing to send.
        f.line(":srv MARKREAD #x timestamp=2026-03-05T10:03:00.000Z");
        QCOMPARE(f.unreadLine(), -1);
        f.clearRecords();
        set.setCurrentIndex(f.indexOf("#x"));
        set.setCurrentIndex(0);
        QCOMPARE(f.transport.sent, QStringList{});
    }

    // A server without the capability hears nothing of it.
    void readPositionKeptWithoutCapability() {
        FakeClient f;
        f.joinChannel("#x", "me bob");
        f.line(":bob!b@h PRIVMSG #x :hi");
        f.network->conversations.setCurrentIndex(f.indexOf("#x"));
        f.clearRecords();
        f.network->conversations.setCurrentIndex(0);
        QCOMPARE(f.transport.sent, QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestReading)
#include "tst_reading.moc"
