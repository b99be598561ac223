#include "FakeClient.h"
#include "connection/SignOn.h"
#include "protocol/Capabilities.h"
#include "protocol/StsOffer.h"
#include "servers/ServerList.h"
#include "servers/StsPolicies.h"

#include <QFileInfo>
#include <QTest>

// STS: the policy's value, the private file that keeps policies per host, and what a plain
// or a TLS connection does with a policy the server advertises.
class TestSts : public QObject {
    Q_OBJECT

    static constexpr qint64 Start = 1767225600; // 2026-01-01 00:00 UTC

    // A client signing on to "irc.example" over the given kind of connection, watching for
    // the server's STS policy.
    struct SigningOn : FakeClient {
        SigningOn(bool tls, bool verified) : FakeClient(QString()) {
            clock.time = QDateTime::fromSecsSinceEpoch(Start);
            setUser("me", "ident@mhost", "Full Name");
            network->server.caps.sts = {true, QStringLiteral("irc.example"), tls ? 6697 : 6667, tls,
                                        verified};
            signOn(*network, transport, QStringLiteral("irc.example"), tls ? 6697 : 6667);
            clearRecords();
        }
        // Where a plain connection to the host goes now.
        ServerTarget plainTarget() {
            ServerTarget target;
            target.host = "IRC.example";
            target.port = 6667;
            applyStsPolicy(*network, target);
            return target;
        }
        std::optional<StsPolicy> stored() {
            return findStsPolicy(*settings, network->env.errorLog, u"irc.example",
                                 clock.time.toSecsSinceEpoch());
        }
    };

  private slots:
    void initTestCase() { qputenv("TZ", "UTC"); }

    void values_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("port");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("problems");
        QTest::newRow("both") << "port=6697,duration=300" << 6697 << qint64(300) << "";
        QTest::newRow("other keys and flags") << "preload,duration=0,x=y" << -1 << qint64(0) << "";
        QTest::newRow("port 0") << "port=0" << -1 << qint64(-1) << "port=0 is no port";
        QTest::newRow("port too large")
            << "port=65536" << -1 << qint64(-1) << "port=65536 is no port";
        QTest::newRow("port negative")
            << "port=-6697" << -1 << qint64(-1) << "port=-6697 is no port";
        QTest::newRow("port empty") << "port=,duration=5" << -1 << qint64(5) << "port= is no port";
        QTest::newRow("duration not a number")
            << "port=6697,duration=1e9" << 6697 << qint64(-1)
            << "duration=1e9 is not a number of seconds up to ten years";
        QTest::newRow("duration negative")
            << "duration=-1" << -1 << qint64(-1)
            << "duration=-1 is not a number of seconds up to ten years";
        QTest::newRow("duration past ten years")
            << "duration=999999999999999999999" << -1 << qint64(-1)
            << "duration=999999999999999999999 is not a number of seconds up to ten years";
    }
    void values() {
        QFETCH(QString, value);
        QFETCH(int, port);
        QFETCH(qint64, duration);
        QFETCH(QString, problems);
        const StsAdvert advert = parseStsValue(value);
        QCOMPARE(advert.port, port);
        QCOMPARE(advert.duration, duration);
        QCOMPARE((QStringList{advert.portProblem, advert.durationProblem}.join("")), problems);
    }

    // Expired policies, unreadable lines and repeated hosts (the last wins) are left out.
    void fileLines() {
        const QByteArray bytes = "a.example\t6697\t2000\n"
                                 "expired.example\t6697\t1000\n"
                                 "garbage\n"
                                 "bad.example\tport\t3000\n"
                                 "zero.example\t0\t3000\n"
                                 "A.example\t7000\t3000\r\n";
        const std::vector<StsPolicy> policies = parseStsPolicies(bytes, 1000);
        QCOMPARE(policies.size(), size_t(1));
        QCOMPARE(policies[0].host, "a.example");
        QCOMPARE(policies[0].port, 7000);
        QCOMPARE(policies[0].expiresAt, 3000);
        QCOMPARE(stsPoliciesBytes(policies), QByteArray("a.example\t7000\t3000\n"));
    }

    // A plain connection that sees a policy leaves at once for TLS on its port, asking for
    // nothing more; the next connection goes there. Nothing is kept from a plain connection.
    void plainConnectionUpgrades() {
        SigningOn f(false, false);
        f.line(":srv CAP * LS * :multi-prefix sasl sts=port=6697");
        f.line(":srv CAP * LS :server-time");
        QCOMPARE(f.transport.sent, QStringList());
        QCOMPARE(f.lastLine(),
                 "*** irc.example asks for TLS (STS policy): reconnecting on port 6697");
        QCOMPARE(f.network->link(), LinkState::Closing);
        const ServerTarget target = f.plainTarget();
        QVERIFY(target.tls);
        QCOMPARE(target.port, 6697);
        QVERIFY(!f.stored());
        QVERIFY(!f.plainTarget().tls); // the upgrade was for that one connection
    }

    // A TLS connection whose certificate verified keeps the policy for its duration; the
    // host's plain connections go to TLS until it expires, and duration=0 removes it.
    void verifiedConnectionKeepsPolicy() {
        SigningOn f(true, true);
        f.line(":srv CAP * LS :sts=port=7000,duration=3600");
        QCOMPARE(f.lastLine(), "*** STS policy of irc.example: TLS on port 6697 until "
                               "2026-01-01 01:00");
        QCOMPARE(f.transport.sent, QStringList{"CAP END"});
        QCOMPARE(QFileInfo(stsPoliciesPath(*f.settings)).permissions(),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                     QFileDevice::WriteUser);
        f.clock.time = f.clock.time.addSecs(3599);
        const ServerTarget target = f.plainTarget();
        QVERIFY(target.tls);
        QCOMPARE(target.port, 6697);
        QVERIFY(
            f.lastLine().startsWith("*** irc.example has an STS policy until 2026-01-01 01:00"));
        f.clock.time = f.clock.time.addSecs(1);
        QVERIFY(!f.plainTarget().tls);
    }

    // duration=0 from a verified TLS connection removes the host's policy.
    void zeroDurationRemovesPolicy() {
        SigningOn f(true, true);
        QVERIFY(
            recordStsPolicy(*f.settings, f.network->env.errorLog, u"irc.example", 6697, 60, Start));
        QVERIFY(f.stored());
        f.line(":srv CAP * LS :sts=duration=0");
        QVERIFY(!f.stored());
        QCOMPARE(f.lastLine(), "*** STS policy of irc.example removed by the server");
    }

    // What is never taken: a policy from a TLS connection that did not verify, and silly
    // values, each with a line that says so; negotiation goes on.
    void policiesRefused_data() {
        QTest::addColumn<bool>("tls");
        QTest::addColumn<bool>("verified");
        QTest::addColumn<QByteArray>("offer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("unverified TLS")
            << true << false << QByteArray("sts=port=6697,duration=3600 server-time")
            << "*** STS policy of irc.example not kept: its certificate was not verified";
        QTest::newRow("silly duration on TLS")
            << true << true << QByteArray("sts=duration=forever server-time")
            << "*** STS policy of irc.example ignored: duration=forever is not a number of "
               "seconds up to ten years";
        QTest::newRow("silly port on plain")
            << false << false << QByteArray("sts=port=99999,duration=30 server-time")
            << "*** STS policy of irc.example ignored: port=99999 is no port";
        QTest::newRow("no port on plain")
            << false << false << QByteArray("sts=duration=30 server-time")
            << "*** STS policy of irc.example ignored: it names no port";
    }
    void policiesRefused() {
        QFETCH(bool, tls);
        QFETCH(bool, verified);
        QFETCH(QByteArray, offer);
        QFETCH(QString, shown);
        SigningOn f(tls, verified);
        f.line(":srv CAP * LS :" + offer);
        QCOMPARE(f.lastLine(), shown);
        QCOMPARE(f.transport.sent, QStringList{"CAP REQ :server-time"});
        QVERIFY(!f.stored());
        QVERIFY(!f.plainTarget().tls);
        QCOMPARE(f.network->link(), LinkState::Registering);
    }
};

QTEST_GUILESS_MAIN(TestSts)
#include "tst_sts.moc"
