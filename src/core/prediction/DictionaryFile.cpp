#include "DictionaryFile.h"

#include "conversations/ErrorLog.h"
#include "settings/PrivateFiles.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <cerrno>

using namespace DictFormat;

namespace {
quint8 lowByte(QChar c) {
    return quint8(c.unicode() & 0xff);
}

bool openDictionary(OpenDictionary& dict, const DictionaryPlace& place, QIODevice::OpenMode mode,
                    const char* label, const char* operation) {
    dict.errorLog = place.errorLog;
    dict.file.setFileName(place.filePath(FileName));
    // Unbuffered: every write reaches the file (or fails) at once.
    if (!openPrivate(dict.file, mode | QIODevice::Unbuffered)) {
        dict.report(label, operation);
        return false;
    }
    dict.size = dict.file.size();
    return true;
}

// Reads nodes through one buffer of BufferSize bytes, refilled at a node's offset whenever
// the node lies outside the bytes held. Only whole nodes inside the file are read.
class NodeReader {
  public:
    NodeReader(OpenDictionary& dict, const char* operation) : dict_(dict), operation_(operation) {}

    // False when the offset is no node of the file (damage) or the read failed.
    bool read(qint64 offset, DictNode& node) {
        if (!dict_.isNodeOffset(offset)) {
            dict_.damaged = true;
            return false;
        }
        if (offset < start_ || offset + NodeSize > start_ + buffer_.size()) {
            if (!fill(offset)) return false;
        }
        const char* bytes = buffer_.constData() + (offset - start_);
        node.link = qFromLittleEndian<quint32>(bytes);
        node.character = quint8(bytes[4]);
        return true;
    }

  private:
    bool fill(qint64 offset) {
        const bool first = start_ < 0;
        if (!dict_.file.seek(offset)) {
            dict_.report(first ? "SetFilePointer" : "SetFilePointer2", operation_);
            return false;
        }
        buffer_.resize(BufferSize);
        const qint64 got = dict_.file.read(buffer_.data(), BufferSize);
        if (got < NodeSize) {
            dict_.report(first ? "ReadFile" : "ReadFile2", operation_);
            buffer_.clear();
            start_ = -1;
            return false;
        }
        buffer_.resize(got);
        start_ = offset;
        return true;
    }

    OpenDictionary& dict_;
    const char* operation_;
    QByteArray buffer_;
    qint64 start_ = -1;
};

// A file of at least a header must hold whole nodes, and every header entry must be a node.
bool shapeIsSound(const OpenDictionary& dict, const DictHeader& header) {
    const qint64 size = dict.size;
    if (size < HeaderSize) return true; // read as an empty dictionary
    if ((size - HeaderSize) % NodeSize != 0) return false;
    for (quint32 entry : header) {
        if (entry != 0 && !dict.isNodeOffset(entry)) return false;
    }
    return true;
}

void patchLink(OpenDictionary& dict, qint64 offset, DictNode node, quint32 link) {
    if (!dict.file.seek(offset)) {
        dict.report("SetFilePointer3", "DbSzukajWDrzewie");
        return;
    }
    char bytes[NodeSize];
    qToLittleEndian<quint32>(link, bytes);
    bytes[4] = char(node.character);
    if (dict.file.write(bytes, NodeSize) != NodeSize) dict.report("WriteFile", "DbSzukajWDrzewie");
}

bool seekToEnd(OpenDictionary& dict, const char* label, const char* operation) {
    if (dict.file.seek(dict.size)) return true;
    dict.report(label, operation);
    return false;
}

// A header of 256 zero entries, written by the dictionary's creation.
bool writeEmptyHeader(OpenDictionary& dict, const char* label) {
    const QByteArray zeros(HeaderSize, '\0');
    if (!dict.file.seek(0) || dict.file.write(zeros) != HeaderSize) {
        dict.report(label, "DbTworzSlownik");
        return false;
    }
    dict.size = qMax(dict.size, HeaderSize);
    return true;
}

enum class Learned { Done, Damaged };

Learned addWord(const DictionaryPlace& place, QStringView word) {
    word = storableWord(word);
    if (word.isEmpty()) return Learned::Done;
    OpenDictionary dict;
    if (!openDictionary(dict, place, QIODevice::ReadWrite, "CreateFile", "DbDodajSlowo"))
        return Learned::Done;
    DictHeader header;
    readHeader(dict, header);
    if (!shapeIsSound(dict, header)) return Learned::Damaged;
    quint32& entry = header[lowByte(word[0])];
    if (entry != 0) {
        addToTree(dict, word.mid(1), entry);
        return dict.damaged ? Learned::Damaged : Learned::Done;
    }
    // A file shorter than the header is an empty dictionary: its nodes start after the header.
    if (dict.size < HeaderSize) writeHeader(dict, header);
    const qint64 end = dict.size;
    // The run goes in before the header points at it, so an interrupted write leaves no
    // entry pointing past the end.
    if (end >= HeaderSize && seekToEnd(dict, "SetFilePointer2", "DbDodajSlowo") &&
        appendRun(dict, word.mid(1))) {
        entry = quint32(end);
        writeHeader(dict, header);
    }
    return Learned::Done;
}

int createDictionary(const DictionaryPlace& place, bool truncate, bool mayReplaceDamaged);

// Keeps the damaged file as dict_bad.dat and starts a fresh, seeded dict.dat.
bool setAsideDamaged(const DictionaryPlace& place) {
    if (place.errorLog)
        place.errorLog->logApiError(QStringLiteral("DamagedFile"), QStringLiteral("DbUczTekst"),
                                    EBADMSG);
    const QString damaged = place.filePath(DamagedName);
    if (QFile::exists(damaged) && !QFile::remove(damaged)) {
        if (place.errorLog)
            place.errorLog->logApiError(QStringLiteral("DeleteFile"), QStringLiteral("DbUczTekst"));
        return false;
    }
    if (!QFile::rename(place.filePath(FileName), damaged)) {
        if (place.errorLog)
            place.errorLog->logApiError(QStringLiteral("MoveFile"), QStringLiteral("DbUczTekst"));
        return false;
    }
    createDictionary(place, true, false);
    if (place.damagedFileSetAside) place.damagedFileSetAside();
    return true;
}

void learnText(const DictionaryPlace& place, QStringView text, bool mayReplaceDamaged) {
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype space = text.indexOf(QLatin1Char(' '), start);
        if (space < 0) space = text.size();
        const QStringView word = storableWord(text.mid(start, space - start));
        start = space + 1;
        if (word.size() < 2) continue;
        if (addWord(place, word) == Learned::Done) continue;
        // Damage: learn on in a fresh file, or stop when that is not allowed or impossible.
        if (!mayReplaceDamaged || !setAsideDamaged(place)) return;
        mayReplaceDamaged = false;
        if (addWord(place, word) == Learned::Damaged) return;
    }
}

int createDictionary(const DictionaryPlace& place, bool truncate, bool mayReplaceDamaged) {
    OpenDictionary dict;
    if (truncate) {
        if (openDictionary(dict, place, QIODevice::ReadWrite | QIODevice::Truncate, "CreateFile",
                           "DbTworzSlownik"))
            writeEmptyHeader(dict, "WriteFile");
    } else if (openDictionary(dict, place, QIODevice::ReadWrite, "CreateFile2", "DbTworzSlownik")) {
        if (dict.size == 0) writeEmptyHeader(dict, "WriteFile2");
    }
    dict.file.close();
    learnText(place, SeedPhrase, mayReplaceDamaged);
    return 1;
}

// Prefix walk: follows the rest of the typed word from the node at entry. True with the
// offset of the first node after the word when the whole word is in the tree.
bool walkPrefix(OpenDictionary& dict, QStringView rest, qint64 entry, qint64& offset) {
    NodeReader reader(dict, "DbPorownujSlowa");
    offset = entry;
    DictNode node;
    for (QChar c : rest) {
        for (;;) {
            if (!reader.read(offset, node)) return false;
            if (node.character == lowByte(c)) break;
            if (node.link <= offset) { // 0, or damage: links only point forward
                dict.damaged = dict.damaged || node.link != 0;
                return false;
            }
            offset = node.link;
        }
        offset += NodeSize;
    }
    return true;
}

// Collects completions below the node where the prefix walk ended. Alternatives are
// visited before a node's own continuation; the counter limits the alternatives followed.
class CompletionCollector {
  public:
    CompletionCollector(OpenDictionary& dict, QStringView typed, int count, QStringList& out)
        : dict_(dict), typedLength_(typed.size()), count_(qMax(count, 1)), out_(out),
          budget_((qint64(count_) + 2) * (MaxWordLength + 6)) {
        text_ = typed.toString();
        text_.resize(MaxWordLength + 1);
    }

    void collect(qint64 offset, qsizetype depth, NodeReader& reader) {
        DictNode node;
        for (;;) {
            // Valid trees never come near the budget; it bounds walks through damaged ones.
            if (--budget_ < 0 || !reader.read(offset, node)) return;
            if (counter_ < count_ && node.link != 0) {
                if (node.link > offset) {
                    if (node.character != 0 || depth != typedLength_) ++counter_;
                    NodeReader own(dict_, "DbMonitorujSlowo");
                    collect(node.link, depth, own);
                } else {
                    dict_.damaged = true;
                }
            }
            if (node.character == 0) {
                if (depth != typedLength_) // the typed word itself is never offered
                    out_ << text_.left(depth);
                return;
            }
            if (depth >= MaxWordLength) { // no stored word is longer
                dict_.damaged = true;
                return;
            }
            // Stored bytes come back as the characters U+0000 to U+00FF.
            text_[depth] = QChar(node.character);
            offset += NodeSize;
            ++depth;
        }
    }

  private:
    OpenDictionary& dict_;
    const qsizetype typedLength_;
    const int count_;
    QStringList& out_;
    qint64 budget_;
    int counter_ = 1;
    QString text_;
};
} // namespace

bool containsWord(const DictionaryPlace& place, QStringView word) {
    if (word.isEmpty() || storableWord(word).size() != word.size()) return false;
    if (!QFileInfo::exists(place.filePath(FileName))) return false;
    OpenDictionary dict;
    if (!openDictionary(dict, place, QIODevice::ReadOnly, "CreateFile", "DbPorownujSlowa"))
        return false;
    DictHeader header;
    readHeader(dict, header);
    const quint32 entry = header[lowByte(word[0])];
    qint64 offset = 0;
    if (entry == 0 || !walkPrefix(dict, word.mid(1), entry, offset)) return false;
    // The word ends where an end node is among the alternatives after its last character.
    NodeReader reader(dict, "DbPorownujSlowa");
    DictNode node;
    for (;;) {
        if (!reader.read(offset, node)) return false;
        if (node.character == 0) return true;
        if (node.link <= offset) return false; // 0, or damage: links only point forward
        offset = node.link;
    }
}

void OpenDictionary::report(const char* label, const char* operation) {
    if (errorLog) errorLog->logApiError(QString::fromLatin1(label), QString::fromLatin1(operation));
}

bool OpenDictionary::isNodeOffset(qint64 offset) const {
    return offset >= HeaderSize && (offset - HeaderSize) % NodeSize == 0 &&
           offset + NodeSize <= size;
}

QStringView storableWord(QStringView word) {
    qsizetype length = qMin<qsizetype>(word.size(), MaxWordLength);
    for (qsizetype i = 0; i < length; ++i) {
        if (lowByte(word[i]) == 0) length = i;
    }
    return word.left(length);
}

int writeHeader(OpenDictionary& dict, const DictHeader& header) {
    if (!dict.file.seek(0)) {
        dict.report("SetFilePointer", "DbZapiszNaglowek");
        return 0;
    }
    char bytes[HeaderSize];
    for (size_t k = 0; k < header.size(); ++k)
        qToLittleEndian<quint32>(header[k], bytes + 4 * k);
    if (dict.file.write(bytes, HeaderSize) != HeaderSize) {
        dict.report("WriteFile", "DbZapiszNaglowek");
        return 0;
    }
    dict.size = qMax(dict.size, HeaderSize);
    return 1;
}

int readHeader(OpenDictionary& dict, DictHeader& header) {
    header.fill(0);
    if (dict.size < HeaderSize) return 1;
    if (!dict.file.seek(0)) {
        dict.report("SetFilePointer", "DbCzytajNaglowek");
        return 0;
    }
    char bytes[HeaderSize];
    if (dict.file.read(bytes, HeaderSize) != HeaderSize) {
        dict.report("ReadFile", "DbCzytajNaglowek");
        return 0;
    }
    for (size_t k = 0; k < header.size(); ++k)
        header[k] = qFromLittleEndian<quint32>(bytes + 4 * k);
    return 1;
}

int appendRun(OpenDictionary& dict, QStringView text) {
    const qint64 end = dict.size;
    QByteArray run((text.size() + 1) * NodeSize, '\0'); // links 0, last node the end
    for (qsizetype i = 0; i < text.size(); ++i)
        run[i * NodeSize + 4] = char(lowByte(text[i]));
    if (dict.file.write(run) != run.size()) {
        dict.report("WriteFile", "DbDodajFraze");
        dict.file.resize(end); // never leave half a run behind
        return 0;
    }
    dict.size = end + run.size();
    return 1;
}

int addToTree(OpenDictionary& dict, QStringView rest, quint32 firstNode) {
    NodeReader reader(dict, "DbSzukajWDrzewie");
    qint64 offset = firstNode;
    qsizetype position = 0; // in rest; rest.size() stands for the word's end
    DictNode node;
    while (reader.read(offset, node)) {
        const quint8 wanted = position < rest.size() ? lowByte(rest[position]) : 0;
        if (node.character == wanted) {
            if (wanted == 0) return 1; // stored already
            ++position;
            offset += NodeSize;
            continue;
        }
        if (node.link != 0) {
            if (node.link <= offset) { // links only ever point forward
                dict.damaged = true;
                return 1;
            }
            offset = node.link;
            continue;
        }
        // The word leaves the tree here: append its remaining characters, then link to them.
        const qint64 end = dict.size;
        if (seekToEnd(dict, "SetFilePointer4", "DbSzukajWDrzewie") &&
            appendRun(dict, rest.mid(position)))
            patchLink(dict, offset, node, quint32(end));
        return 1;
    }
    return 1;
}

int learnWord(const DictionaryPlace& place, QStringView word) {
    addWord(place, word);
    return 1;
}

int learnWords(const DictionaryPlace& place, QStringView text) {
    learnText(place, text, true);
    return 1;
}

int prepareDictionary(const DictionaryPlace& place, bool truncate) {
    return createDictionary(place, truncate, !truncate);
}

int copyDictionaryFile(const DictionaryPlace& place, const QString& source, const QString& target) {
    const auto fail = [&place] {
        if (place.errorLog)
            place.errorLog->logApiError(QStringLiteral("CopyFile"), QStringLiteral("DbCopy"));
        return 1;
    };
    QFile from(place.filePath(source));
    if (!from.open(QIODevice::ReadOnly)) return fail();
    // The target is replaced only once the whole copy is written.
    QSaveFile to(place.filePath(target));
    if (!openPrivate(to, QIODevice::WriteOnly)) return fail();
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 got = from.read(chunk.data(), chunk.size());
        if (got < 0) {
            to.cancelWriting();
            to.commit();
            return fail();
        }
        if (got == 0) break;
        if (to.write(chunk.constData(), got) != got)
            break; // commit() fails and leaves the target as it was
    }
    if (!to.commit()) return fail();
    return 1;
}

int backupDictionary(const DictionaryPlace& place) {
    return copyDictionaryFile(place, FileName, BackupName);
}

int restoreDictionary(const DictionaryPlace& place) {
    return copyDictionaryFile(place, BackupName, FileName);
}

bool findCompletions(const DictionaryPlace& place, QStringView word, int count,
                     QStringList& completions) {
    completions.clear();
    // A word the file cannot hold has no completions.
    if (word.isEmpty() || storableWord(word).size() != word.size()) return true;
    if (!QFileInfo::exists(place.filePath(FileName))) return true; // nothing learned yet
    OpenDictionary dict;
    if (!openDictionary(dict, place, QIODevice::ReadOnly, "CreateFile", "DbMonitorujSlowo"))
        return false;
    DictHeader header;
    readHeader(dict, header);
    const quint32 entry = header[lowByte(word[0])];
    qint64 offset = 0;
    if (entry == 0 || !walkPrefix(dict, word.mid(1), entry, offset)) return true;
    CompletionCollector collector(dict, word, count, completions);
    NodeReader reader(dict, "DbMonitorujSlowo");
    collector.collect(offset, word.size(), reader);
    return true;
}
