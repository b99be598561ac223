#include "LogTail.h"

#include "LogFile.h"
#include "connection/ReceivedText.h"
#include "textview/TextFormat.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>

using namespace log_tail;

namespace {
struct DayFile {
    QDate day;
    QString path;
};

// The part of a day file's name before its date: logFileName's own, so escaped and
// shortened names are found as they were written.
QString dayFilePrefix(const QString& logName) {
    const QDate sample(2000, 1, 1);
    const QString name = logFileName(QString(), logName, QDateTime(sample, QTime(0, 0)));
    return name.chopped(QStringLiteral("2000-01-01.txt").size());
}

// "2026-12-16" (the year without leading zeros, as formatLogDate writes it).
QDate parseLogDate(QStringView text) {
    const QList<QStringView> parts = text.split(QLatin1Char('-'));
    if (parts.size() != 3 || parts[1].size() != 2 || parts[2].size() != 2) return {};
    for (QStringView part : parts)
        if (part.isEmpty() ||
            !std::all_of(part.begin(), part.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return {};
    return QDate(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
}

// The conversation's day files, newest first.
std::vector<DayFile> dayFilesOf(const QString& logDirectory, const QString& logName) {
    const QString prefix = dayFilePrefix(logName);
    const QString suffix = QStringLiteral(".txt");
    std::vector<DayFile> files;
    QDirIterator entries(logDirectory.isEmpty() ? QStringLiteral(".") : logDirectory, QDir::Files);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        if (!name.startsWith(prefix) || !name.endsWith(suffix)) continue;
        const QDate day =
            parseLogDate(QStringView(name).sliced(prefix.size()).chopped(suffix.size()));
        if (day.isValid()) files.push_back({day, entries.filePath()});
    }
    std::sort(files.begin(), files.end(),
              [](const DayFile& a, const DayFile& b) { return a.day > b.day; });
    return files;
}

bool isFormattingByte(char c) {
    switch (c) {
    case 0x02:
    case 0x03:
    case 0x04:
    case 0x0F:
    case 0x11:
    case 0x16:
    case 0x1D:
    case 0x1E:
    case 0x1F:
        return true;
    default:
        return false;
    }
}

// Our logs hold no control bytes but TAB (logSafeText writes the others as pictures); older
// logs may still hold formatting codes. Anything else is not a line of text.
bool isTextLine(QByteArrayView line) {
    return std::none_of(line.begin(), line.end(), [](char c) {
        const auto byte = uchar(c);
        return (byte < 0x20 && c != '\t' && !isFormattingByte(c)) || byte == 0x7F;
    });
}

// At most MaxLineBytes of line, ending on a whole UTF-8 character.
QByteArrayView cutLine(QByteArrayView line) {
    qsizetype end = MaxLineBytes;
    while (end > 0 && (uchar(line[end]) & 0xC0) == 0x80)
        --end; // line[end] continues a character that starts before it
    return line.first(end);
}

// The number of line ends in bytes.
qsizetype countLineEnds(QByteArrayView bytes) {
    return std::count(bytes.begin(), bytes.end(), '\n');
}
} // namespace

FileTail lastLinesOfFile(const QString& path, int count, qint64 maxBytes) {
    QFile file(path);
    if (count <= 0 || maxBytes <= 0 || !file.open(QIODevice::ReadOnly)) return {};
    const qint64 size = file.size();
    // Blocks newest first, read until count whole lines (and the end of the line before
    // them) are in, the start of the file is reached, or maxBytes are read.
    std::vector<QByteArray> blocks;
    qint64 position = size;
    qsizetype lineEnds = 0;
    while (position > 0 && size - position < maxBytes && lineEnds <= count) {
        const qint64 length = std::min(BlockBytes, position);
        position -= length;
        QByteArray block(length, Qt::Uninitialized);
        if (!file.seek(position) || file.read(block.data(), length) != length)
            return {{}, size - position};
        lineEnds += countLineEnds(block);
        blocks.push_back(std::move(block));
    }
    QByteArray tail;
    tail.reserve(size - position);
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block)
        tail.append(*block);
    QByteArrayView text(tail);
    if (position > 0) {
        // The first line read is only the end of a line.
        const qsizetype firstEnd = text.indexOf('\n');
        text = firstEnd < 0 ? QByteArrayView() : text.sliced(firstEnd + 1);
    }
    if (text.endsWith('\n')) text.chop(1);
    FileTail read{{}, size - position};
    std::vector<QByteArray>& lines = read.lines;
    if (text.isEmpty()) return read;
    for (qsizetype end = text.size(); end >= 0 && int(lines.size()) < count;) {
        const qsizetype start = end == 0 ? 0 : text.lastIndexOf('\n', end - 1) + 1;
        QByteArrayView line = text.sliced(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        lines.emplace_back(line.toByteArray());
        end = start - 1;
    }
    std::reverse(lines.begin(), lines.end());
    return read;
}

QString loggedLineText(QByteArrayView line) {
    if (!isTextLine(line)) return {};
    const bool cut = line.size() > MaxLineBytes;
    if (cut) line = cutLine(line);
    QString text = ReceivedTextDecoder::decodeLines(line);
    if (hasFormatting(text)) text = stripFormatting(text);
    text = logSafeText(text); // C1 controls of a Windows-1252 reading
    if (cut) text += QChar(0x2026);
    return text;
}

std::vector<LoggedDay> readLogTail(const QString& logDirectory, const QString& logName, int count) {
    std::vector<LoggedDay> days;
    if (count <= 0) return days;
    int found = 0;
    qint64 budget = MaxReadBytes;
    const std::vector<DayFile> files = dayFilesOf(logDirectory, logName);
    for (size_t i = 0; i < files.size() && i < size_t(MaxDayFiles) && found < count && budget > 0;
         ++i) {
        LoggedDay logged{files[i].day, {}};
        const FileTail tail = lastLinesOfFile(files[i].path, count - found, budget);
        budget -= tail.bytesRead;
        for (const QByteArray& line : tail.lines) {
            const QString text = loggedLineText(line);
            if (!text.isEmpty()) logged.lines.append(text);
        }
        if (logged.lines.isEmpty()) continue;
        found += int(logged.lines.size());
        days.push_back(std::move(logged));
    }
    std::reverse(days.begin(), days.end());
    return days;
}
