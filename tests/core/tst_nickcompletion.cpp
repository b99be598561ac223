// Tab completion of nicks: the order offered (recent speakers first), matching ignoring
// case, the suffix at the start of a line and elsewhere, and cycling with repeated Tabs.
#include "FakeClient.h"
#include "commands/NickCompletion.h"

#include <QtTest>

namespace {
struct ChannelFixture : FakeClient {
    int channel = -1;
    ChannelFixture() {
        network->server.ownNick = QStringLiteral("me");
        joinChannel("#x", "me @Alice +alan bob Albert carol");
        channel = indexOf(QStringLiteral("#x"));
    }
    void says(const QByteArray& nick, const QByteArray& text = "hi") {
        line(":" + nick + "!u@h PRIVMSG #x :" + text);
    }
    QStringList nicks() const { return completionNicks(*network, channel); }
};

// Presses Tab count times on text with the caret at its end; the text after each press.
QStringList tabs(NickCompletion& completion, QString text, int count, const QStringList& nicks) {
    int caret = int(text.size());
    QStringList seen;
    for (int i = 0; i < count; ++i) {
        if (!completion.complete(text, caret, [&] { return nicks; })) break;
        seen << text.left(caret) + QLatin1Char('|') + text.mid(caret);
    }
    return seen;
}
} // namespace

class TestNickCompletion : public QObject {
    Q_OBJECT
  private slots:
    void recentSpeakersComeFirst();
    void completion_data();
    void completion();
    void editingStartsANewCompletion();
    void privateConversationOffersThePartner();
};

void TestNickCompletion::recentSpeakersComeFirst() {
    ChannelFixture f;
    // The list's own order: operators, voiced, then the rest alphabetically; never "me".
    QCOMPARE(f.nicks(), QStringList({"Alice", "alan", "Albert", "bob", "carol"}));
    f.says("bob");
    f.says("Albert");
    f.says("ALBERT", "\x01"
                     "ACTION waves\x01"); // any case, actions count too
    f.says("ghost");                      // not in the channel: never offered
    QCOMPARE(f.nicks(), QStringList({"Albert", "bob", "Alice", "alan", "carol"}));
    f.says("bob");
    QCOMPARE(f.nicks().first(), QStringLiteral("bob"));
    f.line(":bob!u@h PART #x");
    QCOMPARE(f.nicks(), QStringList({"Albert", "Alice", "alan", "carol"}));
}

void TestNickCompletion::completion_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QStringList>("seen"); // the text after each Tab, "|" the caret
    const QStringList nicks{"Albert", "alan", "Alice", "bob"};
    QTest::addColumn<QStringList>("nicks");
    QTest::newRow("start of line, cycles round")
        << "al" << 4 << QStringList({"Albert: |", "alan: |", "Alice: |", "Albert: |"}) << nicks;
    QTest::newRow("inside a line")
        << "hi AL" << 2 << QStringList({"hi Albert |", "hi alan |"}) << nicks;
    QTest::newRow("one match stays") << "b" << 2 << QStringList({"bob: |", "bob: |"}) << nicks;
    QTest::newRow("no match") << "zed" << 1 << QStringList() << nicks;
    QTest::newRow("no word before the caret") << "hi " << 1 << QStringList() << nicks;
    QTest::newRow("empty line") << "" << 1 << QStringList() << nicks;
    QTest::newRow("no nicks") << "al" << 1 << QStringList() << QStringList();
}

void TestNickCompletion::completion() {
    QFETCH(QString, typed);
    QFETCH(int, tabs);
    QFETCH(QStringList, seen);
    QFETCH(QStringList, nicks);
    NickCompletion completion;
    QCOMPARE(::tabs(completion, typed, tabs, nicks), seen);
}

void TestNickCompletion::editingStartsANewCompletion() {
    const QStringList nicks{"Albert", "alan", "bob"};
    NickCompletion completion;
    QString text = QStringLiteral("al and b");
    int caret = 2; // the caret after "al", text follows it
    QVERIFY(completion.complete(text, caret, [&] { return nicks; }));
    QCOMPARE(text, u"Albert:  and b");
    QCOMPARE(caret, 8);
    QVERIFY(completion.complete(text, caret, [&] { return nicks; }));
    QCOMPARE(text, u"alan:  and b");
    // The user typed: the next Tab completes the new word, not the old cycle.
    text = QStringLiteral("alan: b");
    caret = int(text.size());
    QVERIFY(completion.complete(text, caret, [&] { return nicks; }));
    QCOMPARE(text, u"alan: bob ");
}

void TestNickCompletion::privateConversationOffersThePartner() {
    ChannelFixture f;
    f.line(":Zed!u@h PRIVMSG me :hello");
    QCOMPARE(completionNicks(*f.network, f.indexOf(QStringLiteral("Zed"))), QStringList{"Zed"});
    QVERIFY(completionNicks(*f.network, 0).isEmpty()); // the status tab has no nicks
}

QTEST_GUILESS_MAIN(TestNickCompletion)
#include "tst_nickcompletion.moc"
