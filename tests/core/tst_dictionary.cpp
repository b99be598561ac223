/*
 * Checks the on-disk word tree used for completion. The file is a 1024-byte header of 256
 * little-endian offsets indexed by a word's first byte, followed by 5-byte nodes. Each node holds
 * a link to an alternative node for the same position and one character, and a 0 character ends a
 * word. The anonymous-namespace helpers build and read this format independently, so expected
 * files can be compared byte for byte. Before each slot, init empties the temporary directory and
 * points a DictionaryPlace at it; each test then judges learning, seeding, completion, backup,
 * restore and setting damaged files aside by the files they leave.
 */
#include "FakeClient.h"
#include "prediction/Dictionary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {
// One node: a 4-byte little-endian link, 0 when there is no alternative, then the character byte.
QByteArray node(quint32 link, char character) {
    QByteArray bytes(5, '\0');
    qToLittleEndian<quint32>(link, bytes.data());
    bytes[4] = character;
    return bytes;
}

// Only the listed first bytes get an offset, each in the 4-byte slot at 4*k; for example 'h' (104)
// is written at byte 416, and every other slot stays 0.
QByteArray header(std::initializer_list<std::pair<uchar, quint32>> entries) {
    QByteArray bytes(1024, '\0');
    for (auto [k, offset] : entries)
        qToLittleEndian<quint32>(offset, bytes.data() + 4 * k);
    return bytes;
}

// No bounds check here: collectWords first checks that a whole node fits, and storedWords only
// reads slots below 1024 in files of at least 1024 bytes.
quint32 linkAt(const QByteArray& file, qint64 offset) {
    return qFromLittleEndian<quint32>(file.constData() + offset);
}

// Every word of the tree, read independently of the code under test (the whole file in
// memory is fine for a test): header entry, then runs and links.
void collectWords(const QByteArray& file, qint64 offset, QByteArray prefix, QSet<QByteArray>& out) {
    // A node that does not fit whole ends the run without yielding a word. The link is followed
    // before the character is appended because it is an alternative for this same position. In
    // exampleTreeByteForByte, node 1034 ('l', link 1049) hands "hel" to node 1049, whose 'p' makes
    // "help".
    while (offset + 5 <= file.size()) {
        if (quint32 link = linkAt(file, offset)) collectWords(file, link, prefix, out);
        const char c = file[offset + 4];
        if (c == 0) {
            out.insert(prefix);
            return;
        }
        prefix += c;
        offset += 5;
    }
}

// The header slot index supplies each word's first byte, which has no node of its own; a file
// shorter than a header yields no words.
QSet<QByteArray> storedWords(const QByteArray& file) {
    QSet<QByteArray> words;
    for (int k = 0; k < 256 && file.size() >= 1024; ++k) {
        if (quint32 entry = linkAt(file, 4 * k))
            collectWords(file, entry, QByteArray(1, char(k)), words);
    }
    return words;
}
} // namespace

// Each slot reads and writes real files in a temporary directory that lives as long as the test
// object.
class TestDictionary : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    DictionaryPlace place;
    // Counts calls of the place's set-aside callback. damagedFiles shows it fires once when a
    // damaged file is moved to DictFormat::DamagedName.
    int setAsideCount = 0;

    QString path(const QString& name = DictFormat::FileName) const { return place.filePath(name); }
    QByteArray contents(const QString& name = DictFormat::FileName) const {
        QFile file(path(name));
        // A file that cannot be opened, for example because it does not exist, reads as an empty
        // array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void write(const QByteArray& bytes, const QString& name = DictFormat::FileName) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QStringList completions(const QString& word, int count) {
        QStringList found;
        // QVERIFY returns from the function it is in, so it needs a void function; the immediately
        // called lambda provides one. On failure the test is marked failed and whatever was found
        // is returned.
        [&] { QVERIFY(findCompletions(place, word, count, found)); }();
        return found;
    }

  private slots:
    void init() {
        QVERIFY(dir.isValid());
        // Removing all three files keeps a dictionary, backup or damaged copy from one slot from
        // reaching the next.
        for (const QString& name :
             {DictFormat::FileName, DictFormat::BackupName, DictFormat::DamagedName})
            QFile::remove(dir.filePath(name));
        // The third member is the set-aside callback; the dictionary directory is given with a
        // trailing slash.
        place =
            DictionaryPlace{dir.path() + QLatin1Char('/'), nullptr, [this] { ++setAsideCount; }};
        setAsideCount = 0;
    }

    void exampleTreeByteForByte() {
        write(header({}));
        for (const char* word : {"hello", "help", "helium", "hel"})
            learnWord(place, QString::fromLatin1(word));
        // Trace: 'h' comes from the header. Nodes e, l, l (link 1049), o, end at 1024 to 1044 hold
        // "hello". "help" is p (link 1059) and end at 1049 to 1054. "helium" is i (link 1079), u,
        // m, end at 1059 to 1074. "hel" is the lone end node at 1079. New alternatives are
        // appended and linked from the last alternative in the chain.
        QByteArray expected = header({{'h', 1024}});
        expected += node(0, 'e') + node(0, 'l') + node(1049, 'l') + node(0, 'o') + node(0, 0) +
                    node(1059, 'p') + node(0, 0) + node(1079, 'i') + node(0, 'u') + node(0, 'm') +
                    node(0, 0) + node(0, 0);
        QCOMPARE(contents(), expected);
        // Learning the same four words again, in another order and in one text, must leave every
        // byte unchanged.
        learnWords(place, u"hel helium help hello");
        QCOMPARE(contents(), expected);
    }

    void seededFile() {
        prepareDictionary(place, false);
        const QByteArray seeded = contents();
        // 1484 bytes is the 1024-byte header plus 92 nodes.
        QCOMPARE(seeded.size(), 1484);
        QCOMPARE(storedWords(seeded).size(), 20);
        prepareDictionary(place, false); // every start-up
        QCOMPARE(contents(), seeded);
        learnWords(place, u"something new");
        // Comparing against seeded shows that the flush drops the learned words and writes the
        // seed again.
        prepareDictionary(place, true); // "Flush"
        QCOMPARE(contents(), seeded);
        QCOMPARE(setAsideCount, 0);
    }

    void learning_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("words");
        // Words shorter than two characters are not stored. The expected sets below are compared
        // after mapping each character to its low byte.
        QTest::newRow("one-letter words") << "a b" << QStringList{};
        QTest::newRow("double and trailing space") << "ab  cd " << QStringList{"ab", "cd"};
        QTest::newRow("punctuation is part of the word")
            << "hello, hello" << QStringList{"hello,", "hello"};
        QTest::newRow("case-sensitive") << "Hello hello" << QStringList{"Hello", "hello"};
        QTest::newRow("only spaces cut") << "a\tb" << QStringList{"a\tb"};
        QTest::newRow("300 characters cut to 250")
            << QString(300, QLatin1Char('x')) << QStringList{QString(250, QLatin1Char('x'))};
        // U+0105 and U+0005 share the low byte 0x05, so both texts store the same word.
        QTest::newRow("equal low bytes are one word")
            << QString::fromUtf16(u"z\u0105z z\u0005z")
            << QStringList{QString::fromUtf16(u"z\u0005z")};
        QTest::newRow("low byte 0 ends the word")
            << QString::fromUtf16(u"ab\u0100cd x\u0100y") << QStringList{"ab"};
    }
    void learning() {
        QFETCH(QString, text);
        QFETCH(QStringList, words);
        write(header({}));
        learnWords(place, text);
        QSet<QByteArray> expected;
        for (const QString& word : words) {
            QByteArray bytes;
            for (QChar c : word)
                bytes += char(c.unicode() & 0xff);
            expected.insert(bytes);
        }
        const QByteArray file = contents();
        QCOMPARE(storedWords(file), expected);
        learnWords(place, text);
        QCOMPARE(contents(), file); // stored words are never added twice
    }

    void prefixOfStoredWordAddsOneEndNode() {
        learnWords(place, u"hello");
        const qint64 before = contents().size();
        learnWords(place, u"hel");
        // "hel" ends inside the run of "hello", so only one end node is appended, linked as an
        // alternative from the second 'l'; the file grows by 5 bytes.
        QCOMPARE(contents().size(), before + 5);
    }

    void missingOrShortFileIsEmpty() {
        learnWords(place, u"ab"); // no file at all
        // Without a file, learning starts from an empty dictionary rather than the seeded one.
        QCOMPARE(contents(), header({{'a', 1024}}) + node(0, 'b') + node(0, 0));
        write(QByteArray(100, 'q')); // shorter than a header: an empty dictionary
        learnWords(place, u"ab");
        QCOMPARE(contents(), header({{'a', 1024}}) + node(0, 'b') + node(0, 0));
        QCOMPARE(setAsideCount, 0);
    }

    // Every row reads the seeded dictionary that completions() prepares.
    void completions_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("/w 1") << "/w" << 1 << QStringList{"/whois"};
        // When fewer results are wanted, the last ones of the full list are kept. With 5 the list
        // is /who, /whowas, /whois; with 2 it is the last two; with 1 it is /whois.
        QTest::newRow("/w 2") << "/w" << 2 << QStringList{"/whowas", "/whois"};
        QTest::newRow("/w 5") << "/w" << 5 << QStringList{"/who", "/whowas", "/whois"};
        QTest::newRow("/who 3: not the word itself")
            << "/who" << 3 << QStringList{"/whowas", "/whois"};
        QTest::newRow("/ 5") << "/" << 5
                             << QStringList{"/list", "/invite", "/msg", "/part", "/join"};
        QTest::newRow("stored, no continuation") << "/kick" << 5 << QStringList{};
        QTest::newRow("prefix not stored") << "/wx" << 5 << QStringList{};
        // No word starting with 'z' is stored, so the header slot is 0 and nothing is found.
        QTest::newRow("no header entry") << "zz" << 5 << QStringList{};
        // The typed characters come back as typed; only the continuation comes from the file.
        QTest::newRow("typed part kept as typed")
            << QString::fromUtf16(u"/\u0157h") << 1
            << QStringList{QString::fromUtf16(u"/\u0157hois")};
    }
    void completions() {
        QFETCH(QString, typed);
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        prepareDictionary(place, false);
        // Only this row adds "/Whois", so the other rows see the plain seed.
        if (typed.contains(QChar(0x157))) // stored as its low byte 'W'
            learnWords(place, QStringLiteral("/Whois"));
        QCOMPARE(completions(typed, count), expected);
    }

    void backupAndRestore() {
        prepareDictionary(place, false);
        learnWords(place, u"keep these words");
        const QByteArray learned = contents();
        backupDictionary(place);
        QCOMPARE(contents(DictFormat::BackupName), learned);
        prepareDictionary(place, true);
        // Reseeding replaces the learned words, so restoring has something to undo.
        QVERIFY(contents() != learned);
        restoreDictionary(place);
        QCOMPARE(contents(), learned);
        QFile::remove(path(DictFormat::BackupName));
        // Without a backup file, restoring leaves the current dictionary as it is.
        restoreDictionary(place); // nothing to restore: the dictionary stays
        QCOMPARE(contents(), learned);
    }

    void damagedFiles_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("typed"); // walks into the damage
        const QByteArray helloTree =
            header({{'h', 1024}}) + node(0, 'e') + node(0, 'l') + node(0, 0);
        // Each file is damaged where the row's typed text leads the search.
        QTest::newRow("header entry past the end") << header({{'h', 5000}}) + node(0, 0) << "he";
        QTest::newRow("header entry inside the header") << header({{'h', 4}}) << "he";
        // 1026 is not 1024 plus a multiple of 5, so the entry points into the middle of a node.
        QTest::newRow("header entry between nodes")
            << header({{'h', 1026}}) + node(0, 'e') + node(0, 0) << "he";
        QTest::newRow("truncated node") << helloTree + QByteArray(3, 'x') << "he";
        // The node at 1029 links to itself. Looking for 'x' after "he" finds 'l', follows its link
        // and comes back to the same node.
        QTest::newRow("link backwards (a loop)")
            << header({{'h', 1024}}) + node(0, 'e') + node(1029, 'l') + node(0, 0) << "hex";
        QTest::newRow("link past the end")
            << header({{'h', 1024}}) + node(0, 'e') + node(99999, 'l') + node(0, 0) << "hex";
        // The run has no end node after 'l', so a search for "hel" reads past the last node.
        QTest::newRow("run off the end")
            << header({{'h', 1024}}) + node(0, 'e') + node(0, 'l') << "hel";
    }
    void damagedFiles() {
        QFETCH(QByteArray, file);
        QFETCH(QString, typed);
        write(file);
        QStringList found;
        QVERIFY(findCompletions(place, typed.left(2), 5, found)); // reading stops at the damage
        QVERIFY(findCompletions(place, typed, 5, found));
        QCOMPARE(contents(), file); // reading never writes

        // Learning is what notices the damage: the file is set aside once and a fresh seeded
        // dictionary takes the word.
        learnWords(place, typed + QStringLiteral("lo"));
        QCOMPARE(setAsideCount, 1);
        QCOMPARE(contents(DictFormat::DamagedName), file); // kept as it was
        const QSet<QByteArray> words = storedWords(contents());
        QCOMPARE(words.size(), 21); // a fresh seeded dictionary plus the word
        QVERIFY(words.contains((typed + QStringLiteral("lo")).toLatin1()));
    }

    void startUpBackupAndDamageNotice() {
        FakeClient f;
        const DictionaryPlace at = dictionaryPlaceOf(*f.network);
        QCOMPARE(at.directory, f.installDir()); // no "dictpath": kept with the program
        const auto bytes = [&at](const QString& name) {
            QFile file(at.filePath(name));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        // whspback=0 turns off the start-up backup; this first start-up writes the 1484-byte seed.
        f.configure(QStringLiteral("whspback=0"));
        openDictionaryAtStartUp(*f.network);
        QCOMPARE(bytes(DictFormat::FileName).size(), 1484);
        QVERIFY(!QFile::exists(at.filePath(DictFormat::BackupName)));
        f.settings->removeValue(Settings::SettingsKey,
                                QStringLiteral("whspback")); // absent: back up
        learnWords(at, u"learned");
        openDictionaryAtStartUp(*f.network);
        // With the key removed, start-up copies the current file, including "learned", to the
        // backup.
        QCOMPARE(bytes(DictFormat::BackupName), bytes(DictFormat::FileName));

        QFile file(at.filePath(DictFormat::FileName));
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.resize(file.size() - 2); // a truncated node
        file.close();
        const QByteArray damaged = bytes(DictFormat::FileName);
        // Earlier lines are cleared so that only the damage notice is compared.
        f.clearRecords();
        openDictionaryAtStartUp(*f.network);
        QCOMPARE(f.shown(), QStringList{"|*** The dictionary file was damaged; it is kept as "
                                        "dict_bad.dat and a new dictionary was started"});
        QCOMPARE(bytes(DictFormat::FileName).size(), 1484);
        QCOMPARE(bytes(DictFormat::DamagedName), damaged);
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TestDictionary)
#include "tst_dictionary.moc"
