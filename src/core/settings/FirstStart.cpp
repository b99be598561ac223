/*
 * Performs the installer's work on first start. installFirstStart gives the install directory a
 * trailing slash and creates it as a private path, then fills it with the asset files it lacks
 * through copyMissingFiles. It records the directory under the installer key when the stored text
 * differs, sets "dictpath" only when absent, and finally tightens private files.
 */
#include "FirstStart.h"

#include "PrivateFiles.h"
#include "Settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString defaultInstallDir() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Quillbury/Kelpy/");
}

static void copyMissingFiles(const QString& from, const QString& to) {
    // An empty or missing assets directory copies nothing, and installation still goes on.
    if (from.isEmpty() || !QFileInfo(from).isDir()) return;
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // relativeFilePath keeps the asset's subdirectories: from "/a/" and source "/a/snd/x.wav"
        // give to + "snd/x.wav", so to must end with '/', which installFirstStart ensures.
        const QString target = to + QDir(from).relativeFilePath(source);
        if (QFileInfo::exists(target)) continue; // a user's file stays as it is
        // The parent directory is created before copying, so assets inside subdirectories can land
        // in new folders.
        makePrivatePath(QFileInfo(target).absolutePath());
        QFile::copy(source, target);
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
}

bool installFirstStart(Settings& settings, const QString& installDir, const QString& assetsDir) {
    QString dir = installDir;
    // The slash matters twice: copyMissingFiles joins paths by plain concatenation, and the stored
    // InstallDir is compared as text, so "dir" and "dir/" would differ.
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    if (!makePrivatePath(dir)) return false;
    copyMissingFiles(assetsDir, dir);
    const QString op = QStringLiteral("installFirstStart");
    if (settings.rawValue(Settings::InstallerKey, QStringLiteral("InstallDir")).toString() != dir)
        settings.writeValue(Settings::InstallerKey, QStringLiteral("InstallDir"), dir,
                            QStringLiteral("RegSetValueEx"), op);
    // Written only when absent, so a dictionary path the user changed survives later starts.
    if (!settings.hasValue(Settings::SettingsKey, QStringLiteral("dictpath")))
        settings.writeValue(Settings::SettingsKey, QStringLiteral("dictpath"), dir,
                            QStringLiteral("RegSetValueEx2"), op);
    tightenPrivateFiles(settings); // what earlier runs left readable by others
    return true;
}
