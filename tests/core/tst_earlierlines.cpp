// What a conversation shows of its past when it opens again: the history store's lines when
// it holds them, else the last lines of its log, framed, never logged again and marking
// nothing.
#include "FakeClient.h"
#include "colours/LineColour.h"
#include "conversations/EarlierLines.h"
#include "history/HistoryStore.h"

#include <QtTest>

namespace {
const QString Heading = QStringLiteral("*** From the log of %1:");
const QString End = QStringLiteral("*** End of the lines from the log");
const QString Joined = QStringLiteral("*** Now talking in #chan");

struct Reopening : FakeClient {
    Reopening() {
        selectServer(QStringLiteral("irc.example"), 6667);
        set("logchan", 1);
        set("logpriv", 1);
    }
    QString logPath(const QString& name, const QString& day = QStringLiteral("2026-03-05")) const {
        return installDir() + name + QLatin1Char('.') + day + QStringLiteral(".txt");
    }
    void writeLog(const QString& name, const QString& day, const QByteArray& bytes) const {
        QFile file(logPath(name, day));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray log(const QString& name) const {
        QFile file(logPath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Every line of the conversation, those read back from the store too.
    QStringList allLines(const QString& conversation) {
        TextView& view = *network->conversations.textViewAt(indexOf(conversation));
        const int last = view.lineCount() - 1;
        const auto loaded = [&] {
            view.loadLines(0, last);
            for (int line = 0; line <= last; ++line)
                if (!view.lineLoaded(line)) return false;
            return true;
        };
        if (!QTest::qWaitFor(loaded, 5000)) return {QStringLiteral("(not loaded)")};
        return lines(conversation);
    }
    void leave(const QString& conversation) {
        network->conversations.removeConversation(conversation);
    }
};

QByteArray numberedLog(int count) {
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += "<bob> logged " + QByteArray::number(n) + "\r\n";
    return bytes;
}
} // namespace

class TestEarlierLines : public QObject {
    Q_OBJECT
  private slots:
    void channelOpens_data() {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QStringList>("expected");
        const QString day = Heading.arg(QStringLiteral("2026-03-04"));
        QTest::newRow("last lines under the day")
            << "scrollbacklines=2"
            << QStringList{day, "<bob> logged 2", "<bob> logged 3", End, Joined};
        QTest::newRow("fewer than asked")
            << "scrollbacklines=10"
            << QStringList{day, "<bob> logged 1", "<bob> logged 2", "<bob> logged 3", End, Joined};
        QTest::newRow("0 turns it off") << "scrollbacklines=0" << QStringList{Joined};
        QTest::newRow("channels not logged")
            << "scrollbacklines=10;logchan=0" << QStringList{Joined};
    }
    void channelOpens() {
        QFETCH(QString, settings);
        QFETCH(QStringList, expected);
        Reopening f;
        f.configure(settings);
        f.writeLog(QStringLiteral("#chan"), QStringLiteral("2026-03-04"), numberedLog(3));
        f.joinChannel("#chan", "me bob");
        QCOMPARE(f.lines(QStringLiteral("#chan")), expected);
        // Only the lines read back are drawn faded: not the headings, not the new line.
        const TextView& view = *f.network->conversations.textViewAt(f.indexOf("#chan"));
        for (int line = 0; line < view.lineCount(); ++line)
            QCOMPARE(isEarlier(view.storedLineColour(line)),
                     expected[line].startsWith(QLatin1String("<bob> logged")));
    }

    void fiftyByDefault() {
        Reopening f;
        f.writeLog(QStringLiteral("#chan"), QStringLiteral("2026-03-04"), numberedLog(80));
        f.joinChannel("#chan", "me bob");
        const QStringList shown = f.lines(QStringLiteral("#chan"));
        QCOMPARE(shown.size(), DefaultScrollbackLines + 3);
        QCOMPARE(shown[1], QStringLiteral("<bob> logged 31"));
    }

    // The lines read back are neither logged a second time nor news: no mention (a highlight
    // among them included), while the message that opened the query is one.
    void notLoggedAgainNorNews() {
        Reopening f;
        f.writeLog(QStringLiteral("bob"), QStringLiteral("2026-03-05"),
                   "<bob> me: earlier\r\n<me> answer\r\n");
        f.network->conversations.setCurrentIndex(0);
        f.line(":bob!u@h PRIVMSG me :me: are you there?");
        QCOMPARE(f.lines(QStringLiteral("bob")),
                 (QStringList{Heading.arg(QStringLiteral("2026-03-05")), "<bob> me: earlier",
                              "<me> answer", End, "<bob> me: are you there?"}));
        QCOMPARE(f.log(QStringLiteral("bob")),
                 QByteArray("<bob> me: earlier\r\n<me> answer\r\n<bob> me: are you there?\r\n"));
        QCOMPARE(f.environment->mentions.entries().size(), size_t(1));
        QCOMPARE(f.environment->mentions.entries().front().text,
                 QStringLiteral("<bob> me: are you there?"));
        f.leave(QStringLiteral("bob"));
        f.line(":bob!u@h PRIVMSG me :again");
        QCOMPARE(f.lines(QStringLiteral("bob")).count(QStringLiteral("<bob> me: earlier")), 1);
    }

    // A tab opened in the background: its lines from the log leave it unmarked.
    void marksNoTab() {
        Reopening f;
        f.writeLog(QStringLiteral("#quiet"), QStringLiteral("2026-03-05"),
                   "<bob> me: look\r\n* bob waves\r\n");
        ConversationSet& set = f.network->conversations;
        set.setCurrentIndex(0);
        const int index = set.addConversation(QStringLiteral("#quiet"));
        showEarlierLines(*f.network, index);
        QCOMPARE(f.lines(QStringLiteral("#quiet")).size(), 4);
        QCOMPARE(set.currentIndex(), 0);
        QCOMPARE(set.conversationAt(index)->activity, Activity::None);
        QVERIFY(f.environment->mentions.entries().empty());
        QVERIFY(f.sound.events.isEmpty());
    }

    // One source decides: with the store holding the conversation, its lines and nothing of
    // the log; without it, the log. No line shows twice either way, also after a log read back
    // went into the store.
    void storeOrLog_data() {
        QTest::addColumn<bool>("storing");
        QTest::newRow("store on") << true;
        QTest::newRow("store off") << false;
    }
    void storeOrLog() {
        QFETCH(bool, storing);
        QTemporaryDir dir;
        HistoryStore store(dir.filePath(QStringLiteral("history.db")));
        Reopening f;
        if (storing) f.environment->history = &store;
        // A log from before the store.
        f.writeLog(QStringLiteral("#chan"), QStringLiteral("2026-03-04"), "<bob> before\r\n");
        f.joinChannel("#chan", "me bob");
        f.line(":bob!u@h PRIVMSG #chan :first run");
        store.flush();
        f.leave(QStringLiteral("#chan"));
        f.joinChannel("#chan", "me bob");
        const QStringList shown = f.allLines(QStringLiteral("#chan"));
        QCOMPARE(shown.count(QStringLiteral("<bob> before")), 1);
        QCOMPARE(shown.count(QStringLiteral("<bob> first run")), 1);
        QCOMPARE(shown.count(End), 1);
        QCOMPARE(shown.count(Joined), 2);
        QCOMPARE(shown.first(), Heading.arg(QStringLiteral("2026-03-04")));
        f.environment->history = nullptr;
    }
};

QTEST_GUILESS_MAIN(TestEarlierLines)
#include "tst_earlierlines.moc"
