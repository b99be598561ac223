/*
 * Keeps conversation lines in an SQLite file in WAL mode, with a conversations table, a lines
 * table ordered per conversation by seq, and a contentless FTS5 index over each line's searchable
 * text and sender. open() opens the file, or sets an unreadable one aside and starts a new one;
 * openFile() checks the file's ids, registers the two SQL functions, builds the schema and
 * prepares the statements that are reused. write() adds a batch in one transaction and indexes new
 * lines at once or leaves them for indexRecentLines(); indexOlderLines() indexes lines that
 * predate the index, working downwards. The index covers line ids from unindexedBelow_ up to
 * indexedBelow_, and a trigger removes deleted lines from it, so forgetUnkept() and
 * forgetOlderThan() never touch it directly.
 */
#include "HistoryDatabase.h"

#include "textview/TextFormat.h"
#include "textview/TextSearch.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <limits>
#include <sqlite3.h>

namespace {
constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Conversations are unique by network and name (openConversation stores names lowercased);
// has_unkept lets forgetUnkept find the conversations to clean without reading lines.
// lines_in_order serves every per-conversation query by seq, and the id column grows with
// insertion, so ordering by id gives newest first.
const char* const Schema = R"(
CREATE TABLE IF NOT EXISTS conversations(
    id INTEGER PRIMARY KEY, network TEXT NOT NULL, name TEXT NOT NULL,
    has_unkept INTEGER NOT NULL DEFAULT 0, UNIQUE(network, name));
CREATE TABLE IF NOT EXISTS lines(
    id INTEGER PRIMARY KEY, conversation INTEGER NOT NULL, seq INTEGER NOT NULL,
    time INTEGER NOT NULL, colour INTEGER NOT NULL, kept INTEGER NOT NULL, msgid TEXT,
    text TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS lines_in_order ON lines(conversation, seq);

)";

// The search index: each line's searchable text and sender, keyed by the line's id. It keeps
// no copy of the text (the lines table has it), so removing a line from it needs the values
// it was indexed with: searchable_text and line_sender must give the same results for as
// long as a file's index was built with them. Lines are added to it by write(), in the
// batch's transaction (quicker than a trigger: the text is at hand), or a little later when
// lines come faster than they are written (search_tail); deleting is left to a trigger, so
// that every way of deleting lines keeps it in step. Only lines in the index may be taken
// out of it: those from unindexed_below up to indexed_below.
const char* const SearchSchema = R"(
CREATE VIRTUAL TABLE IF NOT EXISTS lines_search USING fts5(
    nick, text, content='', tokenize='unicode61 remove_diacritics 2');
CREATE TABLE IF NOT EXISTS search_index(unindexed_below INTEGER NOT NULL);
INSERT INTO search_index SELECT coalesce(max(id), 0) + 1 FROM lines
    WHERE NOT EXISTS (SELECT 1 FROM search_index);
CREATE TABLE IF NOT EXISTS search_tail(indexed_below INTEGER NOT NULL);
INSERT INTO search_tail SELECT coalesce(max(id), 0) + 1 FROM lines
    WHERE NOT EXISTS (SELECT 1 FROM search_tail);
DROP TRIGGER IF EXISTS line_unindexed;
CREATE TRIGGER IF NOT EXISTS indexed_line_deleted AFTER DELETE ON lines
    WHEN old.id >= (SELECT unindexed_below FROM search_index)
        AND old.id < (SELECT indexed_below FROM search_tail) BEGIN
    INSERT INTO lines_search(lines_search, rowid, nick, text)
        VALUES('delete', old.id, line_sender(old.text), searchable_text(old.text));
END;
)";

// The columns every search returns, and the filters every search applies.
const char* const HitColumns =
    "SELECT l.conversation, l.seq, l.time, l.colour, l.text, c.network, c.name ";
// ?2 bound to '' means any network, otherwise compared caselessly; ?3 left unbound is NULL and
// means any conversation; ?4 and ?5 are a half-open time range in milliseconds.
const char* const HitFilters =
    " AND (?2 = '' OR c.network = ?2 COLLATE NOCASE) AND (?3 IS NULL OR c.name = ?3) "
    "AND l.time >= ?4 AND l.time < ?5 ";

// The three files SQLite keeps for one database in WAL mode.
const char* const FileSuffixes[] = {"", "-wal", "-shm"};

// A statement finalised when it goes out of scope.
struct Statement {
    // Finalising a null handle does nothing in SQLite, so a failed prepare still leaves a
    // Statement that can be destroyed. step() is false both at the end of the rows and on an
    // error.
    sqlite3_stmt* handle = nullptr;
    ~Statement() { sqlite3_finalize(handle); }
    bool step() { return sqlite3_step(handle) == SQLITE_ROW; }
};

// SQLITE_STATIC: SQLite does not copy the text, so the QString must outlive every step of the
// statement. The byte length is twice the UTF-16 unit count.
void bindText(sqlite3_stmt* statement, int column, const QString& text) {
    if (text.isEmpty()) { // an empty string, never NULL
        sqlite3_bind_text(statement, column, "", 0, SQLITE_STATIC);
        return;
    }
    // An empty QString is bound as '' rather than through utf16(), so comparisons such as ?1 = ''
    // and NOT NULL columns see an empty string.
    sqlite3_bind_text16(statement, column, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
}

// The pointer from SQLite is only good until the next step or reset, hence the copy. A NULL column
// gives a null pointer and zero bytes, so a NULL msgid comes back as an empty QString.
QString columnText(sqlite3_stmt* statement, int column) {
    const auto* data = static_cast<const char16_t*>(sqlite3_column_text16(statement, column));
    return QString::fromUtf16(data, sqlite3_column_bytes16(statement, column) / 2);
}

// A view into SQLite's buffer, valid only during the function call; a NULL argument becomes an
// empty view.
QStringView argumentText(sqlite3_value* value) {
    const auto* data = static_cast<const char16_t*>(sqlite3_value_text16(value));
    return data ? QStringView(data, sqlite3_value_bytes16(value) / 2) : QStringView();
}

// SQLITE_TRANSIENT makes SQLite copy the result, since the QString is gone once the SQL function
// returns.
void resultText(sqlite3_context* context, const QString& text) {
    sqlite3_result_text16(context, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

// searchable_text(stored line) and line_sender(stored line), for the index's trigger and
// for indexing older lines.
void searchableTextFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    // These must give the same values as indexLine(): the deletion trigger passes them with
    // 'delete' to the contentless index, which needs the values a row was inserted with.
    resultText(context, searchableText(argumentText(arguments[0])));
}

void lineSenderFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    // The sender is taken from the searchable text, just as indexLine() does.
    resultText(context, lineSender(searchableText(argumentText(arguments[0]))));
}

// Registered on each opening before Schema and SearchSchema run: the deletion trigger calls them,
// so a delete on lines needs them. SQLITE_DETERMINISTIC and SQLITE_INNOCUOUS let SQLite use them
// inside a trigger under its schema restrictions.
bool addFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_function(db, "searchable_text", 1, flags, nullptr, searchableTextFunction,
                                   nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function(db, "line_sender", 1, flags, nullptr, lineSenderFunction,
                                   nullptr, nullptr) == SQLITE_OK;
}

bool meansNotAStore(int code) {
    // Extended result codes are on, so the low byte gives the primary code: SQLITE_CORRUPT_VTAB,
    // for one, counts as SQLITE_CORRUPT. Other failures, such as a file that cannot be opened,
    // leave the file where it is.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Moves a file that is not a usable store out of the way: "history.db" becomes
// "history.db.set-aside-<date>" (its WAL files likewise). Returns the new name.
QString setAside(const QString& path) {
    // The suffix uses local time to the second, for example ".set-aside-20240102-030405" in form.
    const QString suffix = QStringLiteral(".set-aside-") +
                           QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The -wal and -shm files take the same suffix, so a set-aside database keeps its log beside
    // it; only files that exist are renamed.
    for (const char* part : FileSuffixes) {
        const QString from = path + QLatin1String(part);
        if (QFileInfo::exists(from)) QFile::rename(from, path + suffix + QLatin1String(part));
    }
    // Only the file name, without its folder, for the notice.
    return QFileInfo(path + suffix).fileName();
}
} // namespace

HistoryDatabase::~HistoryDatabase() {
    close();
}

// Every prepared statement is finalised before sqlite3_close, which leaves the connection open
// while statements remain. The in-memory index bounds and marks are cleared, so a file opened next
// starts from its own saved values.
void HistoryDatabase::close() {
    sqlite3_finalize(insert_);
    sqlite3_finalize(read_);
    sqlite3_finalize(markUnkept_);
    sqlite3_finalize(index_);
    sqlite3_finalize(saveIndexedBelow_);
    insert_ = read_ = markUnkept_ = index_ = saveIndexedBelow_ = nullptr;
    markedUnkept_.clear();
    unindexedBelow_ = 0;
    indexedBelow_ = 0;
    recentWaiting_ = false;
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

QString HistoryDatabase::lastError() const {
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
               : QCoreApplication::translate("HistoryDatabase", "no database");
}

// sqlite3_exec runs every statement in the string, as Schema and SearchSchema need.
bool HistoryDatabase::exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLITE_PREPARE_PERSISTENT suits the statements kept for the connection's life; it is also used
// for short-lived ones. On failure the result is null and the message stays for lastError().
sqlite3_stmt* HistoryDatabase::prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

bool HistoryDatabase::openFile(const QString& path, QString& problem, bool& notAStore) {
    notAStore = false;
    // Created private before SQLite sees it; SQLite gives its WAL files the same rights.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            problem = file.errorString();
            return false;
        }
    }
    // Applied on every opening, so an existing file is narrowed to its owner too.
    QFile::setPermissions(path, OwnerOnly);
    const QByteArray name = QFile::encodeName(path);
    // Without SQLITE_OPEN_CREATE the file must exist, which the QFile step above ensures. NOMUTEX
    // puts the connection in multi-thread mode: it must not be used from two threads at once.
    if (sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        problem = lastError();
        close();
        return false;
    }
    // Needed for the 0xff masks in meansNotAStore() and write().
    sqlite3_extended_result_codes(db_, 1);
    // Reads the error before close(), which drops db_ and with it the message.
    auto fail = [&] {
        notAStore = meansNotAStore(sqlite3_extended_errcode(db_));
        problem = lastError();
        close();
        return false;
    };
    // Opening reads nothing, so this first read is where a file that is not an SQLite database
    // fails, and fail() then sets notAStore.
    Statement version{prepare("SELECT (SELECT application_id FROM pragma_application_id), "
                              "(SELECT user_version FROM pragma_user_version)")};
    if (!version.handle || !version.step()) return fail();
    const int applicationId = sqlite3_column_int(version.handle, 0);
    const int schema = sqlite3_column_int(version.handle, 1);
    sqlite3_finalize(version.handle);
    version.handle = nullptr;
    // An application_id of 0 is accepted: a file just created has 0 for both values. Another id,
    // or a user_version above SchemaVersion, makes open() set the file aside instead of changing
    // it.
    if ((applicationId != 0 && applicationId != ApplicationId) || schema > SchemaVersion) {
        notAStore = true;
        problem = schema > SchemaVersion
                      ? QCoreApplication::translate("HistoryDatabase", "written by a later version")
                      : QCoreApplication::translate("HistoryDatabase", "not a history file");
        close();
        return false;
    }
    // In WAL mode synchronous=NORMAL syncs at checkpoints rather than at every commit.
    if (!addFunctions(db_) || !exec("PRAGMA journal_mode=WAL") ||
        !exec("PRAGMA synchronous=NORMAL") || !exec(Schema) || !createSearchIndex())
        return fail();
    exec(QByteArray("PRAGMA application_id=" + QByteArray::number(ApplicationId)).constData());
    exec(QByteArray("PRAGMA user_version=" + QByteArray::number(SchemaVersion)).constData());
    // Prepared once and reused: each use binds, steps and resets, so a reset is needed after every
    // step, including failed ones.
    insert_ = prepare("INSERT INTO lines(conversation, seq, time, colour, kept, msgid, text) "
                      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    read_ = prepare("SELECT seq, colour, text FROM lines WHERE conversation = ?1 AND seq >= ?2 "
                    "AND seq < ?3 ORDER BY seq");
    markUnkept_ = prepare("UPDATE conversations SET has_unkept = 1 WHERE id = ?1");
    index_ = prepare("INSERT INTO lines_search(rowid, nick, text) VALUES(?1, ?2, ?3)");
    saveIndexedBelow_ = prepare("UPDATE search_tail SET indexed_below = ?1");
    if (!insert_ || !read_ || !markUnkept_ || !index_ || !saveIndexedBelow_) return fail();
    return true;
}

// One transaction, so the seed rows, the trigger and the values read here are seen together or not
// at all.
bool HistoryDatabase::createSearchIndex() {
    if (!exec("BEGIN")) return false;
    if (!exec(SearchSchema)) {
        exec("ROLLBACK");
        return false;
    }
    Statement below{prepare("SELECT unindexed_below FROM search_index")};
    if (!below.handle || !below.step()) {
        exec("ROLLBACK");
        return false;
    }
    unindexedBelow_ = sqlite3_column_int64(below.handle, 0);
    Statement tail{prepare("SELECT indexed_below FROM search_tail")};
    if (!tail.handle || !tail.step()) {
        exec("ROLLBACK");
        return false;
    }
    indexedBelow_ = sqlite3_column_int64(tail.handle, 0);
    Statement waiting{prepare("SELECT EXISTS (SELECT 1 FROM lines WHERE id >= ?1)")};
    if (!waiting.handle) {
        exec("ROLLBACK");
        return false;
    }
    sqlite3_bind_int64(waiting.handle, 1, indexedBelow_);
    // True when lines at or above the saved bound exist: written in an earlier session but not yet
    // indexed.
    recentWaiting_ = waiting.step() && sqlite3_column_int(waiting.handle, 0) != 0;
    return exec("COMMIT");
}

bool HistoryDatabase::indexNewLine(qint64 id, const QString& text, bool indexNow) {
    // The ids above the newest line are given out again when it is deleted: the lines
    // waiting to be indexed then start at this one.
    if (id < indexedBelow_) indexedBelow_ = id;
    if (!indexNow || id > indexedBelow_) { // waits, behind the lines before it
        recentWaiting_ = true;
        return true;
    }
    indexedBelow_ = id + 1;
    return indexLine(id, text);
}

bool HistoryDatabase::indexLine(qint64 id, const QString& text) {
    // Ids below unindexedBelow_ belong to the older range, so indexing them here would put them in
    // twice.
    if (id < unindexedBelow_) return true; // left for indexOlderLines
    const QString searchable = searchableText(text);
    // The UTF-8 copies outlive the step, as SQLITE_STATIC requires.
    const QByteArray sender = lineSender(searchable).toUtf8();
    const QByteArray words = searchable.toUtf8();
    sqlite3_bind_int64(index_, 1, id);
    sqlite3_bind_text(index_, 2, sender.constData(), int(sender.size()), SQLITE_STATIC);
    sqlite3_bind_text(index_, 3, words.constData(), int(words.size()), SQLITE_STATIC);
    const bool indexed = sqlite3_step(index_) == SQLITE_DONE;
    sqlite3_reset(index_);
    return indexed;
}

bool HistoryDatabase::saveIndexedBelow() {
    // Run inside the caller's transaction, so the saved bound commits or rolls back together with
    // the index rows it covers.
    sqlite3_bind_int64(saveIndexedBelow_, 1, indexedBelow_);
    const bool saved = sqlite3_step(saveIndexedBelow_) == SQLITE_DONE;
    sqlite3_reset(saveIndexedBelow_);
    return saved;
}

// Indexes up to count waiting lines in id order in one transaction and returns false if any step
// fails.
bool HistoryDatabase::indexRecentLines(int count) {
    if (!db_ || !recentLinesWaiting()) return true;
    Statement waiting{prepare("SELECT id, text FROM lines WHERE id >= ?1 ORDER BY id LIMIT ?2")};
    if (!waiting.handle || !exec("BEGIN")) return false;
    const qint64 before = indexedBelow_;
    sqlite3_bind_int64(waiting.handle, 1, indexedBelow_);
    sqlite3_bind_int(waiting.handle, 2, count);
    int seen = 0;
    bool indexed = true;
    while (indexed && waiting.step()) {
        const qint64 id = sqlite3_column_int64(waiting.handle, 0);
        indexed = indexLine(id, columnText(waiting.handle, 1));
        // Moved past each line, even one that failed; the failure path restores the bound from
        // before.
        indexedBelow_ = id + 1;
        ++seen;
    }
    // Fewer than asked for: none waits any more, and the next line written is indexed at once.
    if (indexed && seen < count) {
        Statement newest{prepare("SELECT coalesce(max(id), 0) + 1 FROM lines")};
        indexed = newest.handle && newest.step();
        if (indexed) indexedBelow_ = qMax(indexedBelow_, sqlite3_column_int64(newest.handle, 0));
    }
    // On failure the rollback and the restored bound keep the file's index, its saved bound and
    // indexedBelow_ in step.
    if (!indexed || !saveIndexedBelow() || !exec("COMMIT")) {
        exec("ROLLBACK");
        indexedBelow_ = before;
        return false;
    }
    if (seen < count) recentWaiting_ = false;
    return true;
}

void HistoryDatabase::indexOlderLines() {
    if (!db_ || unindexedBelow_ <= 0) return;
    Statement lowest{prepare("SELECT min(id) FROM (SELECT id FROM lines WHERE id < ?1 "
                             "ORDER BY id DESC LIMIT ?2)")};
    Statement index{prepare("INSERT INTO lines_search(rowid, nick, text) SELECT id, "
                            "line_sender(text), searchable_text(text) FROM lines "
                            "WHERE id >= ?2 AND id < ?1")};
    Statement mark{prepare("UPDATE search_index SET unindexed_below = ?1")};
    if (!lowest.handle || !index.handle || !mark.handle || !exec("BEGIN")) return;
    sqlite3_bind_int64(lowest.handle, 1, unindexedBelow_);
    sqlite3_bind_int(lowest.handle, 2, IndexingChunk);
    // A min() over no rows is NULL, which leaves from at 0.
    qint64 from = 0; // no line left below: all are indexed
    if (lowest.step() && sqlite3_column_type(lowest.handle, 0) != SQLITE_NULL)
        from = sqlite3_column_int64(lowest.handle, 0);
    sqlite3_bind_int64(index.handle, 1, unindexedBelow_);
    sqlite3_bind_int64(index.handle, 2, from);
    sqlite3_bind_int64(mark.handle, 1, from);
    // With from 0 there is nothing to index, and only the bound is saved.
    if ((from > 0 && sqlite3_step(index.handle) != SQLITE_DONE) ||
        sqlite3_step(mark.handle) != SQLITE_DONE || !exec("COMMIT")) {
        exec("ROLLBACK");
        unindexedBelow_ = 0; // a file that cannot take the index is searched as far as it goes
        return;
    }
    unindexedBelow_ = from;
}

// Returns at most limit hits, newest first. cancelled is asked between indexing chunks and during
// the query; a cancelled search returns no hits.
HistorySearchResult HistoryDatabase::search(const HistoryQuery& query, int limit,
                                            const std::function<bool()>& cancelled) {
    HistorySearchResult result;
    if (!db_) {
        result.problem =
            QCoreApplication::translate("HistoryDatabase", "The history is not stored");
        return result;
    }
    // Reported with every result: lines not yet indexed by indexOlderLines() cannot match a word
    // search.
    result.olderLinesPending = indexingOlderLines();
    if (query.isEmpty() || !query.problem.isEmpty()) return result;
    // Lines written during a burst are indexed before they are searched.
    while (recentLinesWaiting()) {
        if (cancelled()) {
            result.cancelled = true;
            return result;
        }
        // A failed chunk stops the loop, and the search goes on over what is indexed.
        if (!indexRecentLines(IndexingChunk)) break;
    }
    const QString match = historyMatchExpression(query);
    // Words (or a nick) without a letter or digit: no line is indexed under them.
    if (match.isEmpty() &&
        (!query.words.isEmpty() || !query.wordStart.isEmpty() || !query.from.isEmpty()))
        return result;
    // With no match expression, ?1 is bound to '', so ?1 = '' always holds and only the filters
    // apply. With one, CROSS JOIN makes SQLite start from the full-text table and then look up
    // each line by id, and rowid order equals line id order.
    const QByteArray sql =
        match.isEmpty() ? QByteArray(HitColumns) +
                              "FROM lines l JOIN conversations c ON c.id = l.conversation "
                              "WHERE ?1 = ''" +
                              HitFilters + "ORDER BY l.id DESC LIMIT ?6"
                        : QByteArray(HitColumns) +
                              "FROM lines_search CROSS JOIN lines l ON l.id = lines_search.rowid "
                              "CROSS JOIN conversations c ON c.id = l.conversation "
                              "WHERE lines_search MATCH ?1" +
                              HitFilters + "ORDER BY lines_search.rowid DESC LIMIT ?6";
    Statement found{prepare(sql.constData())};
    if (!found.handle) {
        result.problem = lastError();
        return result;
    }
    bindText(found.handle, 1, match);
    bindText(found.handle, 2, query.network);
    // Names are compared lowercased, as openConversation() stores them. "status" is bound as ''
    // and matches the conversation stored under the empty name; an empty name leaves ?3 NULL,
    // which matches any conversation.
    const QString conversation = query.conversation.toLower();
    if (conversation == QLatin1String("status"))
        bindText(found.handle, 3, QString());
    else if (!conversation.isEmpty())
        bindText(found.handle, 3, conversation);
    sqlite3_bind_int64(found.handle, 4, query.sinceMs);
    // An untilMs of 0 or less means no upper time bound.
    sqlite3_bind_int64(found.handle, 5,
                       query.untilMs > 0 ? query.untilMs : std::numeric_limits<qint64>::max());
    sqlite3_bind_int(found.handle, 6, limit);
    // Asked every few thousand steps of the search: a newer search abandons this one.
    sqlite3_progress_handler(
        db_, 4000,
        [](void* asked) { return (*static_cast<const std::function<bool()>*>(asked))() ? 1 : 0; },
        const_cast<std::function<bool()>*>(&cancelled));
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(found.handle)) == SQLITE_ROW) {
        HistoryHit hit;
        hit.conversation = sqlite3_column_int64(found.handle, 0);
        hit.seq = sqlite3_column_int64(found.handle, 1);
        hit.timeMs = sqlite3_column_int64(found.handle, 2);
        hit.colour = quint32(sqlite3_column_int64(found.handle, 3));
        hit.text = columnText(found.handle, 4);
        hit.network = columnText(found.handle, 5);
        hit.name = columnText(found.handle, 6);
        result.hits.push_back(std::move(hit));
    }
    sqlite3_progress_handler(db_, 0, nullptr, nullptr);
    // Hits gathered before the interrupt are dropped, so a cancelled search returns none.
    if (step == SQLITE_INTERRUPT) {
        result.cancelled = true;
        result.hits.clear();
    } else if (step != SQLITE_DONE) {
        result.problem = lastError();
    }
    return result;
}

// Returns true when lines are stored in the file. notice is set only when something is to be
// reported, including when a new file replaced an unreadable one.
bool HistoryDatabase::open(const QString& path, QString& notice) {
    close();
    QString problem;
    bool notAStore = false;
    if (openFile(path, problem, notAStore)) return true;
    // A failure that is not about the file's contents, such as one with rights, leaves the file
    // untouched, and lines stay in memory.
    if (!notAStore) {
        notice =
            QCoreApplication::translate(
                "HistoryDatabase", "*** The history cannot be stored in %1 (%2): lines are kept "
                                   "in memory only")
                .arg(path, problem);
        return false;
    }
    // The rename happens before the second attempt, so openFile() makes a new empty file at the
    // same path.
    const QString asideName = setAside(path);
    if (!openFile(path, problem, notAStore)) {
        notice =
            QCoreApplication::translate(
                "HistoryDatabase", "*** The history file %1 could not be used and a new one could "
                                   "not be made (%2): lines are kept in memory only")
                .arg(path, problem);
        return false;
    }
    notice =
        QCoreApplication::translate(
            "HistoryDatabase", "*** The history file %1 could not be read (%2); it was kept as %3 "
                               "and a new one started")
            .arg(path, problem, asideName);
    return true;
}

std::optional<HistoryDatabase::Span> HistoryDatabase::openConversation(const QString& network,
                                                                       const QString& name) {
    if (!db_) return std::nullopt;
    // Case variants of a name share one row, while the network is stored as given.
    const QString folded = name.toLower();
    Statement add{prepare("INSERT OR IGNORE INTO conversations(network, name) VALUES(?1, ?2)")};
    Statement find{prepare("SELECT id FROM conversations WHERE network = ?1 AND name = ?2")};
    if (!add.handle || !find.handle) return std::nullopt;
    for (sqlite3_stmt* s : {add.handle, find.handle}) {
        bindText(s, 1, network);
        bindText(s, 2, folded);
    }
    // With the UNIQUE constraint an existing row is ignored; the lookup below decides the result
    // either way.
    sqlite3_step(add.handle);
    if (!find.step()) return std::nullopt;
    Span span;
    span.id = sqlite3_column_int64(find.handle, 0);
    // Two lookups at the ends of the index (min and max together would read every line).
    Statement range{prepare("SELECT (SELECT min(seq) FROM lines WHERE conversation = ?1), "
                            "(SELECT max(seq) FROM lines WHERE conversation = ?1)")};
    if (!range.handle) return std::nullopt;
    sqlite3_bind_int64(range.handle, 1, span.id);
    // A conversation without lines leaves span's firstSeq and count as declared. The count assumes
    // consecutive seqs: min 10 and max 14 give 5.
    if (range.step() && sqlite3_column_type(range.handle, 0) != SQLITE_NULL) {
        span.firstSeq = sqlite3_column_int64(range.handle, 0);
        span.count = sqlite3_column_int64(range.handle, 1) - span.firstSeq + 1;
    }
    return span;
}

// Adds the batch in one transaction. On any failure nothing of it stays in the file, and the
// in-memory state is put back to match.
bool HistoryDatabase::write(const std::vector<HistoryRecord>& lines, QString& problem,
                            bool indexNow) {
    if (!db_) {
        problem = QCoreApplication::translate("HistoryDatabase", "no history file");
        return false;
    }
    const qint64 indexedBefore = indexedBelow_;
    const bool waitingBefore = recentWaiting_;
    // Restores the index bounds, resets insert_ so a half-bound statement holds nothing, and
    // clears markedUnkept_, because the rollback may undo marks made in this batch.
    auto fail = [&] {
        indexedBelow_ = indexedBefore;
        recentWaiting_ = waitingBefore;
        problem = (sqlite3_extended_errcode(db_) & 0xff) == SQLITE_FULL
                      ? QCoreApplication::translate("HistoryDatabase", "the disk is full")
                      : lastError();
        sqlite3_reset(insert_);
        exec("ROLLBACK");
        markedUnkept_.clear();
        return false;
    };
    if (!exec("BEGIN")) return fail();
    for (const HistoryRecord& line : lines) {
        // A conversation with lines not to be kept is marked in the same transaction, so
        // those lines are found without reading every line of the file.
        if (!line.kept && markedUnkept_.insert(line.conversation).second) {
            sqlite3_bind_int64(markUnkept_, 1, line.conversation);
            const int marked = sqlite3_step(markUnkept_);
            sqlite3_reset(markUnkept_);
            if (marked != SQLITE_DONE) {
                markedUnkept_.erase(line.conversation);
                return fail();
            }
        }
        sqlite3_bind_int64(insert_, 1, line.conversation);
        sqlite3_bind_int64(insert_, 2, line.seq);
        sqlite3_bind_int64(insert_, 3, line.timeMs);
        sqlite3_bind_int64(insert_, 4, line.colour);
        sqlite3_bind_int(insert_, 5, line.kept ? 1 : 0);
        if (line.msgid.isEmpty())
            sqlite3_bind_null(insert_, 6);
        else
            bindText(insert_, 6, line.msgid);
        // Qt's conversion to UTF-8 (the file's encoding) is quicker than SQLite's own.
        const QByteArray text = line.text.toUtf8();
        sqlite3_bind_text(insert_, 7, text.constData(), int(text.size()), SQLITE_STATIC);
        if (sqlite3_step(insert_) != SQLITE_DONE) return fail();
        sqlite3_reset(insert_);
        // The new row's id is the line's place in the index order.
        if (!indexNewLine(sqlite3_last_insert_rowid(db_), line.text, indexNow)) return fail();
    }
    // Saved only when indexing moved the bound, in the same transaction as the lines.
    if (indexedBelow_ != indexedBefore && !saveIndexedBelow()) return fail();
    if (!exec("COMMIT")) {
        markedUnkept_.clear(); // the marks may be rolled back with the lines
        return fail();
    }
    return true;
}

// Always returns count records, placed by seq - firstSeq; a seq with no row leaves its slot
// default, with empty text. With firstSeq 100, count 3 and rows at 100 and 102, slots 0 and 2 are
// filled and slot 1 is default. Only seq, colour and text are read.
std::vector<HistoryRecord> HistoryDatabase::readLines(qint64 conversation, qint64 firstSeq,
                                                      int count) {
    std::vector<HistoryRecord> lines(size_t(qMax(0, count)));
    if (!db_ || count <= 0) return lines;
    sqlite3_bind_int64(read_, 1, conversation);
    sqlite3_bind_int64(read_, 2, firstSeq);
    sqlite3_bind_int64(read_, 3, firstSeq + count);
    while (sqlite3_step(read_) == SQLITE_ROW) {
        const qint64 at = sqlite3_column_int64(read_, 0) - firstSeq;
        if (at < 0 || at >= count) continue;
        HistoryRecord& line = lines[size_t(at)];
        line.conversation = conversation;
        line.seq = firstSeq + at;
        line.colour = quint32(sqlite3_column_int64(read_, 1));
        line.text = columnText(read_, 2);
    }
    sqlite3_reset(read_);
    return lines;
}

// Newest first, in descending seq; ConversationHistory::holds() walks them in reverse.
std::vector<HistoryRecord> HistoryDatabase::newestLines(qint64 conversation, int count) {
    return linesAtEnd(conversation, count, true);
}

std::vector<HistoryRecord> HistoryDatabase::oldestLines(qint64 conversation, int count) {
    return linesAtEnd(conversation, count, false);
}

// The time of the newest line on this network, over its conversations with a nonempty name; -1
// when there is none. Each conversation's newest line is found by seq, and a conversation whose
// newest line is at or after beforeMs adds nothing. The network is compared exactly here.
qint64 HistoryDatabase::newestTimeOf(const QString& network, qint64 beforeMs) {
    if (!db_) return -1;
    // Each conversation's newest line by the index, not every line's time.
    Statement newest{prepare("SELECT max(l.time) FROM conversations c JOIN lines l ON "
                             "l.conversation = c.id AND l.seq = (SELECT max(seq) FROM lines "
                             "WHERE conversation = c.id) WHERE c.network = ?1 AND c.name != '' "
                             "AND l.time < ?2")};
    if (!newest.handle) return -1;
    bindText(newest.handle, 1, network);
    sqlite3_bind_int64(newest.handle, 2, beforeMs);
    if (!newest.step() || sqlite3_column_type(newest.handle, 0) == SQLITE_NULL) return -1;
    return sqlite3_column_int64(newest.handle, 0);
}

// Fills seq, time, msgid and text; colour and kept keep their defaults, and a NULL msgid comes
// back empty.
std::vector<HistoryRecord> HistoryDatabase::linesAtEnd(qint64 conversation, int count,
                                                       bool newest) {
    std::vector<HistoryRecord> lines;
    if (!db_ || count <= 0) return lines;
    Statement end{prepare(newest ? "SELECT seq, time, msgid, text FROM lines WHERE conversation "
                                   "= ?1 ORDER BY seq DESC LIMIT ?2"
                                 : "SELECT seq, time, msgid, text FROM lines WHERE conversation "
                                   "= ?1 ORDER BY seq LIMIT ?2")};
    if (!end.handle) return lines;
    sqlite3_bind_int64(end.handle, 1, conversation);
    sqlite3_bind_int(end.handle, 2, count);
    while (end.step())
        lines.push_back({.conversation = conversation,
                         .seq = sqlite3_column_int64(end.handle, 0),
                         .timeMs = sqlite3_column_int64(end.handle, 1),
                         .text = columnText(end.handle, 3),
                         .msgid = columnText(end.handle, 2)});
    return lines;
}

// Scans one conversation's lines from fromSeq: forward over [fromSeq, endSeq), backward over
// [beginSeq, fromSeq], both ends included. Formatting is stripped first, so positions refer to the
// visible text. On the first line the search starts at index forward, or takes the last match
// starting at or before index backward. The empty Found means no match.
HistoryDatabase::Found HistoryDatabase::find(qint64 conversation, const CaselessFinder& finder,
                                             qint64 fromSeq, int index, bool backwards,
                                             qint64 beginSeq, qint64 endSeq) {
    if (!db_ || finder.length() == 0) return {};
    Statement scan{prepare(backwards ? "SELECT seq, text FROM lines WHERE conversation = ?1 "
                                       "AND seq >= ?2 AND seq <= ?3 ORDER BY seq DESC"
                                     : "SELECT seq, text FROM lines WHERE conversation = ?1 "
                                       "AND seq >= ?2 AND seq < ?3 ORDER BY seq")};
    if (!scan.handle) return {};
    sqlite3_bind_int64(scan.handle, 1, conversation);
    sqlite3_bind_int64(scan.handle, 2, backwards ? beginSeq : fromSeq);
    sqlite3_bind_int64(scan.handle, 3, backwards ? fromSeq : endSeq);
    while (scan.step()) {
        const qint64 seq = sqlite3_column_int64(scan.handle, 0);
        const auto* data = static_cast<const char16_t*>(sqlite3_column_text16(scan.handle, 1));
        // The view is only good until the next step; visible keeps the stripped copy alive while
        // it is searched.
        QStringView text(data, sqlite3_column_bytes16(scan.handle, 1) / 2);
        QString visible;
        if (hasFormatting(text)) {
            visible = stripFormatting(text);
            text = visible;
        }
        const bool firstLine = seq == fromSeq;
        qsizetype found = -1;
        if (!backwards) {
            found = finder.indexIn(text, firstLine ? qMax(0, index) : 0);
        } else {
            const qsizetype last = firstLine ? qMin<qsizetype>(index, text.size()) : text.size();
            // Finds every match and keeps the last one starting at or before last. For "abab", the
            // needle "ab" and index 1, matches are at 0 and 2, and 0 is returned.
            for (qsizetype at = finder.indexIn(text, 0); at >= 0 && at <= last;
                 at = finder.indexIn(text, at + 1))
                found = at;
        }
        if (found >= 0) return {seq, int(found)};
    }
    return {};
}

// Numbers the conversation's lines consecutively from its lowest seq, in seq order, and rewrites
// only lines whose number changes: seqs 3, 4, 7 and 9 become 3, 4, 5 and 6. openConversation()
// then gets a count of max - min + 1 that matches the lines.
void HistoryDatabase::renumber(qint64 conversation) {
    Statement update{prepare(
        "UPDATE lines SET seq = numbered.n FROM (SELECT id, "
        "(SELECT min(seq) FROM lines WHERE conversation = ?1) + row_number() OVER (ORDER BY seq) "
        "- 1 AS n FROM lines WHERE conversation = ?1) AS numbered "
        "WHERE lines.id = numbered.id AND lines.seq != numbered.n")};
    if (!update.handle) return;
    sqlite3_bind_int64(update.handle, 1, conversation);
    sqlite3_step(update.handle);
}

// conversation > 0 cleans just that conversation, and any other value cleans every marked one. The
// ids are read before the deletes start.
void HistoryDatabase::forgetUnkept(qint64 conversation) {
    if (!db_) return;
    std::vector<qint64> touched;
    Statement which{prepare(conversation > 0
                                ? "SELECT id FROM conversations WHERE has_unkept = 1 AND id = ?1"
                                : "SELECT id FROM conversations WHERE has_unkept = 1")};
    if (!which.handle) return;
    if (conversation > 0) sqlite3_bind_int64(which.handle, 1, conversation);
    while (which.step())
        touched.push_back(sqlite3_column_int64(which.handle, 0));
    if (touched.empty()) return;
    Statement erase{prepare("DELETE FROM lines WHERE kept = 0 AND conversation = ?1")};
    Statement unmark{prepare("UPDATE conversations SET has_unkept = 0 WHERE id = ?1")};
    if (!erase.handle || !unmark.handle || !exec("BEGIN")) return;
    for (const qint64 id : touched) {
        // Each delete fires the index trigger for lines in the indexed range, so the search index
        // follows.
        for (sqlite3_stmt* s : {erase.handle, unmark.handle}) {
            sqlite3_bind_int64(s, 1, id);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
        renumber(id);
        // Cleared, so the next unkept line written for this conversation marks it again.
        markedUnkept_.erase(id);
    }
    if (!exec("COMMIT")) exec("ROLLBACK");
}

// Caps the file at that many pages; a write beyond it fails with SQLITE_FULL, which write()
// reports as a full disk.
bool HistoryDatabase::limitPages(int pages) {
    return db_ &&
           exec(QByteArray("PRAGMA max_page_count=" + QByteArray::number(pages)).constData());
}

void HistoryDatabase::forgetOlderThan(qint64 cutoffMs) {
    if (!db_) return;
    std::vector<qint64> conversations;
    Statement all{prepare("SELECT id FROM conversations")};
    if (!all.handle) return;
    while (all.step())
        conversations.push_back(sqlite3_column_int64(all.handle, 0));
    // The lines of a conversation are in time order: what goes is a prefix, found by walking
    // only the lines that go.
    Statement erase{prepare(
        "DELETE FROM lines WHERE conversation = ?1 AND seq < coalesce((SELECT seq FROM lines "
        "WHERE conversation = ?1 AND time >= ?2 ORDER BY seq LIMIT 1), 1 + (SELECT max(seq) FROM "
        "lines WHERE conversation = ?1))")};
    if (!erase.handle || !exec("BEGIN")) return;
    for (const qint64 id : conversations) {
        sqlite3_bind_int64(erase.handle, 1, id);
        sqlite3_bind_int64(erase.handle, 2, cutoffMs);
        sqlite3_step(erase.handle);
        sqlite3_reset(erase.handle);
    }
    if (!exec("COMMIT")) exec("ROLLBACK");
}
