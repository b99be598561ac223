// Reading the last lines of a conversation's log files from their end: line ends, block
// edges, the log's own format, garbage, over-long lines, several day files and folders that
// cannot be read.
#include "conversations/LogFile.h"
#include "conversations/LogTail.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

using Files = QList<std::pair<QString, QByteArray>>;
// Lets a list of file-name and contents pairs be a QTest data column.
Q_DECLARE_METATYPE(Files)

namespace {
// "date|text" for each line read, oldest first.
QStringList flatten(const std::vector<LoggedDay>& days) {
    // Prefixes each line with its day as an ISO date, so one list compares both the order and the
    // dates.
    QStringList lines;
    for (const LoggedDay& day : days)
        for (const QString& line : day.lines)
            lines << day.day.toString(Qt::ISODate) + QLatin1Char('|') + line;
    return lines;
}

// Returns true only if the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Lines "line 000001 ..." padded to width bytes with their CR LF.
QByteArray numberedLines(int count, int width) {
    QByteArray bytes;
    for (int n = 1; n <= count; ++n) {
        QByteArray line = "line " + QByteArray::number(n).rightJustified(6, '0');
        // The number is six digits and dots pad the line to width - 2 bytes before the CR LF, so
        // at width 64 a line is 11 + 51 + 2 bytes.
        bytes += line.leftJustified(width - 2, '.') + "\r\n";
    }
    return bytes;
}

QByteArray repeated(const QByteArray& text, int times) {
    QByteArray bytes;
    for (int i = 0; i < times; ++i)
        bytes += text;
    return bytes;
}
} // namespace

class TestLogTail : public QObject {
    Q_OBJECT
  private slots:
    void tail_data() {
        QTest::addColumn<Files>("files");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("expected");
        // Day files are named conversation, dot, date, .txt; this one is the newest day in most
        // rows.
        const QString day = QStringLiteral("#chan.2026-12-16.txt");
        const QByteArray longLine = "<bob> " + repeated("x", 100 * 1024);
        QTest::newRow("short file")
            << Files{{day, "one\r\ntwo\r\nthree\r\n"}} << 50
            << QStringList{"2026-12-16|one", "2026-12-16|two", "2026-12-16|three"};
        QTest::newRow("last lines only") << Files{{day, "one\r\ntwo\r\nthree\r\n"}} << 2
                                         << QStringList{"2026-12-16|two", "2026-12-16|three"};
        QTest::newRow("LF alone, no end at the end")
            << Files{{day, "one\ntwo\nthree"}} << 2
            << QStringList{"2026-12-16|two", "2026-12-16|three"};
        // Empty lines are not counted: asking for 5 returns the two lines with text.
        QTest::newRow("empty lines skipped") << Files{{day, "one\r\n\r\n\r\ntwo\r\n"}} << 5
                                             << QStringList{"2026-12-16|one", "2026-12-16|two"};
        // The formatting bytes are removed, and so is the 4,2 after the \x03 byte, leaving the
        // plain words.
        QTest::newRow("formatting codes taken out")
            << Files{{day, "<bob> \x02"
                           "bold\x02 \x03"
                           "4,2red\x03 \x1Fund\x0F end\r\n"}}
            << 5 << QStringList{"2026-12-16|<bob> bold red und end"};
        // Valid UTF-8 is decoded as such, while the lone E9 byte of the second line is read as
        // Windows-1252 é.
        QTest::newRow("UTF-8, and Windows-1252 of older logs")
            << Files{{day, "<bob> caf\xC3\xA9 \xE2\x82\xAC\r\n<old> caf\xE9\r\n"}} << 5
            << QStringList{QStringLiteral("2026-12-16|<bob> café €"),
                           QStringLiteral("2026-12-16|<old> café")};
        // Lines holding control bytes or NULs are dropped whole, not shown in part.
        QTest::newRow("binary garbage skipped")
            << Files{{day, "before\r\n" + QByteArray("\0\x01\xFF\xFE\x1B[2J\x7F", 9) +
                               "\r\nafter\r\n" + QByteArray(3000, '\0') + "\r\nlast\r\n"}}
            << 5 << QStringList{"2026-12-16|before", "2026-12-16|after", "2026-12-16|last"};
        // A line over MaxLineBytes keeps its first MaxLineBytes bytes followed by an ellipsis, and
        // the lines around it are unaffected.
        QTest::newRow("100 kB line cut")
            << Files{{day, "before\r\n" + longLine + "\r\nafter\r\n"}} << 5
            << QStringList{"2026-12-16|before",
                           "2026-12-16|" +
                               QString::fromLatin1(longLine.left(log_tail::MaxLineBytes)) +
                               QChar(0x2026),
                           "2026-12-16|after"};
        // After the one-byte x, the two-byte é's would cross the cut, so the half character is
        // dropped. Were MaxLineBytes 8, x and three é would fill 7 bytes, giving 8 / 2 - 1 = 3.
        QTest::newRow("cut on a whole character")
            << Files{{day, "x" + repeated("\xC3\xA9", 5000) + "\r\n"}} << 5
            << QStringList{"2026-12-16|x" + QString(log_tail::MaxLineBytes / 2 - 1, QChar(0xE9)) +
                           QChar(0x2026)};
        // Four lines are asked for and the newest day gives two, so the last two lines of the 15th
        // are added and the 14th is not used.
        QTest::newRow("older day files only while short")
            << Files{{"#chan.2026-12-14.txt", "a\r\nb\r\n"},
                     {"#chan.2026-12-15.txt", "c\r\nd\r\ne\r\n"},
                     {day, "f\r\ng\r\n"}}
            << 4 << QStringList{"2026-12-15|d", "2026-12-15|e", "2026-12-16|f", "2026-12-16|g"};
        QTest::newRow("newest day enough")
            << Files{{"#chan.2026-12-15.txt", "old\r\n"}, {day, "f\r\ng\r\n"}} << 2
            << QStringList{"2026-12-16|f", "2026-12-16|g"};
        // By name 999 sorts after 2026, but the year 999 day comes first, and its date prints as
        // 0999.
        QTest::newRow("days by date, not by name")
            << Files{{"#chan.999-12-31.txt", "year 999\r\n"},
                     {"#chan.2026-01-02.txt", "year 2026\r\n"}}
            << 5 << QStringList{"0999-12-31|year 999", "2026-01-02|year 2026"};
        // Only files named exactly #chan, a date and .txt count. Another channel, other letter
        // case, a non-date middle or an extra ending are all ignored.
        QTest::newRow("other conversations and files left alone")
            << Files{{"#chan2.2026-12-17.txt", "other\r\n"},
                     {"#CHAN.2026-12-17.txt", "other case\r\n"},
                     {"#chan.notes.txt", "notes\r\n"},
                     {"#chan.2026-12-17.txt.bak", "backup\r\n"},
                     {day, "mine\r\n"}}
            << 5 << QStringList{"2026-12-16|mine"};
        // An empty newest day adds nothing, and the older day fills the count.
        QTest::newRow("empty newest day") << Files{{"#chan.2026-12-15.txt", "old\r\n"}, {day, ""}}
                                          << 5 << QStringList{"2026-12-15|old"};
        QTest::newRow("no logs") << Files{} << 5 << QStringList{};
        // A count of 0 returns nothing even when logs exist.
        QTest::newRow("setting 0") << Files{{day, "one\r\n"}} << 0 << QStringList{};
    }
    void tail() {
        QFETCH(Files, files);
        QFETCH(int, count);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        for (const auto& [name, bytes] : files)
            QVERIFY(writeFile(dir.filePath(name), bytes));
        // The folder is passed ending in a slash.
        QCOMPARE(
            flatten(readLogTail(dir.path() + QLatin1Char('/'), QStringLiteral("#chan"), count)),
            expected);
    }

    // Lines whose ends fall on the edges of the blocks read from the end: 64-byte lines fill
    // a block exactly.
    void blockEdges_data() {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("count");
        // At 64 bytes a line, perBlock lines fill one block exactly, so these rows ask for counts
        // just at, over and under a block boundary.
        const int perBlock = int(log_tail::BlockBytes / 64);
        QTest::newRow("one block, all of it") << perBlock << 64 << perBlock;
        QTest::newRow("one block, one more asked") << perBlock << 64 << perBlock + 1;
        QTest::newRow("two blocks, one block's worth") << 2 * perBlock << 64 << perBlock;
        QTest::newRow("two blocks, one line over") << 2 * perBlock << 64 << perBlock + 1;
        QTest::newRow("two blocks, one line short") << 2 * perBlock << 64 << perBlock - 1;
        QTest::newRow("lines across the edges") << 3000 << 61 << 2500;
        QTest::newRow("one line") << 5000 << 61 << 1;
    }
    void blockEdges() {
        QFETCH(int, lines);
        QFETCH(int, width);
        QFETCH(int, count);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("log.txt"));
        QVERIFY(writeFile(path, numberedLines(lines, width)));
        // lastLinesOfFile returns the lines as bytes without their CR LF.
        const std::vector<QByteArray> read = lastLinesOfFile(path, count).lines;
        const QList<QByteArray> all = numberedLines(lines, width).split('\n');
        QList<QByteArray> expected;
        // The expected lines are the last count lines of the file, or all of them when count is
        // larger.
        for (int n = qMax(0, lines - count); n < lines; ++n)
            expected << all[n].chopped(1); // without its CR
        QCOMPARE(QList<QByteArray>(read.begin(), read.end()), expected);
    }

    // Days of garbage without line ends cost MaxReadBytes in all, however many there are,
    // and give nothing.
    void endlessGarbage() {
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        // Each garbage day is a third of MaxReadBytes with no line end. Six of them exceed the
        // budget twice over, so the readable line on the 10th is never reached and the result is
        // empty.
        const QByteArray garbage = QByteArray(log_tail::MaxReadBytes / 3, '\x01');
        QVERIFY(writeFile(folder + "#chan.2026-12-10.txt", "oldest line\r\n"));
        for (int day = 11; day <= 16; ++day)
            QVERIFY(writeFile(folder + QStringLiteral("#chan.2026-12-%1.txt").arg(day), garbage));
        QVERIFY(readLogTail(folder, QStringLiteral("#chan"), 5).empty());
        // A single file read with its own byte limit is expected to give nothing after reading two
        // blocks.
        const FileTail one = lastLinesOfFile(folder + "#chan.2026-12-16.txt", 5, 100 * 1024);
        QVERIFY(one.lines.empty());
        QCOMPARE(one.bytesRead, 2 * log_tail::BlockBytes);
    }

    void unreadable_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder without permission") << "no permission";
        QTest::newRow("file without permission") << "file without permission";
        QTest::newRow("log folder is a file") << "a file";
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("day file is a folder") << "day folder";
        QTest::newRow("day file is a pipe") << "day pipe"; // opening it would wait for a writer
    }
    void unreadable() {
        QFETCH(QString, kind);
        // Root reads past permission bits, so those rows would test nothing.
        if (kind.contains(QLatin1String("permission")) && ::geteuid() == 0)
            QSKIP("permissions do not hold for root");
        QTemporaryDir dir;
        QString folder = dir.filePath(QStringLiteral("logs"));
        QVERIFY(QDir().mkpath(folder));
        const QString day = folder + QStringLiteral("/#chan.2026-12-16.txt");
        QVERIFY(writeFile(day, "a line\r\n"));
        if (kind == QLatin1String("no permission"))
            QVERIFY(QFile::setPermissions(folder, {}));
        else if (kind == QLatin1String("file without permission"))
            QVERIFY(QFile::setPermissions(day, {}));
        else if (kind == QLatin1String("a file"))
            folder = day;
        else if (kind == QLatin1String("missing"))
            folder = dir.filePath(QStringLiteral("gone"));
        else if (kind == QLatin1String("day folder")) {
            QVERIFY(QFile::remove(day));
            QVERIFY(QDir().mkpath(day));
        } else {
            QVERIFY(QFile::remove(day));
            QCOMPARE(::mkfifo(QFile::encodeName(day).constData(), 0600), 0);
        }
        // Each kind must give an empty result; for the pipe, this also means the call returns.
        QVERIFY(readLogTail(folder + QLatin1Char('/'), QStringLiteral("#chan"), 50).empty());
        // Gives the folder its permissions back so the temporary directory can be removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Names the log writes escaped or shortened are found under their file names.
    void escapedNames_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("slash") << "#a/b";
        QTest::newRow("leading dot") << ".hidden";
        QTest::newRow("wildcards") << "#[chan]*?";
        QTest::newRow("long name") << "#" + QString(300, QLatin1Char('n'));
    }
    void escapedNames() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString folder = dir.path() + QLatin1Char('/');
        const QDateTime day(QDate(2026, 12, 16), QTime(10, 0));
        // logFileName writes the file under the name the log itself would use, and readLogTail
        // must find it from the conversation name alone.
        QVERIFY(writeFile(logFileName(folder, name, day), "found\r\n"));
        QCOMPARE(flatten(readLogTail(folder, name, 5)), QStringList{"2026-12-16|found"});
    }
};

// GUILESS: a core application object without widgets.
QTEST_GUILESS_MAIN(TestLogTail)
#include "tst_logtail.moc"
