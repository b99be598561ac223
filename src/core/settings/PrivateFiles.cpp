#include "PrivateFiles.h"

#include "Settings.h"
#include "conversations/LogFile.h"
#include "prediction/DictionaryFile.h"
#include "servers/PasswordProtection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

bool openPrivate(QFile& file, QIODevice::OpenMode mode) {
    return file.open(mode, PrivateFileMode);
}

bool openPrivate(QSaveFile& file, QIODevice::OpenMode mode) {
    // A new target would get the ordinary mode; the temporary file that replaces it is made
    // private before anything is written into it.
    return file.open(mode) && file.setPermissions(PrivateFileMode);
}

bool makePrivatePath(const QString& folder) {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(path).isDir()) return true;
    const QString parent = QFileInfo(path).absolutePath();
    if (parent == path || !makePrivatePath(parent)) return false;
    return QDir().mkdir(path, PrivateFolderMode) || QFileInfo(path).isDir();
}

namespace {
// Files only: a link may lead out of the program's folders, and is left alone.
void tighten(const QString& path, QFileDevice::Permissions mode) {
    const QFileInfo info(path);
    if (info.exists() && !info.isSymLink()) QFile::setPermissions(path, mode);
}

void tightenIn(const QString& folder, const QStringList& names) {
    for (const QString& name : names)
        tighten(folder + name, PrivateFileMode);
}
} // namespace

void tightenPrivateFiles(const Settings& settings) {
    // Without a recorded install folder installDir() is "/", which is nobody's to change.
    const QString install = settings.installDir();
    if (install != QLatin1String("/")) tighten(install, PrivateFolderMode);
    tighten(QFileInfo(settings.filePath()).absolutePath(), PrivateFolderMode);
    tighten(settings.filePath(), PrivateFileMode);
    tighten(PasswordProtection::keyFileFor(settings), PrivateFileMode);
    tightenIn(install, {QStringLiteral("servers.txt"), QStringLiteral("favorites.txt"),
                        QStringLiteral("errors.log")});
    tightenIn(settings.dictDir(),
              {DictFormat::FileName, DictFormat::BackupName, DictFormat::DamagedName});
    // Conversation logs: "name.YYYY-MM-DD.txt"; the log folder may hold other files too.
    static const QRegularExpression logName(QStringLiteral("\\.\\d{4}-\\d{2}-\\d{2}\\.txt$"));
    const QString logs = logDirectory(settings);
    const QStringList files = QDir(logs).entryList({QStringLiteral("*.txt")}, QDir::Files);
    for (const QString& name : files)
        if (logName.match(name).hasMatch()) tighten(logs + name, PrivateFileMode);
}
