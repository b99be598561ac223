#include "LogFile.h"

#include "ErrorLog.h"
#include "TimeFormat.h"
#include "settings/PrivateFiles.h"
#include "settings/Settings.h"

#include <QCryptographicHash>
#include <algorithm>
#include <cctype>
#include <sys/stat.h>

namespace {
constexpr qsizetype MaxFileNameBytes = 255;
// "logpath" holds up to 249 characters.
constexpr int LogPathRoomBytes = 500;

int secondOfDay(const QTime& time) {
    return time.msecsSinceStartOfDay() / 1000;
}

bool isHexDigit(QChar c) {
    return c.unicode() < 0x80 && std::isxdigit(c.unicode());
}

// Characters a file name cannot hold as they are: the directory separator, NUL and the
// other control characters, and halves of broken surrogate pairs (which would all encode
// to the same replacement bytes).
bool unsafeAt(const QString& name, qsizetype i) {
    const QChar c = name[i];
    if (c == QLatin1Char('/') || c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    if (c.isHighSurrogate()) return i + 1 >= name.size() || !name[i + 1].isLowSurrogate();
    if (c.isLowSurrogate()) return i == 0 || !name[i - 1].isHighSurrogate();
    return false;
}

bool looksEscaped(const QString& name, qsizetype i) {
    return name[i] == QLatin1Char('%') && i + 2 < name.size() && isHexDigit(name[i + 1]) &&
           isHexDigit(name[i + 2]);
}

// Names that need escaping: unsafe characters, a leading dot, or text that already looks
// like an escape (so an escaped name can never equal a name kept as it is).
bool needsEscaping(const QString& name) {
    if (name.startsWith(QLatin1Char('.'))) return true;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (unsafeAt(name, i) || looksEscaped(name, i)) return true;
    }
    return false;
}

QString escapeChar(QChar c) {
    const int width = c.unicode() > 0xFF ? 4 : 2;
    return QLatin1Char('%') +
           QString::number(c.unicode(), 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

QString safeFileNamePart(const QString& name) {
    if (!needsEscaping(name)) return name;
    QString safe;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        const bool escape =
            unsafeAt(name, i) || c == QLatin1Char('%') || (i == 0 && c == QLatin1Char('.'));
        safe += escape ? escapeChar(c) : QString(c);
    }
    return safe;
}

// Keeps as much of the start of part as fits in room bytes (whole characters only).
QString leadingBytes(const QString& part, qsizetype room) {
    QString kept;
    qsizetype used = 0;
    for (qsizetype i = 0; i < part.size();) {
        const qsizetype n = part[i].isHighSurrogate() && i + 1 < part.size() ? 2 : 1;
        const qsizetype bytes = QFile::encodeName(part.mid(i, n)).size();
        if (used + bytes > room) break;
        kept += part.mid(i, n);
        used += bytes;
        i += n;
    }
    return kept;
}
} // namespace

QString logDirectory(const Settings& settings) {
    QString path;
    if (!settings.readString(QStringLiteral("logpath"), path, LogPathRoomBytes))
        path = settings.installDir(); // the setting cannot be read
    if (!path.isEmpty() && !path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    return path;
}

QString logFileName(const QString& logDirectory, const QString& name, const QDateTime& localTime) {
    const QString suffix = QLatin1Char('.') + formatLogDate(localTime) + QStringLiteral(".txt");
    QString part = safeFileNamePart(name);
    if (QFile::encodeName(part + suffix).size() > MaxFileNameBytes) {
        const QString hash =
            QLatin1Char('~') +
            QString::fromLatin1(
                QCryptographicHash::hash(
                    QByteArrayView(reinterpret_cast<const char*>(name.utf16()), name.size() * 2),
                    QCryptographicHash::Sha256)
                    .toHex()
                    .left(32));
        const qsizetype room = MaxFileNameBytes - QFile::encodeName(hash + suffix).size();
        part = leadingBytes(part, room) + hash;
    }
    return logDirectory + part + suffix;
}

namespace {
bool unsafeInLog(QChar c) {
    const char16_t u = c.unicode();
    return (u < 0x20 && u != u'\t') || (u >= 0x7F && u <= 0x9F);
}
} // namespace

QString logSafeText(const QString& text) {
    const auto first = std::find_if(text.cbegin(), text.cend(), unsafeInLog);
    if (first == text.cend()) return text; // the usual line: nothing to copy
    QString safe = text;
    for (auto c = safe.begin() + (first - text.cbegin()); c != safe.end(); ++c) {
        if (!unsafeInLog(*c)) continue;
        const char16_t u = c->unicode();
        *c = QChar(u < 0x20    ? char16_t(0x2400 + u)
                   : u == 0x7F ? char16_t(0x2421)
                               : char16_t(0xFFFD));
    }
    return safe;
}

const QString& LogFile::pathFor(const QString& logDirectory, const QString& name,
                                const QDateTime& localTime) {
    const QDate day = localTime.date();
    if (path_.isEmpty() || day != pathDay_ || name != pathName_ || logDirectory != pathDirectory_) {
        path_ = logFileName(logDirectory, name, localTime);
        pathDirectory_ = logDirectory;
        pathName_ = name;
        pathDay_ = day;
    }
    return path_;
}

// A log deleted or moved while open (by hand, by log rotation) must not swallow the lines
// that follow: they go to a new file of the same name. Whether the path still leads to the
// open file is looked up once per second of the lines' time stamps, not for every line of
// a burst.
bool LogFile::stillInPlace(const QTime& lineTime) {
    const int second = secondOfDay(lineTime);
    if (second == pathCheckedSecond_) return true;
    struct stat atPath {};
    if (::stat(encodedPath_.constData(), &atPath) != 0 || atPath.st_dev != device_ ||
        atPath.st_ino != inode_)
        return false;
    pathCheckedSecond_ = second;
    return true;
}

bool LogFile::open(const QString& path) {
    file_.setFileName(path);
    openPath_ = path;
    encodedPath_ = QFile::encodeName(path);
    struct stat opened {};
    if (!openPrivate(file_, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered) ||
        ::fstat(file_.handle(), &opened) != 0) {
        file_.close();
        return false;
    }
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    return true;
}

bool LogFile::append(const QString& path, const QByteArray& line, const QTime& lineTime,
                     ErrorLog& errorLog) {
    if (file_.isOpen() && (openPath_ != path || !stillInPlace(lineTime))) close();
    if (!file_.isOpen() && !open(path)) {
        errorLog.logApiError(QStringLiteral("CreateFile"), QStringLiteral("loguj"));
        return false;
    }
    if (pathCheckedSecond_ == -1) pathCheckedSecond_ = secondOfDay(lineTime); // just opened
    QByteArray bytes;
    bytes.reserve(line.size() + 2);
    bytes.append(line).append("\r\n");
    if (file_.write(bytes) != bytes.size()) {
        errorLog.logApiError(QStringLiteral("WriteFile"), QStringLiteral("loguj"));
        close(); // reopened for the next line
        return false;
    }
    return true;
}

void LogFile::close() {
    if (file_.isOpen()) file_.close();
    pathCheckedSecond_ = -1;
}
