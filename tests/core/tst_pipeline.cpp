// The line output pipeline: time stamps, routing, conversation logs, activity marks and
// the socket-error notices.
#include "Network.h"
#include "colours/ColourSchemes.h"
#include "conversations/LogFile.h"
#include "conversations/OutputPipeline.h"
#include "conversations/TimeFormat.h"
#include "settings/FirstStart.h"
#include "textview/TextFormat.h"
#include "textview/TextView.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <ctime>
#include <map>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Clock whose now() returns only the field below, which tests move by hand. Its default of
// 2007-01-01 14:07 is why the expected log names end in .2007-01-01.txt and stamped lines read
// [14:07].
struct SettableClock : Clock {
    QDateTime time{QDate(2007, 1, 1), QTime(14, 7)};
    QDateTime now() const override { return time; }
};

// Random source that returns 0 on every draw, so anything the defaults draw from it is the same in
// every run.
struct ZeroRandom : RandomSource {
    int rand() override { return 0; }
};

// Settings with every default written, made once: writing them one by one for each test
// would sync the file dozens of times.
QString defaultSettingsFile() {
    // The static directory lives until the process ends, so every test in the run shares the one
    // defaults file made here.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("k.ini"));
    // Only the first call writes the defaults; later calls find the file and just return its path.
    if (!QFile::exists(path)) {
        ZeroRandom random;
        Settings settings(path);
        installFirstStart(settings, dir.path() + QStringLiteral("/inst/"), QString());
        settings.writeDefaultsIfNew(random);
    }
    return path;
}

// Each fixture gets its own copy, so settings one test writes cannot reach another. QFile::copy
// does not overwrite an existing file, so this relies on the directory being newly made.
QString copyOfDefaults(const QTemporaryDir& dir) {
    const QString path = dir.filePath(QStringLiteral("k.ini"));
    QFile::copy(defaultSettingsFile(), path);
    return path;
}

// A client on its own settings file, with its logs in logs/ of a temporary directory.
struct Fixture {
    // Members are built in declaration order. The directory must exist before settings copies into
    // it, and the clock and random source must exist before the environment takes them, so this
    // order must not change.
    QTemporaryDir dir;
    SettableClock clock;
    ZeroRandom random;
    Settings settings{copyOfDefaults(dir)};
    Environment environment{settings, clock, random};
    Network network{environment};

    // The install paths are set again for this fixture's own directory, not the shared defaults
    // directory. The log folder is then created, because logging tests expect files to land in it.
    Fixture() {
        installFirstStart(settings, dir.path() + QStringLiteral("/inst/"), QString());
        QDir().mkpath(logDir());
        // The path keeps its trailing slash; logPathWithoutSlashIsTheDirectory checks the form
        // without it.
        settings.writeString(QStringLiteral("logpath"), logDir(), 500);
        set("tstamps", 0);
    }
    QString logDir() const { return dir.path() + QStringLiteral("/logs/"); }
    void set(const char* name, int value) {
        settings.writeNumber(QString::fromLatin1(name), value);
    }
    // Hidden files are listed too, so a log name starting with a dot would still show up. Sorting
    // by name makes the order fixed, for example #x.2006-12-31.txt before #x.2007-01-01.txt.
    QStringList logFiles() const {
        return QDir(logDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // An unreadable or absent file yields "(missing)" rather than an empty array, so a missing log
    // never matches an expected empty one.
    QByteArray log(const QString& fileName) const {
        QFile file(logDir() + fileName);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    }
    // Gives the text of the last line in the tab at that index, or an empty string when the tab
    // has no lines.
    QString lastLine(int index) {
        const TextView* view = network.conversations.textViewAt(index);
        return view->lineCount() ? view->lineText(view->lineCount() - 1).toString() : QString();
    }
};
} // namespace

// Slots declared without a body here are defined after the class.
class TestPipeline : public QObject {
    Q_OBJECT
  private slots:
    // The system clock keeps its local offset for a while: stamps stay right on either side
    // of midnight and of a daylight-saving change, also one in the middle of a quarter hour.
    void systemClockAcrossMidnightAndDaylightSaving_data() {
        // Each row gives a POSIX TZ rule, a UTC instant with milliseconds, and the local minute
        // that instant must show as.
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QString>("utc");
        QTest::addColumn<QString>("local");
        // In POSIX TZ notation this zone is one hour ahead of UTC (the sign is reversed). Summer
        // time runs from the last Sunday of March at the default 02:00 to the last Sunday of
        // October at 03:00. In 2026 those Sundays are 29 March and 25 October.
        const QByteArray europe = "CET-1CEST,M3.5.0,M10.5.0/3";
        // 22:59:59.900 UTC plus one hour is 23:59:59.900, so the minute must read 23:59 and not be
        // rounded up.
        QTest::newRow("before midnight") << europe << "2026-03-28T22:59:59.900"
                                         << "2026-03-28 23:59";
        QTest::newRow("after midnight") << europe << "2026-03-28T23:00:00.100"
                                        << "2026-03-29 00:00";
        QTest::newRow("before the change") << europe << "2026-03-29T00:59:59.500"
                                           << "2026-03-29 01:59";
        // 01:00 UTC would be 02:00 winter time, which is the instant the clocks jump, so it shows
        // as 03:00 summer time.
        QTest::newRow("after the change") << europe << "2026-03-29T01:00:00.000"
                                          << "2026-03-29 03:00";
        // 01:00 UTC on 25 October would be 03:00 summer time, the instant the clocks go back, so
        // it reads 02:00 winter time.
        QTest::newRow("back in winter") << europe << "2026-10-25T01:00:00.000"
                                        << "2026-10-25 02:00";
        // A zone that changes at 02:07 local time, inside a quarter hour of UTC.
        const QByteArray odd = "XST-1XDT,M3.5.0/2:07,M10.5.0/3";
        // 01:06:59 UTC is 02:06:59 at the winter offset, one second before the 02:07 change.
        QTest::newRow("odd zone, a second before") << odd << "2026-03-29T01:06:59.000"
                                                   << "2026-03-29 02:06";
        // 01:07 UTC is 02:07 winter time, which is the change itself, so it reads 03:07.
        QTest::newRow("odd zone, at the change") << odd << "2026-03-29T01:07:00.000"
                                                 << "2026-03-29 03:07";
        // This instant lies in the same UTC quarter hour as the change but before it, so it must
        // still get the one-hour winter offset.
        QTest::newRow("odd zone, same quarter, before") << odd << "2026-03-29T01:05:00.000"
                                                        << "2026-03-29 02:05";
    }
    void systemClockAcrossMidnightAndDaylightSaving() {
        QFETCH(QByteArray, zone);
        QFETCH(QString, utc);
        QFETCH(QString, local);
        // TZ is saved and restored before any comparison, because a failing QCOMPARE returns from
        // the test and would otherwise leave the zone set for the tests that follow.
        const QByteArray savedZone = qgetenv("TZ");
        qputenv("TZ", zone);
        ::tzset();
        // One clock through all rows of a zone, as in the program.
        static std::map<QByteArray, SystemClock> clocks;
        // operator[] default-constructs a clock the first time a zone is used. Later rows of that
        // zone, run in the order listed, reuse it together with whatever it has kept from earlier
        // rows.
        const SystemClock& clock = clocks[zone];
        // The text has no offset, so it parses as local time; setTimeSpec then reads the same
        // fields as UTC.
        QDateTime at = QDateTime::fromString(utc, Qt::ISODateWithMs);
        at.setTimeSpec(Qt::UTC);
        // This is computed while TZ still holds the test zone; it is restored right after.
        const QDateTime shown = clock.localTimeAt(at.toMSecsSinceEpoch());
        if (savedZone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", savedZone);
        ::tzset();
        // The minute is compared as text. The next check confirms the instant itself is unchanged,
        // so only the displayed offset differs.
        QCOMPARE(shown.toString(QStringLiteral("yyyy-MM-dd HH:mm")), local);
        QCOMPARE(shown.toMSecsSinceEpoch(), at.toMSecsSinceEpoch());
    }

    void timeStamp();
    void routingAndLogSwitches_data();
    void routingAndLogSwitches();
    void logsAppendInTheTabsCase();
    void midnightStartsANewFile();
    void serverTimeDoesNotPickTheLogDay();
    void logsKeepNoControlCharacters_data();
    void logsKeepNoControlCharacters();
    void aLogMovedAwayIsStartedAgain();
    void logPathWithoutSlashIsTheDirectory();
    void hostileNamesStayInTheLogDirectory_data();
    void hostileNamesStayInTheLogDirectory();
    void longNamesAreShortenedApart();
    void unwritableLogLosesOnlyTheLine();
    void logOverTheSizeLimitIsReportedOnceAndResumes();
    void plantedLogIsNotWritten_data();
    void plantedLogIsNotWritten();
    void activityMarks();
    void socketErrors();
    void anotherTableRecoloursShownLines();
};

void TestPipeline::timeStamp() {
    Fixture f;
    f.set("tstamps", 1);
    // With stamps on, the line gets the clock's minute as an "[HH:mm] " prefix.
    f.clock.time = QDateTime(QDate(2007, 1, 1), QTime(9, 5));
    showLine(f.network, QString(), QStringLiteral("hello"), 1);
    QCOMPARE(f.lastLine(0), QStringLiteral("[09:05] hello"));
    // The stamp of a minute is made once and kept: the instants around its edges, a time
    // going back, and a time in another zone each get their own.
    const struct {
        // The exact instant to format; rows run in order, so each one follows the stamp made for
        // the row before.
        QDateTime time;
        // The expected stamp, including its trailing space.
        const char* stamp;
    } sequence[] = {
        {QDateTime(QDate(2007, 1, 1), QTime(9, 5, 59, 999)), "[09:05] "},
        {QDateTime(QDate(2007, 1, 1), QTime(9, 6)), "[09:06] "},
        {QDateTime(QDate(2007, 1, 1), QTime(9, 5, 30)), "[09:05] "},
        {QDateTime(QDate(2007, 1, 2), QTime(9, 5, 30)), "[09:05] "},
        {QDateTime(QDate(1960, 6, 1), QTime(23, 59, 59)), "[23:59] "},
        {QDateTime(QDate(2007, 1, 1), QTime(17, 45), Qt::UTC), "[17:45] "},
        {QDateTime(QDate(2007, 1, 1), QTime(9, 6, 1)), "[09:06] "},
    };
    // In order, the rows are: the last millisecond of 09:05, the next minute, a step back into
    // 09:05, the same minute on the next day, a date before 1970, a UTC value, and a return to
    // 09:06. The 17:45 UTC row expects the value's own hours and minutes.
    for (const auto& step : sequence)
        QCOMPARE(formatTimeStamp(step.time), QLatin1String(step.stamp));
    // Turning stamps off takes effect on the very next line, with no other call needed.
    f.set("tstamps", 0);
    showLine(f.network, QString(), QStringLiteral("plain"), 1);
    QCOMPARE(f.lastLine(0), QStringLiteral("plain"));
}

void TestPipeline::routingAndLogSwitches_data() {
    QTest::addColumn<QString>("name");
    // Rows switch on exactly one of logchan, logpriv and logstat, and give the tab index the line
    // must reach.
    QTest::addColumn<QString>("logSwitch"); // the only switch turned on
    QTest::addColumn<int>("shownIn");
    QTest::addColumn<QString>("logFile"); // empty: nothing logged
    const QString day = QStringLiteral(".2007-01-01.txt");
    // An empty name goes to the status tab at index 0 and is logged only under logstat, as
    // Status.<day>.txt.
    QTest::newRow("status by empty name") << ""
                                          << "logstat" << 0 << "Status" + day;
    // A name with no tab falls back to the status tab and is logged as a status line.
    QTest::newRow("unknown name to status") << "ghost"
                                            << "logstat" << 0 << "Status" + day;
    // The same fallback line is not logged when only logpriv is on.
    QTest::newRow("unknown name, logpriv only") << "ghost"
                                                << "logpriv" << 0 << "";
    QTest::newRow("# channel") << "#chan"
                               << "logchan" << 1 << "#chan" + day;
    QTest::newRow("# channel not by logpriv") << "#chan"
                                              << "logpriv" << 1 << "";
    // An & name is logged by logpriv and not by logchan; only the # row counts as a channel for
    // logging.
    QTest::newRow("& channel by logpriv") << "&local"
                                          << "logpriv" << 2 << "&local" + day;
    QTest::newRow("& channel not by logchan") << "&local"
                                              << "logchan" << 2 << "";
    QTest::newRow("query") << "bob"
                           << "logpriv" << 3 << "bob" + day;
    QTest::newRow("query not by logstat") << "bob"
                                          << "logstat" << 3 << "";
    // A query tab named Status is a tab of its own at index 4, yet its log name is the same as the
    // status log's.
    QTest::newRow("query named Status has its own tab") << "Status"
                                                        << "logpriv" << 4 << "Status" + day;
}

void TestPipeline::routingAndLogSwitches() {
    QFETCH(QString, name);
    QFETCH(QString, logSwitch);
    QFETCH(int, shownIn);
    QFETCH(QString, logFile);
    Fixture f;
    // These tabs take indices 1 to 4, after the status tab at 0.
    for (const char* tab : {"#chan", "&local", "bob", "Status"})
        f.network.conversations.addConversation(QString::fromLatin1(tab));
    for (const char* s : {"logchan", "logpriv", "logstat"})
        f.set(s, QLatin1String(s) == logSwitch ? 1 : 0);
    // showLine returns 1 here. Colour 5 must be stored on the first line of the tab, which was
    // empty before.
    QCOMPARE(showLine(f.network, name, QStringLiteral("z\u00e9ro"), 5), 1);
    QCOMPARE(f.lastLine(shownIn), QStringLiteral("z\u00e9ro"));
    QCOMPARE(f.network.conversations.textViewAt(shownIn)->lineColour(0), 5u);
    QCOMPARE(f.logFiles(), logFile.isEmpty() ? QStringList() : QStringList{logFile});
    // The log holds é as the UTF-8 bytes C3 A9, and the line ends in CRLF.
    if (!logFile.isEmpty()) QCOMPARE(f.log(logFile), QByteArray("z\xc3\xa9ro\r\n"));
}

// One conversation keeps one file, whatever case the server writes its name in; lines are
// appended to what the file held.
void TestPipeline::logsAppendInTheTabsCase() {
    Fixture f;
    f.set("logchan", 1);
    f.set("tstamps", 1);
    // A file for the tab's own spelling already exists. Lines that arrive under other cases of the
    // name must append to it and not make a file of their own.
    QFile old(f.logDir() + QStringLiteral("#Chat.2007-01-01.txt"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("earlier\r\n");
    old.close();
    f.network.conversations.addConversation(QStringLiteral("#Chat"));
    showLine(f.network, QStringLiteral("#chat"), QStringLiteral("one"), 1);
    showLine(f.network, QStringLiteral("#CHAT"), QStringLiteral("two"), 1);
    QCOMPARE(f.logFiles(), QStringList{QStringLiteral("#Chat.2007-01-01.txt")});
    // The new lines come after the file's earlier content, each with the default clock's stamp.
    QCOMPARE(f.log(f.logFiles().first()), QByteArray("earlier\r\n[14:07] one\r\n[14:07] two\r\n"));
}

void TestPipeline::midnightStartsANewFile() {
    Fixture f;
    f.set("logchan", 1);
    f.network.conversations.addConversation(QStringLiteral("#x"));
    // One second before midnight and then midnight itself: each line's file is named by the
    // clock's date at the moment it is shown.
    f.clock.time = QDateTime(QDate(2006, 12, 31), QTime(23, 59, 59));
    showLine(f.network, QStringLiteral("#x"), QStringLiteral("old year"), 1);
    f.clock.time = QDateTime(QDate(2007, 1, 1), QTime(0, 0));
    showLine(f.network, QStringLiteral("#x"), QStringLiteral("new year"), 1);
    QCOMPARE(f.logFiles(), (QStringList{"#x.2006-12-31.txt", "#x.2007-01-01.txt"}));
    QCOMPARE(f.log(QStringLiteral("#x.2006-12-31.txt")), QByteArray("old year\r\n"));
    QCOMPARE(f.log(QStringLiteral("#x.2007-01-01.txt")), QByteArray("new year\r\n"));
}

// A line the server stamped shows the server's time, but goes to the file of our clock's
// day: a server cannot make the client open files for other days.
void TestPipeline::serverTimeDoesNotPickTheLogDay() {
    Fixture f;
    f.set("logstat", 1);
    f.set("tstamps", 1);
    // The server's time for the line lies on the day before the clock's. The next line's time lies
    // hours ahead, yet both lines go to the clock's 2007-01-01 file.
    f.network.server.lineTime = QDateTime(QDate(2006, 12, 31), QTime(23, 50));
    showLine(f.network, QString(), QStringLiteral("replayed"), 1);
    f.network.server.lineTime = QDateTime(QDate(2007, 1, 1), QTime(20, 0));
    showLine(f.network, QString(), QStringLiteral("ahead"), 1);
    QCOMPARE(f.logFiles(), QStringList{QStringLiteral("Status.2007-01-01.txt")});
    QCOMPARE(f.log(f.logFiles().first()), QByteArray("[23:50] replayed\r\n[20:00] ahead\r\n"));
    // The screen and the log both show the server's stamp, not the clock's.
    QCOMPARE(f.lastLine(0), QStringLiteral("[20:00] ahead"));
}

// A log read with cat or less must not drive the reader's terminal: control characters are
// written as visible pictures, formatting codes are taken out, the screen keeps the text.
void TestPipeline::logsKeepNoControlCharacters_data() {
    // text is what arrives; logged is what the log file must hold before its CRLF.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("logged");
    // Adjacent literals: a hex escape would otherwise take the letters after it.
    QTest::newRow("escape sequences") << QStringLiteral("a\x1b"
                                                        "[2J\x1b"
                                                        "]0;title\x07"
                                                        "b")
                                      << QStringLiteral("a\u241b[2J\u241b]0;title\u2407"
                                                        "b");
    // Each control character becomes its Unicode control picture: CR becomes U+240D, backspace
    // U+2408, and DEL U+2421.
    QTest::newRow("CR, backspace, DEL")
        << QStringLiteral("x\ry\bz\x7f") << QStringLiteral("x\u240dy\u2408z\u2421");
    // C1 controls have no picture here, so each becomes U+FFFD.
    QTest::newRow("C1 controls") << QStringLiteral("\x9b"
                                                   "2J\x85\x80")
                                 << QStringLiteral("\ufffd"
                                                   "2J\ufffd\ufffd");
    // Worked example: the two \x02 bytes, and \x03 with its digits 04, are removed. TAB stays as
    // it is and the final ESC becomes U+241B, giving "bold red\tnext␛".
    QTest::newRow("formatting codes taken out, TAB kept") << QStringLiteral("\x02"
                                                                            "bold\x02 \x03"
                                                                            "04red\x03\tnext\x1b")
                                                          << QStringLiteral("bold red\tnext\u241b");
    // Printable characters, the no-break space included, pass through unchanged.
    QTest::newRow("plain text and accents")
        << QStringLiteral("caf\u00e9 \u00a0ok") << QStringLiteral("caf\u00e9 \u00a0ok");
}

void TestPipeline::logsKeepNoControlCharacters() {
    QFETCH(QString, text);
    QFETCH(QString, logged);
    Fixture f;
    f.set("logstat", 1);
    showLine(f.network, QString(), text, 1);
    // The expected bytes are encoded with the system encoder. If no log was made, value(0) gives
    // an empty name, and log() then returns "(missing)".
    QCOMPARE(f.log(f.logFiles().value(0)), QStringEncoder(QStringEncoder::System)(logged + "\r\n"));
    // The screen keeps the control characters; only formatting is taken out there.
    QCOMPARE(f.lastLine(0), stripFormatting(text));
}

void TestPipeline::aLogMovedAwayIsStartedAgain() {
    // A moved or deleted log is noticed once the clock reaches the next second; lines of the
    // same second go on into the moved file.
    Fixture f;
    f.set("logpriv", 1);
    f.network.conversations.addConversation(QStringLiteral("bob"));
    const QString file = QStringLiteral("bob.2007-01-01.txt");
    showLine(f.network, QStringLiteral("bob"), QStringLiteral("one"), 1);
    // The log is renamed while the program still holds it open.
    QVERIFY(QFile::rename(f.logDir() + file, f.logDir() + QStringLiteral("rotated")));
    // This line comes in the same second, so it still goes into the renamed file.
    showLine(f.network, QStringLiteral("bob"), QStringLiteral("two"), 1);
    // One second later the log is opened again under its own name, so the new file holds only
    // "three".
    f.clock.time = f.clock.time.addSecs(1);
    showLine(f.network, QStringLiteral("bob"), QStringLiteral("three"), 1);
    QCOMPARE(f.log(file), QByteArray("three\r\n"));
    // This time the file is deleted outright; after another second, "four" recreates it.
    QVERIFY(QFile::remove(f.logDir() + file));
    f.clock.time = f.clock.time.addSecs(1);
    showLine(f.network, QStringLiteral("bob"), QStringLiteral("four"), 1);
    QCOMPARE(f.log(QStringLiteral("rotated")), QByteArray("one\r\ntwo\r\n"));
    QCOMPARE(f.log(file), QByteArray("four\r\n"));
}

void TestPipeline::logPathWithoutSlashIsTheDirectory() {
    Fixture f;
    f.set("logstat", 1);
    // The path is set without its trailing slash. The log must still land inside the directory,
    // because a file whose name merely starts with the directory's name would sit outside logs/
    // and not be listed.
    f.settings.writeString(QStringLiteral("logpath"), f.logDir().chopped(1), 500);
    showLine(f.network, QString(), QStringLiteral("status line"), 1);
    QCOMPARE(f.logFiles(), QStringList{QStringLiteral("Status.2007-01-01.txt")});
}

void TestPipeline::hostileNamesStayInTheLogDirectory_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fileName");
    const QString day = QStringLiteral(".2007-01-01.txt");
    QTest::newRow("ordinary channel") << "#chat"
                                      << "#chat" + day;
    QTest::newRow("ordinary nick") << "[Bob]^_"
                                   << "[Bob]^_" + day;
    QTest::newRow("percent kept") << "#100%"
                                  << "#100%" + day;
    // Each slash is written as %2F, so the name cannot climb out of the log directory.
    QTest::newRow("slash") << "#a/../../b"
                           << "#a%2F..%2F..%2Fb" + day;
    // A leading dot is written as %2E, so ".." becomes "%2E." and "." becomes "%2E".
    QTest::newRow("parent") << ".."
                            << "%2E." + day;
    QTest::newRow("dot") << "."
                         << "%2E" + day;
    QTest::newRow("nul") << QStringLiteral("#a") + QChar(0) + QStringLiteral("b") << "#a%00b" + day;
    // A percent sign that would read as an escape is itself written as %25. So "#a%2Fb" becomes
    // "#a%252Fb", a different file from "#a/b", which becomes "#a%2Fb". A lone % at the end, as in
    // "#100%", is kept.
    QTest::newRow("escape look-alike") << "#a%2Fb"
                                       << "#a%252Fb" + day;
    QTest::newRow("escape look-alike with slash") << "#a%2F/"
                                                  << "#a%252F%2F" + day;
    // A lone high surrogate cannot be encoded, so it is written as its code, %D800.
    QTest::newRow("broken surrogate") << QStringLiteral("x") + QChar(0xD800) << "x%D800" + day;
}

void TestPipeline::hostileNamesStayInTheLogDirectory() {
    QFETCH(QString, name);
    QFETCH(QString, fileName);
    Fixture f;
    f.set("logpriv", 1);
    f.set("logchan", 1);
    f.network.conversations.addConversation(name);
    showLine(f.network, name, QStringLiteral("line"), 1);
    QCOMPARE(f.logFiles(), QStringList{fileName});
    // The temporary directory's top level must still hold only the settings file, proving nothing
    // was written outside logs/.
    QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("k.ini")});
}

void TestPipeline::longNamesAreShortenedApart() {
    const QDateTime day(QDate(2007, 1, 1), QTime(12, 0));
    // Worked numbers: "#" plus 300 é is 1 + 600 = 601 bytes in UTF-8, so with the 15-character day
    // suffix the name is far over 255 bytes.
    const QString common = QStringLiteral("#") + QString(300, QChar(0x00E9)); // 2 bytes each
    // The two names differ only in their last character, which lies past the point where the name
    // must be cut, yet their shortened forms must still differ.
    const QString a = logFileName(QStringLiteral("/l/"), common + QLatin1Char('a'), day);
    const QString b = logFileName(QStringLiteral("/l/"), common + QLatin1Char('b'), day);
    QVERIFY(a != b);
    for (const QString& path : {a, b}) {
        // mid(3) drops the "/l/" directory prefix, leaving only the file name.
        const QString file = path.mid(3);
        // The length is measured in the bytes the file system receives, not in characters.
        QVERIFY(QFile::encodeName(file).size() <= 255);
        QVERIFY(file.startsWith(QStringLiteral("#\u00e9\u00e9")));
        QVERIFY(file.endsWith(QStringLiteral(".2007-01-01.txt")));
    }
    // Worked numbers: 1 + 239 = 240 bytes, plus the 15-character ".2007-01-01.txt", comes to
    // exactly 255.
    const QString fits = QStringLiteral("#") + QString(239, QLatin1Char('n')); // 255 bytes in all
    // With an empty directory the result is the bare file name, kept whole at 255 bytes.
    QCOMPARE(logFileName(QString(), fits, day), fits + QStringLiteral(".2007-01-01.txt"));
    // One more character makes 256 bytes, so the name must be shortened.
    QVERIFY(logFileName(QString(), fits + QLatin1Char('n'), day) !=
            fits + QStringLiteral("n.2007-01-01.txt"));

    // And such a file really can be written.
    Fixture f;
    f.set("logchan", 1);
    // The tab takes the long shared name itself, to check that the shortened file can really be
    // created.
    f.network.conversations.addConversation(common);
    showLine(f.network, common, QStringLiteral("long"), 1);
    QCOMPARE(f.logFiles().size(), 1);
}

void TestPipeline::unwritableLogLosesOnlyTheLine() {
    Fixture f;
    f.set("logchan", 1);
    // Debug is switched on so that failed opens are written to the error log, which is read back
    // below.
    f.set("debug", 1);
    f.network.conversations.addConversation(QStringLiteral("#x"));
    // The log path now names a directory that does not exist, so opening the log fails.
    f.settings.writeString(QStringLiteral("logpath"), f.dir.path() + QStringLiteral("/missing/"),
                           500);
    showLine(f.network, QStringLiteral("#x"), QStringLiteral("lost in the log"), 1);
    // The line is still shown even though it could not be logged.
    QCOMPARE(f.lastLine(1), QStringLiteral("lost in the log"));
    QFile errors(f.network.env.errorLog.filePath());
    QVERIFY(errors.open(QIODevice::ReadOnly));
    // The error log is read back through ErrorLog::scramble, and the failed open must appear as
    // the loguj/CreateFile entry.
    QVERIFY(ErrorLog::scramble(errors.readAll()).contains("loguj\t\tCreateFile"));

    // Restoring the path lets the very next line be logged, with no other step needed.
    f.settings.writeString(QStringLiteral("logpath"), f.logDir(), 500);
    showLine(f.network, QStringLiteral("#x"), QStringLiteral("logged"), 1);
    QCOMPARE(f.log(QStringLiteral("#x.2007-01-01.txt")), QByteArray("logged\r\n"));
    // Both lines stay in the tab: only the log missed the first one.
    QCOMPARE(f.network.conversations.textViewAt(1)->lineCount(), 2);
}

// A log at the file size limit (as on a full disk): the program is not ended by the limit's
// signal, the status tab says once that lines are lost and once that they are logged again,
// and the log holds whole lines only.
void TestPipeline::logOverTheSizeLimitIsReportedOnceAndResumes() {
    Fixture f;
    f.set("logchan", 1);
    // Status logging is off, so the notices shown in the status tab write no file of their own.
    f.set("logstat", 0);
    f.network.conversations.addConversation(QStringLiteral("#x"));
    const QString log = f.logDir() + QStringLiteral("#x.2007-01-01.txt");
    rlimit unlimited{};
    QVERIFY(::getrlimit(RLIMIT_FSIZE, &unlimited) == 0);
    rlimit limited = unlimited;
    // The file size limit drops to 64 bytes. "fits\r\n" is 6 bytes, but 100 x's plus CRLF would
    // pass the limit. Writes past the limit fail with EFBIG and raise SIGXFSZ, whose default
    // action ends the process, so reaching the checks below shows it was not ended.
    limited.rlim_cur = 64;
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &limited) == 0);
    const QString tooLong = QString(100, QLatin1Char('x'));
    // Two too-long lines are sent, but only one "not logged" notice may follow.
    for (const QString& line : {QStringLiteral("fits"), tooLong, tooLong})
        showLine(f.network, QStringLiteral("#x"), line, 1);
    // The limit is restored before any check, so a failing comparison cannot leave the rest of the
    // run limited.
    QVERIFY(::setrlimit(RLIMIT_FSIZE, &unlimited) == 0);
    showLine(f.network, QStringLiteral("#x"), QStringLiteral("after"), 1);

    // The log holds whole lines only: no part of the x lines comes between "fits" and "after".
    QCOMPARE(f.log(QStringLiteral("#x.2007-01-01.txt")), QByteArray("fits\r\nafter\r\n"));
    const TextView* status = f.network.conversations.textViewAt(0);
    QStringList notices;
    for (qsizetype i = 0; i < status->lineCount(); ++i)
        notices << status->lineText(i).toString();
    // The status tab holds exactly two lines: the lost-lines notice, with the path and the system
    // text for EFBIG, then the resumed notice.
    QCOMPARE(notices, QStringList({QStringLiteral("*** Lines are not logged: %1 (%2)")
                                       .arg(log, QString::fromLocal8Bit(std::strerror(EFBIG))),
                                   QStringLiteral("*** Logging to %1 resumed").arg(log)}));
    // All four lines still appear in the #x tab.
    QCOMPARE(f.network.conversations.textViewAt(1)->lineCount(), 4);
}

// A log folder others can write to may hold, under the name of today's log, a link to one
// of the user's files (a shell start-up file) or a file of its planter's. The line is shown
// but written to neither; the failed open goes to the error log, and the next line fares
// the same.
void TestPipeline::plantedLogIsNotWritten_data() {
    // Each row names one kind of file planted under today's log name.
    QTest::addColumn<QString>("planted");
    QTest::newRow("link to the user's file") << "link";
    QTest::newRow("link to a missing file") << "dangling";
    QTest::newRow("another user's file") << "foreign";
}

void TestPipeline::plantedLogIsNotWritten() {
    QFETCH(QString, planted);
    // Handing a file to another user needs root, so that row is skipped otherwise.
    if (planted == QLatin1String("foreign") && ::geteuid() != 0)
        QSKIP("needs root, to give the file to another user");
    Fixture f;
    f.set("logchan", 1);
    f.set("debug", 1);
    f.network.conversations.addConversation(QStringLiteral("#x"));
    const QString log = f.logDir() + QStringLiteral("#x.2007-01-01.txt");
    const QString profile = f.dir.path() + QStringLiteral("/profile");
    const QByteArray before = "PATH=/usr/bin\n";
    if (planted == QLatin1String("foreign")) {
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
        file.close();
        // The file goes to another user and is made writable by everyone, as a planter would leave
        // it.
        QVERIFY(::chown(QFile::encodeName(log).constData(), 65534, 65534) == 0);
        QVERIFY(::chmod(QFile::encodeName(log).constData(), 0666) == 0);
    } else {
        if (planted == QLatin1String("link")) {
            QFile file(profile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(before);
        }
        // A symbolic link is made at the log's name. For the dangling row its target is never
        // created.
        QVERIFY(QFile::link(profile, log));
    }

    for (const char* line : {"rm -rf ~", "second line"})
        showLine(f.network, QStringLiteral("#x"), QString::fromLatin1(line), 1);
    QCOMPARE(f.lastLine(1), QStringLiteral("second line"));
    QFile errors(f.network.env.errorLog.filePath());
    QVERIFY(errors.open(QIODevice::ReadOnly));
    // Each of the two lines fails to open the log, so the error log gets two entries.
    QCOMPARE(ErrorLog::scramble(errors.readAll()).count("loguj\t\tCreateFile"), 2);
    if (planted == QLatin1String("foreign")) {
        // The foreign file keeps exactly what its owner wrote.
        QCOMPARE(f.log(QStringLiteral("#x.2007-01-01.txt")), before);
        return;
    }
    // The link is still there; it was not replaced by a regular file.
    QVERIFY(QFileInfo(log).isSymLink());
    QFile target(profile);
    if (planted == QLatin1String("dangling")) {
        // Nothing was created through the dangling link.
        QVERIFY(!target.exists());
        return;
    }
    QVERIFY(target.open(QIODevice::ReadOnly));
    // The linked file keeps its earlier content.
    QCOMPARE(target.readAll(), before);
}

void TestPipeline::activityMarks() {
    Fixture f;
    ConversationSet& set = f.network.conversations;
    set.addConversation(QStringLiteral("#a"));
    set.addConversation(QStringLiteral("#b"));
    // #b at index 2 becomes current, so #a is the hidden tab that can be marked.
    set.setCurrentIndex(2);
    showLine(f.network, QStringLiteral("#a"), QStringLiteral("black"), 0);
    // A line of colour 0 marks its hidden tab with 0x808080.
    QCOMPARE(set.conversationAt(1)->activityColour, 0x808080u);
    showLine(f.network, QStringLiteral("#a"), QStringLiteral("red"), 0x0000FF);
    // A coloured line marks the tab with the line's own colour.
    QCOMPARE(set.conversationAt(1)->activityColour, 0x0000FFu);
    showLine(f.network, QStringLiteral("#b"), QStringLiteral("seen"), 0x0000FF);
    // The current tab gets no mark.
    QCOMPARE(set.conversationAt(2)->activityColour, 0u);
    showLine(f.network, QStringLiteral("gone"), QStringLiteral("to status"), 0x00FF00);
    // A name with no tab reaches the status tab, which takes the line's colour as its mark.
    QCOMPARE(set.conversationAt(0)->activityColour, 0x00FF00u);
}

void TestPipeline::socketErrors() {
    Fixture f;
    f.network.startConnecting();
    // The link is now open and registering, the state the error calls below start from.
    f.network.linkOpened();
    // Error code 0 returns 1 but shows nothing and leaves the link state as it was.
    QCOMPARE(logSocketError(f.network, QStringLiteral("recv"), QStringLiteral("odb"), 0), 1);
    QCOMPARE(f.network.conversations.textViewAt(0)->lineCount(), 0);
    QCOMPARE(f.network.link(), LinkState::Registering);
    // Code 104 is shown with its system message in the ClassInfo colour, and the link moves to
    // Closing.
    logSocketError(f.network, QStringLiteral("send"), QStringLiteral("wys"), 104);
    QCOMPARE(f.lastLine(0), QStringLiteral("*** [104] Connection reset by peer"));
    QCOMPARE(f.network.conversations.textViewAt(0)->lineColour(0), f.network.env.colour(ClassInfo));
    QCOMPARE(f.network.link(), LinkState::Closing);
    QVERIFY(!QFile::exists(f.network.env.errorLog.filePath())); // "debug" is off
}

// A shown line keeps its class: another table (a preset chosen on the Colors page) draws the
// lines already shown in its colours, and the speaker's nick in a colour readable on it.
void TestPipeline::anotherTableRecoloursShownLines() {
    Fixture f;
    f.set("tstamps", 1);
    // Entries 1 and 2 of the preset list serve as the light and the dark table.
    const ColourTable& light = colourSchemes()[1].colours;
    const ColourTable& dark = colourSchemes()[2].colours;
    f.environment.colours = light;
    // The speaker's offset and length (1 and 3) count from the start of "<Bob> hi". With the
    // 8-character stamp "[14:07] " in front, the nick starts at index 9 of the shown text, which
    // nickAt checks below.
    showLine(f.network, QString(), QStringLiteral("<Bob> hi"),
             withSpeaker(inClass(ClassNormal), 1, 3));
    showLine(f.network, QString(), QStringLiteral("<Bob> hi me"),
             withSpeaker(inClass(ClassHlight), 1, 3));
    showLine(f.network, QString(), QStringLiteral("*** joined"), inClass(ClassJoin));
    const TextView& view = *f.network.conversations.textViewAt(0);
    QCOMPARE(view.lineColour(0), light[ClassNormal]);
    QCOMPARE(view.lineColour(2), light[ClassJoin]);
    // Only the table changes. Lines already shown report the new table's colour for their class,
    // so a line's colour is looked up from its class each time it is read.
    f.environment.colours = dark;
    QCOMPARE(view.lineColour(0), dark[ClassNormal]);
    QCOMPARE(view.lineColour(1), dark[ClassHlight]);
    QCOMPARE(view.lineColour(2), dark[ClassJoin]);
    QVERIFY(contrastRatio(view.lineColour(0), dark[SlotTextBackground]) >= ReadableContrast);

    std::vector<StyledRun> scratch;
    // With nick colouring off, paintFormat gives no runs for the line.
    QVERIFY(!view.paintFormat(0, scratch)); // nick colours not switched on
    f.network.conversations.setNickColouring(NickColouring::Standard, dark[SlotTextBackground]);
    const std::vector<StyledRun>* runs = view.paintFormat(0, scratch);
    QVERIFY(runs);
    // The nick's run, behind the time stamp and "<", in a colour readable on the background.
    const int nickAt = int(view.lineText(0).indexOf(u"Bob"));
    const auto nick = std::find_if(runs->begin(), runs->end(),
                                   [](const StyledRun& run) { return run.style.fg >= 0; });
    QVERIFY(nick != runs->end());
    QCOMPARE(nick->start, nickAt);
    QCOMPARE(nick->length, 3);
    const quint32 rrggbb = formatColourRgb(nick->style.fg);
    // formatColourRgb gives 0xRRGGBB. It is turned into the 0xBBGGRR order the tables use, the
    // order in which activityMarks writes red as 0x0000FF: for example, 0x123456 becomes 0x563412.
    const quint32 bgr = ((rrggbb & 0xFF) << 16) | (rrggbb & 0xFF00) | (rrggbb >> 16);
    QVERIFY(contrastRatio(bgr, dark[SlotTextBackground]) >= ReadableContrast);
    // A highlight and a line without a speaker keep their class's colour alone.
    QVERIFY(!view.paintFormat(1, scratch));
    QVERIFY(!view.paintFormat(2, scratch));
    f.network.conversations.setNickColouring(NickColouring::Off, dark[SlotTextBackground]);
    // Switching nick colouring off again removes the runs from the line that had them.
    QVERIFY(!view.paintFormat(0, scratch));
}

QTEST_GUILESS_MAIN(TestPipeline)
#include "tst_pipeline.moc"
