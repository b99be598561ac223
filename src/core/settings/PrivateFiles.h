#pragma once
// What the program keeps is its user's alone: every file it creates (conversation logs, the
// dictionary and its copies, the error log, favourites, the servers file, the key file, the
// settings) is readable and writable by its owner only, and every folder it creates is
// open to its owner only. Files and folders earlier versions created more openly are
// tightened at start-up.
#include <QFileDevice>
#include <QString>

class QFile;
class QSaveFile;
class Settings;

inline constexpr QFileDevice::Permissions PrivateFileMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;
inline constexpr QFileDevice::Permissions PrivateFolderMode =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

// Opens the file; when the open creates it, it is created private.
bool openPrivate(QFile& file, QIODevice::OpenMode mode);
// Opens a whole-file rewrite; the file that replaces the target is private.
bool openPrivate(QSaveFile& file, QIODevice::OpenMode mode);
// Creates the folder and any missing folder above it, each private; true when it exists.
bool makePrivatePath(const QString& folder);
// Start-up: the folders the program made (the install folder, the settings folder) and the
// private files in them, in the dictionary folder and in the log folder become private.
void tightenPrivateFiles(const Settings& settings);
