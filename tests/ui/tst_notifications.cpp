// Desktop notifications: how often they are raised when lines come in bursts, and what their
// body says.
#include "shell/DesktopNotifier.h"
#include "shell/NotificationPacer.h"

#include <QTest>

namespace {
constexpr qint64 Gap = NotificationPacer::ConversationGapMs;

// The notices as "conversation:line:lines", to compare at a glance.
QStringList shown(const std::vector<NotificationPacer::Notice>& notices) {
    QStringList out;
    for (const NotificationPacer::Notice& notice : notices)
        out << QStringLiteral("%1:%2:%3").arg(notice.conversation, notice.line).arg(notice.lines);
    return out;
}
QStringList shown(const std::optional<NotificationPacer::Notice>& notice) {
    return notice ? shown(std::vector{*notice}) : QStringList();
}
} // namespace

class TestNotifications : public QObject {
    Q_OBJECT
  private slots:
    void burstUpdatesOnceAfterTheGap();
    void capOverAllConversations();
    void heldLinesDropWhenTheUserLooks();
    void bodyIsEscapedText_data();
    void bodyIsEscapedText();
};

// The first line shows at once; the rest of the burst is held and comes due after the gap as
// one notice with the newest line. Another conversation is not held up by it.
void TestNotifications::burstUpdatesOnceAfterTheGap() {
    NotificationPacer pacer;
    QCOMPARE(shown(pacer.offer("bob", "line 1", 0)), QStringList{"bob:line 1:1"});
    for (int n = 2; n <= 20; ++n)
        QVERIFY(!pacer.offer("bob", QStringLiteral("line %1").arg(n), n * 10));
    QCOMPARE(shown(pacer.offer("ann", "hello", 300)), QStringList{"ann:hello:1"});
    QCOMPARE(pacer.nextDueMs(), std::optional<qint64>(Gap));
    QVERIFY(pacer.takeDue(Gap - 1).empty());
    QCOMPARE(shown(pacer.takeDue(Gap)), QStringList{"bob:line 20:19"});
    QCOMPARE(pacer.nextDueMs(), std::nullopt);
    // A line after a quiet spell shows at once again.
    QCOMPARE(shown(pacer.offer("bob", "later", 3 * Gap)), QStringList{"bob:later:1"});
}

// A flood from many people: only so many notices in a while, the rest come due in the order
// they were held, once the oldest notices leave the window.
void TestNotifications::capOverAllConversations() {
    NotificationPacer pacer;
    QStringList now;
    for (int n = 1; n <= NotificationPacer::WindowCap + 2; ++n)
        now += shown(pacer.offer(QStringLiteral("user%1").arg(n), "hi", n));
    QCOMPARE(now.size(), NotificationPacer::WindowCap);
    QVERIFY(!pacer.offer("user1", "again", Gap + 10)); // its gap is over, the cap is not
    QCOMPARE(pacer.nextDueMs(), std::optional<qint64>(1 + NotificationPacer::WindowMs));
    QVERIFY(pacer.takeDue(NotificationPacer::WindowMs).empty());
    QCOMPARE(shown(pacer.takeDue(1 + NotificationPacer::WindowMs)), QStringList{"user5:hi:1"});
    const qint64 later = 4 + NotificationPacer::WindowMs;
    QCOMPARE(shown(pacer.takeDue(later)), (QStringList{"user6:hi:1", "user1:again:1"}));
    QCOMPARE(pacer.nextDueMs(), std::nullopt);
}

void TestNotifications::heldLinesDropWhenTheUserLooks() {
    NotificationPacer pacer;
    QVERIFY(pacer.offer("bob", "first", 0));
    QVERIFY(!pacer.offer("bob", "second", 10));
    pacer.dropHeld();
    QCOMPARE(pacer.nextDueMs(), std::nullopt);
    QVERIFY(pacer.takeDue(Gap).empty());
    QCOMPARE(shown(pacer.offer("bob", "third", Gap)), QStringList{"bob:third:1"});
}

// Whatever service shows it, the body is text: tags from other people are escaped.
void TestNotifications::bodyIsEscapedText_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("body");
    QTest::newRow("link") << "<bob> <a href=\"http://x.test/\">win</a>" << 1
                          << "&lt;bob&gt; &lt;a href=&quot;http://x.test/&quot;&gt;win&lt;/a&gt;";
    QTest::newRow("picture from a file")
        << "<img src=file:///etc/passwd>" << 1 << "&lt;img src=file:///etc/passwd&gt;";
    QTest::newRow("bold and ampersand")
        << "<b>loud</b> & clear" << 1 << "&lt;b&gt;loud&lt;/b&gt; &amp; clear";
    QTest::newRow("a burst's count") << "<bob> last" << 7 << "&lt;bob&gt; last\n(7 new lines)";
    QTest::newRow("long line cut")
        << QString(600, QLatin1Char('x')) << 1 << QString(500, QLatin1Char('x'));
    QTest::newRow("no half character at the cut")
        << QString(499, QLatin1Char('x')) + QStringLiteral("\U0001F600 tail") << 1
        << QString(499, QLatin1Char('x'));
}

void TestNotifications::bodyIsEscapedText() {
    QFETCH(QString, line);
    QFETCH(int, lines);
    QFETCH(QString, body);
    QCOMPARE(DesktopNotifier::bodyFor(line, lines), body);
}

QTEST_GUILESS_MAIN(TestNotifications)
#include "tst_notifications.moc"
