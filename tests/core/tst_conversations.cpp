// The conversation set and the channel nick lists.
#include "conversations/ConversationSet.h"
#include "conversations/NickList.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// Ranks of the table used until the server's PREFIX: (qaohv)~&@%+.
constexpr int Operator = 2;
// Operator sorts before Voice, 2 against 4; the nick list orders rows by their highest rank, with
// the smaller value first.
constexpr int Voice = 4;

// Records every observer callback as "kind index", so a test can compare the exact sequence of
// notifications.
struct EventLog : ConversationObserver {
    QStringList events;
    void conversationAdded(int i) override { events << QStringLiteral("added %1").arg(i); }
    void conversationRemoving(int i) override { events << QStringLiteral("removing %1").arg(i); }
    void conversationRemoved(int i) override { events << QStringLiteral("removed %1").arg(i); }
    void joinedChanged(int i) override { events << QStringLiteral("joined %1").arg(i); }
    void currentChanged(int i) override { events << QStringLiteral("current %1").arg(i); }
    void activityChanged(int i) override { events << QStringLiteral("activity %1").arg(i); }
    void nickListChanged(int i) override { events << QStringLiteral("nicks %1").arg(i); }
    void lineAppended(int i) override { events << QStringLiteral("line %1").arg(i); }
};

// Collects each row's displayed text, prefix included, in list order by calling forRows over the
// whole range.
QStringList rowTexts(const NickList& list) {
    QStringList texts;
    list.forRows(0, list.count(), [&](const NickEntry& e) { texts << e.text; });
    return texts;
}
} // namespace

// Tests ConversationSet, whose index 0 is the status tab, and the per-channel NickList: name
// lookup, observer order, activity colours and the nick ordering.
class TestConversations : public QObject {
    Q_OBJECT
  private slots:
    void lookupIgnoresCaseAndKeepsCreatingCase();
    void statusTabIsNeverComparedByName();
    void querySoundOnlyForNewPrivateConversations();
    void removalSelectsStatusTab();
    void observersHearEveryChange();
    void removalIsToldWhileTheConversationExists();
    void activityMarking();
    void nickListOrder_data();
    void nickListOrder();
    void findNick_data();
    void findNick();
    void renameAndModeKeepTheRowConsistent();
    void addNickIfAbsentAndRemove();
    void largeListStaysSortedAndSearchable();
};

// Names match ignoring case; re-adding returns the existing index, and the stored name keeps the
// case first given. nameAt with a length truncates: 3 gives "#Ch".
void TestConversations::lookupIgnoresCaseAndKeepsCreatingCase() {
    ConversationSet set;
    QCOMPARE(set.count(), 1);
    QCOMPARE(set.nameAt(0), QStringLiteral("Status"));
    const int chat = set.addConversation(QStringLiteral("#Chat"));
    QCOMPARE(chat, 1);
    QCOMPARE(set.addConversation(QStringLiteral("#CHAT")), chat);
    QCOMPARE(set.findConversation(QStringLiteral("#chat")), chat);
    QCOMPARE(set.nameAt(chat), QStringLiteral("#Chat"));
    QCOMPARE(set.nameAt(chat, 3), QStringLiteral("#Ch"));
    // An empty name finds the status tab at index 0.
    QCOMPARE(set.findConversation(QString()), 0);
    QCOMPARE(set.findConversation(QStringLiteral("#chatter")), -1);
    // Names starting with '#' or '&' get a nick list; the private "bob" does not.
    QVERIFY(set.nickListByName(QStringLiteral("#chat")));
    QVERIFY(set.nickListByName(QStringLiteral("&local")) == nullptr); // no such tab
    const int local = set.addConversation(QStringLiteral("&local"));
    QVERIFY(set.nickListAt(local));
    const int query = set.addConversation(QStringLiteral("bob"));
    QVERIFY(set.nickListAt(query) == nullptr);
    QVERIFY(set.textViewByName(QStringLiteral("BOB")) == set.textViewAt(query));
    set.setCurrentIndex(query);
    QCOMPARE(set.currentName(), QStringLiteral("bob"));
}

// The status tab's label "Status" is never matched, so a conversation named "status" becomes a
// separate tab at index 1.
void TestConversations::statusTabIsNeverComparedByName() {
    ConversationSet set;
    QCOMPARE(set.findConversation(QStringLiteral("Status")), -1);
    QVERIFY(set.textViewByName(QStringLiteral("status")) == nullptr);
    QCOMPARE(set.addConversation(QStringLiteral("status")), 1);
}

// playSound fires "query" only when a private conversation is created. Re-adding "Bob" finds "bob"
// and stays silent, and channels never trigger it.
void TestConversations::querySoundOnlyForNewPrivateConversations() {
    ConversationSet set;
    QStringList played;
    set.playSound = [&](const QString& event) { played << event; };
    set.addConversation(QStringLiteral("#chat"));
    set.addConversation(QStringLiteral("&local"));
    QVERIFY(played.isEmpty());
    set.addConversation(QStringLiteral("bob"));
    QCOMPARE(played, QStringList{QStringLiteral("query")});
    set.addConversation(QStringLiteral("Bob"));
    QCOMPARE(played.size(), 1);
}

// With 4 ("d") current, removing index 3 returns 1, moves "d" to 3, and makes the status tab
// current.
void TestConversations::removalSelectsStatusTab() {
    ConversationSet set;
    for (const char* name : {"#a", "#b", "c", "d"})
        set.addConversation(QString::fromLatin1(name));
    set.setCurrentIndex(4);
    QCOMPARE(set.removeConversationAt(3), 1);
    QCOMPARE(set.count(), 4);
    QCOMPARE(set.currentIndex(), 0);
    QCOMPARE(set.nameAt(3), QStringLiteral("d"));
    set.removeConversationAt(0); // the status tab stays
    // Out-of-range indexes and unknown names are ignored, leaving the count at 4.
    set.removeConversationAt(9);
    set.removeConversation(QStringLiteral("nobody"));
    QCOMPARE(set.count(), 4);
    set.removeConversation(QStringLiteral("#A"));
    QCOMPARE(set.findConversation(QStringLiteral("#a")), -1);
    // Removing all conversations leaves only the status tab.
    set.removeAllConversations();
    QCOMPARE(set.count(), 1);
    QCOMPARE(set.nameAt(0), QStringLiteral("Status"));
}

// Each change reports one event, in order. An unchanged setJoined reports nothing, and leaving
// clears the nick list with a second "nicks". Removing the current tab reports removing, removed,
// then current 0, and nothing is logged after removeObserver.
void TestConversations::observersHearEveryChange() {
    ConversationSet set;
    EventLog log;
    set.addObserver(&log);
    set.addConversation(QStringLiteral("#a"));
    set.addNick(QStringLiteral("#a"), QStringLiteral("@op"));
    set.markActivity(1, 0xFF);
    set.notifyLineAppended(1);
    set.setCurrentIndex(1);
    set.setJoined(1, true);
    set.setJoined(1, true);  // no change, no event
    set.setJoined(1, false); // the nick list is emptied
    QCOMPARE(set.nickListAt(1)->count(), 0);
    set.removeConversationAt(1);
    set.removeObserver(&log);
    set.addConversation(QStringLiteral("#b"));
    QCOMPARE(log.events,
             (QStringList{"added 1", "nicks 1", "activity 1", "line 1", "current 1", "joined 1",
                          "nicks 1", "joined 1", "removing 1", "removed 1", "current 0"}));
}

// A widget shows a conversation's text view and nick list: told of a removal while both are
// still there, it can let go of them before they are destroyed.
void TestConversations::removalIsToldWhileTheConversationExists() {
    // Keeps one view pointer per tab index, inserting and erasing at the reported index, the way
    // widgets mirroring the tabs would.
    struct ViewHolder : ConversationObserver {
        ConversationSet* set = nullptr;
        std::vector<const TextView*> views; // one per conversation, as the panes keep widgets
        QStringList released;
        void conversationAdded(int i) override {
            views.insert(views.begin() + i, set->textViewAt(i));
        }
        void conversationRemoving(int i) override {
            // Still the one being removed, with the view the holder was given.
            QCOMPARE(set->textViewAt(i), views[size_t(i)]);
            // The name and line count are read inside the callback, so the view must still be
            // alive; "b" shows its one line.
            released << set->nameAt(i) + QLatin1Char(' ') +
                            QString::number(set->textViewAt(i)->lineCount());
            views.erase(views.begin() + i);
        }
    } holder;
    ConversationSet set;
    holder.set = &set;
    // The status tab exists before the observer is added, so its view is seeded by hand.
    holder.views = {set.textViewAt(0)};
    set.addObserver(&holder);
    for (const char* name : {"#a", "b", "#c"})
        set.addConversation(QString::fromLatin1(name));
    // Index 2 is "b", and its single line appears as "b 1" in released.
    set.textViewAt(2)->addLine(QStringLiteral("hello"), 0);
    set.removeConversation(QStringLiteral("b"));
    // Removing all goes from the last tab down, "#c" before "#a", and keeps the status tab, so one
    // view is left.
    set.removeAllConversations();
    QCOMPARE(holder.released, (QStringList{"b 1", "#c 0", "#a 0"}));
    QCOMPARE(holder.views.size(), size_t(1));
    set.removeObserver(&holder);
}

// markActivity stores the colour for a non-current tab, turning 0 into 0x808080. Selecting a tab
// clears its colour.
void TestConversations::activityMarking() {
    ConversationSet set;
    const int a = set.addConversation(QStringLiteral("#a"));
    const int b = set.addConversation(QStringLiteral("#b"));
    set.markActivity(a, 0);
    QCOMPARE(set.conversationAt(a)->activityColour, 0x808080u);
    set.markActivity(b, 0x0000FF);
    QCOMPARE(set.conversationAt(b)->activityColour, 0x0000FFu);
    set.setCurrentIndex(b);
    QCOMPARE(set.conversationAt(b)->activityColour, 0u);
    set.markActivity(b, 0x00FF00); // the selected tab is never marked
    QCOMPARE(set.conversationAt(b)->activityColour, 0u);
}

// Rows sort by rank class (operators, then voiced, then plain), then by nick ignoring case. Other
// characters compare by code against lower-case letters, so '[', '_' and '`' come before 'a' and
// '{' after.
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
    // Equal nicks stay as separate rows in insertion order. "" and a bare "@" give no nick and add
    // no row, yet addNick still returns 1.
    QTest::newRow("duplicates kept, empty words dropped")
        << QStringList{"a", "", "@", "A", "a"} << QStringList{"a", "A", "a"};
}

void TestConversations::nickListOrder() {
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    ConversationSet set;
    set.addConversation(QStringLiteral("#c"));
    // The channel is looked up ignoring case, so "#C" finds "#c".
    for (const QString& nick : added)
        QCOMPARE(set.addNick(QStringLiteral("#C"), nick), 1);
    QCOMPARE(rowTexts(*set.nickListByName(QStringLiteral("#c"))), expected);
}

// Lookup strips a rank prefix from the sought name and compares ignoring case, so a wrong prefix
// still finds the row. A leading digit is not stripped.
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
    set.addConversation(QStringLiteral("#c"));
    for (const char* nick : {"@bob", "+amy", "Zed", "carl"})
        set.addNick(QStringLiteral("#c"), QString::fromLatin1(nick));
    QCOMPARE(set.findNick(QStringLiteral("#c"), sought), row);
    // A conversation that does not exist gives -1 for any sought name.
    QCOMPARE(set.findNick(QStringLiteral("#other"), sought), -1);
}

// Renaming re-sorts the row and keeps its ranks and prefix. setNickRank sets or clears one rank,
// and the shown prefix follows the highest rank held; both calls return 1 for a found nick and 0
// otherwise.
void TestConversations::renameAndModeKeepTheRowConsistent() {
    ConversationSet set;
    const QString c = QStringLiteral("#c");
    set.addConversation(c);
    for (const char* nick : {"@bob", "+amy", "Zed", "carl"})
        set.addNick(c, QString::fromLatin1(nick));
    const NickList& list = *set.nickListByName(c);

    QCOMPARE(set.renameNick(c, QStringLiteral("bob"), QStringLiteral("rob")), 1);
    const NickEntry& rob = list.row(set.findNick(c, QStringLiteral("rob")));
    QCOMPARE(rob.text, QStringLiteral("@rob"));
    QCOMPARE(rob.nick, QStringLiteral("rob"));
    QVERIFY(rob.ranks.has(Operator) && !rob.ranks.has(Voice));
    QCOMPARE(set.renameNick(c, QStringLiteral("carl"), QStringLiteral("Aaron")), 1);
    // "Aaron" sorts before "Zed" among the plain nicks, so the renamed row moves up.
    QCOMPARE(rowTexts(list), (QStringList{"@rob", "+amy", "Aaron", "Zed"}));
    QCOMPARE(set.renameNick(c, QStringLiteral("nobody"), QStringLiteral("x")), 0);

    QCOMPARE(set.setNickRank(c, QStringLiteral("Zed"), Operator, true), 1);
    QCOMPARE(set.setNickRank(c, QStringLiteral("amy"), Voice, false), 1);
    QCOMPARE(set.setNickRank(c, QStringLiteral("rob"), Voice, true), 1); // both: still "@"
    QCOMPARE(rowTexts(list), (QStringList{"@rob", "@Zed", "Aaron", "amy"}));
    QVERIFY(list.row(0).ranks.has(Operator) && list.row(0).ranks.has(Voice));
    QCOMPARE(set.setNickRank(c, QStringLiteral("rob"), Operator, false), 1);
    // Dropping operator leaves voice, so the prefix becomes '+'.
    QCOMPARE(list.row(set.findNick(c, QStringLiteral("rob"))).text, QStringLiteral("+rob"));
    QCOMPARE(set.setNickRank(c, QStringLiteral("ghost"), Operator, true), 0);
}

// addNickIfAbsent matches ignoring case and prefix, returning 0 for "BOB" after "@bob". removeNick
// returns 0 once the nick is gone.
void TestConversations::addNickIfAbsentAndRemove() {
    ConversationSet set;
    const QString c = QStringLiteral("#c");
    set.addConversation(c);
    QCOMPARE(set.addNickIfAbsent(c, QStringLiteral("@bob")), 1);
    QCOMPARE(set.addNickIfAbsent(c, QStringLiteral("BOB")), 0);
    QCOMPARE(set.nickListByName(c)->count(), 1);
    QCOMPARE(set.removeNick(c, QStringLiteral("Bob")), 1);
    QCOMPARE(set.removeNick(c, QStringLiteral("bob")), 0);
    QCOMPARE(set.nickListByName(c)->count(), 0);
}

// Many rows exercise the list's block splitting and merging: the order, the row indices
// and the lookups must stay those of one sorted list.
void TestConversations::largeListStaysSortedAndSearchable() {
    ConversationSet set;
    const QString c = QStringLiteral("#big");
    set.addConversation(c);
    // A fixed seed makes the generated nick set repeatable from run to run.
    QRandomGenerator random(7);
    QStringList nicks;
    for (int i = 0; i < 3000; ++i) {
        // Every tenth nick is an operator and other multiples of seven are voiced, so the rank
        // classes mix throughout the 3000 rows.
        const char* prefix = i % 10 == 0 ? "@" : (i % 7 == 0 ? "+" : "");
        nicks << QString::fromLatin1(prefix) + QStringLiteral("n%1x").arg(random.bounded(1000000));
        set.addNick(c, nicks.last());
    }
    const NickList& list = *set.nickListByName(c);
    QCOMPARE(list.count(), 3000);
    // Adjacent rows must be ordered by highest rank, then by nick ignoring case, across the whole
    // list.
    for (int i = 1; i < list.count(); ++i) {
        const NickEntry& above = list.row(i - 1);
        const NickEntry& below = list.row(i);
        QVERIFY(above.ranks.highest() < below.ranks.highest() ||
                (above.ranks.highest() == below.ranks.highest() &&
                 above.nick.compare(below.nick, Qt::CaseInsensitive) <= 0));
    }
    // Even-indexed nicks are found, checked and removed one at a time, shrinking the list while it
    // is searched.
    for (int i = 0; i < nicks.size(); i += 2) {
        const int row = set.findNick(c, nicks[i]);
        QVERIFY(row >= 0);
        // rankTable().bare strips the prefix, so the row's nick is compared with the added name
        // minus its '@' or '+'.
        QCOMPARE(list.row(row).nick.toLower(), set.rankTable().bare(nicks[i]).toString().toLower());
        QCOMPARE(set.removeNick(c, nicks[i]), 1);
    }
    // Half the 3000 rows are gone, and every odd-indexed nick must still be found.
    QCOMPARE(list.count(), 1500);
    for (int i = 1; i < nicks.size(); i += 2)
        QVERIFY(set.findNick(c, nicks[i]) >= 0);
}

// Builds a main function that needs no GUI application object.
QTEST_GUILESS_MAIN(TestConversations)
#include "tst_conversations.moc"
