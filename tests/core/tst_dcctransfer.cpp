// Direct transfers and chats between two engines over the loopback address, with the CTCP
// requests carried between them as a server would; and a scripted peer that lies: hostile
// names, more bytes than announced, a stall, an early close.
#include "FakeClient.h"
#include "dcc/Transfers.h"

#include <QDir>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records the offers the window would ask about.
struct OfferRecorder : TransferObserver {
    QList<int> files;
    QList<int> chats;
    int listsWanted = 0;
    void fileOffered(int id) override { files << id; }
    void chatOffered(int id) override { chats << id; }
    void transfersWanted() override { ++listsWanted; }
};

// The file dialog of /dcc send without a file: records the question, answers with chosen
// (empty: cancelled).
struct FileDialogs : ScriptedDialogs {
    QString chosen;
    bool chooseFileToOpen(const QString& caption, QString& path) override {
        asked << caption;
        path = chosen;
        return !chosen.isEmpty();
    }
};

// One engine with its own download folder, offering its own address as 127.0.0.1.
struct Engine : FakeClient {
    QTemporaryDir downloads;
    OfferRecorder offers;
    qsizetype relayed = 0; // lines of transport.sent already carried to the peer

    explicit Engine(const QString& nick) : FakeClient(nick) {
        set("dcc_ownaddress", QStringLiteral("127.0.0.1"));
        set("dcc_folder", downloads.path());
        transfers().addObserver(&offers);
        transfers().stallLimitMs = 2000;
        transfers().waitLimitMs = 5000;
    }
    ~Engine() { transfers().removeObserver(&offers); }
    Transfers& transfers() { return environment->transfers; }
    QString downloaded(const QString& name) const { return downloads.filePath(name); }
};

// Carries the private messages each engine has sent to the other, as the server would.
void relay(Engine& from, Engine& to) {
    const QString prefix =
        QStringLiteral("PRIVMSG ") + to.network->server.ownNick + QStringLiteral(" :");
    for (; from.relayed < from.transport.sent.size(); ++from.relayed) {
        const QString& line = from.transport.sent[from.relayed];
        if (line.startsWith(prefix))
            to.line(QStringLiteral(":%1!u@localhost %2")
                        .arg(from.network->server.ownNick, line)
                        .toUtf8());
    }
}

// Runs the event loop, relaying both ways, until done() or a few seconds pass.
template <typename Done> bool pump(Engine& a, Engine& b, Done done) {
    QDeadlineTimer deadline(8000);
    while (!deadline.hasExpired()) {
        relay(a, b);
        relay(b, a);
        if (done()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

QByteArray patterned(int size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool finished(Engine& engine, int id) {
    const DccTransfer* t = engine.transfers().transfer(id);
    return t && t->isFinished();
}

} // namespace

class TestDccTransfer : public QObject {
    Q_OBJECT
  private slots:
    void sendsBetweenEngines_data();
    void sendsBetweenEngines();
    void chatBetweenEngines();
    void offersAreAskedUnlessListed();
    void sendCommand();
    void receiverThatNeverAcknowledgesStalls();
    void refusedOffers_data();
    void refusedOffers();
    void scriptedPeer_data();
    void scriptedPeer();
};

void TestDccTransfer::sendsBetweenEngines_data() {
    QTest::addColumn<bool>("passive");
    QTest::addColumn<int>("partial"); // bytes already in the receiver's file; 0: a new file
    QTest::newRow("normal") << false << 0;
    QTest::newRow("passive") << true << 0;
    QTest::newRow("resume") << false << 300000;
    QTest::newRow("passive resume") << true << 123457;
}

void TestDccTransfer::sendsBetweenEngines() {
    QFETCH(bool, passive);
    QFETCH(int, partial);
    Engine alice(QStringLiteral("alice"));
    Engine bob(QStringLiteral("bob"));
    alice.set("dcc_passive", passive ? 1 : 0);
    QTemporaryDir outgoing;
    const QByteArray content = patterned(1000003);
    const QString source = writeFile(outgoing.filePath(QStringLiteral("big file.bin")), content);
    if (partial) writeFile(bob.downloaded(QStringLiteral("big file.bin")), content.left(partial));

    alice.type(QString(), QStringLiteral("/dcc send bob \"%1\"").arg(source));
    QVERIFY(pump(alice, bob, [&] { return !bob.offers.files.isEmpty(); }));
    const int offered = bob.offers.files.first();
    const DccTransfer* received = bob.transfers().transfer(offered);
    QCOMPARE(received->fileName(), QStringLiteral("big file.bin"));
    QCOMPARE(received->size(), content.size());
    QCOMPARE(received->request.passive(), passive);
    QCOMPARE(bob.transfers().partialFileSize(offered), partial ? partial : -1);
    QVERIFY(partial ? bob.transfers().resume(offered) : bob.transfers().accept(offered));

    const int sentId = alice.transfers().all().front()->id();
    QVERIFY(pump(alice, bob, [&] { return finished(bob, offered) && finished(alice, sentId); }));
    QCOMPARE(received->state(), DccTransfer::State::Done);
    QCOMPARE(alice.transfers().transfer(sentId)->state(), DccTransfer::State::Done);
    QCOMPARE(received->resumedFrom(), partial);
    QCOMPARE(received->path(), bob.downloaded(QStringLiteral("big file.bin")));
    QVERIFY(readFile(received->path()) == content);
    const QString done = QStringLiteral("|DCC receive of big file.bin from alice done: Received %1 "
                                        "bytes into %2")
                             .arg(content.size() - partial)
                             .arg(received->path());
    QVERIFY2(bob.shown().contains(done), qPrintable(bob.shown().join('\n')));
}

void TestDccTransfer::chatBetweenEngines() {
    Engine alice(QStringLiteral("alice"));
    Engine bob(QStringLiteral("bob"));
    alice.type(QString(), QStringLiteral("/dcc chat bob"));
    QVERIFY(alice.indexOf(QStringLiteral("=bob")) > 0);
    QVERIFY(pump(alice, bob, [&] { return !bob.offers.chats.isEmpty(); }));
    bob.transfers().acceptChat(bob.offers.chats.first());
    QVERIFY(pump(alice, bob, [&] {
        return alice.lastLine(QStringLiteral("=bob")) ==
               QStringLiteral("Direct chat with bob open");
    }));
    bob.type(QStringLiteral("=alice"), QStringLiteral("hello over the wire"));
    alice.type(QStringLiteral("=bob"), QStringLiteral("and back"));
    QVERIFY(pump(alice, bob, [&] {
        return alice.lastLine(QStringLiteral("=bob")) ==
                   QStringLiteral("<bob> hello over the wire") &&
               bob.lastLine(QStringLiteral("=alice")) == QStringLiteral("<alice> and back");
    }));
    bob.type(QStringLiteral("=alice"), QStringLiteral("/me waves"));
    QVERIFY(pump(alice, bob, [&] {
        return alice.lastLine(QStringLiteral("=bob")) == QStringLiteral("* bob waves");
    }));
    QCOMPARE(bob.lastLine(QStringLiteral("=alice")), QStringLiteral("* bob waves"));
    // Once the chat is over, what is typed in its tab goes nowhere, and the tab says so.
    bob.transfers().forgetNetwork(bob.network.get());
    QVERIFY(pump(alice, bob, [&] {
        return alice.lastLine(QStringLiteral("=bob")) ==
               QStringLiteral("bob closed the direct chat");
    }));
    alice.type(QStringLiteral("=bob"), QStringLiteral("still there?"));
    QCOMPARE(alice.lastLine(QStringLiteral("=bob")),
             QStringLiteral("*** The direct chat with bob is not open"));
    // Nothing of the chat went through the server.
    for (const QString& sent : alice.transport.sent + bob.transport.sent)
        QVERIFY2(
            !sent.contains(QStringLiteral("hello")) && !sent.contains(QStringLiteral("back")) &&
                !sent.contains(QStringLiteral("waves")) && !sent.contains(QStringLiteral("still")),
            qPrintable(sent));
}

void TestDccTransfer::offersAreAskedUnlessListed() {
    Engine bob(QStringLiteral("bob"));
    QTcpServer peer;
    QVERIFY(peer.listen(QHostAddress::LocalHost));
    const QByteArray offer = ":%1!u@localhost PRIVMSG bob :\x01"
                             "DCC SEND a.txt 2130706433 " +
                             QByteArray::number(peer.serverPort()) + " 3\x01";
    bob.line(QByteArray(offer).replace("%1", "stranger"));
    QCOMPARE(bob.offers.files.size(), 1);
    const DccTransfer* asked = bob.transfers().transfer(bob.offers.files[0]);
    QCOMPARE(asked->state(), DccTransfer::State::Offered);
    QVERIFY(!asked->warnPrivateAddress);
    // An address on a private network is asked about with a warning.
    bob.line(":lan!u@example.org PRIVMSG bob :\x01"
             "DCC SEND b.txt 3232235777 5000 3\x01");
    QCOMPARE(bob.offers.files.size(), 2);
    QVERIFY(bob.transfers().transfer(bob.offers.files[1])->warnPrivateAddress);
    QTest::qWait(100);
    QVERIFY(!peer.hasPendingConnections());

    bob.set("dcc_autoaccept", QStringLiteral("someone friend!*@localhost"));
    bob.line(QByteArray(offer).replace("%1", "friend"));
    QCOMPARE(bob.offers.files.size(), 2); // not asked: taken
    QVERIFY(peer.waitForNewConnection(3000));
    QTcpSocket* socket = peer.nextPendingConnection();
    socket->write("abc");
    const DccTransfer* t = bob.transfers().all().back().get();
    QTRY_VERIFY(t->isFinished());
    QCOMPARE(t->state(), DccTransfer::State::Done);
    QCOMPARE(readFile(bob.downloaded(QStringLiteral("a.txt"))), QByteArray("abc"));
}

void TestDccTransfer::sendCommand() {
    Engine alice(QStringLiteral("alice"));
    FileDialogs dialogs;
    alice.environment->dialogs = &dialogs;
    alice.type(QString(), QStringLiteral("/dcc send bob"));
    QCOMPARE(dialogs.asked, QStringList{QStringLiteral("Send a file to bob")});
    QVERIFY(alice.transport.sent.isEmpty()); // cancelled: nothing offered

    QTemporaryDir outgoing;
    dialogs.chosen = writeFile(outgoing.filePath(QStringLiteral("a b.txt")), "12345");
    alice.type(QString(), QStringLiteral("/dcc send bob"));
    QCOMPARE(alice.transport.sent.size(), 1);
    const QString offer = alice.transport.sent[0];
    QVERIFY2(offer.startsWith(QStringLiteral("PRIVMSG bob :\x01"
                                             "DCC SEND \"a b.txt\" 2130706433 ")) &&
                 offer.endsWith(QStringLiteral(" 5\x01")),
             qPrintable(offer));

    alice.clearRecords();
    alice.type(QString(), QStringLiteral("/dcc send bob /nonexistent/file"));
    QVERIFY(alice.transport.sent.isEmpty());
    QCOMPARE(alice.shown(),
             QStringList{QStringLiteral(
                 "|DCC send of file to bob stopped: /nonexistent/file cannot be read")});
    alice.clearRecords();
    alice.type(QString(), QStringLiteral("/dcc list"));
    QCOMPARE(alice.offers.listsWanted, 1);
    alice.type(QString(), QStringLiteral("/dcc send"));
    QCOMPARE(alice.shown(), QStringList{QStringLiteral("|* /dcc: insufficient parameters")});
}

void TestDccTransfer::receiverThatNeverAcknowledgesStalls() {
    Engine alice(QStringLiteral("alice"));
    alice.transfers().stallLimitMs = 700;
    QTemporaryDir outgoing;
    alice.type(QString(),
               QStringLiteral("/dcc send bob ") +
                   writeFile(outgoing.filePath(QStringLiteral("f.bin")), patterned(300000)));
    QCOMPARE(alice.transport.sent.size(), 1);
    const QStringList words = alice.transport.sent[0].chopped(1).split(QLatin1Char(' '));
    QTcpSocket silent; // connects, then neither reads nor acknowledges
    silent.connectToHost(QHostAddress::LocalHost, quint16(words.value(words.size() - 2).toInt()));
    QVERIFY(silent.waitForConnected(3000));
    const DccTransfer* sent = alice.transfers().all().front().get();
    QTRY_VERIFY_WITH_TIMEOUT(sent->isFinished(), 5000);
    QCOMPARE(sent->state(), DccTransfer::State::Failed);
    QCOMPARE(sent->status(), QStringLiteral("stalled: nothing from bob for 1 seconds"));
    QCOMPARE(alice.lastLine(), QStringLiteral("DCC send of f.bin to bob stopped: stalled: nothing "
                                              "from bob for 1 seconds"));
}

void TestDccTransfer::refusedOffers_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("shown");
    QTest::newRow("loopback from a remote nick")
        << QByteArray(":evil!e@example.org PRIVMSG bob :\x01"
                      "DCC SEND x 2130706433 5000 10\x01")
        << "DCC offer of x from evil refused: it names this computer (127.0.0.1), but evil is not "
           "on it";
    QTest::newRow("IPv6 loopback from a remote nick")
        << QByteArray(":evil!e@example.org PRIVMSG bob :\x01"
                      "DCC CHAT chat ::1 5000\x01")
        << "DCC chat from evil refused: it names this computer (::1), but evil is not on it";
    QTest::newRow("address 0") << QByteArray(":evil!e@example.org PRIVMSG bob :\x01"
                                             "DCC SEND x 0 5000 10\x01")
                               << "DCC request from evil refused: the address 0 is not an address";
    QTest::newRow("port 0") << QByteArray(":evil!e@example.org PRIVMSG bob :\x01"
                                          "DCC SEND x 16843009 0 10\x01")
                            << "DCC request from evil refused: the port 0 is not a port";
    QTest::newRow("port 70000") << QByteArray(":evil!e@example.org PRIVMSG bob :\x01"
                                              "DCC SEND x 16843009 70000 10\x01")
                                << "DCC request from evil refused: the port 70000 is not a port";
    QTest::newRow("over the size limit") << QByteArray(":evil!e@example.org PRIVMSG bob :\x01"
                                                       "DCC SEND ../big 16843009 5000 2097153\x01")
                                         << "DCC offer of big from evil refused: 2097153 bytes is "
                                            "over the size limit of 2097152 bytes";
    QTest::newRow("resume of nothing") << QByteArray(":evil!e@example.org PRIVMSG bob :\x01"
                                                     "DCC RESUME x 5000 10\x01")
                                       << "DCC resume from evil refused: no such offer";
}

void TestDccTransfer::refusedOffers() {
    QFETCH(QByteArray, line);
    QFETCH(QString, shown);
    Engine bob(QStringLiteral("bob"));
    bob.set("dcc_maxsize", 2);
    bob.line(line);
    QCOMPARE(bob.shown(), QStringList{QLatin1Char('|') + shown});
    QVERIFY(bob.offers.files.isEmpty());
    QVERIFY(bob.offers.chats.isEmpty());
    QVERIFY(bob.transfers().all().empty());
}

void TestDccTransfer::scriptedPeer_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("announced");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("closeAfter");
    QTest::addColumn<QString>("savedAs");
    QTest::addColumn<QString>("status"); // empty: done
    QTest::newRow("hostile name") << QByteArray("\"../../.bashrc\"") << 5 << QByteArray("rm -r")
                                  << false << "bashrc"
                                  << "";
    QTest::newRow("name with newline codes")
        << QByteArray("a\x02\x03.txt") << 1 << QByteArray("x") << false << "a.txt"
        << "";
    QTest::newRow("more than announced")
        << QByteArray("lie.bin") << 4 << QByteArray("0123456789") << false << "lie.bin"
        << "evil sent more than the 4 bytes announced";
    QTest::newRow("stall") << QByteArray("slow.bin") << 100 << QByteArray("half") << false
                           << "slow.bin"
                           << "stalled: nothing from evil for 1 seconds";
    QTest::newRow("early close") << QByteArray("short.bin") << 100 << QByteArray("part") << true
                                 << "short.bin"
                                 << "evil closed the connection after 4 of 100 bytes";
}

void TestDccTransfer::scriptedPeer() {
    QFETCH(QByteArray, name);
    QFETCH(int, announced);
    QFETCH(QByteArray, sent);
    QFETCH(bool, closeAfter);
    QFETCH(QString, savedAs);
    QFETCH(QString, status);
    Engine bob(QStringLiteral("bob"));
    bob.transfers().stallLimitMs = 700;
    QTcpServer peer;
    QVERIFY(peer.listen(QHostAddress::LocalHost));
    bob.line(":evil!e@localhost PRIVMSG bob :\x01"
             "DCC SEND " +
             name + " 2130706433 " + QByteArray::number(peer.serverPort()) + ' ' +
             QByteArray::number(announced) + '\x01');
    QCOMPARE(bob.offers.files.size(), 1);
    QVERIFY(bob.transfers().accept(bob.offers.files[0]));
    QVERIFY(peer.waitForNewConnection(3000));
    QTcpSocket* socket = peer.nextPendingConnection();
    socket->write(sent);
    socket->flush();
    if (closeAfter) socket->disconnectFromHost();
    const DccTransfer* t = bob.transfers().transfer(bob.offers.files[0]);
    QTRY_VERIFY_WITH_TIMEOUT(t->isFinished(), 5000);
    QCOMPARE(t->status().isEmpty() ? QString() : t->status(),
             status.isEmpty() ? t->status() : status);
    QCOMPARE(t->state(), status.isEmpty() ? DccTransfer::State::Done : DccTransfer::State::Failed);
    // Only the announced bytes are ever written, under the safe name, inside the folder.
    const QByteArray kept = sent.left(announced);
    QCOMPARE(readFile(bob.downloaded(savedAs)), kept);
    QCOMPARE(QDir(bob.downloads.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{savedAs});
    // The conversation names the file as saved, never as the peer spelled it.
    const QString end =
        QStringLiteral("|DCC receive of %1 from evil ").arg(savedAs) +
        (status.isEmpty() ? QStringLiteral("done: ") : QStringLiteral("stopped: ") + status);
    QVERIFY2(bob.shown().last().startsWith(end), qPrintable(bob.shown().join('\n')));
}

QTEST_GUILESS_MAIN(TestDccTransfer)
#include "tst_dcctransfer.moc"
