// The channel listing fed by a server's LIST replies: rows kept as they come, sorted and
// filtered for the browser, the LIST line asked for, and replies that are malformed or too
// many.
#include "FakeClient.h"
#include "listing/ChannelListing.h"

#include <QTest>

// Every test slot builds its own FakeClient, so no listing state carries from one test to the
// next. The two _data slots only fill the rows that QTest passes to their namesakes.
class TestChannelListing : public QObject {
    Q_OBJECT
  private slots:
    void repliesFillTheListingNotATab();
    void sortAndFilter();
    void arrivalsMergeIntoTheSortedRows();
    void listRequest_data();
    void listRequest();
    void malformedReplies_data();
    void malformedReplies();
    void rowsBeyondTheLimitAreCounted();
};

namespace {
// Walks shownAt from 0 to shownCount, so the names come in display order after sort and filter.
// Only rows taken in by the last mergeArrivals call appear.
QStringList shownNames(const ChannelListing& listing) {
    QStringList names;
    for (int row = 0; row < listing.shownCount(); ++row)
        names << listing.shownAt(row).name;
    return names;
}

// Wraps the entries in the 321 start and 323 end replies, so the listing is no longer receiving
// afterwards. Each entry follows ":srv 322 me ", so it holds the channel, the user count and,
// after the colon, the topic.
void feedList(FakeClient& fake, const QList<QByteArray>& entries) {
    fake.line(":srv 321 me Channel :Users  Name");
    for (const QByteArray& entry : entries)
        fake.line(":srv 322 me " + entry);
    fake.line(":srv 323 me :End of /LIST");
}
} // namespace

// A full LIST reply that no /list asked for still opens the browser once through the host, and it
// writes nothing into any conversation.
void TestChannelListing::repliesFillTheListingNotATab() {
    FakeClient fake;
    CountingHost host;
    fake.network->host = &host;
    // The literal is split after "\x02" because "B" is a hex digit and "\x02B" would be read as
    // one escape. The two 0x02 bytes are stripped, leaving the topic "Bold topic".
    feedList(fake, {"#kelpy 12 :\x02"
                    "Bold\x02 topic",
                    "#b 3 :"});
    const ChannelListing& listing = fake.network->channelListing;
    QVERIFY(!listing.receiving());
    // The second row counts although its topic is empty.
    QCOMPARE(listing.kept(), 2);
    QCOMPARE(host.channelListsShown, 1); // a list nobody asked for opens the browser too
    QVERIFY(fake.shown().isEmpty());
    // Rows are only visible through shownAt after a merge.
    fake.network->channelListing.mergeArrivals();
    QCOMPARE(listing.shownAt(0).topic, QStringLiteral("Bold topic"));
    // host is destroyed before fake, so the network's pointer to it is cleared first.
    fake.network->host = nullptr;
}

void TestChannelListing::sortAndFilter() {
    FakeClient fake;
    feedList(fake, {"#linux 300 :Linux help", "#Alpha 5 :all about LINUX kernels",
                    "#zeta 40 :nothing", "#beta 40 :chat"});
    ChannelListing& listing = fake.network->channelListing;
    listing.mergeArrivals();
    // Most users first; equal counts by name.
    QCOMPARE(shownNames(listing), (QStringList{"#linux", "#beta", "#zeta", "#Alpha"}));
    // With false, both keys sort ascending here. The default order seen above is the user count
    // descending.
    listing.setSort(ChannelListing::SortKey::Name, false);
    QCOMPARE(shownNames(listing), (QStringList{"#Alpha", "#beta", "#linux", "#zeta"}));
    // "#Alpha" passes only through its topic "all about LINUX kernels"; "#zeta" and "#beta" match
    // in neither field.
    listing.setFilter(QStringLiteral("LiNuX"), 0); // name or topic, any case
    QCOMPARE(shownNames(listing), (QStringList{"#Alpha", "#linux"}));
    // The second argument is a minimum user count, and a row must pass both the text and the
    // count. 6 drops "#Alpha" with 5 users.
    listing.setFilter(QStringLiteral("linux"), 6);
    QCOMPARE(shownNames(listing), QStringList{"#linux"});
    // The sort from the name ordering stays in force until the next line changes it.
    listing.setFilter(QString(), 0);
    listing.setSort(ChannelListing::SortKey::Users, false);
    // Ascending counts are 5, 40, 40 and 300, with the tie between "#beta" and "#zeta" still
    // broken by name.
    QCOMPARE(shownNames(listing), (QStringList{"#Alpha", "#beta", "#zeta", "#linux"}));
}

void TestChannelListing::arrivalsMergeIntoTheSortedRows() {
    FakeClient fake;
    ChannelListing& listing = fake.network->channelListing;
    // No 323 follows, so the listing is still receiving at the end of this test.
    fake.line(":srv 321 me Channel :Users  Name");
    fake.line(":srv 322 me #a 10 :");
    fake.line(":srv 322 me #b 30 :");
    QVERIFY(listing.mergeArrivals());
    // A minimum of 20 hides "#a" with 10 users.
    listing.setFilter(QString(), 20);
    QCOMPARE(shownNames(listing), QStringList{"#b"});
    fake.line(":srv 322 me #c 20 :");
    fake.line(":srv 322 me #d 50 :");
    fake.line(":srv 322 me #e 1 :");
    QCOMPARE(listing.shownCount(), 1); // until merged
    // The merge places "#d" (50) above "#b" and "#c" (20) below it, so the minimum is inclusive.
    // "#e" with 1 user stays hidden.
    QVERIFY(listing.mergeArrivals());
    QCOMPARE(shownNames(listing), (QStringList{"#d", "#b", "#c"}));
    // With no new arrivals, the merge reports false.
    QVERIFY(!listing.mergeArrivals());
    QVERIFY(listing.receiving());
}

// support holds the 005 tokens, sent is the LIST line expected on the wire, and filter and
// minUsers are what the listing applies locally.
void TestChannelListing::listRequest_data() {
    QTest::addColumn<QByteArray>("support");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("minUsers");
    QTest::newRow("plain") << QByteArray() << "/list"
                           << "LIST"
                           << "" << 0;
    // ">99" means more than 99, so the local minimum becomes 100. Without ELIST nothing is sent to
    // the server.
    QTest::newRow("filtered here without ELIST") << QByteArray("SAFELIST") << "/list >99 linux"
                                                 << "LIST"
                                                 << "linux" << 100;
    // With U among the ELIST letters, the count and the mask go to the server joined by a comma.
    // The asterisks are stripped for the local filter "linux".
    QTest::newRow("server filters with ELIST")
        << QByteArray("ELIST=MNUCT SAFELIST") << "/list >99 *linux*"
        << "LIST >99,*linux*"
        << "linux" << 100;
    QTest::newRow("named channels as given") << QByteArray("ELIST=MU") << "/list #a,#b"
                                             << "LIST #a,#b"
                                             << "" << 0;
    // "ELIST=M" has no U, so the count is not sent; ">5" becomes a local minimum of 6.
    QTest::newRow("ELIST without U: filtered here") << QByteArray("ELIST=M") << "/list >5 x"
                                                    << "LIST"
                                                    << "x" << 6;
}

void TestChannelListing::listRequest() {
    QFETCH(QByteArray, support);
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, filter);
    QFETCH(int, minUsers);
    FakeClient fake;
    CountingHost host;
    fake.network->host = &host;
    // The "plain" row sends no 005, leaving the server support at its defaults.
    if (!support.isEmpty()) fake.line(":srv 005 me " + support + " :are supported");
    fake.type(QString(), typed);
    QCOMPARE(fake.transport.sent.last(), sent);
    QCOMPARE(host.channelListsShown, 1);
    const ChannelListing& listing = fake.network->channelListing;
    // No 323 has come yet, so the listing is still receiving.
    QVERIFY(listing.receiving());
    QCOMPARE(listing.filterText(), filter);
    QCOMPARE(listing.minUsers(), minUsers);
    fake.network->host = nullptr;
}

// A reply is kept only if it names a channel. A users value of -1 means no count could be read.
void TestChannelListing::malformedReplies_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<int>("users");
    QTest::newRow("no fields") << QByteArray(":srv 322 me") << 0 << "" << 0;
    QTest::newRow("topic only") << QByteArray(":srv 322 me :just a topic") << 0 << "" << 0;
    QTest::newRow("name only") << QByteArray(":srv 322 me #lonely") << 1 << "#lonely" << -1;
    QTest::newRow("no count") << QByteArray(":srv 322 me #x :topic") << 1 << "#x" << -1;
    QTest::newRow("count not a number") << QByteArray(":srv 322 me #x many :t") << 1 << "#x" << -1;
    QTest::newRow("negative count") << QByteArray(":srv 322 me #x -4 :t") << 1 << "#x" << -1;
    // The literal is split after "\x07" because "b" is a hex digit. Through shownChannelName, 0x07
    // appears as U+2407 and 0x01 as U+2401.
    QTest::newRow("control characters shown") << QByteArray(":srv 322 me #a\x07"
                                                            "b\x01 3 :t")
                                              << 1 << QString::fromUtf16(u"#a\u2407b\u2401") << 3;
}

void TestChannelListing::malformedReplies() {
    QFETCH(QByteArray, reply);
    QFETCH(int, kept);
    QFETCH(QString, shownName);
    QFETCH(int, users);
    FakeClient fake;
    // A lone 322 with no 321 before it is still taken in.
    fake.line(reply);
    ChannelListing& listing = fake.network->channelListing;
    QCOMPARE(listing.kept(), kept);
    QVERIFY(fake.shown().isEmpty());
    // Cases that keep no row stop here, because shownAt(0) would have nothing to return.
    if (kept == 0) return;
    listing.mergeArrivals();
    QCOMPARE(shownChannelName(listing.shownAt(0).name), shownName);
    QCOMPARE(listing.shownAt(0).users, users);
}

void TestChannelListing::rowsBeyondTheLimitAreCounted() {
    FakeClient fake;
    // The whole run is sent as one CRLF-separated byte stream through receive, not line by line.
    QByteArray bytes = ":srv 321 me Channel :Users  Name\r\n";
    // Counts cycle through i % 97, so the user counts range from 0 to 96.
    for (int i = 0; i < ChannelListing::MostKept + 5; ++i)
        bytes += ":srv 322 me #c" + QByteArray::number(i) + " " + QByteArray::number(i % 97) +
                 " :topic\r\n";
    fake.receive(bytes);
    ChannelListing& listing = fake.network->channelListing;
    QCOMPARE(listing.kept(), ChannelListing::MostKept);
    // Rows past MostKept are not stored, only counted.
    QCOMPARE(listing.dropped(), 5);
    listing.mergeArrivals();
    // The default descending order puts the highest count, 96, first and 0 last.
    QCOMPARE(listing.shownAt(0).users, 96);
    QCOMPARE(listing.shownAt(listing.shownCount() - 1).users, 0);
}

QTEST_GUILESS_MAIN(TestChannelListing)
#include "tst_channellisting.moc"
