// The favourite sentences file: reading, ids, adding, removing and saving, with the cases
// where a careless reader would lose or change the user's sentences.
#include "commands/Favourites.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// All test slots run on this one object, so they share dir_ and its favorites.txt; each test
// writes or removes that file before relying on what it holds.
class TestFavourites : public QObject {
    Q_OBJECT
  private slots:
    void readsEveryLine_data();
    void readsEveryLine();
    void absentFileIsCreatedEmpty();
    void removeAndAddKeepIdsInOrder();
    void idsNeverReachTheFixedItems();
    void emptySentenceIsNotAdded();

  private:
    // Truncate matters because every test uses the same file: without it, a shorter file written
    // after a longer one would keep the longer one's tail. The path is returned so the call can be
    // passed straight to load.
    QString write(const QByteArray& bytes) {
        QFile file(path());
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
        return path();
    }
    QByteArray read() {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    QString path() const { return dir_.filePath(QStringLiteral("favorites.txt")); }
    QTemporaryDir dir_;
};

// Each file is read, then saved back unchanged through an add and a remove; the saved file
// holds every sentence as read, each line ending in CR LF.
void TestFavourites::readsEveryLine_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("sentences");
    QTest::addColumn<QByteArray>("saved");
    // A line of 70 characters must come back as a single sentence and be saved as a single line.
    const QString longLine(70, QLatin1Char('x'));
    QTest::newRow("two lines") << QByteArray("hello\r\nbye\r\n") << QStringList{"hello", "bye"}
                               << QByteArray("hello\r\nbye\r\n");
    QTest::newRow("last line without CR LF kept")
        << QByteArray("hello\r\nbye") << QStringList{"hello", "bye"}
        << QByteArray("hello\r\nbye\r\n");
    QTest::newRow("long line kept whole") << (longLine.toLatin1() + "\r\n") << QStringList{longLine}
                                          << (longLine.toLatin1() + "\r\n");
    QTest::newRow("LF alone ends a line")
        << QByteArray("a\nb\n") << QStringList{"a", "b"} << QByteArray("a\r\nb\r\n");
    QTest::newRow("empty line is an empty sentence")
        << QByteArray("a\r\n\r\nb\r\n") << QStringList{"a", "", "b"}
        << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("UTF-8") << QByteArray("za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\r\n")
                           << QStringList{QStringLiteral("zażółć")}
                           << QByteArray("za\xc5\xbc\xc3\xb3\xc5\x82\xc4\x87\r\n");
    QTest::newRow("byte order mark of the file left out")
        << QByteArray("\xef\xbb\xbfhello\r\n") << QStringList{"hello"} << QByteArray("hello\r\n");
    // After the file's own mark is dropped, a second mark is the first character of the sentence
    // and is kept. The saved bytes again begin with two marks, so a later read again drops only
    // one.
    QTest::newRow("sentence starting with a byte order mark kept")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbfhello\r\n")
        << QStringList{QStringLiteral("\ufeffhello")}
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbfhello\r\n");
    QTest::newRow("empty file") << QByteArray() << QStringList{} << QByteArray();
}

void TestFavourites::readsEveryLine() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, sentences);
    QFETCH(QByteArray, saved);
    Favourites favourites;
    // load returns the number of sentences it read, which is 0 for the empty file.
    QCOMPARE(favourites.load(write(file)), int(sentences.size()));
    QCOMPARE(favourites.sentences(), sentences);
    // Adding a sentence and then removing it saves twice and leaves the sentences as they were
    // read. The file on disk therefore shows how the reader's sentences are written back: each
    // ends in CR LF, bare LF endings become CR LF, and a missing final ending is added.
    favourites.add(QStringLiteral("extra"));
    favourites.remove(favourites.count() - 1);
    QCOMPARE(read(), saved);
}

void TestFavourites::absentFileIsCreatedEmpty() {
    // The shared folder may still hold a file from an earlier test, so it is removed before load
    // is checked to create it.
    QFile::remove(path());
    Favourites favourites;
    QCOMPARE(favourites.load(path()), 0);
    QVERIFY(QFile::exists(path()));
}

void TestFavourites::removeAndAddKeepIdsInOrder() {
    Favourites favourites;
    favourites.load(write("hello\r\nbye\r\nciao\r\n"));
    // remove returns how many sentences are left (3 to 2) and add returns the new count (2 to 3).
    // The later sentences move up one place, and the added one goes to the end.
    QCOMPARE(favourites.remove(0), 2);
    QCOMPARE(favourites.add(QStringLiteral("yo")), 3);
    QCOMPARE(favourites.sentences(), (QStringList{"bye", "ciao", "yo"}));
    // Given the count, favouriteIndex maps an id back to a position: 40200 is position 0 and 40202
    // is position 2. 40203 would be position 3, which is past the end of 3 sentences, so it gives
    // -1.
    QCOMPARE(favouriteIndex(40200, 3), 0);
    QCOMPARE(favouriteIndex(40202, 3), 2);
    QCOMPARE(favouriteIndex(40203, 3), -1);
    QCOMPARE(read(), QByteArray("bye\r\nciao\r\nyo\r\n"));
}

// 120 sentences all load (none is lost on the next save) and none takes a fixed item's id.
void TestFavourites::idsNeverReachTheFixedItems() {
    QByteArray file;
    for (int i = 0; i < 120; ++i)
        file += "s" + QByteArray::number(i) + "\r\n";
    Favourites favourites;
    QCOMPARE(favourites.load(write(file)), 120);
    QSet<int> ids;
    for (int i = 0; i < 120; ++i) {
        const int id = favouriteId(i);
        // No id may fall from 40298 up to 40999, and favouriteIndex must map each id back to its
        // own position. Position 97 is pinned at 40297, the last id below that range, so positions
        // from 98 on cannot simply keep counting up by one.
        QVERIFY2(id < 40298 || id >= 41000, qPrintable(QString::number(id)));
        QCOMPARE(favouriteIndex(id, 120), i);
        ids.insert(id);
    }
    QCOMPARE(ids.size(), 120);
    QCOMPARE(favouriteId(97), 40297);
    favourites.remove(0);
    // Removing the first sentence saves the other 119 exactly as they were read, which is the file
    // minus its first line. This proves that none of the 120 was dropped at load.
    QCOMPARE(read(), file.mid(file.indexOf('\n') + 1));
}

void TestFavourites::emptySentenceIsNotAdded() {
    Favourites favourites;
    favourites.load(write("a\r\n"));
    // An empty sentence is refused: the count stays 1 and the file is unchanged, even though an
    // empty line read from a file is kept as a sentence.
    QCOMPARE(favourites.add(QString()), 1);
    QCOMPARE(read(), QByteArray("a\r\n"));
}

QTEST_GUILESS_MAIN(TestFavourites)
#include "tst_favourites.moc"
