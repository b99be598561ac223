// Away while the desktop is idle: when the step is taken, and what reaches the server as the
// user leaves and comes back.
#include "FakeClient.h"
#include "commands/IdleAway.h"
#include "settings/OptionsPages.h"

// Registers IdleAwayRule with Qt's meta-type system so steps_data can use it as a test column.
Q_DECLARE_METATYPE(IdleAwayRule)

class TestIdleAway : public QObject {
    Q_OBJECT
  private slots:
    void steps_data();
    void steps();
    void awayAndBack();
    void awayByHandIsLeftAlone();
    void messageFromSettings();
    void optionsStoreMinutes();
};

void TestIdleAway::steps_data() {
    QTest::addColumn<IdleAwayRule>("rule");
    QTest::addColumn<int>("step");
    // The baseline sits exactly on the limit (60 of 60 seconds) with the option on and signed on,
    // and its row expects GoAway, so reaching the limit is enough.
    const IdleAwayRule on{.enabled = true, .idleSeconds = 60, .limitSeconds = 60, .signedOn = true};
    // Copies the baseline and applies one change, so each row differs from the GoAway case only in
    // the fields it sets.
    auto with = [&on](auto change) {
        IdleAwayRule rule = on;
        change(rule);
        return rule;
    };
    QTest::newRow("idle exactly the limit") << on << int(IdleStep::GoAway);
    QTest::newRow("a second short")
        << with([](auto& r) { r.idleSeconds = 59; }) << int(IdleStep::None);
    QTest::newRow("option off") << with([](auto& r) { r.enabled = false; }) << int(IdleStep::None);
    QTest::newRow("not signed on")
        << with([](auto& r) { r.signedOn = false; }) << int(IdleStep::None);
    QTest::newRow("away by hand") << with([](auto& r) { r.away = true; }) << int(IdleStep::None);
    // awayByIdle set while away is still false means our AWAY went out and no reply has come yet,
    // so no second one is sent.
    QTest::newRow("already sent, no answer yet")
        << with([](auto& r) { r.awayByIdle = true; }) << int(IdleStep::None);
    QTest::newRow("back after our away") << with([](auto& r) {
        r.idleSeconds = 0;
        r.away = r.awayByIdle = true;
    }) << int(IdleStep::ComeBack);
    // Coming back does not need the option: even with it switched off while away, one idle second
    // gives ComeBack.
    QTest::newRow("back, option turned off meanwhile") << with([](auto& r) {
        r.idleSeconds = 1;
        r.enabled = false;
        r.away = r.awayByIdle = true;
    }) << int(IdleStep::ComeBack);
    // Away without awayByIdle counts as set by hand, so activity leaves it alone.
    QTest::newRow("back, away by hand stays") << with([](auto& r) {
        r.idleSeconds = 0;
        r.away = true;
    }) << int(IdleStep::None);
}

void TestIdleAway::steps() {
    QFETCH(IdleAwayRule, rule);
    QFETCH(int, step);
    // The expected step is kept as an int column, so the enum is compared as an int too.
    QCOMPARE(int(idleStep(rule)), step);
}

void TestIdleAway::awayAndBack() {
    FakeClient client;
    client.set("idleaway", 1);
    client.set("idletime", 120);
    // 119 seconds against a 120 second limit sends nothing.
    applyIdleTime(*client.network, 119);
    QCOMPARE(client.transport.sent, QStringList());
    applyIdleTime(*client.network, 120);
    applyIdleTime(*client.network, 130); // before the server's answer: sent once
    QCOMPARE(client.transport.sent, QStringList{"AWAY :Away from the keyboard"});
    client.line(":irc.test 306 me :You have been marked as being away");
    applyIdleTime(*client.network, 500);
    // The drop to 2 seconds sends the bare AWAY. After the 305 reply clears the away state, 3
    // seconds sends nothing more, so the list holds exactly two lines.
    applyIdleTime(*client.network, 2);
    client.line(":irc.test 305 me :You are no longer marked as being away");
    applyIdleTime(*client.network, 3);
    QCOMPARE(client.transport.sent, (QStringList{"AWAY :Away from the keyboard", "AWAY"}));
    QVERIFY(!client.network->server.away);
    // Idle again: away again.
    applyIdleTime(*client.network, 120);
    // A third line shows that the return reset the idle state, so the next idle stretch goes away
    // again.
    QCOMPARE(client.transport.sent.size(), 3);
}

void TestIdleAway::awayByHandIsLeftAlone() {
    FakeClient client;
    client.set("idleaway", 1);
    client.set("idletime", 60);
    client.type(QString(), QStringLiteral("/away lunch"));
    client.line(":irc.test 306 me :You have been marked as being away");
    // Drops what the typed /away sent, so only idle-driven traffic is checked below.
    client.clearRecords();
    applyIdleTime(*client.network, 600);
    // Neither a long idle time nor a return to zero touches an away set by hand.
    applyIdleTime(*client.network, 0);
    QCOMPARE(client.transport.sent, QStringList());
    // A new connection starts not away; the idle watch may act on it again.
    client.goOnline();
    applyIdleTime(*client.network, 600);
    QCOMPARE(client.transport.sent, QStringList{"AWAY :Away from the keyboard"});
}

void TestIdleAway::messageFromSettings() {
    FakeClient client;
    client.set("idleaway", 1);
    // The message has outer spaces and a CR LF inside. The expected AWAY shows the ends trimmed
    // and the line break turned into one space.
    client.set("awaymsg", QStringLiteral("  gone\r\nfishing "));
    applyIdleTime(*client.network, IdleAwayDefaults::LimitSeconds); // no idletime: the default
    QCOMPARE(client.transport.sent, QStringList{"AWAY :gone fishing"});
}

// The options show whole minutes; the setting keeps seconds, and is written only once idle
// away was switched on.
void TestIdleAway::optionsStoreMinutes() {
    FakeClient client;
    Settings& settings = *client.settings;
    OptionsValues values = readOptions(settings, client.network->env.errorLog);
    // With nothing stored, the options show 10 minutes.
    QCOMPARE(values.idleMinutes, 10);
    writeOptions(settings, client.network->env.errorLog, values);
    // Writing the values back with idle away still off leaves idletime unwritten.
    QVERIFY(!settings.hasValue(Settings::SettingsKey, QStringLiteral("idletime")));
    values.checks.insert(QStringLiteral("idleaway"), 1);
    values.idleMinutes = 3;
    values.awaymsg = QStringLiteral("brb");
    writeOptions(settings, client.network->env.errorLog, values);
    // 3 minutes are stored as 180 seconds.
    QCOMPARE(settings.readNumber(QStringLiteral("idletime")), 180);
    QCOMPARE(readOptions(settings, client.network->env.errorLog).awaymsg, QStringLiteral("brb"));
    client.set("idletime", 61); // a part of a minute shows as the whole minute
    QCOMPARE(readOptions(settings, client.network->env.errorLog).idleMinutes, 2);
    client.set("idletime", 2147483647);
    // A stored value far above the range is shown clamped to IdleMinutesMax.
    QCOMPARE(readOptions(settings, client.network->env.errorLog).idleMinutes, IdleMinutesMax);
}

QTEST_GUILESS_MAIN(TestIdleAway)
#include "tst_idleaway.moc"
