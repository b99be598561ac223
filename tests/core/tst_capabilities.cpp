#include "FakeClient.h"
#include "connection/SignOn.h"
#include "protocol/Capabilities.h"
#include "protocol/Sasl.h"

#include <QTest>

// Capability negotiation and SASL PLAIN as a scripted server drives them, and the message
// tags of received lines.
class TestCapabilities : public QObject {
    Q_OBJECT

    // A client signing on (no nick confirmed yet) with a SASL account, after its opening
    // lines went out.
    struct Negotiating : FakeClient {
        explicit Negotiating(const QString& account = QStringLiteral("acct"))
            : FakeClient(QString()) {
            setUser("me", "ident@mhost", "Full Name");
            network->server.caps.account = account;
            network->server.caps.password = QStringLiteral("secret");
            signOn(*network, transport, QStringLiteral("srv"), 6667);
        }
    };

  private slots:
    void initTestCase() { qputenv("TZ", "UTC"); }

    // CAP LS 302 goes first on every connection, with or without an account.
    void openingLines() {
        for (const QString& account : {QStringLiteral("acct"), QString()}) {
            Negotiating f{account};
            QCOMPARE(f.transport.sent,
                     (QStringList{"CAP LS 302", "nick me", "user ident mhost kelpy :Full Name"}));
        }
    }

    // The server's lines in turn, and every line the client sent in answer.
    void exchanges_data() {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("shown"); // a line the status tab must show, if any
        using L = QList<QByteArray>;
        const QString plain =
            "AUTHENTICATE " + QString::fromLatin1(QByteArray("acct\0acct\0secret", 16).toBase64());
        QTest::newRow("success") << L{":srv CAP * LS :multi-prefix sasl=PLAIN server-time",
                                      ":srv CAP * ACK :multi-prefix sasl server-time",
                                      "AUTHENTICATE +",
                                      ":srv 900 * me!i@h acct :You are now logged in as acct",
                                      ":srv 903 * :SASL authentication successful"}
                                 << QStringList{"CAP REQ :multi-prefix server-time sasl",
                                                "AUTHENTICATE PLAIN", plain, "CAP END"}
                                 << "SASL authentication successful";
        QTest::newRow("offer over several lines, with values")
            << L{":srv CAP * LS * :sasl=PLAIN,EXTERNAL", ":srv CAP * LS :message-tags account-tag"}
            << QStringList{"CAP REQ :account-tag message-tags sasl"} << "";
        QTest::newRow("failure") << L{":srv CAP * LS :sasl=PLAIN", ":srv CAP * ACK :sasl",
                                      ":srv AUTHENTICATE +",
                                      ":srv 904 * :SASL authentication failed"}
                                 << QStringList{"CAP REQ :sasl", "AUTHENTICATE PLAIN", plain,
                                                "CAP END"}
                                 << "SASL authentication failed";
        QTest::newRow("mechanism list, then failure ends it once")
            << L{":srv CAP * LS :sasl", ":srv CAP * ACK :sasl",
                 ":srv 908 * EXTERNAL :are available SASL mechanisms",
                 ":srv 904 * :SASL authentication failed", ":srv 906 * :aborted"}
            << QStringList{"CAP REQ :sasl", "AUTHENTICATE SCRAM-SHA-256", "CAP END"}
            << "EXTERNAL are available SASL mechanisms";
        QTest::newRow("server without sasl")
            << L{":srv CAP * LS :multi-prefix server-time",
                 ":srv CAP * ACK :multi-prefix server-time"}
            << QStringList{"CAP REQ :multi-prefix server-time", "CAP END"}
            << "*** The server does not offer SASL";
        QTest::newRow("nothing wanted")
            << L{":srv CAP * LS :draft/unknown other"} << QStringList{"CAP END"}
            << "*** The server does not offer SASL";
        QTest::newRow("request refused") << L{":srv CAP * LS :sasl", ":srv CAP * NAK :sasl"}
                                         << QStringList{"CAP REQ :sasl", "CAP END"}
                                         << "*** The server refused the capabilities sasl";
        // An old server answers CAP with an unknown-command error and signs on regardless.
        QTest::newRow("server that does not know CAP")
            << L{":srv 421 * CAP :Unknown command", ":srv 001 me :Welcome", ":srv CAP * LS :sasl"}
            << QStringList{} << "Welcome";
        QTest::newRow("replies without the server's prefix")
            << L{"CAP * LS * :multi-prefix sasl", "CAP * LS :server-time", "CAP * ACK :sasl"}
            << QStringList{"CAP REQ :multi-prefix server-time sasl", "AUTHENTICATE SCRAM-SHA-256"}
            << "";
        QTest::newRow("credentials asked for only after sasl was acknowledged")
            << L{"AUTHENTICATE +", ":srv CAP * LS :sasl"} << QStringList{"CAP REQ :sasl"} << "";
    }
    void exchanges() {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QStringList, sent);
        QFETCH(QString, shown);
        Negotiating f;
        f.clearRecords();
        for (const QByteArray& line : lines)
            f.line(line);
        QCOMPARE(f.transport.sent, sent);
        if (!shown.isEmpty()) QVERIFY2(f.lines().contains(shown), qPrintable(f.lines().join('\n')));
    }

    // Without an account: what is asked for, what comes into use and what is shown, also
    // for replies cut short, acknowledgements of what was never asked and capabilities the
    // server adds or withdraws later.
    void negotiation_data() {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("enabled");
        QTest::addColumn<QStringList>("shown"); // every line shown, in order
        using L = QList<QByteArray>;
        const QStringList everything{
            "multi-prefix",     "userhost-in-names", "away-notify",      "account-notify",
            "extended-join",    "account-tag",       "chghost",          "setname",
            "invite-notify",    "server-time",       "message-tags",     "batch",
            "standard-replies", "echo-message",      "labeled-response", "znc.in/self-message",
            "chathistory",      "draft/chathistory", "cap-notify",       "draft/read-marker"};
        const QByteArray offer =
            "sts=port=6697 sasl=PLAIN draft/unknown " + everything.join(' ').toLatin1();
        QTest::newRow("all offered")
            << L{":srv CAP * LS :" + offer, ":srv CAP * ACK :" + everything.join(' ').toLatin1()}
            << QStringList{"CAP REQ :" + everything.join(' '), "CAP END"} << everything
            << QStringList{};
        QTest::newRow("unknown to the server: nothing shown, nothing more sent")
            << L{":srv 421 * CAP :Unknown command", ":srv 001 me :Welcome",
                 ":srv CAP * LS :multi-prefix"}
            << QStringList{} << QStringList{} << QStringList{"Welcome"};
        QTest::newRow("cut short")
            << L{":srv CAP", ":srv CAP *", "CAP", ":srv CAP * ACK", ":srv CAP * LS"}
            << QStringList{"CAP END"} << QStringList{} << QStringList{};
        QTest::newRow("acknowledged what was never asked")
            << L{":srv CAP * LS :multi-prefix", ":srv CAP * ACK :multi-prefix away-notify sasl"}
            << QStringList{"CAP REQ :multi-prefix", "CAP END"} << QStringList{"multi-prefix"}
            << QStringList{};
        QTest::newRow("added and withdrawn after sign-on")
            << L{":srv CAP * LS :multi-prefix",  ":srv CAP * ACK :multi-prefix",
                 ":srv 001 me :Welcome",         ":srv CAP me NEW :away-notify sasl draft/x",
                 ":srv CAP me ACK :away-notify", ":srv CAP me DEL :multi-prefix"}
            << QStringList{"CAP REQ :multi-prefix", "CAP END", "CAP REQ :away-notify"}
            << QStringList{"away-notify"} << QStringList{"Welcome"};
        QTest::newRow("switched off by the server's acknowledgement")
            << L{":srv CAP * LS :batch", ":srv CAP * ACK :batch", ":srv CAP * ACK :-batch"}
            << QStringList{"CAP REQ :batch", "CAP END"} << QStringList{} << QStringList{};
    }
    void negotiation() {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, enabled);
        QFETCH(QStringList, shown);
        Negotiating f{QString()};
        f.clearRecords();
        for (const QByteArray& line : lines)
            f.line(line);
        QCOMPARE(f.transport.sent, sent);
        QCOMPARE(f.network->server.caps.enabled, enabled);
        QStringList statusLines;
        for (const QString& text : shown)
            statusLines << "|" + text;
        QCOMPARE(f.shown(), statusLines);
    }

    // CAP DEL of sasl while signing in ends the sign-in and the negotiation.
    void saslWithdrawnMidway() {
        Negotiating f;
        f.line(":srv CAP * LS :sasl");
        f.line(":srv CAP * ACK :sasl");
        f.clearRecords();
        f.line(":srv CAP * DEL :sasl");
        QCOMPARE(f.transport.sent, QStringList{"CAP END"});
        QCOMPARE(f.lastLine(), "*** The server withdrew SASL during the sign-in");
        f.line("AUTHENTICATE +"); // too late: no credentials go out
        QCOMPARE(f.transport.sent, QStringList{"CAP END"});
    }

    // A server that keeps announcing more capabilities costs no memory: only those the
    // client asks for are kept, and after MaxOfferLines lines the offer counts as ended.
    void endlessOfferIsBounded() {
        Negotiating f;
        f.clearRecords();
        for (int line = 0; line < 3 * CapabilityNegotiation::MaxOfferLines; ++line) {
            QByteArray names;
            for (int i = 0; i < 50; ++i)
                names += " cap" + QByteArray::number(line * 50 + i);
            f.line(":srv CAP * LS * :sasl" + names + " SASL message-tags");
            QVERIFY(f.network->server.caps.offered.size() <= 2);
        }
        QCOMPARE(f.transport.sent, QStringList{"CAP REQ :message-tags sasl"});
        f.line(":srv CAP * LS :sasl"); // the end, long after the limit: nothing more
        QCOMPARE(f.transport.sent, QStringList{"CAP REQ :message-tags sasl"});
        f.line(":srv CAP * ACK :sasl message-tags");
        QCOMPARE(f.transport.sent.last(), "AUTHENTICATE SCRAM-SHA-256");
    }

    // The base64 payload goes in 400-byte pieces; a last piece of exactly 400 bytes is
    // followed by "AUTHENTICATE +" so the server knows it has everything.
    void payloadPieces_data() {
        QTest::addColumn<int>("passwordLength");
        QTest::addColumn<QList<int>>("pieces");
        // "a\0a\0" is 4 bytes; base64 of n bytes is 4 * ceil(n / 3).
        QTest::newRow("short") << 5 << QList<int>{12};
        QTest::newRow("exactly 400") << 296 << QList<int>{400, 1};
        QTest::newRow("401 to 404") << 299 << QList<int>{400, 4};
        QTest::newRow("exactly 800") << 596 << QList<int>{400, 400, 1};
    }
    void payloadPieces() {
        QFETCH(int, passwordLength);
        QFETCH(QList<int>, pieces);
        const QString password(passwordLength, QLatin1Char('p'));
        const QStringList lines = plainAuthenticateLines(QStringLiteral("a"), password);
        QList<int> sizes;
        QByteArray payload;
        for (const QString& line : lines) {
            QVERIFY(line.startsWith("AUTHENTICATE "));
            const QString piece = line.mid(13);
            sizes << int(piece.size());
            if (piece != "+") payload += piece.toLatin1();
        }
        QCOMPARE(sizes, pieces);
        QCOMPARE(lines.last() == "AUTHENTICATE +", pieces.last() == 1);
        QCOMPARE(QByteArray::fromBase64(payload), QByteArray("a\0a\0", 4) + password.toLatin1());
    }

    // A server that never finishes the negotiation holds the sign-on up for ten ticks at
    // most; then the client ends it itself, once.
    void stalledNegotiationEnds() {
        Negotiating f;
        f.line(":srv CAP * LS :sasl");
        f.clearRecords();
        for (int i = 1; i < CapabilityNegotiation::LimitTicks; ++i)
            capabilityTick(*f.network);
        QCOMPARE(f.transport.sent, QStringList());
        capabilityTick(*f.network);
        QCOMPARE(f.transport.sent, QStringList{"CAP END"});
        QCOMPARE(f.lastLine(), "*** The server did not finish capability negotiation in time");
        for (int i = 0; i < 20; ++i)
            capabilityTick(*f.network);
        f.line(":srv CAP * ACK :sasl"); // too late: nothing more is sent
        QCOMPARE(f.transport.sent, QStringList{"CAP END"});
    }

    // Tags never shift the fields; the time tag stamps the line with the server's time.
    void taggedLines_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("shown");
        QTest::newRow("server time")
            << QByteArray("@time=2024-01-02T03:04:05.678Z :a!b@c PRIVMSG #x :hi there")
            << "[03:04] <a> hi there";
        QTest::newRow("several tags, escapes")
            << QByteArray(
                   "@msgid=a\\sb\\:c;time=2024-01-02T23:59:00Z;+draft/x :a!b@c PRIVMSG #x :hi")
            << "[23:59] <a> hi";
        QTest::newRow("no time: the clock")
            << QByteArray("@msgid=1 :a!b@c PRIVMSG #x :hi") << "[14:07] <a> hi";
        QTest::newRow("unreadable time: the clock")
            << QByteArray("@time=yesterday :a!b@c PRIVMSG #x :hi") << "[14:07] <a> hi";
        QTest::newRow("half a day ahead: a clock a little off")
            << QByteArray("@time=2026-03-06T02:30:00Z :a!b@c PRIVMSG #x :hi") << "[02:30] <a> hi";
        QTest::newRow("years ahead: the clock")
            << QByteArray("@time=2031-07-04T12:00:00Z :a!b@c PRIVMSG #x :hi") << "[14:07] <a> hi";
        QTest::newRow("before 1970: the clock")
            << QByteArray("@time=1969-12-31T23:00:00Z :a!b@c PRIVMSG #x :hi") << "[14:07] <a> hi";
        QTest::newRow("tags and extra spaces")
            << QByteArray("@a=1   :a!b@c PRIVMSG #x :hi") << "[14:07] <a> hi";
    }
    void taggedLines() {
        QFETCH(QByteArray, line);
        QFETCH(QString, shown);
        FakeClient f;
        f.clock.time = QDateTime(QDate(2026, 3, 5), QTime(14, 7), Qt::UTC).toLocalTime();
        f.joinChannel("#x", "me a");
        f.set("tstamps", 1);
        f.line(line);
        QCOMPARE(f.lastLine("#x"), shown);
        QVERIFY(!f.network->server.lineTime.isValid()); // the next line uses the clock again
    }

    // Servers may send up to 8191 bytes of tags before a message of up to 512 bytes: the
    // message arrives whole, also when the line comes in small blocks.
    void longTagsKeepTheirMessage_data() {
        QTest::addColumn<int>("tagBytes"); // "@" to the space after the tags
        QTest::addColumn<int>("textLength");
        QTest::newRow("tags past 2048 bytes") << 2100 << 10;
        QTest::newRow("both at their limits") << 8191 << 512 - 21 - 2;
    }
    void longTagsKeepTheirMessage() {
        QFETCH(int, tagBytes);
        QFETCH(int, textLength);
        FakeClient f;
        f.joinChannel("#x", "me a");
        const QByteArray tags = "@msgid=" + QByteArray(tagBytes - 10, 'm') + ";a ";
        QCOMPARE(tags.size(), tagBytes);
        const QByteArray text(textLength, 't');
        const QByteArray line = tags + ":a!b@c PRIVMSG #x :" + text + "\r\n";
        for (qsizetype at = 0; at < line.size(); at += 100)
            f.receive(line.mid(at, 100));
        QCOMPARE(f.lastLine("#x"), "<a> " + QString::fromLatin1(text));
    }

    void tagValues_data() {
        QTest::addColumn<QString>("tags");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "a=1;time=x"
                               << "time"
                               << "x";
        QTest::newRow("escapes") << "k=a\\:b\\sc\\\\d\\re\\nf\\zg\\"
                                 << "k"
                                 << "a;b c\\d\re\nfzg";
        QTest::newRow("no value") << "k;time=x"
                                  << "k"
                                  << "";
        QTest::newRow("absent") << "a=1"
                                << "time"
                                << "";
        QTest::newRow("prefix of a longer key") << "timer=1"
                                                << "time"
                                                << "";
        QTest::newRow("the first of a name counts") << "msgid=a\\sb;msgid=c"
                                                    << "msgid"
                                                    << "a b";
        QTest::newRow("batch among others") << "time=t;batch=\\:p;msgid=m"
                                            << "batch"
                                            << ";p";
    }
    // Read alone, or with the tags every line's handling reads in one pass.
    void tagValues() {
        QFETCH(QString, tags);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(tagValue(tags, key), value);
        const LineTags read = readLineTags(tags);
        if (key == u"time") QCOMPARE(read.time, value);
        if (key == u"msgid") QCOMPARE(read.msgid, value);
        if (key == u"batch") QCOMPARE(read.batch, value);
    }
};

QTEST_GUILESS_MAIN(TestCapabilities)
#include "tst_capabilities.moc"
