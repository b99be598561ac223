/*
 * Keeps the favourite sentences as a list mirrored to a private text file, one sentence per line,
 * and maps list positions to menu command ids. load replaces the list with the whole file, read in
 * the system encoding. add and remove change the list and save at once, writing every sentence
 * through a save file, so a write that fails partway leaves the previous file in place. Errors go
 * to the error log when one is set.
 */
#include "Favourites.h"

#include "conversations/ErrorLog.h"
#include "settings/PrivateFiles.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace {
constexpr int FirstId = 40200;
// Index 0 gets 40200. The first FixedRoom indexes stay below FavouriteAddId, then index FixedRoom
// gets 41000, the next 41001, and so on.
constexpr int FixedRoom = FavouriteAddId - FirstId; // 98 ids below the fixed items
constexpr int OverflowFirstId = 41000;
} // namespace

int favouriteId(int index) {
    return index < FixedRoom ? FirstId + index : OverflowFirstId + index - FixedRoom;
}

int favouriteIndex(int id, int count) {
    // A linear search; -1 for an id that belongs to no index below count.
    for (int i = 0; i < count; ++i) {
        if (favouriteId(i) == id) return i;
    }
    return -1;
}

int Favourites::load(const QString& path) {
    path_ = path;
    sentences_.clear();
    QFile file(path);
    // If the file cannot be opened, the list stays empty and load returns 0.
    if (!openPrivate(file, QIODevice::ReadWrite)) { // creates it when absent
        if (log_) log_->logApiError(QStringLiteral("CreateFile"), QStringLiteral("FavWczytaj"));
        return 0;
    }
    const QByteArray bytes = file.readAll();
    QStringDecoder decode(QStringDecoder::System);
    const QString text = decode(bytes);
    // An empty file gives no sentences.
    if (text.isEmpty()) return 0;
    QStringList lines = text.split(QLatin1Char('\n'));
    // "a\r\nb\r\n" splits into "a\r", "b\r" and ""; the final "" is dropped and the '\r's are
    // chopped. Empty lines in the middle stay as empty sentences.
    if (lines.last().isEmpty()) lines.removeLast(); // the end of the last line
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        sentences_.append(line);
    }
    return count();
}

bool Favourites::save() const {
    QSaveFile file(path_);
    if (!openPrivate(file, QIODevice::WriteOnly)) {
        if (log_) log_->logApiError(QStringLiteral("CreateFile"), QStringLiteral("FavZapisz"));
        return false;
    }
    // Reading takes a byte order mark at the start of the file for one, so a first sentence
    // that starts with that character goes behind a mark of the file's own.
    const bool markFirst = !sentences_.isEmpty() && sentences_[0].startsWith(QChar::ByteOrderMark);
    QStringEncoder encode(QStringEncoder::System, markFirst ? QStringEncoder::Flag::WriteBom
                                                            : QStringEncoder::Flag::Default);
    for (const QString& sentence : sentences_) {
        // Each sentence ends in CRLF, which load takes apart again. A short write cancels, so the
        // old file stays.
        const QByteArray line = encode(sentence) + "\r\n";
        if (file.write(line) != line.size()) {
            if (log_) log_->logApiError(QStringLiteral("WriteFile"), QStringLiteral("FavZapisz"));
            file.cancelWriting();
            return false;
        }
    }
    // Only the commit replaces the file on disk.
    if (!file.commit()) {
        if (log_) log_->logApiError(QStringLiteral("CloseHandle"), QStringLiteral("FavZapisz"));
        return false;
    }
    return true;
}

int Favourites::add(const QString& sentence) {
    // An empty sentence changes neither the list nor the file.
    if (sentence.isEmpty()) return count();
    sentences_.append(sentence);
    // The returned count is the list's count, whatever save reports.
    save();
    return count();
}

int Favourites::remove(int index) {
    // An index out of range leaves both the list and the file untouched.
    if (index < 0 || index >= count()) return count();
    sentences_.removeAt(index);
    save();
    return count();
}
