// DCC requests as peers send them, good and hostile, and the file names made of them.
#include "dcc/DccOffer.h"
#include "dcc/DccSocket.h"
#include "dcc/DownloadFolder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <unistd.h>

class TestDccOffer : public QObject {
    Q_OBJECT
  private slots:
    void requests_data();
    void requests();
    void addressKinds_data();
    void addressKinds();
    void sanitisedNames_data();
    void sanitisedNames();
    void numberedNames_data();
    void numberedNames();
    void newFilesNeverOverwrite();
    void linksAreNotFollowed();
    void portRanges_data();
    void portRanges();
};

void TestDccOffer::requests_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>(
        "expected"); // kind|name|address|port|size|position|token, or "!error"

    QTest::newRow("send, integer address") << "SEND notes.txt 3232235777 5000 1234"
                                           << "send|notes.txt|192.168.1.1|5000|1234|0|";
    QTest::newRow("send, quoted name with spaces") << "SEND \"my holiday.jpg\" 2130706433 6000 99"
                                                   << "send|my holiday.jpg|127.0.0.1|6000|99|0|";
    QTest::newRow("send, dotted address") << "SEND a.bin 10.0.0.2 1 0"
                                          << "send|a.bin|10.0.0.2|1|0|0|";
    QTest::newRow("send, IPv6") << "SEND a.bin 2001:db8::5 4000 10"
                                << "send|a.bin|2001:db8::5|4000|10|0|";
    QTest::newRow("send, passive with token") << "SEND a.bin 3232235777 0 10 77"
                                              << "send|a.bin|192.168.1.1|0|10|0|77";
    QTest::newRow("send, hostile path kept as sent") << "SEND ../../.bashrc 3232235777 5000 10"
                                                     << "send|../../.bashrc|192.168.1.1|5000|10|0|";
    QTest::newRow("send, lower case word") << "send x 16777217 80 5"
                                           << "send|x|1.0.0.1|80|5|0|";
    QTest::newRow("chat") << "CHAT chat 3232235777 5001"
                          << "chat||192.168.1.1|5001|-1|0|";
    QTest::newRow("chat passive") << "CHAT chat 3232235777 0 12"
                                  << "chat||192.168.1.1|0|-1|0|12";
    QTest::newRow("resume") << "RESUME \"a b.txt\" 5000 1024"
                            << "resume|a b.txt||5000|-1|1024|";
    QTest::newRow("accept passive") << "ACCEPT a.txt 0 1024 9"
                                    << "accept|a.txt||0|-1|1024|9";

    QTest::newRow("address 0") << "SEND a 0 5000 10"
                               << "!the address 0 is not an address";
    QTest::newRow("address ::") << "SEND a :: 5000 10"
                                << "!the address :: is not an address";
    QTest::newRow("address too big") << "SEND a 4294967296 5000 10"
                                     << "!the address 4294967296 is not an address";
    QTest::newRow("address word") << "SEND a example.org 5000 10"
                                  << "!the address example.org is not an address";
    QTest::newRow("port 0 without token") << "SEND a 3232235777 0 10"
                                          << "!the port 0 is not a port";
    QTest::newRow("port 70000") << "SEND a 3232235777 70000 10"
                                << "!the port 70000 is not a port";
    QTest::newRow("port negative") << "SEND a 3232235777 -1 10"
                                   << "!the port -1 is not a port";
    QTest::newRow("size negative") << "SEND a 3232235777 5000 -5"
                                   << "!the size -5 is not a size";
    QTest::newRow("size word") << "SEND a 3232235777 5000 big"
                               << "!the size big is not a size";
    QTest::newRow("missing size") << "SEND a 3232235777 5000"
                                  << "!the offer is incomplete";
    QTest::newRow("unclosed quote") << "SEND \"a b 3232235777 5000 10"
                                    << "!the file name has no closing quote";
    QTest::newRow("chat port 70000") << "CHAT chat 3232235777 70000"
                                     << "!the port 70000 is not a port";
    QTest::newRow("resume port 0 without token") << "RESUME a 0 10"
                                                 << "!the port 0 is not a port";
    QTest::newRow("unknown") << "XMIT a"
                             << "!DCC XMIT is not supported";
    QTest::newRow("empty") << ""
                           << "!the request is empty";
}

void TestDccOffer::requests() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const DccParseResult result = parseDccRequest(text);
    if (expected.startsWith(QLatin1Char('!'))) {
        QVERIFY(!result.request);
        QCOMPARE(result.error, expected.mid(1));
        return;
    }
    QVERIFY2(result.request, qPrintable(result.error));
    const DccRequest& r = *result.request;
    static const char* kinds[] = {"send", "chat", "resume", "accept"};
    const QString got = QStringList{QString::fromLatin1(kinds[int(r.kind)]),
                                    r.fileName,
                                    r.address.toString(),
                                    QString::number(r.port),
                                    QString::number(r.size),
                                    QString::number(r.position),
                                    r.token}
                            .join(QLatin1Char('|'));
    QCOMPARE(got, expected);
}

void TestDccOffer::addressKinds_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("loopback");
    QTest::addColumn<bool>("isPrivate");
    QTest::addColumn<QString>("dccText");
    QTest::newRow("127.0.0.1") << "127.0.0.1" << true << false << "2130706433";
    QTest::newRow("127.1.2.3") << "127.1.2.3" << true << false << "2130772483";
    QTest::newRow("::1") << "::1" << true << false << "::1";
    QTest::newRow("mapped loopback") << "::ffff:127.0.0.1" << true << false << "::ffff:127.0.0.1";
    QTest::newRow("10/8") << "10.20.30.40" << false << true << "169090600";
    QTest::newRow("172.16/12") << "172.31.0.1" << false << true << "2887712769";
    QTest::newRow("172.32 is public") << "172.32.0.1" << false << false << "2887778305";
    QTest::newRow("192.168/16") << "192.168.0.1" << false << true << "3232235521";
    QTest::newRow("link-local") << "169.254.1.1" << false << true << "2851995905";
    QTest::newRow("fd00::/8") << "fd12::1" << false << true << "fd12::1";
    QTest::newRow("fe80::/10") << "fe80::1" << false << true << "fe80::1";
    QTest::newRow("public") << "8.8.8.8" << false << false << "134744072";
}

void TestDccOffer::addressKinds() {
    QFETCH(QString, address);
    QFETCH(bool, loopback);
    QFETCH(bool, isPrivate);
    QFETCH(QString, dccText);
    const std::optional<DccAddress> parsed = DccAddress::fromDccText(address);
    QVERIFY(parsed);
    QCOMPARE(parsed->isLoopback(), loopback);
    QCOMPARE(parsed->isPrivate(), isPrivate);
    QCOMPARE(parsed->toDccText(), dccText);
    // The form sent reads back as the same address.
    QCOMPARE(DccAddress::fromDccText(parsed->toDccText())->toString(), parsed->toString());
}

void TestDccOffer::sanitisedNames_data() {
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("saved");
    QTest::newRow("plain") << "notes.txt"
                           << "notes.txt";
    QTest::newRow("dot dot path") << "../../.bashrc"
                                  << "bashrc";
    QTest::newRow("absolute path") << "/etc/passwd"
                                   << "passwd";
    QTest::newRow("backslash path") << "..\\..\\boot.ini"
                                    << "boot.ini";
    QTest::newRow("only dots") << ".."
                               << "download";
    QTest::newRow("trailing slash") << "dir/"
                                    << "download";
    QTest::newRow("newline inside") << "evil\nname.txt"
                                    << "evilname.txt";
    QTest::newRow("carriage return and tab") << "a\r\tb.txt"
                                             << "ab.txt";
    QTest::newRow("leading spaces and dots") << " . .hidden"
                                             << "hidden";
    QTest::newRow("right-to-left override")
        << QString::fromUtf8("cod\u202Etxt.exe") << "codtxt.exe";
    QTest::newRow("unicode kept") << QString::fromUtf8("Zdjęcie ż.png")
                                  << QString::fromUtf8("Zdjęcie ż.png");
    QTest::newRow("empty") << ""
                           << "download";
    QTest::newRow("very long, extension kept")
        << QString(300, QLatin1Char('a')) + ".txt" << QString(196, QLatin1Char('a')) + ".txt";
}

void TestDccOffer::sanitisedNames() {
    QFETCH(QString, offered);
    QFETCH(QString, saved);
    QCOMPARE(sanitisedFileName(offered), saved);
}

void TestDccOffer::numberedNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("numbered");
    QTest::newRow("first is the name") << "a.txt" << 0 << "a.txt";
    QTest::newRow("extension") << "a.txt" << 1 << "a (1).txt";
    QTest::newRow("last extension") << "a.tar.gz" << 2 << "a.tar (2).gz";
    QTest::newRow("no extension") << "README" << 3 << "README (3)";
}

void TestDccOffer::numberedNames() {
    QFETCH(QString, name);
    QFETCH(int, n);
    QFETCH(QString, numbered);
    QCOMPARE(numberedFileName(name, n), numbered);
}

void TestDccOffer::newFilesNeverOverwrite() {
    QTemporaryDir folder;
    QFile existing(folder.filePath(QStringLiteral("a.txt")));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    const QStringList expected = {QStringLiteral("a (1).txt"), QStringLiteral("a (2).txt")};
    for (const QString& name : expected) {
        const DownloadFile file = createDownloadFile(folder.path(), QStringLiteral("../a.txt"));
        QVERIFY2(file.fd >= 0, qPrintable(file.error));
        ::close(file.fd);
        QCOMPARE(file.name, name);
        QCOMPARE(file.path, folder.filePath(name));
    }
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("keep"));
    // Nothing was made outside the folder.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("../a.txt"))));
}

void TestDccOffer::linksAreNotFollowed() {
    QTemporaryDir folder;
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("target"));
    QFile(target).open(QIODevice::WriteOnly);
    QVERIFY(QFile::link(target, folder.filePath(QStringLiteral("b.txt"))));
    const DownloadFile created = createDownloadFile(folder.path(), QStringLiteral("b.txt"));
    QVERIFY(created.fd >= 0);
    ::close(created.fd);
    QCOMPARE(created.name, QStringLiteral("b (1).txt"));
    // A link is never resumed into either.
    const DownloadFile resumed = openForResume(folder.path(), QStringLiteral("b.txt"));
    QCOMPARE(resumed.fd, -1);
    QVERIFY(!resumed.error.isEmpty());
    QCOMPARE(existingFileSize(folder.path(), QStringLiteral("b.txt")), -1);
    QCOMPARE(QFileInfo(target).size(), 0);
    // A folder that is not there is said so.
    const DownloadFile missing = createDownloadFile(folder.filePath(QStringLiteral("nope")), "c");
    QCOMPARE(missing.fd, -1);
    QVERIFY(missing.error.contains(QStringLiteral("cannot be opened")));
}

void TestDccOffer::portRanges_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::newRow("range") << "5000-5010" << 5000 << 5010;
    QTest::newRow("one port") << "5000" << 5000 << 5000;
    QTest::newRow("empty") << "" << 0 << 0;
    QTest::newRow("reversed") << "5010-5000" << 0 << 0;
    QTest::newRow("too big") << "5000-70000" << 0 << 0;
    QTest::newRow("word") << "any" << 0 << 0;
}

void TestDccOffer::portRanges() {
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, last);
    const DccPortRange range = readPortRange(text);
    QCOMPARE(range.first, first);
    QCOMPARE(range.last, last);
}

QTEST_GUILESS_MAIN(TestDccOffer)
#include "tst_dccoffer.moc"
