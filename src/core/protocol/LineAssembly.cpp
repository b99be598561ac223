/*
 * Turns received text into dispatched server lines. LineAssembler buffers text and cuts it at each
 * LF. It drops a trailing CR and the "@" tag block, caps the length, and splits each line into at
 * most four fields in a single reused FieldList for the dispatcher. The tag helpers parse the kept
 * tag text on demand and undo IRC tag escapes. An unfinished line that grows too long is
 * truncated, and the dropping_ flag, shared by append and dispatchLines, skips the rest up to its
 * LF.
 */
#include "Message.h"

QStringView trimRight(QStringView text) {
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == QLatin1Char(' '))
        --n;
    return text.first(n);
}

void trimRight(QString& text) {
    // Truncating to the trimmed view's length keeps the string's own buffer instead of building a
    // new one.
    text.truncate(trimRight(QStringView(text)).size());
}

qsizetype splitAtChar(QString& destination, QStringView source, QChar separator) {
    const qsizetype at = source.indexOf(separator);
    if (at < 0) {
        destination = source.toString();
        return source.size();
    }
    destination = source.first(at).toString();
    // The returned index lets the caller slice off the remainder: "n!u@h" gives "n" and 2.
    return at + 1;
}

static void setField(QString& field, QStringView text) {
    // Reuses the field's storage from the previous line when nobody else holds it.
    field.resize(0);
    field.append(text);
}

int splitFields(QStringView line, FieldList& message) {
    const qsizetype n = line.size();
    qsizetype pos = 0;
    int i = 0;
    while (pos < n && i < 4) {
        // Each field loses one leading colon, so ":n!u@h PRIVMSG #c :hi there" yields "n!u@h",
        // "PRIVMSG", "#c" and "hi there".
        if (line[pos] == QLatin1Char(':')) ++pos;
        QStringView field;
        if (i == 3) {
            field = line.sliced(pos);
            // Setting pos past n ends the loop; the fourth field keeps its spaces and colons.
            pos = n + 1;
        } else {
            // Spaces are not collapsed, so two in a row give an empty field.
            const qsizetype space = line.indexOf(QLatin1Char(' '), pos);
            if (space >= 0) {
                field = line.sliced(pos, space - pos);
                pos = space + 1;
            } else {
                field = line.sliced(qMin(pos, n));
                pos = n + 1;
            }
        }
        setField(message.fields[size_t(i)], field);
        ++i;
    }
    // Fields at or beyond count may still hold an earlier line's text; getField returns empty for
    // them.
    message.count = i;
    return i;
}

QStringView takeTags(QStringView line, QString& tags) {
    tags.resize(0);
    // Without "@" the tags are left empty, so no tags carry over from the previous line.
    if (!line.startsWith(QLatin1Char('@'))) return line;
    qsizetype space = line.indexOf(QLatin1Char(' '));
    if (space < 0) space = line.size();
    tags.append(line.sliced(1, space - 1));
    // Every space after the tag block is skipped, so the returned line starts at its prefix or
    // command.
    while (space < line.size() && line[space] == QLatin1Char(' '))
        ++space;
    return line.sliced(space);
}

namespace {
// A tag's value with its escapes (\: \s \r \n \\) undone.
QString unescapedTagValue(QStringView raw) {
    if (!raw.contains(QLatin1Char('\\'))) return raw.toString(); // most values escape nothing
    QString value;
    value.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('\\')) {
            value += raw[i];
            continue;
        }
        if (++i == raw.size()) break; // a lone trailing backslash is dropped
        switch (raw[i].unicode()) {
        case ':':
            value += QLatin1Char(';');
            break;
        case 's':
            value += QLatin1Char(' ');
            break;
        case 'r':
            value += QLatin1Char('\r');
            break;
        case 'n':
            value += QLatin1Char('\n');
            break;
        default:
            value += raw[i];
            break; // "\\" and any other escaped character
        }
    }
    return value;
}

// Calls found(name, raw value) for each tag, in order, until it returns false.
template <typename Found> void forEachTag(QStringView tags, Found found) {
    // Empty entries such as ";;" are skipped, and a tag without "=" gets an empty raw value.
    for (QStringView tag : tags.tokenize(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = tag.indexOf(QLatin1Char('='));
        if (!found(equals < 0 ? tag : tag.first(equals),
                   equals < 0 ? QStringView() : tag.sliced(equals + 1)))
            return;
    }
}
} // namespace

QString tagValue(QStringView tags, QStringView key) {
    QString value;
    forEachTag(tags, [&](QStringView name, QStringView raw) {
        // The first tag with the name wins; returning false stops the scan.
        if (name != key) return true;
        value = unescapedTagValue(raw);
        return false;
    });
    return value;
}

LineTags readLineTags(QStringView tags) {
    LineTags found;
    bool time = false, msgid = false, batch = false; // the first of a name counts
    forEachTag(tags, [&](QStringView name, QStringView raw) {
        if (!time && name == u"time") {
            found.time = unescapedTagValue(raw);
            time = true;
        } else if (!msgid && name == u"msgid") {
            found.msgid = unescapedTagValue(raw);
            msgid = true;
        } else if (!batch && name == u"batch") {
            found.batch = unescapedTagValue(raw);
            batch = true;
        }
        // The scan stops as soon as all three names have been seen.
        return !(time && msgid && batch);
    });
    return found;
}

void LineAssembler::dispatchLine(LineDispatcher& dispatcher, QStringView line) {
    // The CR goes first, so it neither counts toward MaxLine nor ends up in the last field.
    if (!line.isEmpty() && line.back() == QLatin1Char('\r')) line.chop(1);
    line = takeTags(line, message_.tags);
    // The cap applies after the tags are removed: tags use their own MaxTags room, and only the
    // rest is cut to MaxLine.
    if (line.size() > MaxLine) line.truncate(MaxLine);
    // Trailing spaces are cut before splitting so they leave no empty last field.
    const int count = splitFields(trimRight(line), message_);
    dispatcher.dispatchServerLine(message_, count);
}

void LineAssembler::append(QStringView text) {
    if (dropping_) {
        const qsizetype lf = text.indexOf(QLatin1Char('\n'));
        if (lf < 0) return;
        dropping_ = false;
        // Slicing at the LF rather than after it keeps the LF, so the cut line already in pending_
        // is ended and dispatched.
        text = text.sliced(lf); // the LF ends the line kept so far
    }
    pending_.append(text);
}

int LineAssembler::dispatchLines(LineDispatcher& dispatcher) {
    const qsizetype total = pending_.size();
    qsizetype pos = 0;
    while (pos < total) {
        const qsizetype lf = pending_.indexOf(QLatin1Char('\n'), pos);
        if (lf < 0) break;
        dispatchLine(dispatcher, QStringView(pending_).sliced(pos, qMin(lf - pos, MaxTaggedLine)));
        pos = lf + 1;
        // A handler that clears or refills pending_ changes its size, and the old positions would
        // then cut the new text wrongly, so the loop stops.
        if (pending_.size() != total)
            return pending_.isEmpty() ? 1 : 0; // a handler reset the buffer (a new connection)
    }
    if (pos >= total) {
        pending_.resize(0);
        return 1;
    }
    // Only the unfinished tail stays, for the next append.
    pending_.remove(0, pos);
    if (pending_.size() > MaxTaggedLine) {
        // Keep the buffer bounded: an over-long unfinished line keeps its first MaxTaggedLine
        // units and is dispatched, cut, when its LF arrives.
        pending_.truncate(MaxTaggedLine);
        dropping_ = true;
    }
    return 0;
}

void LineAssembler::clear() {
    pending_.resize(0);
    // Ending any skipping here lets the next connection's text start a fresh line.
    dropping_ = false;
}
