/*
 * Turns what the user typed into a HistoryQuery, the query into a full-text match expression, and
 * a stored line into what the index keeps of it. parseHistoryQuery splits the text at spaces and
 * double quotes and passes each bare word to readFilter; a word that is no filter becomes a search
 * word, and a final bare word of three or more characters becomes wordStart.
 * historyMatchExpression quotes every word so that the index never reads its characters as syntax.
 * searchableText drops formatting and a leading "[hh:mm] " stamp, and lineSender reads the nick
 * from that result.
 */
#include "HistoryQuery.h"

#include "textview/TextFormat.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>

namespace {
// Words shorter than this are not searched as a word's beginning: every word beginning with
// one or two letters would be read.
constexpr int ShortestWordStart = 3;
// Rank prefixes taken off the front of a nick, so "<@bob>" gives "bob".
const QString RankSymbols = QStringLiteral("~&@%+");

bool hasWordCharacter(QStringView text) {
    for (const QChar c : text)
        if (c.isLetterOrNumber()) return true;
    return false;
}

// A quoted string of the index's syntax: inside it only the quote itself is special.
QString quoted(const QString& text) {
    QString escaped = text;
    // Doubling each quote keeps the string closed: a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Start of the local day in milliseconds; 0 with a problem when the text is no date.
qint64 dayStart(const QString& text, QString& problem) {
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // The field is set to 0, which reads as no limit, so it is problem that keeps the search from
    // running.
    if (!date.isValid()) {
        problem = QCoreApplication::translate(
                      "HistoryQuery", "\"%1\" is not a date: dates are written like 2026-12-15")
                      .arg(text);
        return 0;
    }
    // Local midnight: after: includes that whole day, while before: ends just as the day starts.
    return date.startOfDay().toMSecsSinceEpoch();
}

// Takes a filter word ("from:bob") into the query; false when the word is no filter.
bool readFilter(const QString& word, HistoryQuery& query) {
    const qsizetype colon = word.indexOf(QLatin1Char(':'));
    // No colon, a leading colon (":x") or nothing after it ("from:") means the word is searched as
    // text.
    if (colon <= 0 || colon == word.size() - 1) return false;
    // Keys match in any case ("FROM:bob"); the value keeps the case it was typed in.
    const QString key = word.first(colon).toLower();
    const QString value = word.mid(colon + 1);
    if (key == QLatin1String("from")) {
        query.from = value;
    } else if (key == QLatin1String("in")) {
        query.conversation = value;
    } else if (key == QLatin1String("network")) {
        query.network = value;
    } else if (key == QLatin1String("after")) {
        // A bad date still counts as a filter, so the word is not searched as text as well.
        query.sinceMs = dayStart(value, query.problem);
    } else if (key == QLatin1String("before")) {
        query.untilMs = dayStart(value, query.problem);
    } else {
        return false;
    }
    return true;
}
} // namespace

bool HistoryQuery::isEmpty() const {
    return words.isEmpty() && wordStart.isEmpty() && from.isEmpty() && conversation.isEmpty() &&
           network.isEmpty() && sinceMs == 0 && untilMs == 0;
}

HistoryQuery parseHistoryQuery(const QString& text) {
    HistoryQuery query;
    QString word;
    // True only while the text so far ends in a bare word with nothing after it; a space, a phrase
    // or a filter clears it.
    bool lastIsBareWord = false;
    auto endWord = [&] {
        if (word.isEmpty()) return;
        lastIsBareWord = !readFilter(word, query);
        if (lastIsBareWord) query.words.append(word);
        word.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            endWord();
            // An unclosed quote takes the rest of the text: for say "hi there the words are say
            // and hi there.
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            const QString phrase = text.mid(i + 1, close < 0 ? -1 : close - i - 1).trimmed();
            if (!phrase.isEmpty()) query.words.append(phrase);
            lastIsBareWord = false;
            // Moving i to the closing quote lets the loop's ++i continue just past it.
            i = close < 0 ? text.size() : close;
        } else if (c.isSpace()) {
            endWord();
            lastIsBareWord = false;
        } else {
            word += c;
        }
    }
    endWord();
    // Typing "hel" gives wordStart "hel"; "hel " or "he" leave it in words. words is not empty
    // here, since lastIsBareWord is only set after an append.
    if (lastIsBareWord && query.words.last().size() >= ShortestWordStart)
        query.wordStart = query.words.takeLast();
    return query;
}

QString historyMatchExpression(const HistoryQuery& query) {
    QStringList parts;
    for (const QString& word : query.words)
        if (hasWordCharacter(word)) parts.append(QStringLiteral("text : ") + quoted(word));
    if (hasWordCharacter(query.wordStart))
        parts.append(QStringLiteral("text : ") + quoted(query.wordStart) + QStringLiteral(" *"));
    if (hasWordCharacter(query.from)) parts.append(QStringLiteral("nick : ") + quoted(query.from));
    // Every part must match; empty when no word has a letter or digit.
    return parts.join(QStringLiteral(" AND "));
}

QString searchableText(QStringView storedLine) {
    const QString visible =
        hasFormatting(storedLine) ? stripFormatting(storedLine) : storedLine.toString();
    // The time stamp a line is shown with: "[12:34] ".
    const QString pattern = QStringLiteral("[00:00] ");
    if (visible.size() < pattern.size()) return visible;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A '0' in the pattern stands for any digit and the rest must match exactly: "[12:34] hi"
        // gives "hi", while "[1:23] hi" is kept whole.
        const bool digit = pattern[i] == QLatin1Char('0');
        if (digit ? !visible[i].isDigit() : visible[i] != pattern[i]) return visible;
    }
    return visible.mid(pattern.size());
}

QString lineSender(QStringView searchable) {
    auto nickUpTo = [&](qsizetype from, QChar end) -> QString {
        const qsizetype close = searchable.indexOf(end, from);
        // No closing mark, or nothing before it ("<>"), gives no sender.
        if (close <= from) return {};
        QStringView nick = searchable.sliced(from, close - from);
        while (!nick.isEmpty() && RankSymbols.contains(nick.front()))
            nick = nick.sliced(1);
        // A space inside means the text was no nick: "* bob waves" ends the nick at the first
        // space, but "<a b>" gives nothing.
        return nick.contains(QLatin1Char(' ')) ? QString() : nick.toString();
    };
    if (searchable.startsWith(QLatin1Char('<'))) return nickUpTo(1, QLatin1Char('>'));
    if (searchable.startsWith(QLatin1Char('-'))) return nickUpTo(1, QLatin1Char('-'));
    if (searchable.startsWith(QLatin1String("* "))) return nickUpTo(2, QLatin1Char(' '));
    return {};
}
