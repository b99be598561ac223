#pragma once
// The history file: every line shown in a conversation, keyed by network, conversation and
// the line's number in that conversation. One SQLite database in WAL mode, so a committed
// batch survives the program being killed. Synchronous; the store uses it on its own thread
// only.
//
// A conversation's lines are numbered without gaps from its oldest kept line: deleting old
// lines removes a prefix, and deleting the lines that were not to be kept renumbers what
// stays, so line k of a view is always line firstSeq + k of the file.
#include "HistoryQuery.h"
#include "textview/TextView.h"

#include <QString>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
class CaselessFinder;

// One line as the file keeps it: what the view needs to draw it again.
struct HistoryRecord {
    qint64 conversation = 0;
    qint64 seq = 0;
    qint64 timeMs = 0; // the line's shown time, in milliseconds since the epoch
    quint32 colour = 0;
    bool kept = false; // false: deleted when its conversation closes or the program ends
    QString text{};    // with its formatting codes
    QString msgid{};   // the server's message id; empty when it gave none
};

// A line a search found, with the conversation it belongs to.
struct HistoryHit {
    qint64 conversation = 0;
    qint64 seq = 0;
    qint64 timeMs = 0;
    quint32 colour = 0;
    QString network;
    QString name; // the conversation's name in lower case; empty for the status tab
    QString text; // with its formatting codes
};

struct HistorySearchResult {
    std::vector<HistoryHit> hits; // newest first
    // Lines stored before the search index existed that are not indexed yet.
    bool olderLinesPending = false;
    bool cancelled = false;
    QString problem; // why nothing could be searched
};

class HistoryDatabase {
  public:
    // The version of the file's layout this program writes; a file of a later one is set
    // aside rather than changed.
    // Version 2 added the search index, which every writer must keep in step; version 3 lets
    // the newest lines wait to be indexed (search_tail), which the index's trigger heeds.
    static constexpr int SchemaVersion = 3;
    // Lines of a file from before the search index are indexed this many at a time, newest
    // first, between the batches of new lines.
    static constexpr int IndexingChunk = 2000;
    // Marks the file as this program's history in SQLite's application id field.
    static constexpr int ApplicationId = 0x4b6c7079;

    HistoryDatabase() = default;
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase&) = delete;
    HistoryDatabase& operator=(const HistoryDatabase&) = delete;

    // Opens the file at path, creating it readable by its owner only. A file that is not a
    // history store (damaged, another program's, a later version) is renamed beside it and
    // a new one started. notice receives the one line to tell the user, if any; false when
    // no store could be opened at all (the folder cannot be written, ...).
    bool open(const QString& path, QString& notice);
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // A conversation's id and stored lines, created empty when new; the status tab's name
    // is empty. Names are compared ignoring case.
    struct Span {
        qint64 id = 0;
        qint64 firstSeq = 0; // the number of its oldest line
        qint64 count = 0;
    };
    std::optional<Span> openConversation(const QString& network, const QString& name);
    // Writes the lines in one transaction. On failure nothing of it is stored and problem
    // says why. Without indexNow (lines come faster than they are written) the lines wait
    // to be indexed by indexRecentLines, as do all lines after any that waits.
    bool write(const std::vector<HistoryRecord>& lines, QString& problem, bool indexNow = true);
    // Lines [firstSeq, firstSeq + count) of a conversation, oldest first; a missing line
    // comes back empty.
    std::vector<HistoryRecord> readLines(qint64 conversation, qint64 firstSeq, int count);
    // The newest count lines of a conversation, newest first, with their times and msgids.
    std::vector<HistoryRecord> newestLines(qint64 conversation, int count);
    // The oldest count lines of a conversation, oldest first, likewise.
    std::vector<HistoryRecord> oldestLines(qint64 conversation, int count);
    // The time of the newest line of a network's channels and private conversations, of
    // those whose newest line is older than beforeMs; -1 when none is.
    qint64 newestTimeOf(const QString& network, qint64 beforeMs);
    // The nearest line in [fromSeq, endSeq) (forward) or [beginSeq, fromSeq] (backwards) whose
    // visible text holds the needle; in the first line looked at only from (or up to)
    // character index. Returns the line's number and the match's start; start -1: no match
    // (numbers below 0 are lines put before the first one stored).
    struct Found {
        qint64 seq = 0;
        int start = -1;
    };
    Found find(qint64 conversation, const CaselessFinder& finder, qint64 fromSeq, int index,
               bool backwards, qint64 beginSeq, qint64 endSeq);
    // The newest lines matching the query, at most limit of them; cancelled() is asked now
    // and then, and true abandons the search.
    HistorySearchResult search(const HistoryQuery& query, int limit,
                               const std::function<bool()>& cancelled);
    // Lines written without being indexed wait; a search indexes them first.
    bool recentLinesWaiting() const { return recentWaiting_; }
    // Indexes the oldest count of them in one transaction; false when it failed.
    bool indexRecentLines(int count);
    // Lines stored before the search index existed remain to be indexed.
    bool indexingOlderLines() const { return unindexedBelow_ > 0; }
    // Indexes the newest IndexingChunk of them in one transaction.
    void indexOlderLines();
    // Deletes the lines not to be kept, of one conversation (id > 0) or of all (0), and
    // numbers what stays without gaps again.
    void forgetUnkept(qint64 conversation);
    // Caps the file at this many pages: a write beyond fails as on a full disk.
    bool limitPages(int pages);
    // Deletes kept lines shown before cutoffMs.
    void forgetOlderThan(qint64 cutoffMs);

  private:
    bool openFile(const QString& path, QString& problem, bool& notAStore);
    bool exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);
    QString lastError() const;
    void renumber(qint64 conversation);
    std::vector<HistoryRecord> linesAtEnd(qint64 conversation, int count, bool newest);
    bool createSearchIndex();
    // Adds a line just inserted to the search index, unless it waits for indexOlderLines.
    bool indexLine(qint64 id, const QString& text);
    // Indexes a line just written, or leaves it waiting (not indexNow, or lines before it wait).
    bool indexNewLine(qint64 id, const QString& text, bool indexNow);
    // Writes indexedBelow_ to the file, in the current transaction.
    bool saveIndexedBelow();

    // Lines with ids below this are not in the search index yet (0: all are). The trigger
    // taking deleted lines out of the index reads the same number from the file.
    qint64 unindexedBelow_ = 0;
    // Lines with ids from this one up wait to be indexed (recentWaiting_ says whether there
    // are any); the trigger reads the same number from the file.
    qint64 indexedBelow_ = 0;
    bool recentWaiting_ = false;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* read_ = nullptr;
    sqlite3_stmt* markUnkept_ = nullptr;
    sqlite3_stmt* index_ = nullptr;
    sqlite3_stmt* saveIndexedBelow_ = nullptr;
    // Conversations marked in the file as having lines not to be kept.
    std::unordered_set<qint64> markedUnkept_;
};
