/*
 * Turns a peer's offered file name into one that stays inside the download folder, and opens files
 * relative to a descriptor of that folder. New downloads get a fresh file, numbered when the name
 * is taken. Resumes reopen an existing regular file for appending and report its length as the
 * point to go on from.
 */
#include "DownloadFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype MaxNameBytes = 200;
constexpr int MaxNumbering = 10000;

// Cuts the name to MaxNameBytes of UTF-8, keeping its extension and whole characters.
QString cutToLength(const QString& name) {
    if (name.toUtf8().size() <= MaxNameBytes) return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString extension = dot > 0 ? name.mid(dot) : QString();
    // An extension over 50 bytes (a quarter of the limit) is dropped, and then the whole name is
    // cut.
    if (extension.toUtf8().size() > MaxNameBytes / 4) extension.clear();
    QString stem = dot > 0 && !extension.isEmpty() ? name.left(dot) : name;
    // Example: 300 'a' and ".txt" keeps 196 'a' and ".txt", which is 200 bytes. A high surrogate
    // left at the end is removed too, so no character is split in half.
    while (!stem.isEmpty() && (stem + extension).toUtf8().size() > MaxNameBytes) {
        stem.chop(1);
        if (!stem.isEmpty() && stem.back().isHighSurrogate()) stem.chop(1);
    }
    return stem + extension;
}

// The folder opened as a directory (never through a link), for openat; -1 with the reason.
int openFolder(const QString& folder, QString& error) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        error = QCoreApplication::translate("Dcc", "the download folder %1 cannot be opened (%2)")
                    .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return fd;
}

QString pathIn(const QString& folder, const QString& name) {
    return QDir(folder).filePath(name);
}

} // namespace

QString sanitisedFileName(const QString& offered) {
    QString name = offered;
    // Both separators count: "../../x" and "..\x" both keep only "x".
    const qsizetype cut =
        qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0) name = name.mid(cut + 1);
    QString clean;
    // Control and format characters, such as newlines and direction marks, are removed.
    for (QChar c : std::as_const(name))
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) clean += c;
    qsizetype start = 0;
    // Leading dots and spaces are removed, so no hidden name and no "." or ".." can remain. "..."
    // becomes empty and then "download".
    while (start < clean.size() && (clean[start] == QLatin1Char('.') || clean[start].isSpace()))
        ++start;
    clean = clean.mid(start).trimmed();
    if (clean.isEmpty()) return QStringLiteral("download");
    return cutToLength(clean);
}

QString numberedFileName(const QString& name, int n) {
    if (n == 0) return name;
    // Example: "archive.tar.gz" with 1 gives "archive.tar (1).gz", and "notes" with 2 gives "notes
    // (2)".
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString number = QStringLiteral(" (%1)").arg(n);
    return dot > 0 ? name.left(dot) + number + name.mid(dot) : name + number;
}

DownloadFile createDownloadFile(const QString& folder, const QString& name) {
    DownloadFile out;
    const int dir = openFolder(folder, out.error);
    if (dir < 0) return out;
    const QString safe = sanitisedFileName(name);
    for (int n = 0; n < MaxNumbering; ++n) {
        const QString candidate = numberedFileName(safe, n);
        // O_EXCL never opens an existing file, and O_NOFOLLOW refuses a link as the last part.
        // openat keeps every try inside the folder opened above.
        const int fd = ::openat(dir, QFile::encodeName(candidate).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            out.fd = fd;
            out.name = candidate;
            out.path = pathIn(folder, candidate);
            break;
        }
        // Only a taken name moves on to the next number; any other error ends the search.
        if (errno != EEXIST) {
            out.error =
                QCoreApplication::translate("Dcc", "%1 cannot be created (%2)")
                    .arg(pathIn(folder, candidate), QString::fromLocal8Bit(std::strerror(errno)));
            break;
        }
    }
    if (out.fd < 0 && out.error.isEmpty())
        out.error =
            QCoreApplication::translate("Dcc", "no free name for %1 in %2").arg(safe, folder);
    ::close(dir);
    return out;
}

DownloadFile openForResume(const QString& folder, const QString& name) {
    DownloadFile out;
    const int dir = openFolder(folder, out.error);
    if (dir < 0) return out;
    const QString safe = sanitisedFileName(name);
    // No O_CREAT, so the file must already exist. O_APPEND puts every write after what is already
    // there.
    const int fd = ::openat(dir, QFile::encodeName(safe).constData(),
                            O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    ::close(dir);
    struct stat info {};
    // A FIFO, device or directory is refused.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        out.error =
            QCoreApplication::translate("Dcc", "%1 cannot be resumed").arg(pathIn(folder, safe));
        if (fd >= 0) ::close(fd);
        return out;
    }
    out.fd = fd;
    out.name = safe;
    out.path = pathIn(folder, safe);
    out.existingSize = info.st_size;
    return out;
}

qint64 existingFileSize(const QString& folder, const QString& name) {
    struct stat info {};
    const QByteArray path = QFile::encodeName(pathIn(folder, sanitisedFileName(name)));
    // lstat does not follow a link, so a link gives -1, as a missing file does.
    if (::lstat(path.constData(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return info.st_size;
}

QString defaultDownloadFolder() {
    const QString xdg = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/Downloads") : xdg;
}
