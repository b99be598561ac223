#pragma once
// Conversation log files: one file per conversation and day in the log directory, lines in
// the locale's encoding ending in CR LF, only ever appended to.
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QString>

class ErrorLog;
class Settings;

// The folder of the conversation logs: "logpath", or the install folder when it cannot be read.
QString logDirectory(const Settings& settings);

// The file name of a conversation's log for a day: name "." date ".txt", in the log
// directory. Ordinary names are kept exactly; a name that could leave the directory or
// name a hidden file ("/", NUL, control characters, a leading ".") is written with "%XX"
// escapes, and a file name over 255 bytes keeps the start of the name and ends with a hash
// of the whole name, so two names never share a file.
QString logFileName(const QString& logDirectory, const QString& name, const QDateTime& localTime);

// A line as a log keeps it: control characters, which would drive the terminal of someone
// reading the log with cat or less (ESC, BEL, CR, ...), are written as their visible
// pictures (U+2400-U+2421), and C1 controls (U+0080-U+009F) as U+FFFD; TAB stays. Formatting
// codes are taken out before this.
QString logSafeText(const QString& text);

// One conversation's open log. The file stays open between lines (each line is written to
// the file, unbuffered, before the call returns) and is reopened when the day's file name
// changes or the file was deleted or moved meanwhile. That is noticed within a second: the
// path is looked up again once per second of the lines' time stamps (a burst of lines costs
// one write each and nothing more); lines of that second still go to the moved file.
class LogFile {
  public:
    // Appends line and CR LF to the file at path; lineTime is the line's local time stamp.
    // Returns false, after reporting it under the operation "loguj", when the line could not
    // be written; the next line tries again.
    bool append(const QString& path, const QByteArray& line, const QTime& lineTime,
                ErrorLog& errorLog);
    void close();
    // logFileName for this conversation's lines, worked out again only when the directory,
    // the name or the day changes.
    const QString& pathFor(const QString& logDirectory, const QString& name,
                           const QDateTime& localTime);

  private:
    bool open(const QString& path);
    bool stillInPlace(const QTime& lineTime);

    QFile file_;
    QString openPath_; // the path file_ was opened at (a file opened by descriptor has none)
    QByteArray encodedPath_;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    int pathCheckedSecond_ = -1; // second of the day the path last led to the open file
    QString pathDirectory_;
    QString pathName_;
    QDate pathDay_;
    QString path_;
};
