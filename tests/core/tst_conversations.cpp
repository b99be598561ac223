// The conversation set and the channel nick lists.
#include "conversations/ConversationSet.h"
#include "conversations/NickList.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
struct EventLog : ConversationObserver {
    QStringList events;
    void conversationAdded(int i) override { events << QStringLiteral("added %1").arg(i); }
    void conversationRemoved(int i) override { events << QStringLiteral("removed %1").arg(i); }
    void currentChanged(int i) override { events << QStringLiteral("current %1").arg(i); }
    void activityChanged(int i) override { events << QStringLiteral("activity %1").arg(i); }
    void nickListChanged(int i) override { events << QStringLiteral("nicks %1").arg(i); }
    void lineAppended(int i) override { events << QStringLiteral("line %1").arg(i); }
};

QStringList rowTexts(const NickList& list) {
    QStringList texts;
    list.forRows(0, list.count(), [&](const NickEntry& e) { texts << e.text; });
    return texts;
}
} // namespace

class TestConversations : public QObject {
    Q_OBJECT
private slots:
    void lookupIgnoresCaseAndKeepsCreatingCase();
    void statusTabIsNeverComparedByName();
    void querySoundOnlyForNewPrivateConversations();
    void removalSelectsStatusTab();
    void observersHearEveryChange();
    void activityMarking();
    void nickListOrder_data();
    void nickListOrder();
    void findNick_data();
    void findNick();
    void renameAndModeKeepTheRowConsistent();
    void addNickIfAbsentAndRemove();
    void largeListStaysSortedAndSearchable();
};

void TestConversations::lookupIgnoresCaseAndKeepsCreatingCase() {
    ConversationSet set;
    QCOMPARE(set.count(), 1);
    QCOMPARE(set.pobierz_nazwe(0), QStringLiteral("Status"));
    const int chat = set.dodaj_zakladke(QStringLiteral("#Chat"));
    QCOMPARE(chat, 1);
    QCOMPARE(set.dodaj_zakladke(QStringLiteral("#CHAT")), chat);
    QCOMPARE(set.znajdz_zakladke(QStringLiteral("#chat")), chat);
    QCOMPARE(set.pobierz_nazwe(chat), QStringLiteral("#Chat"));
    QCOMPARE(set.pobierz_nazwe(chat, 3), QStringLiteral("#Ch"));
    QCOMPARE(set.znajdz_zakladke(QString()), 0);
    QCOMPARE(set.znajdz_zakladke(QStringLiteral("#chatter")), -1);
    QVERIFY(set.NickListByName(QStringLiteral("#chat")));
    QVERIFY(set.NickListByName(QStringLiteral("&local")) == nullptr); // no such tab
    const int local = set.dodaj_zakladke(QStringLiteral("&local"));
    QVERIFY(set.NickListByIndex(local));
    const int query = set.dodaj_zakladke(QStringLiteral("bob"));
    QVERIFY(set.NickListByIndex(query) == nullptr);
    QVERIFY(set.TextViewByName(QStringLiteral("BOB")) == set.pobierz_hwndtxtbiez(query));
    set.setCurrentIndex(query);
    QCOMPARE(set.pobierz_nazwebiez(), QStringLiteral("bob"));
}

void TestConversations::statusTabIsNeverComparedByName() {
    ConversationSet set;
    QCOMPARE(set.znajdz_zakladke(QStringLiteral("Status")), -1);
    QVERIFY(set.TextViewByName(QStringLiteral("status")) == nullptr);
    QCOMPARE(set.dodaj_zakladke(QStringLiteral("status")), 1);
}

void TestConversations::querySoundOnlyForNewPrivateConversations() {
    ConversationSet set;
    QStringList played;
    set.playSound = [&](const QString& event) { played << event; };
    set.dodaj_zakladke(QStringLiteral("#chat"));
    set.dodaj_zakladke(QStringLiteral("&local"));
    QVERIFY(played.isEmpty());
    set.dodaj_zakladke(QStringLiteral("bob"));
    QCOMPARE(played, QStringList{QStringLiteral("query")});
    set.dodaj_zakladke(QStringLiteral("Bob"));
    QCOMPARE(played.size(), 1);
}

void TestConversations::removalSelectsStatusTab() {
    ConversationSet set;
    for (const char* name : {"#a", "#b", "c", "d"})
        set.dodaj_zakladke(QString::fromLatin1(name));
    set.setCurrentIndex(4);
    QCOMPARE(set.usun_zakladke(3), 1);
    QCOMPARE(set.count(), 4);
    QCOMPARE(set.currentIndex(), 0);
    QCOMPARE(set.pobierz_nazwe(3), QStringLiteral("d"));
    set.usun_zakladke(0); // the status tab stays
    set.usun_zakladke(9);
    set.usun_zakladkeT(QStringLiteral("nobody"));
    QCOMPARE(set.count(), 4);
    set.usun_zakladkeT(QStringLiteral("#A"));
    QCOMPARE(set.znajdz_zakladke(QStringLiteral("#a")), -1);
    set.RemoveAllConversations();
    QCOMPARE(set.count(), 1);
    QCOMPARE(set.pobierz_nazwe(0), QStringLiteral("Status"));
}

void TestConversations::observersHearEveryChange() {
    ConversationSet set;
    EventLog log;
    set.addObserver(&log);
    set.dodaj_zakladke(QStringLiteral("#a"));
    set.DodajDoListyOpt(QStringLiteral("#a"), QStringLiteral("@op"));
    set.markActivity(1, 0xFF);
    set.notifyLineAppended(1);
    set.setCurrentIndex(1);
    set.usun_zakladke(1);
    set.removeObserver(&log);
    set.dodaj_zakladke(QStringLiteral("#b"));
    QCOMPARE(log.events, (QStringList{"added 1", "nicks 1", "activity 1", "line 1", "current 1",
                                      "removed 1", "current 0"}));
}

void TestConversations::activityMarking() {
    ConversationSet set;
    const int a = set.dodaj_zakladke(QStringLiteral("#a"));
    const int b = set.dodaj_zakladke(QStringLiteral("#b"));
    set.markActivity(a, 0);
    QCOMPARE(set.pobierz_lparam(a)->activityColour, 0x808080u);
    set.markActivity(b, 0x0000FF);
    QCOMPARE(set.pobierz_lparam(b)->activityColour, 0x0000FFu);
    set.setCurrentIndex(b);
    QCOMPARE(set.pobierz_lparam(b)->activityColour, 0u);
    set.markActivity(b, 0x00FF00); // the selected tab is never marked
    QCOMPARE(set.pobierz_lparam(b)->activityColour, 0u);
}

void TestConversations::nickListOrder_data() {
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("classes then names")
        << QStringList{"@bob", "+amy", "Zed", "carl"} << QStringList{"@bob", "+amy", "carl", "Zed"};
    QTest::newRow("case ignored") << QStringList{"bob", "Carl", "alice", "BOB2", "Alice_"}
                                  << QStringList{"alice", "Alice_", "bob", "BOB2", "Carl"};
    QTest::newRow("operators sorted too")
        << QStringList{"@zz", "+b", "@AA", "+A", "m"} << QStringList{"@AA", "@zz", "+A", "+b", "m"};
    QTest::newRow("other characters by code")
        << QStringList{"[x]", "_y", "a", "`z", "{w}"} << QStringList{"[x]", "_y", "`z", "a", "{w}"};
    QTest::newRow("duplicates kept, empty words dropped")
        << QStringList{"a", "", "@", "A", "a"} << QStringList{"a", "A", "a"};
}

void TestConversations::nickListOrder() {
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    ConversationSet set;
    set.dodaj_zakladke(QStringLiteral("#c"));
    for (const QString& nick : added)
        QCOMPARE(set.DodajDoListyOpt(QStringLiteral("#C"), nick), 1);
    QCOMPARE(rowTexts(*set.NickListByName(QStringLiteral("#c"))), expected);
}

void TestConversations::findNick_data() {
    QTest::addColumn<QString>("sought");
    QTest::addColumn<int>("row");
    // Rows: @bob, +amy, carl, Zed
    QTest::newRow("with prefix") << "@bob" << 0;
    QTest::newRow("bare") << "bob" << 0;
    QTest::newRow("other case") << "BOB" << 0;
    QTest::newRow("wrong prefix still found") << "+bob" << 0;
    QTest::newRow("voiced") << "AMY" << 1;
    QTest::newRow("plain") << "zed" << 3;
    QTest::newRow("absent") << "bo" << -1;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("prefix only") << "@" << -1;
    QTest::newRow("key is not the nick") << "0bob" << -1;
}

void TestConversations::findNick() {
    QFETCH(QString, sought);
    QFETCH(int, row);
    ConversationSet set;
    set.dodaj_zakladke(QStringLiteral("#c"));
    for (const char* nick : {"@bob", "+amy", "Zed", "carl"})
        set.DodajDoListyOpt(QStringLiteral("#c"), QString::fromLatin1(nick));
    QCOMPARE(set.FindNick(QStringLiteral("#c"), sought), row);
    QCOMPARE(set.FindNick(QStringLiteral("#other"), sought), -1);
}

void TestConversations::renameAndModeKeepTheRowConsistent() {
    ConversationSet set;
    const QString c = QStringLiteral("#c");
    set.dodaj_zakladke(c);
    for (const char* nick : {"@bob", "+amy", "Zed", "carl"})
        set.DodajDoListyOpt(c, QString::fromLatin1(nick));
    const NickList& list = *set.NickListByName(c);

    QCOMPARE(set.RenameNick(c, QStringLiteral("bob"), QStringLiteral("rob")), 1);
    const NickEntry& rob = list.row(set.FindNick(c, QStringLiteral("rob")));
    QCOMPARE(rob.text, QStringLiteral("@rob"));
    QCOMPARE(rob.sortKey, QStringLiteral("0rob"));
    QCOMPARE(rob.mode, 2);
    QCOMPARE(set.RenameNick(c, QStringLiteral("carl"), QStringLiteral("Aaron")), 1);
    QCOMPARE(rowTexts(list), (QStringList{"@rob", "+amy", "Aaron", "Zed"}));
    QCOMPARE(set.RenameNick(c, QStringLiteral("nobody"), QStringLiteral("x")), 0);

    QCOMPARE(set.setNickMode(c, QStringLiteral("Zed"), 2, true), 1);
    QCOMPARE(set.setNickMode(c, QStringLiteral("amy"), 1, false), 1);
    QCOMPARE(set.setNickMode(c, QStringLiteral("rob"), 1, true), 1); // both bits: still "@"
    QCOMPARE(rowTexts(list), (QStringList{"@rob", "@Zed", "Aaron", "amy"}));
    QCOMPARE(list.row(0).mode, 3);
    QCOMPARE(set.setNickMode(c, QStringLiteral("rob"), 2, false), 1);
    QCOMPARE(list.row(set.FindNick(c, QStringLiteral("rob"))).text, QStringLiteral("+rob"));
    QCOMPARE(set.setNickMode(c, QStringLiteral("ghost"), 2, true), 0);
}

void TestConversations::addNickIfAbsentAndRemove() {
    ConversationSet set;
    const QString c = QStringLiteral("#c");
    set.dodaj_zakladke(c);
    QCOMPARE(set.AddNickIfAbsent(c, QStringLiteral("@bob")), 1);
    QCOMPARE(set.AddNickIfAbsent(c, QStringLiteral("BOB")), 0);
    QCOMPARE(set.NickListByName(c)->count(), 1);
    QCOMPARE(set.usun_z_listy(c, QStringLiteral("Bob")), 1);
    QCOMPARE(set.usun_z_listy(c, QStringLiteral("bob")), 0);
    QCOMPARE(set.NickListByName(c)->count(), 0);
}

// Many rows exercise the list's block splitting and merging: the order, the row indices
// and the lookups must stay those of one sorted list.
void TestConversations::largeListStaysSortedAndSearchable() {
    ConversationSet set;
    const QString c = QStringLiteral("#big");
    set.dodaj_zakladke(c);
    QRandomGenerator random(7);
    QStringList nicks;
    for (int i = 0; i < 3000; ++i) {
        const char* prefix = i % 10 == 0 ? "@" : (i % 7 == 0 ? "+" : "");
        nicks << QString::fromLatin1(prefix) + QStringLiteral("n%1x").arg(random.bounded(1000000));
        set.DodajDoListyOpt(c, nicks.last());
    }
    const NickList& list = *set.NickListByName(c);
    QCOMPARE(list.count(), 3000);
    for (int i = 1; i < list.count(); ++i)
        QVERIFY(list.row(i - 1).sortKey.compare(list.row(i).sortKey, Qt::CaseInsensitive) <= 0);
    for (int i = 0; i < nicks.size(); i += 2) {
        const int row = set.FindNick(c, nicks[i]);
        QVERIFY(row >= 0);
        QCOMPARE(NickList::bare(list.row(row).text).toString().toLower(),
                 NickList::bare(nicks[i]).toString().toLower());
        QCOMPARE(set.usun_z_listy(c, nicks[i]), 1);
    }
    QCOMPARE(list.count(), 1500);
    for (int i = 1; i < nicks.size(); i += 2)
        QVERIFY(set.FindNick(c, nicks[i]) >= 0);
}

QTEST_GUILESS_MAIN(TestConversations)
#include "tst_conversations.moc"
