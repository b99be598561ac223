#pragma once
// A search over the history as the user types it: words and "quoted phrases", each searched
// as plain text (whatever characters it holds), and filters: from:nick, in:#conversation,
// network:name, after:2026-12-01 and before:2026-12-15 (dates in local time; after: takes
// the day itself, before: stops at the start of its day). The last word, unless a space
// follows it, also matches the words it begins, so typing refines the results.
//
// The search index holds each line's visible text without its time stamp, and its sender.
#include <QString>
#include <QStringList>
#include <QStringView>

struct HistoryQuery {
    QStringList words;    // words and phrases, as typed (without their quotes)
    QString wordStart;    // the last word as typed, when it is searched as a word's beginning
    QString from;         // the sender's nick
    QString conversation; // a channel or nick; "status" for a network's status tab
    QString network;
    qint64 sinceMs = 0; // 0: no limit
    qint64 untilMs = 0; // 0: no limit
    QString problem;    // a filter that could not be read; the search is not run

    // Nothing to search for: no word and no filter.
    bool isEmpty() const;
};

// Reads what the user typed. Never fails: text that is no filter is a word.
HistoryQuery parseHistoryQuery(const QString& text);

// The full-text expression for the query's words and sender, every one of them quoted so
// that no character of it is read as the index's own syntax; empty when the query has neither
// (only the other filters apply). Words without a letter or digit match nothing and are
// left out.
QString historyMatchExpression(const HistoryQuery& query);

// What the index keeps of a stored line: its visible text without the leading time stamp.
QString searchableText(QStringView storedLine);
// The nick that said a line ("<@bob> hi", "* bob waves", "-bob- notice"), from its
// searchable text; empty for lines of no one (joins, server replies).
QString lineSender(QStringView searchable);
