#pragma once
// The last lines of a conversation's log files, read back when its tab opens again. Only the
// end of each file is read, a block at a time from its end, so a log of millions of lines
// costs no more than a short one.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

struct LoggedDay {
    QDate day;         // the date in the log file's name
    QStringList lines; // oldest first, as shown: decoded, without formatting codes
};

namespace log_tail {
// Bytes read from the end of a file at a time.
constexpr qint64 BlockBytes = 64 * 1024;
// The most bytes read for one conversation, from all its files together: a line whose start
// lies further back is not shown.
constexpr qint64 MaxReadBytes = 4 * 1024 * 1024;
// A longer line is cut to its first this many bytes (whole characters) and ends with "…".
constexpr qsizetype MaxLineBytes = 8 * 1024;
// Day files looked at, newest first, before giving up on finding more lines.
constexpr int MaxDayFiles = 60;
} // namespace log_tail

// The newest count lines of the logs named logName (the name logFileName was given) in
// logDirectory: the newest day's file first, and the days before it only while the newer
// files hold fewer than count lines. Days oldest first. Lines no log of ours holds (control
// bytes other than formatting codes and TAB: binary garbage) are skipped. A folder or a file
// that cannot be read gives nothing of its own.
std::vector<LoggedDay> readLogTail(const QString& logDirectory, const QString& logName, int count);

struct FileTail {
    std::vector<QByteArray> lines; // oldest first, without their line ends (LF or CR LF)
    qint64 bytesRead = 0;
};
// The last count lines of the file at path, read in blocks from its end, reading at most
// maxBytes (and a block more); no lines when it cannot be read.
FileTail lastLinesOfFile(const QString& path, int count, qint64 maxBytes = log_tail::MaxReadBytes);

// A log line's text as shown: read as UTF-8 (else Windows-1252, as older clients wrote),
// formatting codes taken out, over-long lines cut. Empty for garbage and empty lines.
QString loggedLineText(QByteArrayView line);
