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

// Opens the file; when the open creates it, it is created private. Only a regular file of
// the user's own is opened: never through a link in its place (ELOOP), nor a FIFO, a device
// (EINVAL) or another user's file (EPERM) found under its name, so that nothing planted in a
// folder others can write to receives what the program writes.
bool openPrivate(QFile& file, QIODevice::OpenMode mode);
// Opens a whole-file rewrite; the file that replaces the target is private. A link in the
// target's place is refused (ELOOP) rather than having the file it leads to replaced.
bool openPrivate(QSaveFile& file, QIODevice::OpenMode mode);
// Creates a private file holding bytes, whole or not at all, and makes it durable before
// returning: the file and its entry in the folder are synced to disk. False (errno set) when
// the file exists already, which is never overwritten, or it could not be written.
bool writeNewPrivateFile(const QString& path, const QByteArray& bytes);
// Creates the folder and any missing folder above it, each private; true when it exists.
bool makePrivatePath(const QString& folder);
// Start-up: the folders the program made (the install folder, the settings folder) and the
// private files in them, in the dictionary folder and in the log folder become private.
// Only the user's own regular files and folders are changed, never what a link leads to.
void tightenPrivateFiles(const Settings& settings);
