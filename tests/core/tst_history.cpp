// The history store under the text views: the window of recent lines and its edge (scrolling,
// finding), what is kept per logging setting, two networks with one channel name, a file
// that cannot be read, a folder that cannot be written, a full disk and a killed process.
#include "FakeClient.h"
#include "conversations/OutputPipeline.h"
#include "history/ConversationHistory.h"
#include "history/HistoryDatabase.h"
#include "history/HistoryStore.h"
#include "textview/TextMeasurer.h"
#include "textview/TextView.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sqlite3.h>

namespace {
constexpr int Row = 13;
const FixedPitchMeasurer measurer(6, Row);

QString numbered(int i) {
    return QStringLiteral("line %1 end").arg(i);
}

// A view over a store of its own, with a small window.
struct StoredView {
    QTemporaryDir dir;
    std::unique_ptr<HistoryStore> store;
    TextViewShared shared;
    std::unique_ptr<TextView> view;
    static constexpr int Window = 200;

    StoredView() {
        store = std::make_unique<HistoryStore>(dir.filePath(QStringLiteral("history.db")));
        shared.measurer = &measurer;
        view = std::make_unique<TextView>(shared, 600, 10 * Row);
        attach(QStringLiteral("#chan"));
    }
    void attach(const QString& name) {
        std::unique_ptr<ConversationHistory> history =
            store->openConversation(QStringLiteral("Net"), name);
        QVERIFY(history);
        auto* raw = history.get();
        archive = raw;
        view->attachArchive(std::move(history), Window);
    }
    // Lines stored and shown, numbered from the view's current count.
    void add(int count) {
        for (int i = 0; i < count; ++i) {
            const QString text = numbered(view->lineCount());
            archive->append(text, 7, 0, true, QString());
            view->addLine(text, 7);
            if (i % 500 == 499) store->flush(); // lets the window move on
        }
    }
    ConversationHistory* archive = nullptr;
};

// The lines [first, last] of the view once their pages arrived.
bool loaded(TextView& view, int first, int last) {
    view.loadLines(first, last);
    for (int line = first; line <= last; ++line)
        if (!view.lineLoaded(line)) return false;
    return true;
}

qint64 storedCount(const QString& path, const QString& network, const QString& name) {
    HistoryDatabase db;
    QString notice;
    if (!db.open(path, notice)) return -1;
    const auto span = db.openConversation(network, name);
    return span ? span->count : -1;
}

// The child of the crash test: stores numbered lines as fast as it can and says on standard
// output how many are known to be written, until it is killed.
int floodUntilKilled(const QString& path) {
    HistoryStore store(path);
    std::unique_ptr<ConversationHistory> history =
        store.openConversation(QStringLiteral("Net"), QStringLiteral("#flood"));
    if (!history) return 2;
    for (int i = 0;; ++i) {
        history->append(numbered(i), 1, 0, true, QString());
        if (i % 1000 == 999) {
            std::printf("%d\n", history->storedLines());
            std::fflush(stdout);
        }
    }
}
} // namespace

class TestHistory : public QObject {
    Q_OBJECT
  private slots:
    void fewLinesStayAsToday();
    void windowReachesEveryLine();
    void findCrossesTheWindowEdge();
    void reopeningScrollsBackThroughStoredLines();
    void olderLinesGoAboveWithoutMovingTheView_data();
    void olderLinesGoAboveWithoutMovingTheView();
    void keptPerLoggingSetting_data();
    void keptPerLoggingSetting();
    void replayedLinesAreKnownAcrossALongReplay();
    void deletingLeavesNoGaps();
    void networksKeepTheirOwnChannel();
    void unreadableFileIsSetAside_data();
    void unreadableFileIsSetAside();
    void unwritableFolderKeepsLinesInMemory();
    void fullDiskStopsStoring();
    void killedDuringAFloodLosesNoWrittenLine();
};

void TestHistory::fewLinesStayAsToday() {
    StoredView f;
    f.add(150);
    f.store->flush();
    f.add(1);
    QCOMPARE(f.view->firstInMemory(), 0);
    QCOMPARE(f.view->lineCount(), 151);
    QCOMPARE(f.view->lineText(0), numbered(0));
    QCOMPARE(f.view->totalHeight(), 151 * Row);
}

void TestHistory::windowReachesEveryLine() {
    StoredView f;
    f.add(5000);
    f.store->flush();
    f.add(100);
    TextView& view = *f.view;
    QCOMPARE(view.lineCount(), 5100);
    // Memory holds the window and at most a batch more; the scroll range is the whole text.
    QVERIFY(view.firstInMemory() >= 5100 - StoredView::Window - StoredView::Window / 8);
    QCOMPARE(view.totalHeight(), 5100 * Row);
    QVERIFY(view.atEnd());
    QCOMPARE(view.lineText(5099), numbered(5099));

    // To the top: the first lines are placeholders until their page comes.
    view.scroll(TextView::ScrollRequest::Top, view.scrollPos(), 0);
    QCOMPARE(view.scrollPos(), 0);
    QCOMPARE(view.visibleLines().back().line, 0);
    QVERIFY(!view.lineLoaded(0));
    QVERIFY(view.lineText(0).isEmpty());
    QTRY_VERIFY(loaded(view, 0, 9));
    QCOMPARE(view.lineText(0), numbered(0));
    QCOMPARE(view.lineColour(0), 7u);
    // Page by page down across the window's edge: every line is there, in order.
    const int edge = view.firstInMemory();
    view.scroll(TextView::ScrollRequest::ThumbPosition, 0, (edge - 5) * Row);
    QTRY_VERIFY(loaded(view, edge - 10, edge + 10));
    for (int line = edge - 10; line <= edge + 10; ++line)
        QCOMPARE(view.lineText(line), numbered(line));
    const std::vector<TextView::VisibleLine> shown = view.visibleLines();
    QVERIFY(shown.back().line < edge && shown.front().line >= edge);
    for (size_t i = 1; i < shown.size(); ++i) // one line above the other, no gap
        QCOMPARE(shown[i].top + Row, shown[i - 1].top);
    // Reading back keeps the place while lines arrive; the end follows again from there.
    const int before = view.scrollPos();
    f.add(300);
    QCOMPARE(view.scrollPos(), before);
    view.scrollToEnd();
    QCOMPARE(view.lineText(view.visibleLines().front().line), numbered(5399));
}

void TestHistory::findCrossesTheWindowEdge() {
    StoredView f;
    f.add(3000);
    f.store->flush();
    f.add(10);
    TextView& view = *f.view;
    const int edge = view.firstInMemory();
    QVERIFY(edge > 0);
    const int end = view.lineCount();
    // Backwards from the end into the archive, forwards from the archive into memory.
    TextMatch found = view.find(u"line 17 end", end, 0, true);
    QCOMPARE(found.line, 17);
    QCOMPARE(found.start, 0);
    found = view.find(u"LINE 3005", 0, 0, false);
    QCOMPARE(found.line, 3005);
    // The next match after one in the archive; the last line of the archive from memory.
    found = view.find(u"end", 17, 9, false);
    QCOMPARE(found.line, 18);
    found = view.find(u"end", 18, 8, true);
    QCOMPARE(found.line, 18);
    found = view.find(u"end", 18, 7, true);
    QCOMPARE(found.line, 17);
    found = view.find(numbered(edge - 1), edge + 3, 0, true);
    QCOMPARE(found.line, edge - 1);
    found = view.find(numbered(edge), edge - 3, 0, false);
    QCOMPARE(found.line, edge);
    QCOMPARE(view.find(u"no such words", end, 0, true).line, -1);
}

void TestHistory::reopeningScrollsBackThroughStoredLines() {
    StoredView f;
    f.add(1000);
    f.view.reset(); // the tab closes; its lines were kept
    f.view = std::make_unique<TextView>(f.shared, 600, 10 * Row);
    f.attach(QStringLiteral("#CHAN")); // the same channel, as the server writes it now
    f.add(5);
    TextView& view = *f.view;
    QCOMPARE(view.lineCount(), 1005);
    QCOMPARE(view.firstInMemory(), 1000);
    QCOMPARE(view.lineText(1004), numbered(1004));
    QTRY_VERIFY(loaded(view, 0, 3));
    QCOMPARE(view.lineText(2), numbered(2));
    QCOMPARE(view.find(u"line 999 ", 1005, 0, true).line, 999);
}

// The server's older lines put above line 0: every line moves down by their count, the line
// at the top of the view stays where it was on screen, and with a store the lines are stored
// as the conversation's first, so a view opened later starts with them.
void TestHistory::olderLinesGoAboveWithoutMovingTheView_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("shown"); // lines in the view before
    QTest::addColumn<int>("older");
    QTest::newRow("in memory") << false << 50 << 30;
    QTest::newRow("stored, all in memory") << true << 50 << 30;
    QTest::newRow("stored, more than a page") << true << 50 << TextView::PageLines + 20;
    QTest::newRow("stored, the window moved on") << true << 1000 << 30;
}

void TestHistory::olderLinesGoAboveWithoutMovingTheView() {
    QFETCH(bool, stored);
    QFETCH(int, shown);
    QFETCH(int, older);
    StoredView f;
    if (!stored) f.view = std::make_unique<TextView>(f.shared, 600, 10 * Row);
    TextView& view = *f.view;
    for (int i = 0; i < shown; ++i) {
        const QString text = numbered(i);
        if (stored) f.archive->append(text, 7, 0, true, QString());
        view.addLine(text, 7);
        if (i % 500 == 499) f.store->flush();
    }
    // Read back from three lines below the top; a line in two rows among the older ones.
    view.scroll(TextView::ScrollRequest::ThumbPosition, view.scrollPos(), 3 * Row);
    QTRY_VERIFY(loaded(view, 0, 12));
    const int topLine = view.visibleLines().back().line;
    const int topOnScreen = view.lineTop(topLine) - view.scrollPos();
    std::vector<HistoryRecord> records;
    std::vector<ArchivedLine> lines;
    for (int i = 0; i < older; ++i) {
        const QString text =
            i == 1 ? QString(150, QLatin1Char('w')) : QStringLiteral("old %1 end").arg(i);
        records.push_back({.timeMs = i, .colour = 9, .kept = true, .text = text});
        lines.push_back({text, 9});
    }
    if (stored) f.archive->prepend(records);
    view.prependLines(lines);

    QCOMPARE(view.lineCount(), shown + older);
    QCOMPARE(view.prependedLines(), older);
    QCOMPARE(view.totalHeight() - view.lineTop(older), shown * Row);
    QCOMPARE(view.lineHeight(1), 2 * Row);
    QCOMPARE(view.lineTop(topLine + older) - view.scrollPos(), topOnScreen);
    QTRY_VERIFY(loaded(view, 0, older + 5));
    QCOMPARE(view.lineText(0), QStringLiteral("old 0 end"));
    QCOMPARE(view.lineColour(older - 1), 9u);
    QCOMPARE(view.lineText(older), numbered(0));
    QCOMPARE(view.lineText(view.lineCount() - 1), numbered(shown - 1));
    QCOMPARE(view.find(u"old 2 end", view.lineCount(), 0, true).line, 2);
    if (!stored) return;
    f.view.reset();
    f.view = std::make_unique<TextView>(f.shared, 600, 10 * Row);
    f.attach(QStringLiteral("#chan"));
    QCOMPARE(f.view->lineCount(), shown + older);
    QTRY_VERIFY(loaded(*f.view, 0, older + 1));
    QCOMPARE(f.view->lineText(0), QStringLiteral("old 0 end"));
    QCOMPARE(f.view->lineText(older), numbered(0));
}

void TestHistory::keptPerLoggingSetting_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("conversation"); // empty: the status tab
    QTest::addColumn<bool>("kept");
    QTest::newRow("channel logged") << "logchan=1"
                                    << "#c" << true;
    QTest::newRow("channel not logged") << "logpriv=1;logstat=1"
                                        << "#c" << false;
    QTest::newRow("private logged") << "logpriv=1"
                                    << "bob" << true;
    QTest::newRow("private not logged") << "logchan=1"
                                        << "bob" << false;
    QTest::newRow("status logged") << "logstat=1"
                                   << "" << true;
    QTest::newRow("status not logged") << "logchan=1;logpriv=1"
                                       << "" << false;
}

void TestHistory::keptPerLoggingSetting() {
    QFETCH(QString, settings);
    QFETCH(QString, conversation);
    QFETCH(bool, kept);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.db"));
    const QByteArray target =
        conversation.startsWith(QLatin1Char('#')) ? conversation.toUtf8() : QByteArray("me");
    {
        HistoryStore store(path); // outlives the client's views, as in the program
        FakeClient client;
        client.selectServer(QStringLiteral("irc.example"), 6667);
        client.configure(settings);
        client.environment->history = &store;
        if (conversation.startsWith(QLatin1Char('#'))) client.joinChannel(target, "me");
        client.line(":srv NOTICE me :status words");
        if (!conversation.isEmpty()) client.line(":bob!u@h PRIVMSG " + target + " :words");
        store.flush();
        // Stored while the conversation is open, kept or not.
        QVERIFY(storedCount(path, QStringLiteral("Test"), conversation) > 0);
        if (!conversation.isEmpty()) {
            client.network->conversations.removeConversation(conversation);
            store.flush();
            QCOMPARE(storedCount(path, QStringLiteral("Test"), conversation) > 0, kept);
        }
    } // the program ends: the views go, then the store
    QCOMPARE(storedCount(path, QStringLiteral("Test"), conversation) > 0, kept);
}

// A replay longer than the lines read back from the store: each line is known by its msgid,
// or by its second and text, and the newest lines stay known after the oldest made way.
void TestHistory::replayedLinesAreKnownAcrossALongReplay() {
    StoredView v;
    ConversationHistory& history = *v.archive;
    const int stored = ConversationHistory::KeyedLines + 10;
    for (int i = 0; i < stored; ++i)
        history.append(numbered(i), 7, qint64(i) * 1000, true, QStringLiteral("s%1").arg(i));
    v.store->flush();
    QVERIFY(history.holds(QStringLiteral("s%1").arg(stored - 1), 0, QString())); // read back
    QVERIFY(history.holds(QString(), qint64(stored - 1) * 1000 + 999, numbered(stored - 1)));
    QVERIFY(!history.holds(QString(), qint64(stored - 1) * 1000 + 1000, numbered(stored - 1)));
    QVERIFY(!history.holds(QStringLiteral("s0"), 0, numbered(1))); // older than those read

    // Replayed lines, more than the keys kept: the newest are known, the first made way.
    const int replayed = ConversationHistory::MaxKeys;
    for (int i = 0; i < replayed; ++i) {
        const QString msgid = QStringLiteral("r%1").arg(i);
        QVERIFY(!history.holds(msgid, qint64(i) * 1000, numbered(-i)));
        history.append(numbered(-i), 7, qint64(i) * 1000, true, msgid);
    }
    QVERIFY(history.holds(QStringLiteral("r%1").arg(replayed - 1), 0, QString()));
    QVERIFY(history.holds(QString(), qint64(replayed - 1) * 1000, numbered(1 - replayed)));
    QVERIFY(!history.holds(QStringLiteral("r0"), 0, QString()));
    QVERIFY(!history.holds(QStringLiteral("other"), 5000, numbered(-6)));
}

void TestHistory::deletingLeavesNoGaps() {
    // Lines 0-9 kept, 10-19 not kept, 20-29 kept again (logging was switched on and off),
    // shown at times 0, 1, 2, ...: deleting what is not kept numbers the rest 0-19, and
    // deleting the older lines removes a prefix.
    QTemporaryDir dir;
    HistoryDatabase db;
    QString notice;
    QVERIFY(db.open(dir.filePath(QStringLiteral("history.db")), notice));
    const qint64 id = db.openConversation(QStringLiteral("Net"), QStringLiteral("#c"))->id;
    std::vector<HistoryRecord> lines;
    for (int i = 0; i < 30; ++i)
        lines.push_back({.conversation = id,
                         .seq = i,
                         .timeMs = i,
                         .kept = i < 10 || i >= 20,
                         .text = numbered(i),
                         .msgid = {}});
    QString problem;
    QVERIFY(db.write(lines, problem));
    db.forgetUnkept(0);
    auto span = db.openConversation(QStringLiteral("Net"), QStringLiteral("#c"));
    QCOMPARE(span->firstSeq, 0);
    QCOMPARE(span->count, 20);
    std::vector<HistoryRecord> read = db.readLines(id, 0, 20);
    QCOMPARE(read[9].text, numbered(9));
    QCOMPARE(read[10].text, numbered(20));
    QCOMPARE(read[19].text, numbered(29));
    db.forgetOlderThan(25); // lines shown at 0-9 and 20-24 go
    span = db.openConversation(QStringLiteral("Net"), QStringLiteral("#c"));
    QCOMPARE(span->count, 5);
    QCOMPARE(db.readLines(id, span->firstSeq, 1).front().text, numbered(25));
}

void TestHistory::networksKeepTheirOwnChannel() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.db"));
    {
        HistoryStore store(path);
        auto first = store.openConversation(QStringLiteral("One"), QStringLiteral("#x"));
        auto second = store.openConversation(QStringLiteral("Two"), QStringLiteral("#x"));
        for (int i = 0; i < 3; ++i)
            first->append(QStringLiteral("one %1").arg(i), 0, 0, true, QString());
        second->append(QStringLiteral("two"), 0, 0, true, QString());
    }
    HistoryDatabase db;
    QString notice;
    QVERIFY(db.open(path, notice));
    const auto one = db.openConversation(QStringLiteral("One"), QStringLiteral("#x"));
    const auto two = db.openConversation(QStringLiteral("Two"), QStringLiteral("#X"));
    QCOMPARE(one->count, 3);
    QCOMPARE(two->count, 1);
    QCOMPARE(db.readLines(two->id, two->firstSeq, 1).front().text, QStringLiteral("two"));
    QCOMPARE(db.readLines(one->id, one->firstSeq + 2, 1).front().text, QStringLiteral("one 2"));
}

void TestHistory::unreadableFileIsSetAside_data() {
    QTest::addColumn<QString>("make"); // how the file is spoilt
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database") << "garbage"
                                    << "file is not a database";
    QTest::newRow("later version") << "version"
                                   << "written by a later version";
    QTest::newRow("another program's") << "foreign"
                                       << "not a history file";
}

void TestHistory::unreadableFileIsSetAside() {
    QFETCH(QString, make);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.db"));
    if (make == QLatin1String("garbage")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(8192, 'x'));
    } else {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
        const QByteArray sql =
            make == QLatin1String("version")
                ? "PRAGMA application_id=" + QByteArray::number(HistoryDatabase::ApplicationId) +
                      "; PRAGMA user_version=" +
                      QByteArray::number(HistoryDatabase::SchemaVersion + 1) + ";"
                : QByteArray("PRAGMA application_id=42; CREATE TABLE t(x);");
        QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    HistoryStore store(path);
    QStringList notices;
    store.setNoticeSink([&](const QString& text) { notices << text; });
    QVERIFY(store.storing());
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices.front().contains(reason), qPrintable(notices.front()));
    const QStringList aside =
        QDir(dir.path()).entryList({QStringLiteral("history.db.set-aside-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY(notices.front().contains(aside.front()));
    QVERIFY(QFileInfo(dir.filePath(aside.front())).size() > 0); // kept, not emptied
    // The new file works and is the user's alone.
    auto history = store.openConversation(QStringLiteral("Net"), QStringLiteral("#c"));
    QVERIFY(history);
    QCOMPARE(QFile::permissions(path) & 0x0077, QFileDevice::Permissions());
}

void TestHistory::unwritableFolderKeepsLinesInMemory() {
    // A data folder that cannot be written to, even by root: a plain file stands where the
    // folder should be.
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("data")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    HistoryStore store(dir.filePath(QStringLiteral("data/history.db")));
    QVERIFY(!store.storing());
    FakeClient client;
    client.set("historylines", 200);
    client.environment->history = &store;
    store.setNoticeSink(
        [&](const QString& text) { showLine(*client.network, QString(), text, 1); });
    for (int i = 0; i < 1000; ++i)
        client.line(":srv NOTICE me :" + numbered(i).toUtf8());
    const TextView& view = *client.network->conversations.textViewAt(0);
    QCOMPARE(view.firstInMemory(), 0); // nothing leaves memory
    QVERIFY(view.lineText(0).contains(QStringLiteral("cannot be stored")));
    QVERIFY(view.lineText(1).contains(numbered(0)));
    QCOMPARE(client.lines().filter(QStringLiteral("history")).size(), 1);
}

void TestHistory::fullDiskStopsStoring() {
    QTemporaryDir dir;
    HistoryDatabase db;
    QString notice;
    QVERIFY(db.open(dir.filePath(QStringLiteral("history.db")), notice));
    const auto span = db.openConversation(QStringLiteral("Net"), QStringLiteral("#c"));
    QVERIFY(span);
    std::vector<HistoryRecord> lines;
    for (int i = 0; i < 20000; ++i)
        lines.push_back(
            {.conversation = span->id, .seq = i, .text = numbered(i).repeated(20), .msgid = {}});
    // The file may not grow any more: SQLite answers as it does on a full disk.
    QVERIFY(db.limitPages(50));
    QString problem;
    QVERIFY(!db.write(lines, problem));
    QCOMPARE(problem, QStringLiteral("the disk is full"));
    // Nothing of the batch is half written.
    QCOMPARE(db.openConversation(QStringLiteral("Net"), QStringLiteral("#c"))->count, 0);
}

void TestHistory::killedDuringAFloodLosesNoWrittenLine() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.db"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KELPY_HISTORY_FLOOD"), path);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    int written = 0;
    while (written < 20000 && child.waitForReadyRead(10000))
        while (child.canReadLine())
            written = qMax(written, child.readLine().trimmed().toInt());
    QVERIFY(written >= 20000);
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
    // The file opens again, with every line it had said were written, unchanged.
    HistoryDatabase db;
    QString notice;
    QVERIFY(db.open(path, notice));
    QVERIFY(notice.isEmpty());
    const auto span = db.openConversation(QStringLiteral("Net"), QStringLiteral("#flood"));
    QVERIFY(span->count >= written);
    const std::vector<HistoryRecord> lines = db.readLines(span->id, span->firstSeq, written);
    for (int i = 0; i < written; i += 997)
        QCOMPARE(lines[size_t(i)].text, numbered(i));
    QCOMPARE(lines.back().text, numbered(written - 1));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString floodPath = qEnvironmentVariable("KELPY_HISTORY_FLOOD");
    if (!floodPath.isEmpty()) return floodUntilKilled(floodPath);
    TestHistory test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_history.moc"
