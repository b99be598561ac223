/*
 * Tests how the settings store is created on first start, filled with defaults, read back and
 * guarded, using a private temporary directory for both the settings file and the install folder.
 * Each test builds a Settings on the ini path, usually calls installFirstStart before
 * writeDefaultsIfNew, and often rereads through a fresh Settings to check what reached the disk.
 * init wipes both paths before every test so no state carries over. Random numbers and the clock
 * are scripted so that nicks and error-log stamps can be compared exactly.
 */
#include "Fakes.h"
#include "Platform.h"
#include "conversations/ErrorLog.h"
#include "settings/FirstStart.h"
#include "settings/Settings.h"
#include "settings/Welcome.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Every value name the first start must write; the first test checks there are 46 and that each
// one exists after a reread.
const QStringList allDefaults = {
    "server",    "nick",       "alternick",       "fullname",    "email",       "short_jp",
    "show_adr",  "rejoin",     "reconnect",       "hideping",    "skipmotd",    "splashscr",
    "kolory",    "bmp",        "bmpfile",         "bmpblend",    "snd_enable",  "tstamps",
    "partmsg",   "quitmsg",    "en_ignore",       "en_hlights",  "en_notify",   "not_whois",
    "ignore",    "hlights",    "notify",          "logchan",     "logpriv",     "logstat",
    "logpath",   "debug",      "whsp_enable",     "whspteach",   "whspback",    "whspmax",
    "lagcheck",  "lagtimeout", "historylines",    "historydays", "historyfile", "nickcolours",
    "hlownnick", "startnick",  "scrollbacklines", "historyfetch"};
} // namespace

class TestSettings : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString iniPath() const { return dir.filePath("Kelpy.ini"); }
    // The install folder keeps a trailing slash, because the tests compare it directly with
    // installDir() and logpath and append file names to it.
    QString installDir() const { return dir.filePath("inst") + "/"; }

  private slots:
    // Runs before each test slot: the temporary directory lives as long as the object, so files
    // from one test would otherwise be seen by the next.
    void init() {
        QFile::remove(iniPath());
        QDir(installDir()).removeRecursively();
    }

    void firstStartWritesEveryDefault() {
        Settings settings(iniPath());
        // keyExists stays false until installFirstStart creates the key; writeDefaultsIfNew comes
        // after that, since missingKeyWritesNothing shows nothing is written without the key.
        QVERIFY(!settings.keyExists());
        QVERIFY(installFirstStart(settings, installDir(), QString()));
        QVERIFY(settings.keyExists());
        ScriptedRandom random;
        // The test expects 249 to become the nick suffix 250 and 500 to become 1, both inside the
        // 1 to 250 range the regex in the second-start test accepts.
        random.numbers = {249, 500};
        settings.writeDefaultsIfNew(random);

        Settings reread(iniPath()); // everything is on disk
        QCOMPARE(allDefaults.size(), 46);
        for (const QString& name : allDefaults)
            QVERIFY2(reread.hasValue(Settings::SettingsKey, name), qPrintable(name));
        QString nick, alternick;
        reread.readString("nick", nick, 120);
        reread.readString("alternick", alternick, 120);
        QCOMPARE(nick, QStringLiteral("kelpy250"));
        QCOMPARE(alternick, QStringLiteral("kelpy1"));
        QCOMPARE(reread.readNumber("splashscr"), 1);
        QCOMPARE(reread.readNumber("bmpblend"), 6);
        QCOMPARE(reread.readNumber("whspmax"), 2);
        QCOMPARE(reread.readNumber("scrollbacklines"), 50);
        QString logpath;
        reread.readString("logpath", logpath, 500);
        QCOMPARE(logpath, installDir());
        ColourTable colours{};
        reread.readColours(colours);
        QCOMPARE(colours, SettingsDefaults::defaultColours());
        QCOMPARE(colours[6], 0xF5FDFFu); // 255, 253, 245 with red in the low byte

        // These five events get no default sound; every other event expects a .wav named after the
        // event in the install folder.
        const QStringList silent = {"query", "invite", "deop", "voice", "devoice"};
        for (const auto& event : SettingsDefaults::soundEvents) {
            QString path;
            reread.soundPath(event.name, path);
            if (silent.contains(event.name))
                QVERIFY(path.isEmpty());
            else
                QCOMPARE(path, installDir() + event.name + ".wav");
        }
        // Once defaults are written, the ini file must not be readable by group or others.
        QCOMPARE(QFile::permissions(iniPath()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }

    // The welcome shows while the first start's nick is kept and nothing has signed on.
    void welcomeOfANewProfile_data() {
        QTest::addColumn<QString>("nick"); // empty: as the first start made it
        QTest::addColumn<bool>("signedOn");
        QTest::addColumn<bool>("due");
        QTest::newRow("new profile") << QString() << false << true;
        QTest::newRow("a nick of the user's own") << "mine" << false << false;
        QTest::newRow("signed on once") << QString() << true << false;
    }
    // Each row writes first-start defaults, then optionally replaces the nick or ends the welcome;
    // due is read through a fresh Settings so the answer comes from the file.
    void welcomeOfANewProfile() {
        QFETCH(QString, nick);
        QFETCH(bool, signedOn);
        QFETCH(bool, due);
        Settings settings(iniPath());
        installFirstStart(settings, installDir(), QString());
        ScriptedRandom random;
        random.numbers = {7, 8};
        settings.writeDefaultsIfNew(random);
        if (!nick.isEmpty()) settings.writeString("nick", nick, 120);
        if (signedOn) endWelcome(settings);
        QCOMPARE(welcomeDue(Settings(iniPath())), due); // as the next start reads it
        // A profile written before the welcome existed never sees it.
        settings.removeValue(Settings::SettingsKey, "startnick");
        QVERIFY(!welcomeDue(settings));
    }

    // After a first start, a later writeDefaultsIfNew keeps the user's nick and does not restore a
    // removed tstamps; only removing server makes it write defaults again, which gives a new
    // random nick and tstamps 0.
    void secondStartWritesNothingUntilServerIsDeleted() {
        Settings settings(iniPath());
        installFirstStart(settings, installDir(), QString());
        SystemRandom random;
        settings.writeDefaultsIfNew(random);
        settings.writeString("nick", "mine", 120);
        settings.removeValue(Settings::SettingsKey, "tstamps");

        Settings second(iniPath());
        second.writeDefaultsIfNew(random);
        QString nick;
        second.readString("nick", nick, 120);
        QCOMPARE(nick, QStringLiteral("mine"));
        QCOMPARE(second.readNumber("tstamps"), -1); // a deleted value stays deleted

        second.removeValue(Settings::SettingsKey, "server");
        Settings third(iniPath());
        third.writeDefaultsIfNew(random);
        third.readString("nick", nick, 120);
        QVERIFY(QRegularExpression("^kelpy([1-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|250)$")
                    .match(nick)
                    .hasMatch());
        QCOMPARE(third.readNumber("tstamps"), 0);
    }

    // Without installFirstStart there is no key: writes are dropped, no file appears, numbers read
    // -1, readString returns 0 and leaves the buffer alone, and installDir falls back to a lone
    // slash.
    void missingKeyWritesNothing() {
        Settings settings(iniPath());
        SystemRandom random;
        settings.writeDefaultsIfNew(random);
        settings.writeNumber("debug", 1);
        QVERIFY(!QFile::exists(iniPath()));
        QCOMPARE(settings.readNumber("server"), -1);
        QString buffer = "kept";
        QCOMPARE(settings.readString("nick", buffer, 100), 0);
        QCOMPARE(buffer, QStringLiteral("kept"));
        QCOMPARE(settings.installDir(), QStringLiteral("/"));
    }

    void numbersReadMinusOneWhenAbsentOrUnreadable() {
        Settings settings(iniPath());
        installFirstStart(settings, installDir(), QString());
        settings.writeString("word", "abc", 100);
        settings.writeNumber("negative", -7);
        QCOMPARE(settings.readNumber("absent"), -1);
        QCOMPARE(settings.readNumber("word"), -1);
        // kolory also reads -1 after installFirstStart when writeDefaultsIfNew has not been
        // called.
        QCOMPARE(settings.readNumber("kolory"), -1);
        Settings reread(iniPath());
        QCOMPARE(reread.readNumber("negative"), -7);
    }

    // Room is in bytes, two per character plus a two-byte terminator: abcd needs 4*2+2 = 10, so 9
    // fails, and empty text needs exactly 2.
    void textReadRespectsRoom_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("fits");
        QTest::newRow("exactly fits") << "abcd" << 10 << true;
        QTest::newRow("terminator does not fit") << "abcd" << 9 << false;
        QTest::newRow("empty text in two bytes") << "" << 2 << true;
        QTest::newRow("no room") << "" << 0 << false;
    }
    void textReadRespectsRoom() {
        QFETCH(QString, stored);
        QFETCH(int, room);
        QFETCH(bool, fits);
        Settings settings(iniPath());
        installFirstStart(settings, installDir(), QString());
        settings.writeString("t", stored, 2002);
        QString buffer = "prefilled";
        // A read that does not fit returns 0 and leaves the prefilled buffer untouched.
        QCOMPARE(settings.readString("t", buffer, room), fits ? 1 : 0);
        QCOMPARE(buffer, fits ? stored : QStringLiteral("prefilled"));
    }

    // installDir and dictDir append a slash only when the stored path lacks one.
    void directoriesEndWithSlash() {
        Settings settings(iniPath());
        settings.writeValue(Settings::InstallerKey, "InstallDir", "/opt/k", "RegSetValueEx",
                            "test");
        QCOMPARE(settings.installDir(), QStringLiteral("/opt/k/"));
        settings.writeValue(Settings::InstallerKey, "InstallDir", "/opt/k/", "RegSetValueEx",
                            "test");
        QCOMPARE(settings.installDir(), QStringLiteral("/opt/k/"));
        settings.writeValue(Settings::SettingsKey, "dictpath", "/d", "RegSetValueEx", "test");
        QCOMPARE(settings.dictDir(), QStringLiteral("/d/"));
    }

    // A servers.txt already in the install folder wins over the shipped one, while files absent
    // there, such as help/help.html, are copied from the assets; dictDir then points at the
    // install folder.
    void firstStartKeepsUsersFiles() {
        QTemporaryDir assets;
        {
            QFile f(assets.filePath("servers.txt"));
            f.open(QIODevice::WriteOnly);
            f.write("shipped");
        }
        QDir().mkpath(assets.filePath("help"));
        {
            QFile f(assets.filePath("help/help.html"));
            f.open(QIODevice::WriteOnly);
            f.write("help");
        }
        QDir().mkpath(installDir());
        {
            QFile f(installDir() + "servers.txt");
            f.open(QIODevice::WriteOnly);
            f.write("mine");
        }
        Settings settings(iniPath());
        QVERIFY(installFirstStart(settings, installDir(), assets.path()));
        QFile mine(installDir() + "servers.txt");
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("mine"));
        QVERIFY(QFile::exists(installDir() + "help/help.html"));
        QCOMPARE(settings.dictDir(), installDir());
    }

    void errorLogIsScrambledAndOnlyWrittenWithDebug() {
        Settings settings(iniPath());
        installFirstStart(settings, installDir(), QString());
        SystemRandom random;
        settings.writeDefaultsIfNew(random);
        FixedClock clock;
        ErrorLog log(settings, clock);
        settings.setErrorLog(&log);

        // Before debug is set to 1, no entry reaches the file.
        log.logApiError("send", "wys", 104);
        QVERIFY(!QFile::exists(log.filePath()));
        log.logRegError(0, "RegSetValueEx", "x"); // result 0 is success: nothing
        settings.writeNumber("debug", 1);
        // Even with debug on, a registry result of 0 is not logged.
        log.logRegError(0, "RegSetValueEx", "x");
        QVERIFY(!QFile::exists(log.filePath()));

        // Each entry is one line ending in carriage return and newline: stamp, two spaces, the
        // place, two tabs, the call and its code, two tabs and the system text, which is empty for
        // a code that has none; the final newline leaves an empty third element after the split.
        log.logApiError("send", "wys", ECONNRESET);
        log.logApiError("LocalAlloc", "przetwarzaj", 99999); // no system text for this code
        QFile file(log.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        QVERIFY(!raw.contains("wys"));
        // Applying scramble to the stored bytes gives back the plain text, so the same function
        // both hides and reveals the log.
        const QByteArray clear = ErrorLog::scramble(raw);
        const QList<QByteArray> lines = clear.split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QByteArray("[2026.3.5][14:07]  wys\t\tsend : 104\t\t") +
                               QByteArray(strerror(ECONNRESET)) + "\r");
        QCOMPARE(lines[1],
                 QByteArray("[2026.3.5][14:07]  przetwarzaj\t\tLocalAlloc : 99999\t\t\r"));
        QCOMPARE(lines[2], QByteArray());
    }
};

// No application object is created for these tests.
QTEST_APPLESS_MAIN(TestSettings)
#include "tst_settings.moc"
