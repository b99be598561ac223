#include "Fakes.h"
#include "HeadlessClient.h"
#include "Platform.h"
#include "conversations/ErrorLog.h"
#include "servers/PasswordProtection.h"
#include "servers/ServerList.h"
#include "settings/OptionsPages.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using Entries = QList<QStringList>; // network, server, ports, password

namespace {
// Settings with their own install directory, as the servers file sees them.
struct Files {
    QTemporaryDir dir;
    Settings settings{dir.filePath("config/Kelpy.ini")};
    FixedClock clock;
    ErrorLog log{settings, clock};
    Files() {
        QDir().mkpath(dir.filePath("install"));
        settings.writeValue(Settings::InstallerKey, "InstallDir", dir.filePath("install"),
                            "RegSetValueEx", "test");
    }
    QString path() const { return serversFilePath(settings); }
    std::optional<ServerList> read() { return readServersFile(settings, log); }
    void save(const ServerList& list) { writeServersFile(settings, log, list); }
};

Entries toEntries(const ServerList& list) {
    Entries entries;
    for (const ServerEntry& e : list)
        entries << QStringList{e.network, e.server, e.ports, e.password};
    return entries;
}
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}
} // namespace

class TestServers : public QObject {
    Q_OBJECT
  private slots:
    void parse_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Entries>("expected");
        const QString n63(63, QLatin1Char('n')), s127(127, QLatin1Char('s'));
        QTest::newRow("one line, empty password")
            << QByteArray("Net\tirc.example.org\t6667\t\r\n")
            << Entries{{"Net", "irc.example.org", "6667", ""}};
        QTest::newRow("two lines in file order")
            << QByteArray("A\ta.org\t6667\t\r\nB\tb.org\t7000-7002\t\r\n")
            << Entries{{"A", "a.org", "6667", ""}, {"B", "b.org", "7000-7002", ""}};
        QTest::newRow("empty file") << QByteArray() << Entries{};
        QTest::newRow("only a line end") << QByteArray("\r\n") << Entries{};
        QTest::newRow("broken lines skipped")
            << QByteArray("\r\nno tabs\r\nA\ta.org\t6667\r\nB\tb.org\t1\t\r\nC\tc.org\t2\t")
            << Entries{{"B", "b.org", "1", ""}};
        QTest::newRow("plain password of an older file")
            << QByteArray("A\ta.org\t6667\tsecret\r\n")
            << Entries{{"A", "a.org", "6667", "secret"}};
        QTest::newRow("text that only looks sealed is a plain password")
            << QByteArray("A\ta.org\t1\t$sealed1$not base64!\r\n")
            << Entries{{"A", "a.org", "1", "$sealed1$not base64!"}};
        QTest::newRow("over-long fields cut")
            << (QByteArray(200, 'n') + '\t' + QByteArray(300, 's') + "\t1\t\r\n")
            << Entries{{n63, s127, "1", ""}};
        QTest::newRow("LF alone ends a line too")
            << QByteArray("A\ta.org\t1\t\nB\tb.org\t2\t\n")
            << Entries{{"A", "a.org", "1", ""}, {"B", "b.org", "2", ""}};
        QTest::newRow("non-ASCII of another encoding is widened")
            << QByteArray("R\xe9seau\th\t1\t\r\n") << Entries{{"R\u00e9seau", "h", "1", ""}};
    }
    void parse() {
        QFETCH(QByteArray, bytes);
        QFETCH(Entries, expected);
        PasswordProtection protection(dir.filePath("key"));
        QCOMPARE(toEntries(parseServerList(bytes, protection)), expected);
    }

    // What was read from a well-formed file is written back byte for byte.
    void writeWhatWasRead() {
        Files h;
        const QByteArray bytes("Net\tirc.example.org\t6667,6668\t\r\n"
                               "R\xc3\xa9seau\t10.0.0.1\t7000-7005\t\r\n");
        writeAll(h.path(), bytes);
        auto list = h.read();
        QVERIFY(list);
        QCOMPARE(list->size(), size_t(2));
        QCOMPARE((*list)[1].network, QStringLiteral("R\u00e9seau"));
        h.save(*list);
        QCOMPARE(readAll(h.path()), bytes);
        h.save({});
        QCOMPARE(readAll(h.path()), QByteArray());
    }

    void missingFileIsCreatedEmpty() {
        Files h;
        auto list = h.read();
        QVERIFY(list && list->empty());
        QVERIFY(QFileInfo::exists(h.path()));
    }

    void passwordsAreSealed() {
        Files h;
        const QString path = h.path();
        writeAll(path, "A\ta.org\t6667\thunter2\r\nB\tb.org\t1\t\r\n"); // an older file
        auto list = h.read();
        QCOMPARE((*list)[0].password, QStringLiteral("hunter2"));
        (*list)[1].password = QStringLiteral("p\u00e4ss\tword");
        h.save(*list);

        const QByteArray saved = readAll(path);
        QVERIFY(!saved.contains("hunter2"));
        const QList<QByteArray> lines = saved.split('\n');
        QCOMPARE(lines.size(), 3);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(lines[i].endsWith('\r'));
            const QByteArray field = lines[i].chopped(1).split('\t').value(3);
            QVERIFY(field.startsWith(PasswordProtection::Marker));
            QVERIFY(!field.contains('\t') && !field.contains('\r'));
        }
        QVERIFY(lines[0] != lines[1]); // a fresh nonce every time
        const QString key = PasswordProtection::keyFileFor(h.settings);
        QCOMPARE(QFileInfo(key).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(QFileInfo(key).size(), 32);

        auto reread = h.read();
        QCOMPARE(toEntries(*reread), (Entries{{"A", "a.org", "6667", "hunter2"},
                                              {"B", "b.org", "1", "p\u00e4ss\tword"}}));
        // Another key cannot open them, and the key file is never replaced.
        QVERIFY(QFile::remove(key));
        writeAll(key, QByteArray(32, 'k'));
        QCOMPARE(h.read()->at(0).password, QString());
        QCOMPARE(readAll(key), QByteArray(32, 'k'));
    }

    // A key file that cannot seal or open never costs a password: sealed fields are written
    // back as they were, a password that cannot be sealed keeps the old field, and the user
    // is told once.
    void passwordsNeverLost_data() {
        QTest::addColumn<bool>("folder"); // a folder where the key file should be, else 5 bytes
        QTest::newRow("damaged key file") << false;
        QTest::newRow("a folder in the key file's place") << true;
    }
    void passwordsNeverLost() {
        QFETCH(bool, folder);
        HeadlessClient h;
        Settings& settings = *h.settings;
        const QString path = serversFilePath(settings);
        writeAll(path, "A\ta.org\t6667\t\r\nB\tb.org\t1\tplain\r\n");
        OptionsValues values = readOptions(settings, h.client->errorLog);
        values.servers[0].password = QStringLiteral("hunter2");
        saveOptions(*h.client, values);
        QVERIFY(h.lines().isEmpty()); // sealed: nothing to report
        const QByteArray sealedFile = readAll(path);
        const QList<QByteArray> sealedLines = sealedFile.split('\n');

        const QString key = PasswordProtection::keyFileFor(settings);
        const QByteArray goodKey = readAll(key);
        QVERIFY(QFile::remove(key));
        if (folder)
            QVERIFY(QDir().mkdir(key));
        else
            writeAll(key, "short");

        values = readOptions(settings, h.client->errorLog);
        QCOMPARE(values.servers[0].password, QString());
        QVERIFY(values.servers[0].passwordUnreadable);
        saveOptions(*h.client, values);
        QCOMPARE(readAll(path), sealedFile); // unchanged, byte for byte
        QVERIFY(h.lines().isEmpty());

        values.servers[1].password = QStringLiteral("newpass");
        values.servers.push_back({"C", "c.org", "1", "freshpw"});
        saveOptions(*h.client, values);
        const QList<QByteArray> lines = readAll(path).split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], sealedLines[0]);
        QCOMPARE(lines[1], sealedLines[1]); // the old field, not the unsealed new password
        QCOMPARE(lines[2], QByteArray("C\tc.org\t1\t\r"));
        QCOMPARE(h.lines(),
                 QStringList{"*** Passwords not saved for b.org, c.org: the key file " + key +
                             " is damaged or cannot be created, so the servers file "
                             "keeps their earlier password fields"});

        // The key back in place opens every password kept.
        if (folder)
            QVERIFY(QDir().rmdir(key));
        else
            QVERIFY(QFile::remove(key));
        writeAll(key, goodKey);
        values = readOptions(settings, h.client->errorLog);
        QCOMPARE(values.servers[0].password, QStringLiteral("hunter2"));
        QCOMPARE(values.servers[1].password, QStringLiteral("plain"));
    }

    void ports_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<qint64>>("ports");
        using P = QList<qint64>;
        QTest::newRow("single") << "6667" << P{6667};
        QTest::newRow("list and range") << "6667,6668,7000-7002" << P{6667, 6668, 7000, 7001, 7002};
        QTest::newRow("range of one adds nothing") << "7000-7000" << P{};
        QTest::newRow("backward range adds nothing") << "7005-7000,1" << P{1};
        QTest::newRow("letters read as 0") << "6667,abc" << P{6667, 0};
        QTest::newRow("spaces, sign, trailing text") << " +6667x, 12 34" << P{6667, 12};
        QTest::newRow("duplicates stay") << "1,1" << P{1, 1};
        QTest::newRow("empty") << "" << P{};
        QTest::newRow("negative number") << "-5" << P{-5};
        QTest::newRow("huge number clamped") << "99999999999" << P{2147483647};
    }
    void ports() {
        QFETCH(QString, field);
        QFETCH(QList<qint64>, ports);
        PortList list;
        const qint64 count = buildPortList(field, list);
        QCOMPARE(count, ports.size());
        for (qsizetype i = 0; i < ports.size(); ++i)
            QCOMPARE(list.at(i), ports[i]);
    }

    // Every listed port can be drawn; a range of two billion ports costs no memory.
    void portChoice() {
        ScriptedRandom random;
        QSet<int> seen;
        for (int r = 0; r < 20; ++r) {
            random.numbers = {r};
            seen << choosePort(u"6660-6669", random);
        }
        QCOMPARE(seen.size(), 10);
        QVERIFY(*std::min_element(seen.begin(), seen.end()) == 6660);
        QCOMPARE(choosePort(u"7000-7000", random), -1);
        QCOMPARE(choosePort(u"", random), -1);
        random.numbers = {1999999999};
        QCOMPARE(choosePort(u"1-2000000001", random), 2000000000);
        PortList list;
        QCOMPARE(buildPortList(u"1-2147483647,1-2147483647", list), qint64(4294967294));
    }

    void connectionData_data() {
        QTest::addColumn<QVariant>("server");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("host");
        QTest::newRow("absent") << QVariant() << true << QByteArray("a.org");
        QTest::newRow("0") << QVariant(0) << true << QByteArray("a.org");
        QTest::newRow("1") << QVariant(1) << true << QByteArray("b.org");
        QTest::newRow("past the end") << QVariant(2) << false << QByteArray();
    }
    void connectionData() {
        QFETCH(QVariant, server);
        QFETCH(bool, found);
        QFETCH(QByteArray, host);
        Files h;
        writeAll(h.path(), "A\ta.org\t6667\t\r\nB\tb.org\t7000-7001\t\r\n");
        if (server.isValid())
            h.settings.writeValue(Settings::SettingsKey, "server", server, "RegSetValueEx", "test");
        else
            h.settings.removeValue(Settings::SettingsKey, "server");
        ScriptedRandom random;
        random.numbers = {1};
        QByteArray gotHost;
        int port = 0;
        QCOMPARE(serverConnectionData(h.settings, h.log, random, gotHost, port), found);
        if (found) {
            QCOMPARE(gotHost, host);
            QCOMPARE(port, host == "a.org" ? 6667 : 7001);
        }
    }

    void noFileNoServer() {
        Files h;
        ScriptedRandom random;
        QByteArray host;
        int port = 0;
        QVERIFY(!serverConnectionData(h.settings, h.log, random, host, port));
    }

  private:
    QTemporaryDir dir;
};

QTEST_GUILESS_MAIN(TestServers)
#include "tst_servers.moc"
