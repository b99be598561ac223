#pragma once
// Where received files go: a name a peer sent made safe to use inside the download folder,
// and the file itself created there, never outside it and never over an existing file.
#include <QString>

// The last part of the name after any "/" or "\", without control characters (line ends
// among them), leading dots or spaces, cut to 200 bytes of UTF-8 with its extension kept;
// "download" when nothing is left.
QString sanitisedFileName(const QString& offered);
// The n-th name tried for a file: the name itself for 0, then "name (1).ext", "name (2).ext".
QString numberedFileName(const QString& name, int n);

// A file opened in the download folder: its descriptor (-1 when none) and name, or why not.
struct DownloadFile {
    int fd = -1;
    QString name;            // within the folder
    QString path;            // folder and name
    qint64 existingSize = 0; // opened to resume: the bytes already there
    QString error;
};

// Creates a new file under the first free numbered form of the (sanitised) name. The file
// is created exclusively and never through a symbolic link, so nothing outside the folder is
// ever written.
DownloadFile createDownloadFile(const QString& folder, const QString& name);
// Opens the existing regular file of that name (no symbolic link) to append to it.
DownloadFile openForResume(const QString& folder, const QString& name);
// The size of a regular file of that name in the folder; -1 when there is none.
qint64 existingFileSize(const QString& folder, const QString& name);
// The user's download folder: the desktop's (XDG) one, else ~/Downloads.
QString defaultDownloadFolder();
