/*
 * Tests the servers file: parsing its tab-separated lines (network, server, ports, password field)
 * into entries, writing entries back, sealing passwords and extra values (SASL, fingerprint,
 * plain-SASL choice, client certificate, proxy) with a key file, reading port fields, drawing a
 * port, normalising fingerprints, and picking the connection target from the saved "server"
 * setting and a network name. Most tests build a Files helper with its own temporary directory,
 * write raw bytes to the servers file, read them back through readServersFile and compare entries
 * or bytes. Sealed fields are checked by opening them again with a PasswordProtection on the same
 * key file.
 */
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
    // Declared first on purpose: members are built in declaration order, and settings needs dir's
    // path, so moving this below settings would build the settings path from an unready directory.
    QTemporaryDir dir;
    // The settings file lives inside the temporary directory, so each Files value starts with no
    // stored settings.
    Settings settings{dir.filePath("config/Kelpy.ini")};
    FixedClock clock;
    // Built after settings and clock because it takes both; the tests pass it wherever an error
    // log is needed.
    ErrorLog log{settings, clock};
    // Creates the install folder and records it under the installer key, so the servers file these
    // settings point to lies inside the temporary directory.
    Files() {
        QDir().mkpath(dir.filePath("install"));
        settings.writeValue(Settings::InstallerKey, "InstallDir", dir.filePath("install"),
                            "RegSetValueEx", "test");
    }
    QString path() const { return serversFilePath(settings); }
    // Yields whatever readServersFile returns; tests that depend on success check the optional
    // before dereferencing it.
    std::optional<ServerList> read() { return readServersFile(settings, log); }
    void save(const ServerList& list) { writeServersFile(settings, log, list); }
};

// Keeps only the four file columns, so comparisons through it ignore SASL values, fingerprint,
// proxy and the other sealed extras.
Entries toEntries(const ServerList& list) {
    Entries entries;
    for (const ServerEntry& e : list)
        entries << QStringList{e.network, e.server, e.ports, e.password};
    return entries;
}
// A file that cannot be opened yields "<missing>" rather than empty bytes, so a missing file never
// passes a comparison with an empty file.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
// Truncates any earlier content. If opening fails, QVERIFY records the failure and returns from
// this helper only; the caller keeps running.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}
} // namespace

// Each private slot is one test case; the *_data slots feed rows to the slot of the same name
// through QFETCH.
class TestServers : public QObject {
    Q_OBJECT
  private slots:
    // Each row pairs raw file bytes with the four fields expected per kept line, in file order.
    void parse_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Entries>("expected");
        // The lengths the over-long row expects: a network is cut to 63 characters and a server to
        // 127.
        const QString n63(63, QLatin1Char('n')), s127(127, QLatin1Char('s'));
        QTest::newRow("one line, empty password")
            << QByteArray("Net\tirc.example.org\t6667\t\r\n")
            << Entries{{"Net", "irc.example.org", "6667", ""}};
        QTest::newRow("two lines in file order")
            << QByteArray("A\ta.org\t6667\t\r\nB\tb.org\t7000-7002\t\r\n")
            << Entries{{"A", "a.org", "6667", ""}, {"B", "b.org", "7000-7002", ""}};
        QTest::newRow("empty file") << QByteArray() << Entries{};
        // A line end with nothing before it is a broken line, not an entry with four empty fields.
        QTest::newRow("only a line end") << QByteArray("\r\n") << Entries{};
        // Skipped here: an empty line, a line without tabs, a line with only three fields, and a
        // last line that has four fields but no line end. Only B survives.
        QTest::newRow("broken lines skipped")
            << QByteArray("\r\nno tabs\r\nA\ta.org\t6667\r\nB\tb.org\t1\t\r\nC\tc.org\t2\t")
            << Entries{{"B", "b.org", "1", ""}};
        QTest::newRow("plain password of an older file")
            << QByteArray("A\ta.org\t6667\tsecret\r\n")
            << Entries{{"A", "a.org", "6667", "secret"}};
        // Starting with the marker is not enough; a field that cannot be opened as sealed text is
        // kept as a plain password instead of being dropped.
        QTest::newRow("text that only looks sealed is a plain password")
            << QByteArray("A\ta.org\t1\t$sealed1$not base64!\r\n")
            << Entries{{"A", "a.org", "1", "$sealed1$not base64!"}};
        // 200 network bytes become 63 and 300 server bytes become 127; the short ports and empty
        // password pass through unchanged.
        QTest::newRow("over-long fields cut")
            << (QByteArray(200, 'n') + '\t' + QByteArray(300, 's') + "\t1\t\r\n")
            << Entries{{n63, s127, "1", ""}};
        // 62 ASCII letters plus a four-byte character would pass the cut, so the whole character
        // is dropped and 62 letters remain; the password field is cut the same way.
        QTest::newRow("a cut never splits a character")
            << (QByteArray(62, 'n') + "\xf0\x9f\x98\x80\th\t1\t" + QByteArray(62, 'p') +
                "\xf0\x9f\x98\x80\r\n")
            << Entries{{QString(62, QLatin1Char('n')), "h", "1", QString(62, QLatin1Char('p'))}};
        // Two marks before the first network and one at the start of a later line are all removed;
        // the marks here sit only at line starts.
        QTest::newRow("byte order marks before a network left out")
            << QByteArray("\xef\xbb\xbf\xef\xbb\xbfNet\th\t1\t\r\n\xef\xbb\xbf"
                          "B\tb\t2\t\r\n")
            << Entries{{"Net", "h", "1", ""}, {"B", "b", "2", ""}};
        QTest::newRow("LF alone ends a line too")
            << QByteArray("A\ta.org\t1\t\nB\tb.org\t2\t\n")
            << Entries{{"A", "a.org", "1", ""}, {"B", "b.org", "2", ""}};
        // A byte that is not valid UTF-8 becomes the code point with the same value, here 0xE9 to
        // U+00E9.
        QTest::newRow("non-ASCII of another encoding is widened")
            << QByteArray("R\xe9seau\th\t1\t\r\n") << Entries{{"R\u00e9seau", "h", "1", ""}};
    }
    // No key file is written beforehand; the rows hold only plain or unopenable password fields,
    // which parse without one.
    void parse() {
        QFETCH(QByteArray, bytes);
        QFETCH(Entries, expected);
        PasswordProtection protection(dir.filePath("key"));
        QCOMPARE(toEntries(parseServerList(bytes, protection)), expected);
    }

    // What was read from a well-formed file is written back byte for byte.
    void writeWhatWasRead() {
        Files h;
        // Both passwords are empty, so nothing is sealed and the written bytes can match exactly;
        // the second network is UTF-8 encoded.
        const QByteArray bytes("Net\tirc.example.org\t6667,6668\t\r\n"
                               "R\xc3\xa9seau\t10.0.0.1\t7000-7005\t\r\n");
        writeAll(h.path(), bytes);
        auto list = h.read();
        QVERIFY(list);
        QCOMPARE(list->size(), size_t(2));
        // Shows that UTF-8 is decoded on read, unlike the single 0xE9 byte widened in parse_data.
        QCOMPARE((*list)[1].network, QStringLiteral("R\u00e9seau"));
        h.save(*list);
        QCOMPARE(readAll(h.path()), bytes);
        // An empty list still leaves a file, empty rather than missing, since readAll would return
        // "<missing>" otherwise.
        h.save({});
        QCOMPARE(readAll(h.path()), QByteArray());
    }

    // Reading with no servers file gives an empty list, not a failure, and leaves an empty file at
    // the path.
    void missingFileIsCreatedEmpty() {
        Files h;
        auto list = h.read();
        QVERIFY(list && list->empty());
        QVERIFY(QFileInfo::exists(h.path()));
    }

    void passwordsAreSealed() {
        Files h;
        const QString path = h.path();
        // A plain password as older files hold it; the second entry has none.
        writeAll(path, "A\ta.org\t6667\thunter2\r\nB\tb.org\t1\t\r\n"); // an older file
        auto list = h.read();
        QCOMPARE((*list)[0].password, QStringLiteral("hunter2"));
        (*list)[1].password = QStringLiteral("p\u00e4ss\tword");
        // Saving seals both password fields, including the one with a tab that would otherwise
        // break the column layout.
        h.save(*list);

        const QByteArray saved = readAll(path);
        QVERIFY(!saved.contains("hunter2"));
        // Splitting on LF gives three parts: two lines and the empty remainder after the final
        // line end.
        const QList<QByteArray> lines = saved.split('\n');
        QCOMPARE(lines.size(), 3);
        for (int i = 0; i < 2; ++i) {
            QVERIFY(lines[i].endsWith('\r'));
            // chopped(1) drops the CR; the fourth tab-separated value is the password field.
            const QByteArray field = lines[i].chopped(1).split('\t').value(3);
            QVERIFY(field.startsWith(PasswordProtection::Marker));
            QVERIFY(!field.contains('\t') && !field.contains('\r'));
        }
        QVERIFY(lines[0] != lines[1]); // a fresh nonce every time
        // The key file path comes from the settings; saving created it.
        const QString key = PasswordProtection::keyFileFor(h.settings);
        // Only the owner may read or write the key file.
        QCOMPARE(QFileInfo(key).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ReadUser | QFileDevice::WriteUser);
        QCOMPARE(QFileInfo(key).size(), 32);

        // Reading again opens both sealed fields and restores the tab and the non-ASCII letter.
        auto reread = h.read();
        QCOMPARE(toEntries(*reread), (Entries{{"A", "a.org", "6667", "hunter2"},
                                              {"B", "b.org", "1", "p\u00e4ss\tword"}}));
        // Another key cannot open them, and the key file is never replaced.
        QVERIFY(QFile::remove(key));
        writeAll(key, QByteArray(32, 'k'));
        // A field sealed with another key reads as an empty password, not as its sealed text.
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
    // Runs through the options layer with a HeadlessClient, whose lines() collects what the user
    // is told.
    void passwordsNeverLost() {
        QFETCH(bool, folder);
        HeadlessClient h;
        Settings& settings = *h.settings;
        const QString path = serversFilePath(settings);
        writeAll(path, "A\ta.org\t6667\t\r\nB\tb.org\t1\tplain\r\n");
        OptionsValues values = readOptions(settings, h.network->env.errorLog);
        // A password and a SASL account together make the fields form, with several values sealed
        // in one field.
        values.servers[0].password = QStringLiteral("hunter2");
        values.servers[0].saslAccount = QStringLiteral("acct"); // several values in one field
        saveOptions(*h.network, values);
        // With a working key the save succeeds silently, and B's plain password is sealed too.
        QVERIFY(h.lines().isEmpty()); // sealed: nothing to report
        const QByteArray sealedFile = readAll(path);
        const QList<QByteArray> sealedLines = sealedFile.split('\n');
        QVERIFY(sealedLines[0].split('\t').value(3).startsWith(PasswordProtection::FieldsMarker));

        const QString key = PasswordProtection::keyFileFor(settings);
        // Kept so the same key can be put back at the end and open the fields sealed before the
        // damage.
        const QByteArray goodKey = readAll(key);
        QVERIFY(QFile::remove(key));
        if (folder)
            QVERIFY(QDir().mkdir(key));
        else
            writeAll(key, "short");

        // Unopenable fields read as empty values flagged passwordUnreadable, so the saved field
        // can be kept.
        values = readOptions(settings, h.network->env.errorLog);
        QCOMPARE(values.servers[0].password, QString());
        QCOMPARE(values.servers[0].saslAccount, QString());
        QVERIFY(values.servers[0].passwordUnreadable);
        // Saving unchanged values while the key is unusable rewrites nothing: every sealed field
        // goes back as it was.
        saveOptions(*h.network, values);
        QCOMPARE(readAll(path), sealedFile); // unchanged, byte for byte
        QVERIFY(h.lines().isEmpty());

        values.servers[1].password = QStringLiteral("newpass");
        // A new entry whose password cannot be sealed either.
        values.servers.push_back({"C", "c.org", "1", "freshpw"});
        saveOptions(*h.network, values);
        const QList<QByteArray> lines = readAll(path).split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], sealedLines[0]);
        QCOMPARE(lines[1], sealedLines[1]); // the old field, not the unsealed new password
        // C has no earlier field to keep, so its password field is left empty instead of holding
        // freshpw in plain text.
        QCOMPARE(lines[2], QByteArray("C\tc.org\t1\t\r"));
        // One message names every server whose password could not be saved, in list order.
        QCOMPARE(h.lines(),
                 QStringList{"*** Passwords not saved for b.org, c.org: the key file " + key +
                             " is damaged or cannot be created, so the servers file "
                             "keeps their earlier password fields"});

        // The key back in place opens every password kept.
        if (folder)
            QVERIFY(QDir().rmdir(key));
        else
            QVERIFY(QFile::remove(key));
        // Restoring the original key bytes lets every field kept through the failing saves open
        // again.
        writeAll(key, goodKey);
        values = readOptions(settings, h.network->env.errorLog);
        QCOMPARE(values.servers[0].password, QStringLiteral("hunter2"));
        QCOMPARE(values.servers[0].saslAccount, QStringLiteral("acct"));
        // B's earlier password survives; newpass was never stored.
        QCOMPARE(values.servers[1].password, QStringLiteral("plain"));
    }

    // Each row gives a ports field and the ports buildPortList lists for it, in order.
    void ports_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<qint64>>("ports");
        using P = QList<qint64>;
        QTest::newRow("single") << "6667" << P{6667};
        QTest::newRow("list and range") << "6667,6668,7000-7002" << P{6667, 6668, 7000, 7001, 7002};
        // A range whose ends are equal adds no port, although 7000-7002 adds three.
        QTest::newRow("range of one adds nothing") << "7000-7000" << P{};
        // A backward range adds nothing, but the items after it are still read.
        QTest::newRow("backward range adds nothing") << "7005-7000,1" << P{1};
        QTest::newRow("letters read as 0") << "6667,abc" << P{6667, 0};
        // Leading spaces and a plus are skipped and digits are read up to the first non-digit, so
        // " +6667x" gives 6667 and " 12 34" gives 12.
        QTest::newRow("spaces, sign, trailing text") << " +6667x, 12 34" << P{6667, 12};
        QTest::newRow("duplicates stay") << "1,1" << P{1, 1};
        QTest::newRow("empty") << "" << P{};
        QTest::newRow("negative number") << "-5" << P{-5};
        // Values beyond the int range are clamped to 2147483647.
        QTest::newRow("huge number clamped") << "99999999999" << P{2147483647};
    }
    void ports() {
        QFETCH(QString, field);
        QFETCH(QList<qint64>, ports);
        PortList list;
        // The count is a qint64 and must match the number of expected ports.
        const qint64 count = buildPortList(field, list);
        QCOMPARE(count, ports.size());
        for (qsizetype i = 0; i < ports.size(); ++i)
            QCOMPARE(list.at(i), ports[i]);
    }

    // A leading "+" marks an item's ports as TLS ones. A field that mixes both draws among
    // its TLS ports alone (the draws 0, 1, ... give drawn), and says the port is a TLS one.
    void tlsPorts_data() {
        // For each listed port: its value, whether it is TLS, and the port drawn when the random
        // number is its index.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<qint64>>("ports");
        QTest::addColumn<QList<bool>>("tls");
        QTest::addColumn<QList<qint64>>("drawn");
        using P = QList<qint64>;
        using T = QList<bool>;
        QTest::newRow("one TLS port") << "+6697" << P{6697} << T{true} << P{6697};
        QTest::newRow("plain and TLS")
            << "6667,+6697" << P{6667, 6697} << T{false, true} << P{6697, 6697};
        QTest::newRow("TLS range")
            << "+6697-6698" << P{6697, 6698} << T{true, true} << P{6697, 6698};
        // A space before the plus still marks the item as TLS.
        QTest::newRow("space before the plus")
            << " +7000,7001" << P{7000, 7001} << T{true, false} << P{7000, 7000};
        // The draws 0 to 5 cycle over the three TLS ports only: draw 3 gives 6697 again, draw 4
        // gives 6698.
        QTest::newRow("plain ports around a TLS range")
            << "6667,+6697-6699,6668-6669" << P{6667, 6697, 6698, 6699, 6668, 6669}
            << T{false, true, true, true, false, false} << P{6697, 6698, 6699, 6697, 6698, 6699};
        // Without any TLS item every listed port can be drawn, in list order.
        QTest::newRow("plain only")
            << "6667,6668" << P{6667, 6668} << T{false, false} << P{6667, 6668};
    }
    void tlsPorts() {
        QFETCH(QString, field);
        QFETCH(QList<qint64>, ports);
        QFETCH(QList<bool>, tls);
        QFETCH(QList<qint64>, drawn);
        // choosePort reports TLS for the whole field when any item is TLS, not per drawn port.
        const bool anyTls = tls.contains(true);
        PortList list;
        QCOMPARE(buildPortList(field, list), ports.size());
        for (qsizetype i = 0; i < ports.size(); ++i) {
            // Starts at the wrong answer, so the check proves at() writes the flag rather than
            // leaving it as set.
            bool isTls = !tls[i];
            QCOMPARE(list.at(i, &isTls), ports[i]);
            QCOMPARE(isTls, tls[i]);
            ScriptedRandom random;
            // The scripted draw is the index i, matching the drawn column.
            random.numbers = {int(i)};
            // Set to the wrong answer again so choosePort must write the flag.
            isTls = !anyTls;
            QCOMPARE(choosePort(field, random, &isTls), int(drawn[i]));
            QCOMPARE(isTls, anyTls);
        }
    }

    // SASL credentials and an accepted fingerprint are sealed in the password field; an
    // entry without them keeps the password-only form, so older files stay as they were.
    void saslAndFingerprintAreSealed() {
        Files h;
        // Thirty-two upper-case hex pairs joined by colons, the form normalFingerprint produces.
        const QString fingerprint = QStringLiteral("AB:").repeated(31) + QStringLiteral("CD");
        // Fields in order: network, server, ports, password, SASL account, SASL password,
        // fingerprint.
        ServerEntry full{"A", "a.org", "+6697", "pw", "account", "s\u00e4sl pass", fingerprint};
        ServerEntry plain{"B", "b.org", "6667", "pw"};
        ServerEntry onlySasl{"C", "c.org", "6667", "", "acct", "x"};
        h.save({full, plain, onlySasl});
        const QByteArray saved = readAll(h.path());
        // None of the extra values may appear as plain text; "pass" also covers the SASL password.
        for (const char* secret : {"account", "pass", "AB:AB", "acct"})
            QVERIFY2(!saved.contains(secret), secret);
        const QList<QByteArray> lines = saved.split('\n');
        // full and onlySasl need the fields form; plain, with only a password, keeps the
        // password-only form.
        QVERIFY(lines[0].split('\t').value(3).startsWith(PasswordProtection::FieldsMarker));
        QVERIFY(lines[1].split('\t').value(3).startsWith(PasswordProtection::Marker));
        QVERIFY(lines[2].split('\t').value(3).startsWith(PasswordProtection::FieldsMarker));
        const auto reread = h.read();
        QVERIFY(reread);
        QCOMPARE(*reread, (ServerList{full, plain, onlySasl}));
        ScriptedRandom random;
        ServerTarget target;
        // No "server" setting is stored, so the first entry is chosen; its "+6697" ports make the
        // target TLS.
        QVERIFY(serverConnectionData(h.settings, h.log, random, target));
        QVERIFY(target.tls);
        QCOMPARE(target.saslAccount, QStringLiteral("account"));
        QCOMPARE(target.saslPassword, QStringLiteral("s\u00e4sl pass"));
        QCOMPARE(target.fingerprint, fingerprint);
    }

    // A secret that starts with U+FEFF keeps it, in an older file's plain field and sealed.
    void secretsKeepALeadingByteOrderMark() {
        Files h;
        // BOM bytes in a password field are kept, unlike the ones before a network name in
        // parse_data.
        writeAll(h.path(), "A\ta.org\t6667\t\xef\xbb\xbfpw\r\n");
        auto list = h.read();
        QVERIFY(list);
        QCOMPARE(list->at(0).password, QStringLiteral("\ufeffpw"));
        // A password made of the mark alone, and SASL values that begin with it, must also survive
        // sealing.
        ServerEntry sasl{"B", "b.org", "+6697", "\ufeff", "\ufeffacct", "\ufeffpass"};
        list->push_back(sasl);
        h.save(*list);
        const auto reread = h.read();
        QVERIFY(reread);
        QCOMPARE(*reread, *list);
    }

    // The choice to allow SASL without TLS is sealed with the other SASL values as a fifth
    // value; an entry without it seals its four values exactly as before.
    void plainSaslChoiceIsSealed() {
        Files h;
        ServerEntry allowed{"A", "a.org", "6667", "", "acct", "x"};
        allowed.allowPlainSasl = true;
        const ServerEntry usual{"B", "b.org", "6667", "pw", "acct", "x"};
        h.save({allowed, usual});
        const QList<QByteArray> lines = readAll(h.path()).split('\n');
        PasswordProtection protection(PasswordProtection::keyFileFor(h.settings));
        // Five values: password, account, SASL password, empty fingerprint, then "1" for the
        // allowed choice; trimmed() drops the CR left by splitting on LF.
        QCOMPARE(protection.revealFields(lines[0].split('\t').value(3).trimmed()),
                 (QStringList{"", "acct", "x", "", "1"}));
        // Not allowed: only four values, as before the choice existed.
        QCOMPARE(protection.revealFields(lines[1].split('\t').value(3).trimmed()),
                 (QStringList{"pw", "acct", "x", ""}));
        const auto reread = h.read();
        QVERIFY(reread);
        QCOMPARE(*reread, (ServerList{allowed, usual}));
        QVERIFY(reread->at(0).allowPlainSasl && !reread->at(1).allowPlainSasl);
        ScriptedRandom random;
        ServerTarget target;
        // The first entry is chosen, so its allowed choice reaches the target.
        QVERIFY(serverConnectionData(h.settings, h.log, random, target));
        QVERIFY(target.allowPlainSasl);
    }

    // The proxy is sealed after the other values (the places of the SASL choice and the
    // client certificate left empty when unset) and goes to the connection; a proxy of a kind or
    // port this program does not know reads as none, and a proxy set to none stores nothing.
    void proxyIsSealed() {
        Files h;
        ServerEntry proxied{"A", "a.org", "+6697", "pw"};
        proxied.proxy = {.kind = ProxyKind::Socks5,
                         .host = "proxy.example",
                         .port = 1080,
                         .user = "alice",
                         .password = "pr0xy secret"};
        ServerEntry httpOnly{"B", "b.org", "6667"};
        httpOnly.proxy = {.kind = ProxyKind::HttpConnect, .host = "10.0.0.1", .port = 3128};
        h.save({proxied, httpOnly});
        const QByteArray saved = readAll(h.path());
        for (const char* secret : {"proxy.example", "alice", "pr0xy", "10.0.0.1", "3128"})
            QVERIFY2(!saved.contains(secret), secret);
        const QList<QByteArray> lines = saved.split('\n');
        PasswordProtection protection(PasswordProtection::keyFileFor(h.settings));
        // Eleven values: the first six, with the unset ones empty, then kind, host, port, user and
        // proxy password.
        QCOMPARE(protection.revealFields(lines[0].split('\t').value(3).trimmed()),
                 (QStringList{"pw", "", "", "", "", "", "socks5", "proxy.example", "1080", "alice",
                              "pr0xy secret"}));
        const auto reread = h.read();
        QVERIFY(reread);
        QCOMPARE(*reread, (ServerList{proxied, httpOnly}));
        ScriptedRandom random;
        ServerTarget target;
        QVERIFY(serverConnectionData(h.settings, h.log, random, target));
        QCOMPARE(target.proxy, proxied.proxy);

        // Fields built by hand with protectFields: an unknown kind and a zero port each read back
        // as no proxy.
        const QStringList unknownKind{"", "", "", "", "", "", "socks4", "p.example", "1080"};
        const QStringList noPort{"", "", "", "", "", "", "http", "p.example", "0"};
        writeAll(h.path(), "C\tc.org\t6667\t" + protection.protectFields(unknownKind) +
                               "\r\nD\td.org\t6667\t" + protection.protectFields(noPort) + "\r\n");
        const auto odd = h.read();
        QVERIFY(odd && odd->size() == 2);
        QCOMPARE(odd->at(0).proxy, ProxySettings{});
        QCOMPARE(odd->at(1).proxy, ProxySettings{});

        ServerEntry cleared = proxied;
        cleared.proxy.kind = ProxyKind::None;
        // Setting the kind to none and completing the entry resets every proxy value.
        QVERIFY(completeServerEntry(cleared));
        QCOMPARE(cleared.proxy, ProxySettings{});
        h.save({cleared});
        // With no proxy and no other extras, only the password is sealed. The file holds one line,
        // so splitting the whole file works.
        QCOMPARE(protection.revealFields(readAll(h.path()).split('\t').value(3).trimmed()),
                 (QStringList{"pw"}));
    }

    // The client certificate file is a sixth sealed value, after an empty fifth when SASL
    // without TLS is not allowed; older entries (four or five values) read without one.
    void certificateFileIsSealed() {
        Files h;
        ServerEntry certificate{"A", "a.org", "+6697", "", "", ""};
        certificate.certificateFile = QStringLiteral("/home/u/.irc/client.pem");
        ServerEntry both = certificate;
        both.allowPlainSasl = true;
        h.save({certificate, both});
        const QByteArray saved = readAll(h.path());
        QVERIFY(!saved.contains("client.pem"));
        const QList<QByteArray> lines = saved.split('\n');
        PasswordProtection protection(PasswordProtection::keyFileFor(h.settings));
        // Fifth value empty because plain SASL is not allowed; the sixth is the certificate path.
        QCOMPARE(protection.revealFields(lines[0].split('\t').value(3).trimmed()),
                 (QStringList{"", "", "", "", "", "/home/u/.irc/client.pem"}));
        QCOMPARE(protection.revealFields(lines[1].split('\t').value(3).trimmed()),
                 (QStringList{"", "", "", "", "1", "/home/u/.irc/client.pem"}));
        const auto reread = h.read();
        QVERIFY(reread);
        QCOMPARE(*reread, (ServerList{certificate, both}));
        ScriptedRandom random;
        ServerTarget target;
        QVERIFY(serverConnectionData(h.settings, h.log, random, target));
        QCOMPARE(target.certificateFile, certificate.certificateFile);
        // An older five-value field with "1" as its last value: the choice is read and no
        // certificate is set.
        writeAll(h.path(), "B\tb.org\t6667\t" +
                               protection.protectFields({"pw", "acct", "x", "", "1"}) + "\r\n");
        const auto older = h.read();
        QVERIFY(older && older->at(0).allowPlainSasl && older->at(0).certificateFile.isEmpty());
    }

    // SASL credentials cross a connection without TLS only when the entry allows it.
    void saslWithheldWithoutTls_data() {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("allowPlain");
        QTest::addColumn<bool>("withheld");
        // Withheld only when there is an account, no TLS and no permission for plain SASL.
        QTest::newRow("plain, not allowed") << "acct" << false << false << true;
        QTest::newRow("plain, allowed") << "acct" << false << true << false;
        QTest::newRow("TLS") << "acct" << true << false << false;
        // Without an account there is nothing to withhold.
        QTest::newRow("no account") << "" << false << false << false;
    }
    void saslWithheldWithoutTls() {
        QFETCH(QString, account);
        QFETCH(bool, tls);
        QFETCH(bool, allowPlain);
        QFETCH(bool, withheld);
        ServerTarget target;
        target.saslAccount = account;
        target.tls = tls;
        target.allowPlainSasl = allowPlain;
        QCOMPARE(saslWithheld(target), withheld);
    }

    // A certificate accepted when asked is stored with the server connected to.
    void acceptedFingerprintIsStored() {
        Files h;
        // B is position 1; its "+2" ports and password must survive storing a fingerprint.
        h.save({{"A", "a.org", "1", ""}, {"B", "b.org", "+2", "pw"}});
        const QString fingerprint = QStringLiteral("0f:").repeated(31) + QStringLiteral("a0");
        QVERIFY(storeFingerprint(h.settings, h.log, 1, fingerprint));
        const auto list = h.read();
        QCOMPARE(list->at(0).fingerprint, QString());
        // Stored in upper case, as normalFingerprint gives it.
        QCOMPARE(list->at(1).fingerprint, fingerprint.toUpper());
        QCOMPARE(list->at(1).password, QStringLiteral("pw"));
        // Positions past the end or negative store nothing and return false.
        QVERIFY(!storeFingerprint(h.settings, h.log, 5, fingerprint));
        QVERIFY(!storeFingerprint(h.settings, h.log, -1, fingerprint));
    }

    void fingerprintForms_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        const QString canonical = QStringLiteral("AB:").repeated(31) + QStringLiteral("AB");
        QTest::newRow("canonical") << canonical << canonical;
        // Thirty-two lower-case pairs without separators give the canonical form.
        QTest::newRow("lower case, no colons") << QString("ab").repeated(32) << canonical;
        QTest::newRow("spaces") << QString("ab ").repeated(32) << canonical;
        // Thirty-one pairs are too short, so the result is empty.
        QTest::newRow("too short") << QString("ab").repeated(31) << "";
        QTest::newRow("not hex") << QString("zz").repeated(32) << "";
        // Empty input stays empty.
        QTest::newRow("empty") << ""
                               << "";
    }
    void fingerprintForms() {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(normalFingerprint(typed), stored);
    }

    // Every listed port can be drawn; a range of two billion ports costs no memory.
    void portChoice() {
        ScriptedRandom random;
        QSet<int> seen;
        // Draws 0 to 19 over ten ports; each port is hit, as draws wrap round the list.
        for (int r = 0; r < 20; ++r) {
            random.numbers = {r};
            seen << choosePort(u"6660-6669", random);
        }
        QCOMPARE(seen.size(), 10);
        QVERIFY(*std::min_element(seen.begin(), seen.end()) == 6660);
        // A field that lists no port gives -1.
        QCOMPARE(choosePort(u"7000-7000", random), -1);
        QCOMPARE(choosePort(u"", random), -1);
        random.numbers = {1999999999};
        // 1-2000000001 is inclusive, so draw 1999999999 is the port at that index: 1 + 1999999999
        // = 2000000000.
        QCOMPARE(choosePort(u"1-2000000001", random), 2000000000);
        PortList list;
        // Two full ranges count 2 × 2147483647 = 4294967294, beyond int, hence the qint64 count.
        QCOMPARE(buildPortList(u"1-2147483647,1-2147483647", list), qint64(4294967294));
    }

    void connectionData_data() {
        QTest::addColumn<QVariant>("server");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QByteArray>("host");
        // With no stored "server" the first entry is used, as with 0.
        QTest::newRow("absent") << QVariant() << true << QByteArray("a.org");
        QTest::newRow("0") << QVariant(0) << true << QByteArray("a.org");
        QTest::newRow("1") << QVariant(1) << true << QByteArray("b.org");
        // A selection past the last entry finds no server.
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
        // Draw 1: a.org lists one port, so it gets 6667; b.org's 7000-7001 gives 7001.
        random.numbers = {1};
        ServerTarget target;
        QCOMPARE(serverConnectionData(h.settings, h.log, random, target), found);
        if (found) {
            QCOMPARE(target.host, host);
            QCOMPARE(target.port, host == "a.org" ? 6667 : 7001);
        }
    }

    // A network connects to the selected server when it is one of its own, else to its first.
    void serverOfANetwork_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("network");
        QTest::addColumn<int>("position");
        // The rows use the file below: Test at 0, Libera at 1 and 2, OFTC at 3.
        QTest::newRow("no network: the selected server") << 2 << "" << 2;
        // The match ignores case: "libera" finds the Libera entries.
        QTest::newRow("selected server belongs to it") << 2 << "libera" << 2;
        // Selection 0 belongs to Test, so the first Libera entry, position 1, is used.
        QTest::newRow("selected server of another network") << 0 << "Libera" << 1;
        // The selection is past the end, but the network still finds its first entry.
        QTest::newRow("selection past the end") << 9 << "OFTC" << 3;
        QTest::newRow("no such network") << 0 << "EFnet" << -1;
        QTest::newRow("no network, selection past the end") << 9 << "" << -1;
    }
    void serverOfANetwork() {
        QFETCH(int, selected);
        QFETCH(QString, network);
        QFETCH(int, position);
        Files h;
        writeAll(h.path(), "Test\tt.org\t1\t\r\nLibera\ta.libera\t2\t\r\n"
                           "Libera\tb.libera\t3\t\r\nOFTC\to.oftc\t4\t\r\n");
        h.settings.writeValue(Settings::SettingsKey, "server", selected, "RegSetValueEx", "test");
        // serverPositionFor gives the position or -1; serverConnectionData must agree with it.
        QCOMPARE(serverPositionFor(*h.read(), h.settings, network), position);
        ScriptedRandom random;
        ServerTarget target;
        QCOMPARE(serverConnectionData(h.settings, h.log, random, target, network), position >= 0);
        if (position >= 0) QCOMPARE(target.position, position);
    }

    // Without a servers file no connection target is found.
    void noFileNoServer() {
        Files h;
        ScriptedRandom random;
        ServerTarget target;
        QVERIFY(!serverConnectionData(h.settings, h.log, random, target));
    }

  private:
    // Used only by parse() for a key file path; it lives as long as the test object.
    QTemporaryDir dir;
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestServers)
#include "tst_servers.moc"
