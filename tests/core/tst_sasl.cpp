/*
 * Tests SASL sign-on at two levels: the ScramSha256 object on its own, checked against fixed
 * nonces and malformed server messages, and whole sign-ons through Negotiating. Negotiating is a
 * FakeClient fed server lines; what the client sends is read back from transport.sent. serverFinal
 * computes the server's side of SCRAM-SHA-256 with OpenSSL, so the exchange test can answer the
 * client's real random nonce. Mechanism choice is checked both through the free functions and in
 * the order the client walks after each 904 failure. authenticateLines is checked for how it
 * splits an outgoing payload into lines.
 */
#include "FakeClient.h"
#include "connection/SignOn.h"
#include "protocol/Capabilities.h"
#include "protocol/Sasl.h"
#include "protocol/Scram.h"

#include <QTest>
#include <openssl/evp.h>
#include <openssl/hmac.h>

// SASL sign-in: the SCRAM-SHA-256 computation (RFC 7677's example exchange), the choice of
// mechanism and falling back to the next, and the exchanges as a scripted server drives them.
class TestSasl : public QObject {
    Q_OBJECT

    // The RFC 7677 example.
    static constexpr char RfcNonce[] = "rOprNGfwEbeRWgbNEkqO";
    // The server nonce is RfcNonce with more characters appended, followed by a base64 salt and an
    // iteration count of 4096.
    static constexpr char RfcServerFirst[] =
        "r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096";
    // This is the final message that the password "pencil" and RfcNonce must produce: channel
    // binding c=biws, the full server nonce, then the proof after p=.
    static constexpr char RfcClientFinal[] =
        "c=biws,r=rOprNGfwEbeRWgbNEkqO%hvYDpWUa2RaTCAfuxFIlj)hNlF$k0,"
        "p=dHzbZapWIk4jUhN+Ute9ytag9zjfMHgsqmmiz7AndVQ=";
    // This is the signature that verifyServerFinal must accept after the exchange above.
    static constexpr char RfcServerFinal[] = "v=6rriTRBi23WpRR/wtup+mMhUZUn/dB5nLTJRsjl95G4=";

    // A client signing on with a SASL account "user" (password "pencil"), optionally with a
    // client certificate, after its opening lines went out and the server offered mechanisms.
    struct Negotiating : FakeClient {
        // By the end of the constructor the ACK of sasl has made the client send its first
        // AUTHENTICATE line, which the tests read at once with transport.sent.last().
        explicit Negotiating(const QByteArray& offer, const QString& certificate = QString())
            : FakeClient(QString()) {
            setUser("me", "ident@mhost", "Full Name");
            network->server.caps.account = QStringLiteral("user");
            network->server.caps.password = QStringLiteral("pencil");
            // An empty certificate leaves EXTERNAL out of the usable mechanisms, so the tests
            // built without one start with SCRAM-SHA-256.
            network->server.caps.certificate = certificate;
            signOn(*network, transport, QStringLiteral("srv"), 6697);
            line(":srv CAP * LS :" + offer);
            line(":srv CAP * ACK :sasl");
        }
        // Strips the 13 characters of "AUTHENTICATE " from the last sent line and base64-decodes
        // the rest.
        QByteArray lastPayload() const {
            return QByteArray::fromBase64(transport.sent.last().mid(13).toLatin1());
        }
        void authenticate(const QByteArray& payload) {
            // An empty payload goes as "+", the protocol's way of sending nothing. Anything else
            // goes as a single base64 line, unsplit.
            line(":srv AUTHENTICATE " + (payload.isEmpty() ? "+" : payload.toBase64()));
        }
    };

    // The server's side of SCRAM-SHA-256, written out here as the RFC gives it: its final
    // message for the client's messages.
    static QByteArray serverFinal(const QByteArray& clientFirst, const QByteArray& serverFirst,
                                  const QByteArray& clientFinal) {
        // The second comma-separated field is "s=<salt>", and mid(2) drops the "s=". The iteration
        // count and password below are fixed at 4096 and "pencil" rather than read from the
        // message, so callers must send i=4096.
        const QByteArray salt = QByteArray::fromBase64(serverFirst.split(',')[1].mid(2));
        unsigned char salted[32];
        PKCS5_PBKDF2_HMAC("pencil", 6, reinterpret_cast<const unsigned char*>(salt.data()),
                          int(salt.size()), 4096, EVP_sha256(), 32, salted);
        // ServerKey is HMAC-SHA-256 of the salted password over the 10-byte text "Server Key".
        // length receives the 32-byte output size.
        unsigned char serverKey[32], signature[32];
        unsigned int length = 32;
        HMAC(EVP_sha256(), salted, 32, reinterpret_cast<const unsigned char*>("Server Key"), 10,
             serverKey, &length);
        // The auth message joins three parts: the client's first message without its
        // three-character "n,," header, the server's first message, and the client's final message
        // up to but not including ",p=".
        const QByteArray authMessage = clientFirst.mid(3) + ',' + serverFirst + ',' +
                                       clientFinal.left(clientFinal.indexOf(",p="));
        HMAC(EVP_sha256(), serverKey, 32,
             reinterpret_cast<const unsigned char*>(authMessage.data()), size_t(authMessage.size()),
             signature, &length);
        // The client compares this with its own server signature, so any change to these bytes
        // must make verification fail.
        return "v=" + QByteArray(reinterpret_cast<const char*>(signature), 32).toBase64();
    }

  private slots:
    // A fixed nonce makes the exchange deterministic, so every message can be compared exactly
    // with the RFC's text.
    void scramRfcExample() {
        ScramSha256 scram(QStringLiteral("user"), QStringLiteral("pencil"), RfcNonce);
        QCOMPARE(scram.clientFirst(), QByteArray("n,,n=user,r=rOprNGfwEbeRWgbNEkqO"));
        // clientFinal yields nothing when the server's first message is refused, hence the
        // optional.
        QCOMPARE(scram.clientFinal(RfcServerFirst), std::optional<QByteArray>(RfcClientFinal));
        QVERIFY(scram.verifyServerFinal(RfcServerFinal));
    }

    // Server messages the client refuses: the exchange goes no further.
    void scramRefusals_data() {
        QTest::addColumn<QByteArray>("serverFirst");
        QTest::addColumn<QByteArray>("serverFinal"); // checked when serverFirst is accepted
        QTest::addColumn<QString>("problem");
        const QByteArray first = RfcServerFirst;
        // This is a well-formed signature that is not the one the password produces.
        QTest::newRow("signature of another password")
            << first << QByteArray("v=AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=")
            << "the server's signature does not match";
        // Only the first 20 characters of the right message are given: a partial signature must
        // not pass.
        QTest::newRow("signature cut short") << first << QByteArray(RfcServerFinal).left(20)
                                             << "the server's signature does not match";
        // One character of the right signature is replaced by '!', which is outside the base64
        // alphabet.
        QTest::newRow("signature not base64")
            << first << QByteArray("v=6rriTRBi23WpRR/wtup+mMh!ZUn/dB5nLTJRsjl95G4=")
            << "the server's signature does not match";
        QTest::newRow("no signature")
            << first << QByteArray("x=1") << "the server's signature does not match";
        // An e= field is reported with the server's own reason, not as a signature mismatch.
        QTest::newRow("server error in the final message")
            << first << QByteArray("e=invalid-proof") << "the server refused: invalid-proof";
        // The server nonce must begin with the client's nonce, and this one does not.
        QTest::newRow("nonce not ours")
            << QByteArray("r=other%hv,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096") << QByteArray()
            << "the server's first message is malformed";
        // The server nonce equals the client's with nothing added, which is refused too.
        QTest::newRow("nonce not extended")
            << QByteArray("r=rOprNGfwEbeRWgbNEkqO,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096")
            << QByteArray() << "the server's first message is malformed";
        // From here on the nonce is properly extended with "x", so only the salt or the count is
        // at fault. This salt holds '*', which is outside base64.
        QTest::newRow("salt not base64")
            << QByteArray("r=rOprNGfwEbeRWgbNEkqOx,s=W22Z*J0SNY7soEsUEjb6gQ==,i=4096")
            << QByteArray() << "the server's first message is malformed";
        QTest::newRow("no iteration count")
            << QByteArray("r=rOprNGfwEbeRWgbNEkqOx,s=W22ZaJ0SNY7soEsUEjb6gQ==") << QByteArray()
            << "the server's first message is malformed";
        // Counts below and above the accepted range of 4096 to 1000000 are refused, and the
        // message echoes the count asked for.
        QTest::newRow("too few iterations")
            << QByteArray("r=rOprNGfwEbeRWgbNEkqOx,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=1") << QByteArray()
            << "the server asks for 1 iterations (accepted: 4096 to 1000000)";
        QTest::newRow("too many iterations")
            << QByteArray("r=rOprNGfwEbeRWgbNEkqOx,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=2000000000")
            << QByteArray()
            << "the server asks for 2000000000 iterations (accepted: 4096 to 1000000)";
        QTest::newRow("server error at once")
            << QByteArray("e=unknown-user") << QByteArray() << "the server refused: unknown-user";
    }
    void scramRefusals() {
        QFETCH(QByteArray, serverFirst);
        QFETCH(QByteArray, serverFinal);
        QFETCH(QString, problem);
        ScramSha256 scram(QStringLiteral("user"), QStringLiteral("pencil"), RfcNonce);
        const std::optional<QByteArray> final = scram.clientFinal(serverFirst);
        // The server's final message is only checked when the first one was accepted. Either way,
        // problem() must then hold the reason for the refusal.
        if (final) QVERIFY(!scram.verifyServerFinal(serverFinal));
        QCOMPARE(scram.problem(), problem);
    }

    // A name with "=" and "," is escaped; the final message is never verified before the
    // first was answered.
    void scramNameEscapedAndOrderKept() {
        ScramSha256 scram(QStringLiteral("a=b,c"), QStringLiteral("p"), "n");
        // "=" is escaped as "=3D" and "," as "=2C", so the name cannot end its field early.
        QCOMPARE(scram.clientFirst(), QByteArray("n,,n=a=3Db=2Cc,r=n"));
        // The RFC's valid signature is refused here because clientFinal was never called, so there
        // is no exchange to check it against.
        QVERIFY(!scram.verifyServerFinal(RfcServerFinal));
        // Nonces are at least 24 characters long, and two calls differ, so each sign-in uses a
        // fresh one.
        QVERIFY(ScramSha256::randomNonce().size() >= 24);
        QVERIFY(ScramSha256::randomNonce() != ScramSha256::randomNonce());
    }

    void mechanismChoice_data() {
        QTest::addColumn<bool>("certificate");
        QTest::addColumn<bool>("password");
        QTest::addColumn<QStringList>("serverList"); // empty: the server named none
        QTest::addColumn<QStringList>("tried");
        QTest::addColumn<QString>("next");
        using S = QStringList;
        // The rows show the preference order EXTERNAL, then SCRAM-SHA-256, then PLAIN. An empty
        // server list restricts nothing.
        QTest::newRow("all usable, none listed") << true << true << S{} << S{} << "EXTERNAL";
        QTest::newRow("no certificate") << false << true << S{} << S{} << "SCRAM-SHA-256";
        // Once the server lists mechanisms, only those count: PLAIN wins even with a certificate
        // and a password at hand.
        QTest::newRow("server lists PLAIN alone") << true << true << S{"PLAIN"} << S{} << "PLAIN";
        QTest::newRow("after EXTERNAL failed")
            << true << true << S{"EXTERNAL", "SCRAM-SHA-256", "PLAIN"} << S{"EXTERNAL"}
            << "SCRAM-SHA-256";
        QTest::newRow("after SCRAM failed")
            << false << true << S{} << S{"SCRAM-SHA-256"} << "PLAIN";
        QTest::newRow("certificate only")
            << true << false << S{"PLAIN", "EXTERNAL"} << S{} << "EXTERNAL";
        // With no password only EXTERNAL is usable, and the server does not list it. The empty
        // result means no mechanism is left.
        QTest::newRow("nothing in common") << true << false << S{"PLAIN"} << S{} << "";
        // Both password mechanisms have been tried and there is no certificate, so nothing
        // remains.
        QTest::newRow("all tried") << false << true << S{} << S{"SCRAM-SHA-256", "PLAIN"} << "";
    }
    void mechanismChoice() {
        QFETCH(bool, certificate);
        QFETCH(bool, password);
        QFETCH(QStringList, serverList);
        QFETCH(QStringList, tried);
        QFETCH(QString, next);
        SaslExchange sasl;
        sasl.serverMechanisms = serverList;
        sasl.tried = tried;
        // usableMechanisms narrows the choice by what the client holds, and nextMechanism by what
        // the server listed and what was already tried.
        QCOMPARE(nextMechanism(usableMechanisms(certificate, password), sasl), next);
    }

    void offeredMechanisms() {
        SaslExchange sasl;
        // Only the value of the sasl capability is taken, upper-cased and split at commas. The
        // other capabilities on the line are ignored.
        noteOfferedMechanisms(sasl, u"multi-prefix sasl=plain,EXTERNAL,scram-sha-256 sts");
        QCOMPARE(sasl.serverMechanisms, (QStringList{"PLAIN", "EXTERNAL", "SCRAM-SHA-256"}));
        noteOfferedMechanisms(sasl, u"server-time"); // no sasl value: the list stays
        QCOMPARE(sasl.serverMechanisms.size(), 3);
    }

    // Each mechanism fails in turn; every one is tried once, strongest first, and the last
    // failure ends the negotiation with the mechanisms named.
    void fallBackThroughEveryMechanism() {
        // With a certificate and all three mechanisms offered, the client starts with EXTERNAL.
        Negotiating f("sasl=EXTERNAL,SCRAM-SHA-256,PLAIN", QStringLiteral("/c.pem"));
        QCOMPARE(f.transport.sent.last(), "AUTHENTICATE EXTERNAL");
        // EXTERNAL carries no data, so the client answers the server's "+" with "+".
        f.line("AUTHENTICATE +");
        QCOMPARE(f.transport.sent.last(), "AUTHENTICATE +");
        // A 904 makes the client move straight to the next mechanism and log both the switch and
        // the server's reason.
        f.line(":srv 904 * :Certificate fingerprint not known");
        QCOMPARE(f.transport.sent.last(), "AUTHENTICATE SCRAM-SHA-256");
        QVERIFY(f.lines().contains("*** SASL EXTERNAL failed; trying SCRAM-SHA-256"));
        QVERIFY(f.lines().contains("Certificate fingerprint not known")); // the server's words
        // SCRAM fails before the server has asked for anything, and PLAIN follows.
        f.line(":srv 904 * :SASL authentication failed");
        QCOMPARE(f.transport.sent.last(), "AUTHENTICATE PLAIN");
        f.line("AUTHENTICATE +");
        // PLAIN's payload is the authorization identity, the authentication identity and the
        // password, separated by NULs: 4 + 1 + 4 + 1 + 6 = 16 bytes.
        QCOMPARE(f.lastPayload(), QByteArray("user\0user\0pencil", 16));
        f.line(":srv 904 * :Wrong password");
        // With every mechanism tried, the client ends capability negotiation and carries on
        // without an account.
        QCOMPARE(f.transport.sent.last(), "CAP END");
        QVERIFY(f.lines().contains("*** SASL sign-in failed (tried EXTERNAL, SCRAM-SHA-256, "
                                   "PLAIN); signing on without an account"));
        // A failure arriving after CAP END triggers nothing, so the last sent line is still CAP
        // END.
        f.line(":srv 904 * :late"); // nothing more is sent
        QCOMPARE(f.transport.sent.last(), "CAP END");
    }

    // The 908 list that comes with a failure narrows the next choice.
    void serverListAfterFailure() {
        // "sasl" without a value names no mechanisms, and without a certificate SCRAM-SHA-256
        // comes first.
        Negotiating f("sasl");
        QCOMPARE(f.transport.sent.last(), "AUTHENTICATE SCRAM-SHA-256");
        // The 908 list arrives before the 904 and is what the next choice consults. EXTERNAL is in
        // it but unusable without a certificate, so PLAIN is chosen.
        f.line(":srv 908 * PLAIN,EXTERNAL :are available SASL mechanisms");
        f.line(":srv 904 * :SASL authentication failed");
        QCOMPARE(f.transport.sent.last(), "AUTHENTICATE PLAIN");
        f.line(":srv AUTHENTICATE +");
        // The 903 completes the sign-in, and CAP END follows.
        f.line(":srv 903 * :SASL authentication successful");
        QCOMPARE(f.transport.sent.last(), "CAP END");
    }

    // The whole SCRAM exchange against the server's side computed here: the right signature
    // signs in, a wrong one is refused and nothing else is tried.
    void scramExchange_data() {
        QTest::addColumn<bool>("serverKnowsPassword");
        QTest::newRow("signature matches") << true;
        QTest::newRow("signature does not match") << false;
    }
    void scramExchange() {
        QFETCH(bool, serverKnowsPassword);
        // There is no certificate, so SCRAM-SHA-256 goes first. PLAIN stays offered so the test
        // can show it is not tried after a refusal.
        Negotiating f("sasl=SCRAM-SHA-256,PLAIN");
        f.line("AUTHENTICATE +");
        // The random nonce follows the 12 characters of "n,,n=user,r=". mid(12) takes it to build
        // a server nonce that extends it.
        const QByteArray clientFirst = f.lastPayload();
        QVERIFY2(clientFirst.startsWith("n,,n=user,r="), clientFirst.constData());
        // i=4096 must match the count serverFinal uses, or the computed signature would differ
        // from the client's.
        const QByteArray serverFirst =
            "r=" + clientFirst.mid(12) + "%hvYD,s=W22ZaJ0SNY7soEsUEjb6gQ==,i=4096";
        f.authenticate(serverFirst);
        const QByteArray clientFinal = f.lastPayload();
        QVERIFY2(clientFinal.startsWith("c=biws,r=" + clientFirst.mid(12) + "%hvYD,p="),
                 clientFinal.constData());
        // serverFinal computes what a server that knows "pencil" would send.
        QByteArray final = serverFinal(clientFirst, serverFirst, clientFinal);
        // Index 5 lies inside the base64 signature after "v=". Swapping that character between 'A'
        // and 'B' always changes it, so the signature cannot match.
        if (!serverKnowsPassword) final[5] = final[5] == 'A' ? 'B' : 'A';
        f.authenticate(final);
        if (serverKnowsPassword) {
            QCOMPARE(f.transport.sent.last(), "AUTHENTICATE +");
            f.line(":srv 903 * :SASL authentication successful");
            QCOMPARE(f.transport.sent.last(), "CAP END");
            return;
        }
        // On a mismatch the client itself aborts with "AUTHENTICATE *" and ends negotiation.
        QCOMPARE(f.transport.sent.mid(f.transport.sent.size() - 2),
                 (QStringList{"AUTHENTICATE *", "CAP END"}));
        QVERIFY2(f.lines().contains("*** SASL SCRAM-SHA-256: the server's signature does not "
                                    "match (the server may not know your password): sign-in "
                                    "refused; signing on without an account"),
                 qPrintable(f.lines().join('\n')));
        // The server's answers to the abort must not start PLAIN: a refused signature ends SASL
        // for this server.
        const qsizetype sentBefore = f.transport.sent.size();
        f.line(":srv 904 * :SASL authentication aborted"); // no PLAIN for this server
        f.line(":srv 906 * :SASL authentication aborted");
        QCOMPARE(f.transport.sent.size(), sentBefore);
    }

    // Payloads that are not base64, or never end, give up the sign-in with a line that says
    // why; a payload in 400-byte pieces is put together first.
    void serverPayloads_data() {
        // Each piece goes out as its own AUTHENTICATE line. The leading "+" asks for the client's
        // first message.
        QTest::addColumn<QList<QByteArray>>("pieces"); // after AUTHENTICATE SCRAM-SHA-256
        QTest::addColumn<QString>("shown");            // empty: the exchange goes on
        using L = QList<QByteArray>;
        QTest::newRow("not base64") << L{"+", "r=abc!!"}
                                    << "*** SASL SCRAM-SHA-256: the server sent a message that is "
                                       "not base64; signing on without an account";
        // '*' is not base64, though the characters around it are.
        QTest::newRow("base64 with a stray character")
            << L{"+", "cj1h*GJj"}
            << "*** SASL SCRAM-SHA-256: the server sent a message that is not base64; signing on "
               "without an account";
        // Twenty-one pieces of exactly 400 characters each keep saying more follows, and the 8400
        // characters are refused as too long.
        QTest::newRow("pieces without end")
            << L{"+"} + L(21, QByteArray(400, 'A'))
            << "*** SASL SCRAM-SHA-256: the server's message is too long; signing on without an "
               "account";
        // The 400-character piece promises more, so it is held and joined with the short piece
        // that ends the message. The joined payload decodes, but it is not a valid SCRAM first
        // message.
        QTest::newRow("first message in two pieces, malformed")
            << L{"+", QByteArray(400, 'A'), "QUFB"}
            << "*** SASL SCRAM-SHA-256: the server's first message is malformed; signing on "
               "without an account";
    }
    void serverPayloads() {
        QFETCH(QList<QByteArray>, pieces);
        QFETCH(QString, shown);
        Negotiating f("sasl=SCRAM-SHA-256");
        for (const QByteArray& piece : pieces)
            f.line(":srv AUTHENTICATE " + piece);
        // Every row ends with the abort and CAP END, and the last shown line says why.
        QCOMPARE(f.transport.sent.mid(f.transport.sent.size() - 2),
                 (QStringList{"AUTHENTICATE *", "CAP END"}));
        QCOMPARE(f.lines().last(), shown);
    }

    // A payload of any size goes in 400-byte pieces, an exact multiple ending with "+".
    void outgoingPieces_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QList<int>>("pieces");
        // An empty payload is a single "+" line.
        QTest::newRow("empty") << 0 << QList<int>{1};
        // 300 bytes encode to exactly 400 base64 characters, so a "+" must follow to mark the end
        // of the payload.
        QTest::newRow("300 bytes: exactly 400") << 300 << QList<int>{400, 1};
        // 301 bytes encode to 404 characters: one full piece, then a 4-character piece that itself
        // ends the payload.
        QTest::newRow("301 bytes") << 301 << QList<int>{400, 4};
    }
    void outgoingPieces() {
        QFETCH(int, bytes);
        QFETCH(QList<int>, pieces);
        QList<int> sizes;
        // Each line's size minus the 13 characters of "AUTHENTICATE " gives the piece length.
        for (const QString& line : authenticateLines(QByteArray(bytes, 'x')))
            sizes << int(line.size() - 13);
        QCOMPARE(sizes, pieces);
    }
};

QTEST_GUILESS_MAIN(TestSasl)
#include "tst_sasl.moc"
