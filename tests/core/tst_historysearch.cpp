// Searching the history: reading what the user typed (a table of odd inputs, none of which
// may reach the index as its own syntax), the index kept in step with lines written and
// deleted, the filters, a file from before the index, and abandoned searches.
#include "history/ConversationHistory.h"
#include "history/HistoryDatabase.h"
#include "history/HistoryQuery.h"
#include "history/HistoryStore.h"

#include <QDate>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {
// Default network for SearchedFile::add. The legacy file in
// fileFromBeforeTheIndexIsIndexedInChunks names its conversation's network the same way, and
// "network:NET" in the filter table still matches it despite the different case.
const QString Net = QStringLiteral("Net");

// A database of its own with lines written to conversations of one network.
struct SearchedFile {
    // Declared before db so that it is built first, which lets path() give a usable location in
    // the constructor. It is also destroyed last, so the database is closed before the temporary
    // directory is removed.
    QTemporaryDir dir;
    HistoryDatabase db;
    // Keyed by network and name run together, e.g. "Net#a". operator[] starts a new key at 0, so
    // each conversation's first line gets seq 0.
    std::map<QString, qint64> seqs; // the next line's number, by conversation

    // The notice from open is discarded. Only success is kept, in open, for each test to check.
    SearchedFile() {
        QString notice;
        open = db.open(path(), notice);
    }
    QString path() const { return dir.filePath(QStringLiteral("history.db")); }
    // Writes one line with the next seq of its conversation and returns the conversation's id,
    // which callers pass to forgetUnkept. Once written is false, later calls skip db.write
    // entirely because of the short-circuit &&, so written reports whether every write so far
    // succeeded.
    qint64 add(const QString& conversation, const QString& text, qint64 timeMs = 0,
               bool kept = true, const QString& network = Net, bool indexNow = true) {
        const qint64 id = db.openConversation(network, conversation)->id;
        HistoryRecord line{.conversation = id,
                           .seq = seqs[network + conversation]++,
                           .timeMs = timeMs,
                           .kept = kept,
                           .text = text};
        QString problem;
        written = written && db.write({line}, problem, indexNow);
        return id;
    }
    // Returns at most 100 hits. The callback answers false every time it is asked.
    HistorySearchResult find(const QString& typed) {
        return db.search(parseHistoryQuery(typed), 100, [] { return false; });
    }
    // Keeps the search's problem in the problem field so the test can check it after comparing the
    // texts.
    QStringList texts(const QString& typed) {
        const HistorySearchResult result = find(typed);
        problem = result.problem;
        QStringList found;
        for (const HistoryHit& hit : result.hits)
            found << hit.text;
        return found;
    }
    // Opens a second, raw connection beside db and runs the FTS5 'integrity-check' command on
    // lines_search. Callers close db first. The result of sqlite3_open is not checked here, so a
    // failed open only shows up as a failed check.
    bool indexIntact() {
        // The index's own check: every entry matches what the lines table says.
        sqlite3* raw = nullptr;
        sqlite3_open(QFile::encodeName(path()).constData(), &raw);
        const bool intact = sqlite3_exec(raw,
                                         "INSERT INTO lines_search(lines_search) "
                                         "VALUES('integrity-check')",
                                         nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(raw);
        return intact;
    }
    // Set by the constructor's open call, which runs after this default has been applied.
    bool open = false;
    // Starts true and only ever turns false, in add.
    bool written = true;
    QString problem;
};
} // namespace

// Each test with a _data partner runs once per row of that table, and every row gets a fresh
// SearchedFile where one is used.
class TestHistorySearch : public QObject {
    Q_OBJECT
  private slots:
    void readsWhatWasTyped_data();
    void readsWhatWasTyped();
    void oddTextIsSearchedAsPlainText_data();
    void oddTextIsSearchedAsPlainText();
    void sendersOfLines_data();
    void sendersOfLines();
    void filtersNarrowTheSearch_data();
    void filtersNarrowTheSearch();
    void indexFollowsDeletedLines();
    void linesOfABurstAreIndexedLater();
    void fileFromBeforeTheIndexIsIndexedInChunks();
    void abandonedSearchSaysNothing();
};

// Each row gives what was typed, the match expression it must turn into, and whether the query
// counts as empty. Every word must reach the index quoted and bound to a column, so no input acts
// as index syntax.
void TestHistorySearch::readsWhatWasTyped_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("empty");
    // Whitespace alone gives no expression and an empty query.
    QTest::newRow("nothing") << "   "
                             << "" << true;
    // The last word gets a trailing star, so it matches as the start of a word, as though still
    // being typed.
    QTest::newRow("words, the last a word start")
        << "hello world"
        << R"(text : "hello" AND text : "world" *)" << false;
    QTest::newRow("a space ends the last word") << "hello world "
                                                << R"(text : "hello" AND text : "world")" << false;
    // A last word of two characters is quoted without the star.
    QTest::newRow("short last word") << "hello ab"
                                     << R"(text : "hello" AND text : "ab")" << false;
    QTest::newRow("phrase") << R"("a phrase" here)"
                            << R"(text : "a phrase" AND text : "here" *)" << false;
    // The text after an unmatched quote becomes one phrase, and the phrase gets no star.
    QTest::newRow("unclosed phrase") << R"(say "never closed)"
                                     << R"(text : "say" AND text : "never closed")" << false;
    QTest::newRow("operators are words") << "x AND y OR NOT z NEAR"
                                         << R"(text : "x" AND text : "AND" AND text : "y" AND )"
                                            R"(text : "OR" AND text : "NOT" AND text : "z" AND )"
                                            R"(text : "NEAR" *)"
                                         << false;
    QTest::newRow("quote inside a word") << R"(don"t)"
                                         << R"(text : "don" AND text : "t")" << false;
    // The x delimiter is needed because the expected text contains )" , which would end a plain
    // R"( string early.
    QTest::newRow("star and parentheses") << "(foo* bar)"
                                          << R"x(text : "(foo*" AND text : "bar)" *)x" << false;
    // Here the expression is empty, yet isEmpty() is false, unlike the whitespace row.
    QTest::newRow("only punctuation") << R"(*** () "" ^)"
                                      << "" << false;
    // The sender goes to the nick column after the text terms. "hi" is two characters, so it gets
    // no star.
    QTest::newRow("sender") << "from:bob hi"
                            << R"(text : "hi" AND nick : "bob")" << false;
    // The quote splits the token: "b" is the sender, and "ob" becomes a short word with no star.
    QTest::newRow("sender with a quote") << R"(from:b"ob)"
                                         << R"(text : "ob" AND nick : "b")" << false;
    // Filters alone add nothing to the expression but still make the query non-empty.
    QTest::newRow("filters alone") << "in:#chan network:Net after:2026-12-01"
                                   << "" << false;
    // "from:" with nothing after it, like "http:" below, is not read as a filter, so the whole
    // token is searched as one word.
    QTest::newRow("empty filter is a word") << "from:"
                                            << R"(text : "from:" *)" << false;
    QTest::newRow("unknown filter is a word") << "http://x.org"
                                              << R"(text : "http://x.org" *)" << false;
}

void TestHistorySearch::readsWhatWasTyped() {
    QFETCH(QString, typed);
    QFETCH(QString, expression);
    QFETCH(bool, empty);
    const HistoryQuery query = parseHistoryQuery(typed);
    // The same three checks run for every row, and no row may set a problem.
    QCOMPARE(historyMatchExpression(query), expression);
    QCOMPARE(query.isEmpty(), empty);
    QVERIFY(query.problem.isEmpty());
}

void TestHistorySearch::oddTextIsSearchedAsPlainText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // These three strings are the searchableText forms of the lines written in
    // oddTextIsSearchedAsPlainText, which is what the found lists compare against.
    const QString plain = QStringLiteral("<bob> the quick brown fox");
    const QString odd = QStringLiteral("<ann> a \"quoted\" (AND) NEAR* 'x'; DROP TABLE lines;--");
    const QString accents = QStringLiteral("<zoë> café crème");
    QTest::newRow("word") << "quick" << QStringList{plain};
    QTest::newRow("word start") << "qui" << QStringList{plain};
    QTest::newRow("phrase") << R"("brown fox")" << QStringList{plain};
    // A phrase matches only with its words in order.
    QTest::newRow("phrase out of order") << R"("fox brown")" << QStringList{};
    QTest::newRow("quotes") << R"("quoted")" << QStringList{odd};
    QTest::newRow("lone quote") << R"(")" << QStringList{};
    QTest::newRow("three quotes") << R"(""")" << QStringList{};
    QTest::newRow("AND as a word") << "AND" << QStringList{odd};
    // Operator words typed in lower case still match their upper-case forms in the line, and
    // "near", as the last word, matches the start of NEAR.
    QTest::newRow("and, any case") << "and near" << QStringList{odd};
    // A lone star, like a lone quote, gives no hits and no problem.
    QTest::newRow("star") << "*" << QStringList{};
    QTest::newRow("word with star") << "near*" << QStringList{odd};
    QTest::newRow("parentheses") << "(AND)" << QStringList{odd};
    QTest::newRow("unbalanced parenthesis") << "(quick" << QStringList{plain};
    QTest::newRow("SQL") << "'x'; DROP TABLE lines;--" << QStringList{odd};
    // Column syntax is not honoured: "text:fox" is searched as plain text and matches nothing.
    QTest::newRow("column syntax") << "text:fox" << QStringList{};
    // These marks do not act as operators; the words around them are still found.
    QTest::newRow("caret and minus") << "^quick -fox +brown" << QStringList{plain};
    QTest::newRow("braces and colon") << "{quick} : fox" << QStringList{plain};
    QTest::newRow("accents ignored") << "cafe creme" << QStringList{accents};
    QTest::newRow("case ignored") << "QUICK" << QStringList{plain};
    // The line's "[12:30]" stamp is not indexed, so "12" finds nothing.
    QTest::newRow("no time stamp indexed") << "12" << QStringList{};
    QTest::newRow("sender") << "from:bob" << QStringList{plain};
    QTest::newRow("sender with symbols") << "from:@bob" << QStringList{plain};
    // Both conditions must hold on the same line: ann sent the odd line, and "quick" is only in
    // bob's, so there is no hit.
    QTest::newRow("sender and word") << "from:ann quick" << QStringList{};
    QTest::newRow("control characters")
        << QStringLiteral("\x01\x02quick\x03") << QStringList{plain};
}

void TestHistorySearch::oddTextIsSearchedAsPlainText() {
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    SearchedFile file;
    QVERIFY(file.open);
    // The line carries a time stamp and \x02 marks around "quick". searchableText on the hit is
    // expected to give the plain form used in the table.
    file.add(QStringLiteral("#a"), QStringLiteral("[12:30] <bob> the \x02quick\x02 brown fox"));
    file.add(QStringLiteral("#a"),
             QStringLiteral("<ann> a \"quoted\" (AND) NEAR* 'x'; DROP TABLE lines;--"));
    file.add(QStringLiteral("#b"), QStringLiteral("<zoë> café crème"));
    QVERIFY(file.written);
    QStringList texts = file.texts(typed);
    QVERIFY2(file.problem.isEmpty(), qPrintable(file.problem));
    // Hits are reduced to their searchable form, so the comparison ignores the stamp and control
    // characters.
    for (QString& text : texts)
        text = searchableText(text);
    QCOMPARE(texts, found);
}

// A sender is read from "<nick>" lines (rank symbols dropped), "* nick" actions and "-nick-"
// notices. Every other shape gives an empty sender.
void TestHistorySearch::sendersOfLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("sender");
    QTest::newRow("message") << "<bob> hi"
                             << "bob";
    QTest::newRow("ranked") << "<@%bob> hi"
                            << "bob";
    QTest::newRow("action") << "* bob waves"
                            << "bob";
    QTest::newRow("notice") << "-bob- psst"
                            << "bob";
    QTest::newRow("server line") << "*** Now talking in #a"
                                 << "";
    QTest::newRow("unclosed") << "<bob hi"
                              << "";
    QTest::newRow("empty nick") << "<> hi"
                                << "";
    QTest::newRow("only a symbol") << "<@> hi"
                                   << "";
    QTest::newRow("empty line") << ""
                                << "";
}

void TestHistorySearch::sendersOfLines() {
    QFETCH(QString, line);
    QFETCH(QString, sender);
    QCOMPARE(lineSender(line), sender);
}

void TestHistorySearch::filtersNarrowTheSearch_data() {
    QTest::addColumn<QString>("typed");
    // Four lines are written: bob on day 1, ann on day 2, a status line on day 3 and eve on
    // another network on day 4. Hits come back newest first.
    QTest::addColumn<QStringList>("found"); // newest first
    QTest::newRow("everywhere") << "hello"
                                << QStringList{"<eve> hello", "*** hello", "<ann> hello",
                                               "<bob> hello"};
    // Matching on the conversation ignores case, and without network: it takes #a on both
    // networks.
    QTest::newRow("in a channel") << "hello in:#A"
                                  << QStringList{"<eve> hello", "<ann> hello", "<bob> hello"};
    QTest::newRow("in a channel of a network")
        << "hello in:#a network:NET" << QStringList{"<ann> hello", "<bob> hello"};
    // "status" names the conversation with the empty name that the status line is written to.
    QTest::newRow("in the status tab") << "hello in:status" << QStringList{"*** hello"};
    QTest::newRow("on a network") << "hello network:other" << QStringList{"<eve> hello"};
    QTest::newRow("from") << "hello from:ann" << QStringList{"<ann> hello"};
    QTest::newRow("from alone") << "from:bob" << QStringList{"<bob> hello"};
    // "after" takes the named day itself: ann's line at 01:00 on the 2nd is included. "before"
    // below leaves that day out, so "between" keeps ann only.
    QTest::newRow("after") << "hello after:2026-12-02"
                           << QStringList{"<eve> hello", "*** hello", "<ann> hello"};
    QTest::newRow("before") << "before:2026-12-02" << QStringList{"<bob> hello"};
    QTest::newRow("between") << "after:2026-12-02 before:2026-12-03" << QStringList{"<ann> hello"};
    QTest::newRow("no such conversation") << "hello in:#none" << QStringList{};
}

void TestHistorySearch::filtersNarrowTheSearch() {
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    SearchedFile file;
    // One hour past local midnight, so each line falls well inside its own calendar day.
    auto day = [](int d) {
        return QDate(2026, 12, d).startOfDay().addSecs(3600).toMSecsSinceEpoch();
    };
    file.add(QStringLiteral("#a"), QStringLiteral("<bob> hello"), day(1));
    file.add(QStringLiteral("#a"), QStringLiteral("<ann> hello"), day(2));
    file.add(QString(), QStringLiteral("*** hello"), day(3));
    // A different network, so its seq counter starts again at 0.
    file.add(QStringLiteral("#a"), QStringLiteral("<eve> hello"), day(4), true,
             QStringLiteral("Other"));
    QVERIFY(file.written);
    QCOMPARE(file.texts(typed), found);
    QVERIFY(file.problem.isEmpty());
}

void TestHistorySearch::indexFollowsDeletedLines() {
    // Lines not kept go when their conversation closes, the rest are renumbered, old ones
    // go after their days: the index forgets each deleted line and finds each kept one at
    // its new number.
    SearchedFile file;
    qint64 id = 0;
    // Line i has time i and is kept unless 10 <= i < 20. Searches end in a space so the last word
    // matches exactly; otherwise "word2" would also match word20 to word29.
    for (int i = 0; i < 30; ++i)
        id = file.add(QStringLiteral("#a"), QStringLiteral("<bob> word%1 common").arg(i), i,
                      i < 10 || i >= 20);
    QVERIFY(file.written);
    QCOMPARE(file.find(QStringLiteral("common ")).hits.size(), size_t(30));
    file.db.forgetUnkept(id);
    QCOMPARE(file.find(QStringLiteral("common ")).hits.size(), size_t(20));
    QVERIFY(file.find(QStringLiteral("word15 ")).hits.empty());
    const HistorySearchResult moved = file.find(QStringLiteral("word25 "));
    QCOMPARE(moved.hits.size(), size_t(1));
    QCOMPARE(moved.hits[0].seq, 15); // line 25 is the 16th kept line
    // With 25, the lines with times 0 to 24 go and 25 to 29 stay, giving the five hits below.
    file.db.forgetOlderThan(25);
    QVERIFY(file.find(QStringLiteral("word24 ")).hits.empty());
    QCOMPARE(file.find(QStringLiteral("common ")).hits.size(), size_t(5));
    // Closed before the separate connection in indexIntact runs the check.
    file.db.close();
    QVERIFY(file.indexIntact());
}

void TestHistorySearch::linesOfABurstAreIndexedLater() {
    // Lines written faster than they are indexed wait, in order: deleting some of them, or
    // the indexed lines above them (whose ids are then given out again), keeps the index
    // whole; a search, or reopening the file, finds every one.
    SearchedFile file;
    const auto add = [&](int i, bool kept, bool indexNow) {
        return file.add(QStringLiteral("#a"), QStringLiteral("<bob> word%1 common").arg(i), i, kept,
                        Net, indexNow);
    };
    qint64 id = 0;
    for (int i = 0; i < 6; ++i)
        id = add(i, i < 3, true); // the three newest are indexed and go on closing
    QVERIFY(!file.db.recentLinesWaiting());
    file.db.forgetUnkept(id);
    // Written with indexNow false, so they wait. Only 6, 8 and 10 are kept.
    for (int i = 6; i < 12; ++i)
        add(i, i % 2 == 0, false); // they take the ids of the lines just deleted
    add(12, true, true);           // waits behind them
    QVERIFY(file.db.recentLinesWaiting());
    // Deletes 7, 9 and 11 while they are still waiting to be indexed.
    file.db.forgetUnkept(id);
    QVERIFY(file.written);
    // The search indexes the waiting lines before answering, so nothing waits afterwards.
    QCOMPARE(file.texts(QStringLiteral("word12 ")), QStringList{"<bob> word12 common"});
    QVERIFY(!file.db.recentLinesWaiting());
    QCOMPARE(file.find(QStringLiteral("common ")).hits.size(), size_t(7)); // 0-2, 6, 8, 10, 12
    // word4 was indexed and then deleted; word7 was deleted before it was ever indexed. Neither
    // may be found.
    QVERIFY(file.find(QStringLiteral("word4 ")).hits.empty());
    QVERIFY(file.find(QStringLiteral("word7 ")).hits.empty());
    // With nothing waiting, a line written with indexNow is indexed at once.
    add(13, true, true);
    QVERIFY(!file.db.recentLinesWaiting());

    // Left waiting across a close and reopen; indexRecentLines then clears it. The nine hits are
    // 0-2, 6, 8, 10 and 12-14.
    add(14, true, false);
    file.db.close();
    QString notice;
    QVERIFY(file.db.open(file.path(), notice));
    QVERIFY(file.db.recentLinesWaiting());
    QVERIFY(file.db.indexRecentLines(HistoryDatabase::IndexingChunk));
    QVERIFY(!file.db.recentLinesWaiting());
    QCOMPARE(file.find(QStringLiteral("common ")).hits.size(), size_t(9));
    // Every time is below 100, so every line goes.
    file.db.forgetOlderThan(100);
    QVERIFY(file.find(QStringLiteral("common ")).hits.empty());
    file.db.close();
    QVERIFY(file.indexIntact());
}

void TestHistorySearch::fileFromBeforeTheIndexIsIndexedInChunks() {
    // A file of the first layout, without the index, holding more lines than one chunk.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.db"));
    // More than two chunks, so indexing the older lines takes three steps.
    const int lines = HistoryDatabase::IndexingChunk * 2 + 7;
    {
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path).constData(), &raw), SQLITE_OK);
        const QByteArray sql =
            "PRAGMA application_id=" + QByteArray::number(HistoryDatabase::ApplicationId) +
            "; PRAGMA user_version=1; "
            "CREATE TABLE conversations(id INTEGER PRIMARY KEY, network TEXT NOT NULL, "
            "name TEXT NOT NULL, has_unkept INTEGER NOT NULL DEFAULT 0, UNIQUE(network, name)); "
            "CREATE TABLE lines(id INTEGER PRIMARY KEY, conversation INTEGER NOT NULL, seq "
            "INTEGER NOT NULL, time INTEGER NOT NULL, colour INTEGER NOT NULL, kept INTEGER NOT "
            "NULL, msgid TEXT, text TEXT NOT NULL); "
            "INSERT INTO conversations VALUES(1, 'Net', '#a', 1); "
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            QByteArray::number(lines - 1) +
            ") INSERT INTO lines(conversation, seq, time, colour, kept, text) "
            "SELECT 1, i, i, 0, i % 2, '<bob> old' || i || ' common' FROM n;";
        QCOMPARE(sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
    }
    HistoryDatabase db;
    QString notice;
    QVERIFY(db.open(path, notice));
    QVERIFY2(notice.isEmpty(), qPrintable(notice));
    QVERIFY(db.indexingOlderLines());
    auto count = [&](const QString& typed) {
        return db.search(parseHistoryQuery(typed), 100000, [] { return false; }).hits.size();
    };
    // Nothing is searchable until a chunk of older lines has been indexed.
    QCOMPARE(count(QStringLiteral("common ")), size_t(0));
    // Lines written and deleted while indexing goes on: the new line is found at once, and
    // deleting lines not yet indexed leaves the index whole.
    QString problem;
    // The default for indexing is used, and the search just below finds this line straight away.
    QVERIFY(db.write({{.conversation = 1,
                       .seq = lines,
                       .kept = true,
                       .text = QStringLiteral("<ann> fresh common")}},
                     problem));
    QCOMPARE(count(QStringLiteral("fresh ")), size_t(1));
    db.indexOlderLines();
    QVERIFY(db.indexingOlderLines());
    // One chunk of older lines plus the fresh line.
    QCOMPARE(count(QStringLiteral("common ")), size_t(HistoryDatabase::IndexingChunk + 1));
    // A result says older lines are still pending, even for a query with no hits.
    QVERIFY(db.search(parseHistoryQuery(QStringLiteral("x")), 1, [] {
                  return false;
              }).olderLinesPending);
    db.forgetUnkept(0); // the even lines go, indexed or not
    while (db.indexingOlderLines())
        db.indexOlderLines();
    QCOMPARE(count(QStringLiteral("common ")), size_t((lines + 1) / 2));
    QCOMPARE(count(QStringLiteral("old7 ")), size_t(1));
    QCOMPARE(count(QStringLiteral("old8 ")), size_t(0));
    db.close();
    // Opened again, the index is complete and the layout is the current one.
    QVERIFY(db.open(path, notice));
    QVERIFY(!db.indexingOlderLines());
    QCOMPARE(count(QStringLiteral("old1 ")), size_t(1));
    db.close();
    // The same FTS5 integrity check as SearchedFile::indexIntact, run on the file that was
    // converted.
    sqlite3* raw = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &raw);
    QCOMPARE(sqlite3_exec(raw, "INSERT INTO lines_search(lines_search) VALUES('integrity-check')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(raw);
}

void TestHistorySearch::abandonedSearchSaysNothing() {
    QTemporaryDir dir;
    // HistoryStore answers through a callback, not a return value, so the test collects the
    // answers in said.
    HistoryStore store(dir.filePath(QStringLiteral("history.db")));
    auto history = store.openConversation(Net, QStringLiteral("#a"));
    history->append(QStringLiteral("<bob> findme"), 0, 0, true, QString());
    QStringList said;
    auto search = [&](const QString& typed) {
        // typed is captured by value because the answer can arrive after search has returned. said
        // lives until the end of the test.
        store.search(parseHistoryQuery(typed), 10, [&said, typed](const HistorySearchResult& r) {
            said << typed + QLatin1Char('=') + QString::number(r.hits.size());
        });
    };
    // The first search is cancelled and the second is followed at once by a third, so only the
    // third may answer, with one hit.
    search(QStringLiteral("findme "));
    store.cancelSearch();
    search(QStringLiteral("bob "));
    search(QStringLiteral("findme "));
    store.flush();
    QTRY_COMPARE(said, QStringList{QStringLiteral("findme =1")});
    // Gives any late answer to the earlier searches time to arrive, so its absence is actually
    // checked.
    QTest::qWait(50);
    QCOMPARE(said.size(), 1); // the earlier searches never answer
}

// Runs the tests under a QCoreApplication, whose event loop QTRY_COMPARE and qWait need to deliver
// the store's answers.
QTEST_GUILESS_MAIN(TestHistorySearch)
#include "tst_historysearch.moc"
