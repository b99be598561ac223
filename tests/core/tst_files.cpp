// Where the program keeps its user's files: an install folder under a home path of any
// length, and every file it creates readable by its owner only (folders open to the owner
// only), with what earlier runs left more open tightened at the next start.
#include "Fakes.h"
#include "Network.h"
#include "ScopedEnv.h"
#include "commands/Favourites.h"
#include "conversations/LogFile.h"
#include "conversations/OutputPipeline.h"
#include "prediction/Dictionary.h"
#include "servers/ServerList.h"
#include "settings/FirstStart.h"
#include "settings/Settings.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {
// lstat reports a symbolic link's own mode, not its target's. The mask keeps the permission bits
// together with the set-id and sticky bits. A path that cannot be examined gives -1, which never
// equals an expected mode.
int modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                    : -1;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    // The parent folders are made first, so a path several levels deep can be written in one call.
    // A failed open records a failure and returns from this helper only.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Every folder and file below root, relative to it, with its mode as "name 0600".
QStringList modesBelow(const QString& root) {
    // Hidden is needed so that entries whose names begin with a dot are listed too. The list is
    // sorted so the order of the walk does not matter. A file of mode 0600 (384 decimal) prints as
    // "600" in base 8, which gives "name 0600".
    QStringList modes;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        modes << QDir(root).relativeFilePath(path) + QStringLiteral(" 0") +
                     QString::number(modeOf(path), 8);
    }
    modes.sort();
    return modes;
}

} // namespace

class TestFiles : public QObject {
    Q_OBJECT
  private slots:
    // With umask 022 a plain create gives files 0644 and folders 0755. Any 0600 or 0700 expected
    // below must therefore come from the program's own permission setting.
    void initTestCase() { ::umask(022); } // the usual umask, which leaves files readable by all
    void longHomePath_data();
    void longHomePath();
    void createdFilesArePrivate();
    void earlierFilesTightenedAtStart();
    void tighteningLeavesAloneWhatIsNotTheUsersFile();
};

void TestFiles::longHomePath_data() {
    QTest::addColumn<int>("length"); // of the home path, at least
    QTest::newRow("install folder just past 124 characters") << 100;
    QTest::newRow("300 characters") << 300;
    QTest::newRow("3000 characters") << 3000;
}

void TestFiles::longHomePath() {
    QFETCH(int, length);
    QTemporaryDir root;
    QString home = root.path();
    // Each appended folder name has at most 200 characters. For a length of 300 from a
    // 20-character temporary path, the first step adds 200 (giving 221) and the next adds 79
    // (giving 301), so the home path ends at or just past the asked length.
    while (home.size() < length)
        home += QLatin1Char('/') + QString(qMin(200, int(length - home.size())), QLatin1Char('h'));
    QVERIFY(QDir().mkpath(home));
    const ScopedEnv homeVar("HOME", QFile::encodeName(home));
    // With both XDG variables empty, the install and config folders are expected under HOME, in
    // .local/share and .config.
    const ScopedEnv data("XDG_DATA_HOME", QByteArray());
    const ScopedEnv config("XDG_CONFIG_HOME", QByteArray());
    QTemporaryDir assets;
    // These are the assets that the first start is expected to copy into the install folder. The
    // server list and the sound below are read back from there.
    writeFile(assets.filePath("servers.txt"), "Net\tirc.example.org\t6667\t\r\n");
    writeFile(assets.filePath("ping.wav"), "RIFF");

    const QString install = home + QStringLiteral("/.local/share/Quillbury/Kelpy/");
    QCOMPARE(defaultInstallDir(), install);
    Settings settings(Settings::defaultFilePath());
    QVERIFY(settings.filePath().startsWith(home + QStringLiteral("/.config/")));
    // The first start must run before writeDefaultsIfNew, since the install folder and its copied
    // files are checked right after.
    QVERIFY(installFirstStart(settings, defaultInstallDir(), assets.path()));
    ScriptedRandom random;
    settings.writeDefaultsIfNew(random);

    // The install folder, dictionary folder, log folder, servers file, error log and sound all
    // resolve to the same long install path.
    QCOMPARE(settings.installDir(), install);
    QCOMPARE(settings.dictDir(), install);
    QCOMPARE(logDirectory(settings), install);
    QCOMPARE(serversFilePath(settings), install + QStringLiteral("servers.txt"));
    FixedClock clock;
    ErrorLog log(settings, clock);
    QCOMPARE(log.filePath(), install + QStringLiteral("errors.log"));
    const std::optional<ServerList> servers = readServersFile(settings, log);
    QVERIFY(servers && servers->size() == 1);
    QCOMPARE(servers->at(0).server, QStringLiteral("irc.example.org"));
    QString sound;
    settings.soundPath(QStringLiteral("ping"), sound);
    QCOMPARE(sound, install + QStringLiteral("ping.wav"));
    QVERIFY(QFileInfo(sound).isFile());
}

void TestFiles::createdFilesArePrivate() {
    QTemporaryDir root;
    Settings settings(root.filePath("config/Quillbury/Kelpy.ini"));
    const QString install = root.filePath("data/Quillbury/Kelpy/");
    QVERIFY(installFirstStart(settings, install, QString()));
    ScriptedRandom random;
    settings.writeDefaultsIfNew(random);
    FixedClock clock;
    Environment environment(settings, clock, random);
    Network network(environment);
    // These options are switched on so that every kind of file named in the expected list is
    // actually created.
    for (const char* name : {"logchan", "logpriv", "logstat", "debug", "whspteach", "whspback"})
        settings.writeNumber(QString::fromLatin1(name), 1);

    // A conversation log of each kind, the error log, the dictionary and its copy, the
    // favourites, the servers file and the key that seals its password.
    network.conversations.addConversation("#x");
    network.conversations.addConversation("bob");
    // A line shown in the conversation with an empty name is logged as the Status file of the
    // expected list.
    showLine(network, QString(), "status line", 0);
    showLine(network, "#x", "channel line", 0);
    showLine(network, "bob", "private line", 0);
    network.env.errorLog.logApiError("send", "wys", ECONNRESET);
    openDictionaryAtStartUp(network);
    teachSentText(network, u"private words typed");
    openDictionaryAtStartUp(network); // the copy of the dictionary is made at a start
    Favourites favourites(&network.env.errorLog);
    favourites.load(install + "favorites.txt");
    favourites.add("a sentence");
    // Writing a server with a password also creates servers.key beside the settings file in the
    // config folder.
    writeServersFile(settings, network.env.errorLog, {{"Net", "a.org", "6667", "secret"}});

    const QStringList modes = modesBelow(root.path());
    // Every folder must be 0700 and every file 0600, although the umask would give 0755 and 0644.
    // The log names carry the conversation's name and the fake clock's day.
    const QStringList expected = {
        "config 0700",
        "config/Quillbury 0700",
        "config/Quillbury/Kelpy.ini 0600",
        "config/Quillbury/servers.key 0600",
        "data 0700",
        "data/Quillbury 0700",
        "data/Quillbury/Kelpy 0700",
        "data/Quillbury/Kelpy/#x.2026-03-05.txt 0600",
        "data/Quillbury/Kelpy/Status.2026-03-05.txt 0600",
        "data/Quillbury/Kelpy/bob.2026-03-05.txt 0600",
        "data/Quillbury/Kelpy/dict.dat 0600",
        "data/Quillbury/Kelpy/dict_old.dat 0600",
        "data/Quillbury/Kelpy/errors.log 0600",
        "data/Quillbury/Kelpy/favorites.txt 0600",
        "data/Quillbury/Kelpy/servers.txt 0600",
    };
    QCOMPARE(modes, expected);
}

void TestFiles::earlierFilesTightenedAtStart() {
    // What an earlier run made with the usual umask: files 0644 in folders 0755.
    QTemporaryDir root;
    const QString config = root.filePath("config/Quillbury/");
    const QString install = root.filePath("data/Quillbury/Kelpy/");
    const QString logs = root.filePath("logs/");
    // The private list names a file of each kind that belongs to the user. The shared list holds a
    // copied asset, a help page and a file in the log folder that is not named like a log; these
    // must keep their mode.
    const QStringList privateFiles = {config + "Kelpy.ini",       config + "servers.key",
                                      install + "servers.txt",    install + "favorites.txt",
                                      install + "errors.log",     install + "dict.dat",
                                      install + "dict_old.dat",   install + "dict_bad.dat",
                                      logs + "#x.2026-03-04.txt", logs + "bob.2026-03-05.txt"};
    const QStringList sharedFiles = {install + "ping.wav", install + "help/help.html",
                                     logs + "notes.txt"};
    for (const QString& path : privateFiles + sharedFiles)
        writeFile(path, "x");
    // The placeholder written above is removed, so the earlier run's Settings and first start
    // produce the settings file whose mode is checked afterwards.
    QVERIFY(QFile::remove(config + "Kelpy.ini"));
    {
        // This earlier run is scoped, so its Settings is gone before the start under test opens
        // the same file. The log folder named here is the one that start must tighten.
        Settings earlier(config + "Kelpy.ini");
        installFirstStart(earlier, install, QString());
        earlier.writeString("logpath", logs, 500);
    }
    for (const QString& path : privateFiles + sharedFiles)
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
    for (const QString& folder : {config, install, logs})
        QFile::setPermissions(folder, QFileDevice::Permissions(0x7755));

    Settings settings(config + "Kelpy.ini");
    // Only this second start is under test; the modes set above show what it changes.
    QVERIFY(installFirstStart(settings, install, QString()));
    for (const QString& path : privateFiles)
        QVERIFY2(modeOf(path) == 0600, qPrintable(path));
    for (const QString& path : sharedFiles)
        QVERIFY2(modeOf(path) == 0644, qPrintable(path));
    QCOMPARE(modeOf(config), 0700);
    QCOMPARE(modeOf(install), 0700);
    QCOMPARE(modeOf(logs), 0755); // the user's own folder, named in the options
}

// A log folder others can write to may hold, under log names, a link (to one of the user's
// files elsewhere) or another user's file: the start-up tightening changes neither.
void TestFiles::tighteningLeavesAloneWhatIsNotTheUsersFile() {
    QTemporaryDir root;
    const QString config = root.filePath("config/Quillbury/");
    const QString install = root.filePath("data/Quillbury/Kelpy/");
    const QString logs = root.filePath("logs/");
    const QString elsewhere = root.filePath("profile");
    writeFile(elsewhere, "x");
    writeFile(logs + "#own.2026-03-04.txt", "x");
    QVERIFY(QFile::link(elsewhere, logs + "#link.2026-03-04.txt"));
    QStringList untouched = {elsewhere};
    // Only root can give a file to another owner, so the case of another user's file runs only as
    // root. Otherwise only the link's target is checked as untouched.
    if (::geteuid() == 0) {
        const QString foreign = logs + "#foreign.2026-03-04.txt";
        writeFile(foreign, "x");
        QVERIFY(::chown(QFile::encodeName(foreign).constData(), 65534, 65534) == 0);
        untouched << foreign;
    }
    // Everything starts at 0644, so a 0600 afterwards can only come from the start's tightening.
    // chmod on the link's target sets the target file itself.
    for (const QString& path : untouched + QStringList{logs + "#own.2026-03-04.txt"})
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0644) == 0);
    {
        Settings earlier(config + "Kelpy.ini");
        installFirstStart(earlier, install, QString());
        earlier.writeString("logpath", logs, 500);
    }

    Settings settings(config + "Kelpy.ini");
    QVERIFY(installFirstStart(settings, install, QString()));
    // The user's own log is tightened. The file reached through the link and the other user's file
    // keep 0644, and the link is still a link afterwards.
    QCOMPARE(modeOf(logs + "#own.2026-03-04.txt"), 0600);
    for (const QString& path : untouched)
        QVERIFY2(modeOf(path) == 0644, qPrintable(path));
    QVERIFY(QFileInfo(logs + "#link.2026-03-04.txt").isSymLink());
}

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
