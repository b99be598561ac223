#include "PrivateFiles.h"

#include "Settings.h"
#include "conversations/LogFile.h"
#include "prediction/DictionaryFile.h"
#include "servers/PasswordProtection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The open(2) flags QFile would use for mode (write-only implies truncation unless it reads,
// appends or creates), without the truncation, which waits for the checks.
int openFlags(QIODevice::OpenMode mode, bool& truncate) {
    if (mode & (QIODevice::Append | QIODevice::NewOnly)) mode |= QIODevice::WriteOnly;
    const bool reads = mode & QIODevice::ReadOnly;
    const bool writes = mode & QIODevice::WriteOnly;
    truncate = writes && ((mode & QIODevice::Truncate) ||
                          !(mode & (QIODevice::ReadOnly | QIODevice::Append | QIODevice::NewOnly)));
    int flags = reads && writes ? O_RDWR : writes ? O_WRONLY : O_RDONLY;
    if (writes && !(mode & QIODevice::ExistingOnly)) flags |= O_CREAT;
    if (mode & QIODevice::NewOnly) flags |= O_EXCL;
    if (mode & QIODevice::Append) flags |= O_APPEND;
    return flags;
}

// Whether an open descriptor is a regular file (or folder) of this user's. A FIFO, a device
// or another user's file planted under the expected name in a folder others can write to is
// neither read, written nor changed.
bool isOwn(int fd, bool folder) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    const bool kind = folder ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
    if (!kind || info.st_uid != ::geteuid()) {
        errno = kind ? EPERM : EINVAL;
        return false;
    }
    return true;
}

// Opens path itself, never what a link there leads to (ELOOP), and without waiting for the
// other end of a FIFO; -1 unless it is the user's own.
int openOwn(const QString& path, int flags, bool folder) {
    const int fd =
        ::open(QFile::encodeName(path).constData(),
               flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | (folder ? O_DIRECTORY : 0), 0600);
    if (fd < 0) return -1;
    if (!isOwn(fd, folder)) {
        const int reason = errno;
        ::close(fd);
        errno = reason;
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
} // namespace

bool openPrivate(QFile& file, QIODevice::OpenMode mode) {
    bool truncate = false;
    const int fd = openOwn(file.fileName(), openFlags(mode, truncate), false);
    if (fd < 0) return false;
    if ((truncate && ::ftruncate(fd, 0) != 0) ||
        !file.open(fd, mode & ~QIODevice::Truncate, QFileDevice::AutoCloseHandle)) {
        const int reason = errno;
        ::close(fd);
        errno = reason;
        return false;
    }
    return true;
}

bool openPrivate(QSaveFile& file, QIODevice::OpenMode mode) {
    // The file would be written where a link in its place leads: a link is refused.
    if (QFileInfo(file.fileName()).isSymLink()) {
        errno = ELOOP;
        return false;
    }
    // A new target would get the ordinary mode; the temporary file that replaces it is made
    // private before anything is written into it.
    return file.open(mode) && file.setPermissions(PrivateFileMode);
}

namespace {
bool writeAll(int fd, QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const ssize_t written = ::write(fd, bytes.data(), size_t(bytes.size()));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

// Makes the folder's entries (a name just given) durable. A file system that cannot sync a
// folder (EINVAL) has nothing more to offer, which is not an error.
bool syncFolder(const QString& folder) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int reason = errno;
    ::close(fd);
    errno = reason;
    return synced;
}
} // namespace

bool writeNewPrivateFile(const QString& path, const QByteArray& bytes) {
    // Written and synced under a temporary name, then given its name in one step that fails
    // when the name is taken.
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC); // owner-only from the start
    if (fd < 0) return false;
    const bool named = writeAll(fd, bytes) && ::fsync(fd) == 0 &&
                       ::link(temporary.constData(), target.constData()) == 0;
    const int reason = errno;
    ::close(fd);
    ::unlink(temporary.constData());
    if (!named) {
        errno = reason;
        return false;
    }
    return syncFolder(QFileInfo(path).absolutePath());
}

bool makePrivatePath(const QString& folder) {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(path).isDir()) return true;
    const QString parent = QFileInfo(path).absolutePath();
    if (parent == path || !makePrivatePath(parent)) return false;
    return QDir().mkdir(path, PrivateFolderMode) || QFileInfo(path).isDir();
}

namespace {
enum class Entry { File, Folder };

// Through the open file or folder, not its path: what is checked is what is changed, even if
// the name is swapped for a link meanwhile. Links (which may lead out of the program's
// folders) and what is not the user's are left alone.
void tighten(const QString& path, Entry entry) {
    const bool folder = entry == Entry::Folder;
    // No trailing slash, which would have a link to a folder followed.
    const int fd = openOwn(QDir::cleanPath(path), O_RDONLY, folder);
    if (fd < 0) return;
    const mode_t mode = folder ? 0700 : 0600;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && (info.st_mode & 07777) != mode) ::fchmod(fd, mode);
    ::close(fd);
}

void tightenIn(const QString& folder, const QStringList& names) {
    for (const QString& name : names)
        tighten(folder + name, Entry::File);
}
} // namespace

void tightenPrivateFiles(const Settings& settings) {
    // Without a recorded install folder installDir() is "/", which is nobody's to change.
    const QString install = settings.installDir();
    if (install != QLatin1String("/")) tighten(install, Entry::Folder);
    tighten(QFileInfo(settings.filePath()).absolutePath(), Entry::Folder);
    tighten(settings.filePath(), Entry::File);
    tighten(PasswordProtection::keyFileFor(settings), Entry::File);
    tightenIn(install, {QStringLiteral("servers.txt"), QStringLiteral("favorites.txt"),
                        QStringLiteral("errors.log")});
    tightenIn(settings.dictDir(),
              {DictFormat::FileName, DictFormat::BackupName, DictFormat::DamagedName});
    // Conversation logs: "name.YYYY-MM-DD.txt"; the log folder may hold other files too.
    static const QRegularExpression logName(QStringLiteral("\\.\\d{4}-\\d{2}-\\d{2}\\.txt$"));
    const QString logs = logDirectory(settings);
    const QStringList files = QDir(logs).entryList({QStringLiteral("*.txt")}, QDir::Files);
    for (const QString& name : files)
        if (logName.match(name).hasMatch()) tighten(logs + name, Entry::File);
}
