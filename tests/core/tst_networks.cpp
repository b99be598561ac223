// Several networks in one program: each keeps its own conversations, nick lists and link, and
// the window's row of tabs lists them all, a network's tabs together.
#include "FakeClient.h"
#include "WindowTabs.h"
#include "commands/InputBox.h"
#include "commands/InputLine.h"
#include "connection/SignOn.h"
#include "conversations/LogFile.h"
#include "conversations/OutputPipeline.h"
#include "settings/NetworkSettings.h"

#include <QTest>

namespace {
// A second network beside the fixture's, on the same environment, with its own records.
struct SecondNetwork {
    Network network;
    CapturingTransport transport;
    LineRecorder recorder;
    explicit SecondNetwork(Environment& env) : network(env) {
        network.transport = &transport;
        network.startConnecting();
        network.linkOpened();
        network.server.ownNick = QStringLiteral("me");
        network.signedOn();
        recorder.set = &network.conversations;
        network.conversations.addObserver(&recorder);
    }
    ~SecondNetwork() { network.conversations.removeObserver(&recorder); }
};

struct TwoNetworks : FakeClient {
    SecondNetwork beta{*environment};
    // settings: as FakeClient::configure takes them, set before anything is received.
    explicit TwoNetworks(const QString& settings = QString()) {
        configure(settings);
        network->name = QStringLiteral("Alpha");
        beta.network.name = QStringLiteral("Beta");
        joinChannel("#kelpy", "me bob ann");
        feed('B', ":me!u@h JOIN :#kelpy");
        feed('B', ":srv 353 me = #kelpy :me bob carl");
        feed('B', ":srv 366 me #kelpy :End of /NAMES list.");
        clearRecords();
        beta.recorder.shown.clear();
        beta.transport.sent.clear();
    }
    Network& on(QChar which) { return which == QLatin1Char('A') ? *network : beta.network; }
    void feed(QChar which, const QByteArray& text) { on(which).receiveBytes(text + "\r\n"); }
    static QStringList tabs(const Network& n) {
        QStringList names;
        for (int i = 1; i < n.conversations.count(); ++i)
            names << n.conversations.nameAt(i);
        return names;
    }
    static QStringList nickRows(const Network& n) {
        QStringList rows;
        if (const NickList* list = n.conversations.nickListByName(QStringLiteral("#kelpy")))
            for (int i = 0; i < list->count(); ++i)
                rows << list->row(i).text;
        return rows;
    }
};

} // namespace

class TestNetworks : public QObject {
    Q_OBJECT
  private slots:
    // Lines from one server change only that network: "A ..." goes to the first, "B ..." to
    // the second.
    void routing_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("shownA");
        QTest::addColumn<QStringList>("shownB");
        QTest::addColumn<QStringList>("tabsA");
        QTest::addColumn<QStringList>("tabsB");
        QTest::addColumn<QStringList>("nicksA");
        QTest::addColumn<QStringList>("nicksB");
        const QStringList bothTabs{"#kelpy"};
        const QStringList nicksA{"ann", "bob", "me"};
        const QStringList nicksB{"bob", "carl", "me"};
        QTest::newRow("same channel name on both")
            << QStringList{"A :bob!b@h PRIVMSG #kelpy :on alpha",
                           "B :carl!c@h PRIVMSG #kelpy :on beta"}
            << QStringList{"#kelpy|<bob> on alpha"} << QStringList{"#kelpy|<carl> on beta"}
            << bothTabs << bothTabs << nicksA << nicksB;
        QTest::newRow("a private message on each")
            << QStringList{"A :bob!b@h PRIVMSG me :hi from alpha",
                           "B :dave!d@h PRIVMSG me :hi from beta"}
            << QStringList{"bob|<bob> hi from alpha"} << QStringList{"dave|<dave> hi from beta"}
            << QStringList{"#kelpy", "bob"} << QStringList{"#kelpy", "dave"} << nicksA << nicksB;
        QTest::newRow("a nick change on one")
            << QStringList{"B :bob!b@h NICK rob"} << QStringList{}
            << QStringList{"#kelpy|bob is now known as rob"} << bothTabs << bothTabs << nicksA
            << QStringList{"carl", "me", "rob"};
        QTest::newRow("a quit of a nick on both, seen on one")
            << QStringList{"A :bob!b@h QUIT :gone"} << QStringList{"#kelpy|*** bob Quit (gone)"}
            << QStringList{} << bothTabs << bothTabs << QStringList{"ann", "me"} << nicksB;
        QTest::newRow("leaving the channel on one")
            << QStringList{"B :me!u@h PART #kelpy"} << QStringList{} << QStringList{} << bothTabs
            << QStringList{} << nicksA << QStringList{};
    }
    void routing() {
        QFETCH(QStringList, lines);
        TwoNetworks f;
        for (const QString& line : lines)
            f.feed(line.at(0), line.mid(2).toUtf8());
        QTEST(f.shown(), "shownA");
        QTEST(f.beta.recorder.shown, "shownB");
        QTEST(TwoNetworks::tabs(*f.network), "tabsA");
        QTEST(TwoNetworks::tabs(f.beta.network), "tabsB");
        QTEST(TwoNetworks::nickRows(*f.network), "nicksA");
        QTEST(TwoNetworks::nickRows(f.beta.network), "nicksB");
        QCOMPARE(f.transport.sent, QStringList());
        QCOMPARE(f.beta.transport.sent, QStringList());
    }

    // A line typed in a tab goes to that tab's server only.
    void typedLinesGoToTheirOwnServer() {
        TwoNetworks f;
        f.beta.network.conversations.setCurrentIndex(1);
        f.network->conversations.setCurrentIndex(1);
        FakeInputBox typed;
        typed.text = QStringLiteral("hello beta");
        submitInput(f.beta.network, typed);
        typed.text = QStringLiteral("/msg bob hello alpha");
        submitInput(*f.network, typed);
        QCOMPARE(f.beta.transport.sent, QStringList{"PRIVMSG #kelpy :hello beta"});
        QCOMPARE(f.transport.sent, QStringList{"PRIVMSG bob :hello alpha"});
    }

    // The row: each network's tabs together, status tabs named after their networks once
    // two are in the row; a new tab of the first network goes before the second's.
    void rowListsEveryNetwork() {
        TwoNetworks f;
        WindowTabs row;
        row.addNetwork(*f.network);
        QCOMPARE(row.captionAt(0), QStringLiteral("Status"));
        row.addNetwork(f.beta.network);
        const auto captions = [&row] {
            QStringList all;
            for (int i = 0; i < row.count(); ++i)
                all << row.captionAt(i);
            return all;
        };
        QCOMPARE(captions(), (QStringList{"Alpha", "#kelpy", "Beta", "#kelpy"}));
        QCOMPARE(row.networkNameAt(3), QStringLiteral("Beta"));
        f.feed('A', ":zed!z@h PRIVMSG me :psst");
        QCOMPARE(captions(), (QStringList{"Alpha", "#kelpy", "zed", "Beta", "#kelpy"}));
        QCOMPARE(row.tabOf(f.beta.network, 1), 4);
        QCOMPARE(row.placeOf(4).network, &f.beta.network);
        QCOMPARE(row.placeOf(4).index, 1);
        QCOMPARE(row.placeOf(5).network, nullptr);
        f.beta.network.name = QStringLiteral("Be\x07ta\r\n");
        QCOMPARE(row.captionAt(3), QStringLiteral("Beta"));
        QCOMPARE(row.networkNameAt(4), QStringLiteral("Beta"));
    }

    // The mentions of every network in one list, in the order they came, each leading to
    // its network until that network closes.
    void mentionsOfEveryNetwork() {
        TwoNetworks f("en_hlights=1;hlights=kelpyfan ");
        f.feed('B', ":carl!c@h PRIVMSG me :psst");
        f.feed('A', ":bob!b@h PRIVMSG #kelpy :kelpyfan here");
        f.feed('A', ":bob!b@h PRIVMSG #kelpy :not for you");
        QStringList gathered;
        for (const Mention& mention : f.environment->mentions.entries())
            gathered << mention.networkName + " " + mention.conversation + " " + mention.text;
        QCOMPARE(gathered,
                 (QStringList{"Beta carl <carl> psst", "Alpha #kelpy <bob> kelpyfan here"}));
        QCOMPARE(f.environment->mentions.entries()[0].network, &f.beta.network);
        f.environment->mentions.forgetNetwork(&f.beta.network);
        QVERIFY(!f.environment->mentions.entries()[0].network);
        QCOMPARE(f.environment->mentions.entries()[1].network, f.network.get());
    }

    // Only the shown network's selected tab goes unmarked: the other network's selected tab
    // is marked when a line arrives, and cleared when the user goes to it.
    void activityOfTheNetworkNotShown() {
        TwoNetworks f;
        WindowTabs row;
        row.addNetwork(*f.network);
        row.addNetwork(f.beta.network);
        row.setCurrentIndex(1); // alpha's #kelpy
        f.beta.network.conversations.setCurrentIndex(1);
        QCOMPARE(row.shownNetwork(), f.network.get());
        QCOMPARE(row.currentIndex(), 1);
        f.feed('B', ":carl!c@h PRIVMSG #kelpy :anyone?");
        f.feed('A', ":bob!b@h PRIVMSG #kelpy :here");
        QVERIFY(row.conversationAt(3)->activityColour != 0);
        QCOMPARE(row.conversationAt(1)->activityColour, 0u);
        row.setCurrentIndex(3);
        QCOMPARE(row.shownNetwork(), &f.beta.network);
        QCOMPARE(row.currentIndex(), 3);
        QCOMPARE(row.conversationAt(3)->activityColour, 0u);
        f.feed('A', ":bob!b@h PRIVMSG #kelpy :still here");
        QVERIFY(row.conversationAt(1)->activityColour != 0);
    }

    // A network leaving the row takes its tabs; the one before it is shown.
    void closingANetwork() {
        TwoNetworks f;
        WindowTabs row;
        struct Counter : ConversationObserver {
            QList<int> removed;
            void conversationRemoved(int index) override { removed << index; }
        } counter;
        row.addObserver(&counter);
        row.addNetwork(*f.network);
        row.addNetwork(f.beta.network);
        row.setCurrentIndex(3);
        row.removeNetwork(f.beta.network);
        QCOMPARE(counter.removed, (QList<int>{3, 2}));
        QCOMPARE(row.count(), 2);
        QCOMPARE(row.shownNetwork(), f.network.get());
        QCOMPARE(row.currentIndex(), 0);
        QCOMPARE(row.captionAt(0), QStringLiteral("Status"));
        f.feed('B', ":carl!c@h PRIVMSG #kelpy :unseen"); // no longer relayed
        QCOMPARE(row.count(), 2);
        row.removeObserver(&counter);
    }

    // Logs of the same channel on two networks never share a file: the one that comes second
    // has the network's name in its file name. Every network has a status tab: with two
    // networks from the start, both status logs carry their network's name.
    void logsOfTwoNetworksStayApart() {
        TwoNetworks f(QStringLiteral("logchan=1;logstat=1;logpriv=1"));
        f.feed('A', ":bob!b@h PRIVMSG #kelpy :alpha line");
        f.feed('B', ":carl!c@h PRIVMSG #kelpy :beta line");
        f.feed('B', ":dave!d@h PRIVMSG me :only on beta");
        showLine(*f.network, QString(), QStringLiteral("alpha status"), 0);
        showLine(f.beta.network, QString(), QStringLiteral("beta status"), 0);
        QDir logs(logDirectory(*f.settings));
        const auto linesOf = [&logs](const QString& stem) {
            const QStringList found = logs.entryList({stem + QStringLiteral(".*.txt")});
            if (found.size() != 1) return QStringList{QStringLiteral("files: ") + found.join(',')};
            QFile file(logs.filePath(found.first()));
            if (!file.open(QIODevice::ReadOnly)) return QStringList{QStringLiteral("unreadable")};
            return QString::fromUtf8(file.readAll())
                .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        };
        QVERIFY(linesOf("#kelpy").contains(QStringLiteral("<bob> alpha line")));
        QVERIFY(!linesOf("#kelpy").contains(QStringLiteral("<carl> beta line")));
        QVERIFY(linesOf("#kelpy-Beta").contains(QStringLiteral("<carl> beta line")));
        QCOMPARE(linesOf("dave"), QStringList{"<dave> only on beta"});
        QVERIFY(linesOf("Status-Alpha").contains(QStringLiteral("alpha status")));
        QVERIFY(!linesOf("Status-Alpha").contains(QStringLiteral("beta status")));
        QVERIFY(linesOf("Status-Beta").contains(QStringLiteral("beta status")));
    }

    // A network's own nick and real name go out when it signs on; the options' ones fill in
    // what it leaves empty. Names of any spelling (case, slashes, control characters) keep
    // their settings apart.
    void networkSettingsOverrideTheOptions() {
        FakeClient f;
        f.setUser(QStringLiteral("global"), QStringLiteral("me@mail.test"),
                  QStringLiteral("Global Name"));
        const QString odd = QStringLiteral("A/B\\c\x01");
        writeNetworkSettings(*f.settings, QStringLiteral("Libera"),
                             {.nick = QStringLiteral("own"), .connectAtStart = true});
        writeNetworkSettings(*f.settings, odd, {.realName = QStringLiteral("Odd\nName")});
        QCOMPARE(readNetworkSettings(*f.settings, QStringLiteral("LIBERA")).nick, "own");
        QCOMPARE(readNetworkSettings(*f.settings, odd).realName, "OddName");
        QCOMPARE(readNetworkSettings(*f.settings, QStringLiteral("A/B")), NetworkSettings{});
        const ServerList servers{{.network = "OFTC"}, {.network = "libera"}, {.network = odd}};
        QCOMPARE(networksToConnectAtStart(*f.settings, servers), QStringList{"libera"});

        f.network->name = QStringLiteral("Libera");
        signOn(*f.network, f.transport, QStringLiteral("irc.test"), 6667);
        QVERIFY(f.transport.sent.contains(QStringLiteral("nick own")));
        QVERIFY(f.transport.sent.last().endsWith(QStringLiteral(":Global Name")));
        f.transport.sent.clear();
        f.network->name = odd;
        signOn(*f.network, f.transport, QStringLiteral("irc.test"), 6667);
        QVERIFY(f.transport.sent.contains(QStringLiteral("nick global")));
        QVERIFY(f.transport.sent.last().endsWith(QStringLiteral(":OddName")));
        writeNetworkSettings(*f.settings, QStringLiteral("Libera"), {});
        QCOMPARE(networksToConnectAtStart(*f.settings, servers), QStringList{});
    }

    // A second network refuses to connect to the network another is connected to.
    void sameNetworkIsFoundConnected() {
        TwoNetworks f;
        QCOMPARE(connectedNetworkNamed(*f.environment, "beta", f.network.get()), &f.beta.network);
        QCOMPARE(connectedNetworkNamed(*f.environment, "Beta", &f.beta.network), nullptr);
        f.beta.network.linkClosed();
        QCOMPARE(connectedNetworkNamed(*f.environment, "beta", f.network.get()), nullptr);
        QCOMPARE(connectedNetworkNamed(*f.environment, "", nullptr), nullptr);
    }
};

QTEST_GUILESS_MAIN(TestNetworks)
#include "tst_networks.moc"
