// The server's history (chathistory) beyond a join's missed lines: a query opened asks for
// its latest lines, scrolling to the top asks for the page before the oldest line and puts
// it above without showing a line twice, and TARGETS after signing on reopens the private
// conversations that had lines while away. Requests and answers are compared byte for byte
// with the forms of the IRCv3 chathistory examples.
#include "FakeClient.h"
#include "commands/MenuCommands.h"
#include "history/HistoryStore.h"
#include "protocol/Handlers.h"

#include <QTemporaryDir>
#include <QTest>

namespace {
const QStringList History{"server-time", "batch", "message-tags", "echo-message", "chathistory"};

// Signed on to a server that keeps history; with a store when stored, time stamps shown.
struct HistoryClient {
    QTemporaryDir dir;
    std::unique_ptr<HistoryStore> store;
    FakeClient f;
    explicit HistoryClient(bool stored) {
        if (stored) {
            store = std::make_unique<HistoryStore>(dir.filePath(QStringLiteral("history.db")));
            f.selectServer(QStringLiteral("irc.example"), 6667);
            f.environment->history = store.get();
        }
        f.network->server.caps.enabled = History;
        f.set("tstamps", 1);
    }
    TextView& view(const QString& name) {
        return *f.network->conversations.textViewAt(f.indexOf(name));
    }
    // The user scrolls the conversation's view to its top.
    void scrollToTop(const QString& name) {
        TextView& shown = view(name);
        shown.scroll(TextView::ScrollRequest::Top, shown.scrollPos(), 0);
    }
    // The conversation's lines, once the stored ones were read back.
    QStringList lines(const QString& name) {
        TextView& shown = view(name);
        auto allLoaded = [&] {
            shown.loadLines(0, shown.lineCount() - 1);
            for (int line = 0; line < shown.lineCount(); ++line)
                if (!shown.lineLoaded(line)) return false;
            return true;
        };
        for (int tries = 0; tries < 200 && !allLoaded(); ++tries)
            QTest::qWait(10);
        return f.lines(name);
    }
};

// #x joined, its latest lines played back: msgids m10, m11 at 13:10 and 13:11.
void joinWithPlayback(HistoryClient& c) {
    c.f.joinChannel("#x", "me bob");
    c.f.line(":srv BATCH +l chathistory #x");
    c.f.line("@batch=l;msgid=m10;time=2026-03-05T13:10:00.000Z :bob!u@h PRIVMSG #x :ten");
    c.f.line("@batch=l;msgid=m11;time=2026-03-05T13:11:00.000Z :bob!u@h PRIVMSG #x :eleven");
    c.f.line(":srv BATCH -l");
    c.f.clearRecords();
}
} // namespace

class TestChatHistory : public QObject {
    Q_OBJECT
  private slots:
    void queryOpenAsksForLatest_data() {
        QTest::addColumn<QString>("typed"); // empty: the nick list's "Open query"
        QTest::addColumn<QStringList>("sent");
        QTest::newRow("/query") << "/query carol" << QStringList{"CHATHISTORY LATEST carol * 100"};
        QTest::newRow("/msg, before the message its echo opens the query with")
            << "/msg carol hi"
            << QStringList{"CHATHISTORY LATEST carol * 100", "PRIVMSG carol :hi"};
        QTest::newRow("the nick list")
            << QString() << QStringList{"CHATHISTORY LATEST carol * 100"};
    }
    void queryOpenAsksForLatest() {
        QFETCH(QString, typed);
        QFETCH(QStringList, sent);
        HistoryClient c(false);
        c.f.joinChannel("#x", "me carol");
        c.f.clearRecords();
        if (typed.isEmpty())
            runNickListMenu(*c.f.network, IdUserQuery, QStringLiteral("#x"),
                            QStringLiteral("carol"));
        else
            c.f.type("#x", typed);
        QCOMPARE(c.f.transport.sent, sent);
        QVERIFY(c.f.indexOf("carol") > 0);
        // Open already: nothing asked again.
        c.f.clearRecords();
        c.f.type("#x", "/query carol");
        QCOMPARE(c.f.transport.sent, QStringList());
    }

    // Scrolling to the top asks for the page before the oldest line known; the answer goes
    // above, without the lines shown already, and the view stays on the line it showed.
    void olderPageGoesAbove_data() {
        QTest::addColumn<bool>("stored");
        QTest::newRow("in memory") << false;
        QTest::newRow("stored") << true;
    }
    void olderPageGoesAbove() {
        QFETCH(bool, stored);
        HistoryClient c(stored);
        joinWithPlayback(c);
        const QStringList before = c.lines("#x");
        c.scrollToTop("#x");
        QCOMPARE(c.f.transport.sent, QStringList{"CHATHISTORY BEFORE #x msgid=m10 100"});
        QVERIFY(c.view("#x").loadingOlder());
        c.scrollToTop("#x"); // one request at a time
        QCOMPARE(c.f.transport.sent.size(), 1);
        const int topBefore = c.view("#x").scrollPos();

        c.f.line(":srv BATCH +b chathistory #x");
        c.f.line("@batch=b;msgid=m8;time=2026-03-05T13:08:00.000Z :a!u@h PRIVMSG #x :eight");
        c.f.line("@batch=b;time=2026-03-05T13:09:00.000Z :a!u@h NOTICE #x :nine");
        c.f.line("@batch=b;time=2026-03-05T13:09:00.000Z :a!u@h NOTICE #x :nine");
        c.f.line("@batch=b;msgid=m10;time=2026-03-05T13:10:00.000Z :bob!u@h PRIVMSG #x :ten");
        QCOMPARE(c.f.shown(), QStringList()); // gathered until the batch ends
        c.f.line(":srv BATCH -b");
        QVERIFY(!c.view("#x").loadingOlder());
        QCOMPARE(c.lines("#x"), QStringList({"[13:08] <a> eight", "[13:09] -a:#x- nine"}) + before);
        QCOMPARE(c.view("#x").scrollPos() - topBefore, 2 * c.view("#x").lineHeight(0));
        QCOMPARE(c.f.sound.events, QStringList());

        // The next page from the oldest line now; an empty answer is the beginning.
        c.f.clearRecords();
        c.scrollToTop("#x");
        QCOMPARE(c.f.transport.sent, QStringList{"CHATHISTORY BEFORE #x msgid=m8 100"});
        c.f.line(":srv BATCH +e chathistory #x");
        c.f.line(":srv BATCH -e");
        c.f.clearRecords();
        c.scrollToTop("#x");
        QCOMPARE(c.f.transport.sent, QStringList());
        QVERIFY(!c.view("#x").loadingOlder());
    }

    // Without msgids the page is asked for by the oldest line's time; the server's limit and
    // the setting bound the count; answers that never come, fail or are cut off end the
    // loading row, and a gathered page is dropped with the link.
    void olderPageRequests_data() {
        QTest::addColumn<QByteArrayList>("setup");
        QTest::addColumn<QString>("request");
        QTest::addColumn<QByteArrayList>("answer");
        QTest::addColumn<int>("waitSeconds");
        QTest::addColumn<bool>("linkLost");
        QTest::addColumn<bool>("loading");      // the loading row shows after it all
        QTest::addColumn<QStringList>("added"); // lines put above
        const QByteArray noMsgid = "@time=2026-03-05T13:00:00.500Z :bob!u@h PRIVMSG #x :old";
        QTest::newRow("by time, within the server's limit")
            << QByteArrayList{":srv 005 me CHATHISTORY=50 :are supported", noMsgid}
            << "CHATHISTORY BEFORE #x timestamp=2026-03-05T13:00:00.500Z 50"
            << QByteArrayList{":srv BATCH +b chathistory #x",
                              "@batch=b;time=2026-03-05T12:59:00Z :a!u@h PRIVMSG #x :before",
                              ":srv BATCH -b"}
            << 0 << false << false << QStringList{"[12:59] <a> before"};
        QTest::newRow("the setting")
            << QByteArrayList{"historyfetch=20", noMsgid}
            << "CHATHISTORY BEFORE #x timestamp=2026-03-05T13:00:00.500Z 20" << QByteArrayList{}
            << 0 << false << true << QStringList{};
        QTest::newRow("FAIL ends the loading row")
            << QByteArrayList{noMsgid}
            << "CHATHISTORY BEFORE #x timestamp=2026-03-05T13:00:00.500Z 100"
            << QByteArrayList{":srv FAIL CHATHISTORY MESSAGE_ERROR BEFORE #x :Oops"} << 0 << false
            << false << QStringList{};
        QTest::newRow("no answer in a minute")
            << QByteArrayList{noMsgid}
            << "CHATHISTORY BEFORE #x timestamp=2026-03-05T13:00:00.500Z 100" << QByteArrayList{}
            << 61 << false << false << QStringList{};
        QTest::newRow("a batch that never ends ends after a minute")
            << QByteArrayList{noMsgid}
            << "CHATHISTORY BEFORE #x timestamp=2026-03-05T13:00:00.500Z 100"
            << QByteArrayList{":srv BATCH +b chathistory #x",
                              "@batch=b;time=2026-03-05T12:59:00Z :a!u@h PRIVMSG #x :before"}
            << 61 << false << false << QStringList{"[12:59] <a> before"};
        QTest::newRow("the link lost in the middle")
            << QByteArrayList{noMsgid}
            << "CHATHISTORY BEFORE #x timestamp=2026-03-05T13:00:00.500Z 100"
            << QByteArrayList{":srv BATCH +b chathistory #x",
                              "@batch=b;time=2026-03-05T12:59:00Z :a!u@h PRIVMSG #x :before"}
            << 0 << true << false << QStringList{};
    }
    void olderPageRequests() {
        QFETCH(QByteArrayList, setup);
        QFETCH(QString, request);
        QFETCH(QByteArrayList, answer);
        QFETCH(int, waitSeconds);
        QFETCH(bool, linkLost);
        QFETCH(bool, loading);
        QFETCH(QStringList, added);
        HistoryClient c(false);
        c.f.joinChannel("#x", "me bob");
        c.f.line(":srv BATCH +l chathistory #x"); // the join's request: nothing missed
        c.f.line(":srv BATCH -l");
        for (const QByteArray& line : setup)
            line.contains('=') && !line.contains(' ') ? c.f.configure(QString::fromUtf8(line))
                                                      : c.f.line(line);
        c.f.clearRecords();
        c.scrollToTop("#x");
        QCOMPARE(c.f.transport.sent, QStringList{request});
        for (const QByteArray& line : answer)
            c.f.line(line);
        if (waitSeconds > 0) {
            c.f.clock.time = c.f.clock.time.addSecs(waitSeconds);
            expireHistoryRequests(*c.f.network);
            endStaleBatches(*c.f.network);
        }
        if (linkLost) markLinkLost(*c.f.network, true);
        QCOMPARE(c.view("#x").loadingOlder(), loading);
        if (!added.isEmpty()) QCOMPARE(c.f.lines("#x").mid(0, added.size()), added);
        QCOMPARE(c.f.lines("#x").value(added.size()),
                 QStringLiteral("[14:07] *** Now talking in #x"));
    }

    // After signing on again: the private conversations with lines since the link was lost
    // open as queries (not selected) with their latest lines asked for; channels are named
    // but not joined.
    void targetsReopenQueries() {
        HistoryClient c(false);
        c.f.joinChannel("#x", "me bob");
        markLinkLost(*c.f.network, true); // at 14:07
        c.f.clock.time = c.f.clock.time.addSecs(3600);
        c.f.goOnline();
        c.f.network->server.caps.enabled = History;
        c.f.clearRecords();
        c.f.line(":srv 376 me :End of /MOTD command.");
        QCOMPARE(c.f.transport.sent,
                 QStringList{"CHATHISTORY TARGETS timestamp=2026-03-05T14:07:00.000Z "
                             "timestamp=2026-03-05T15:07:00.000Z 100"});
        c.f.clearRecords();
        c.f.line(":srv BATCH +t draft/chathistory-targets");
        c.f.line("@batch=t :srv CHATHISTORY TARGETS carol 2026-03-05T14:30:00.000Z");
        c.f.line("@batch=t :srv CHATHISTORY TARGETS #other 2026-03-05T14:40:00.000Z");
        c.f.line("@batch=t :srv CHATHISTORY TARGETS Dave 2026-03-05T14:50:00.000Z");
        c.f.line(":srv CHATHISTORY TARGETS eve 2026-03-05T14:50:00.000Z"); // outside the batch
        c.f.line(":srv BATCH -t");
        QCOMPARE(c.f.transport.sent,
                 QStringList({"CHATHISTORY LATEST carol * 100", "CHATHISTORY LATEST Dave * 100"}));
        QVERIFY(c.f.indexOf("carol") > 0 && c.f.indexOf("Dave") > 0);
        QCOMPARE(c.f.indexOf("#other"), -1);
        QCOMPARE(c.f.indexOf("eve"), -1);
        QCOMPARE(c.f.network->conversations.currentIndex(), c.f.indexOf("#x"));
        // The answer to carol's request is her latest lines, as a playback in her query.
        c.f.line(":srv BATCH +c chathistory carol");
        c.f.line("@batch=c;msgid=c1;time=2026-03-05T14:30:00.000Z :carol!u@h PRIVMSG me :psst");
        c.f.line(":srv BATCH -c");
        QVERIFY(c.f.lines("carol").contains("[14:30] <carol> psst"));
        // A second end of the MOTD (the user's /motd) asks nothing again.
        c.f.clearRecords();
        c.f.line(":srv 376 me :End of /MOTD command.");
        QCOMPARE(c.f.transport.sent, QStringList());
    }

    // At the program's start the time to ask from is the newest stored line of the
    // network's conversations before this link (the status tab's lines of signing on do not
    // count); with nothing stored nothing is asked.
    void targetsFromStoredLines() {
        HistoryClient c(true);
        c.f.line("@time=2026-03-05T14:00:00.000Z :carol!u@h PRIVMSG me :before the restart");
        c.f.clock.time = c.f.clock.time.addSecs(3600);
        c.f.goOnline();
        c.f.network->server.caps.enabled = History;
        c.f.line(":srv NOTICE * :signing on"); // in the status tab, after the link opened
        c.f.clearRecords();
        c.f.line(":srv 422 me :MOTD File is missing");
        QCOMPARE(c.f.transport.sent,
                 QStringList{"CHATHISTORY TARGETS timestamp=2026-03-05T14:00:00.000Z "
                             "timestamp=2026-03-05T15:07:00.000Z 100"});

        HistoryClient fresh(true);
        fresh.f.line(":srv 376 me :End of /MOTD command.");
        QCOMPARE(fresh.f.transport.sent, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestChatHistory)
#include "tst_chathistory.moc"
