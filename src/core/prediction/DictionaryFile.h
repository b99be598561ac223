#pragma once
// The learned-words dictionary "dict.dat": a character tree kept on disk and never loaded
// whole. Every operation opens the file, walks a few 5-byte nodes through a small buffer,
// appends or patches a few bytes and closes it again.
//
// Layout (little-endian): a 1024-byte header of 256 offsets (entry k: first node of the
// words whose first character has low byte k, 0 for none), then 5-byte nodes in the order
// they were appended: a 4-byte link to the alternative node for the same position (0 for
// none) and the low byte of one character (0 ends a word). A word is its header entry plus
// a run of consecutive nodes holding its remaining characters and an end node. Links and
// header entries change once, from 0 to the offset of a newly appended run, so every one of
// them points forward; nothing else is ever rewritten.
//
// A damaged file (an offset backwards, past the end or between nodes, a run running off the
// end, a truncated node) is never followed. Reading stops where the damage starts; learning
// sets the file aside as "dict_bad.dat" and starts a fresh, seeded "dict.dat".
#include <QFile>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <array>
#include <functional>

class ErrorLog;

namespace DictFormat {
constexpr qint64 HeaderSize = 1024;
constexpr qint64 NodeSize = 5;
constexpr int MaxWordLength = 250;
constexpr qint64 BufferSize = 1280; // the longest run (250 nodes) fits with room to spare
inline const QString FileName = QStringLiteral("dict.dat");
inline const QString BackupName = QStringLiteral("dict_old.dat");
inline const QString DamagedName = QStringLiteral("dict_bad.dat");
inline const QString SeedPhrase =
    QStringLiteral("/join /part /msg /me /invite /list /names /whois /whowas /who /nick /quit "
                   "/topic /kick /mode /ping /notice /query /away /ison");
} // namespace DictFormat

using DictHeader = std::array<quint32, 256>;

struct DictNode {
    quint32 link = 0;
    quint8 character = 0;
};

// Where the dictionary lives and whom it tells about trouble.
struct DictionaryPlace {
    QString directory; // ends with "/"
    ErrorLog* errorLog = nullptr;
    // Told after a damaged "dict.dat" was set aside (under DictFormat::DamagedName).
    std::function<void()> damagedFileSetAside;

    QString filePath(const QString& name) const { return directory + name; }
};

// The dictionary file opened for one operation.
struct OpenDictionary {
    QFile file;
    ErrorLog* errorLog = nullptr;
    qint64 size = 0; // kept up to date by the writes here
    bool damaged = false;

    // Reports a failed call under its label and the reporting operation's name.
    void report(const char* label, const char* operation);
    // A whole node that lies inside the file's node area.
    bool isNodeOffset(qint64 offset) const;
};

// Prepares dict.dat: anew and empty with truncate set, otherwise only a missing or empty
// file gets an empty header. Then learns the seed phrase.
int prepareDictionary(const DictionaryPlace& place, bool truncate);
// Learns every space-separated word of 2 to 250 characters (longer ones are cut).
int learnWords(const DictionaryPlace& place, QStringView text);
// Adds one word unless it is stored already; a damaged file is left alone (learnWords sets
// it aside).
int learnWord(const DictionaryPlace& place, QStringView word);
// Walks from the node at firstNode; adds the rest of the word where it leaves the tree.
// Sets dict.damaged when the walk meets damage (nothing is written then).
int addToTree(OpenDictionary& dict, QStringView rest, quint32 firstNode);
// Writes a run for the text (its nodes and an end node) at the current position, the end of
// the file. Returns 1, 0 when the write failed (the file is then cut back to its old size).
int appendRun(OpenDictionary& dict, QStringView text);
// The 1024-byte header; a file shorter than the header reads as 256 zero entries.
int writeHeader(OpenDictionary& dict, const DictHeader& header);
int readHeader(OpenDictionary& dict, DictHeader& header);
// Copies the directory's file source over target; a failed copy leaves both as they were.
int copyDictionaryFile(const DictionaryPlace& place, const QString& source, const QString& target);
int backupDictionary(const DictionaryPlace& place);  // dict.dat to dict_old.dat
int restoreDictionary(const DictionaryPlace& place); // dict_old.dat to dict.dat

// The completions of the word being typed, in the order the pop-up shows them: words that
// continue it (never the word itself), alternatives learned later first, at most about
// count of them. False when the dictionary cannot be opened.
bool findCompletions(const DictionaryPlace& place, QStringView word, int count,
                     QStringList& completions);

// Whether the word itself is stored (as the file compares characters: by their low byte).
// False also when the dictionary cannot be opened.
bool containsWord(const DictionaryPlace& place, QStringView word);

// The part of a word the file can hold: cut before the first character whose low byte is 0
// (it would read as the word's end) and to 250 characters.
QStringView storableWord(QStringView word);
