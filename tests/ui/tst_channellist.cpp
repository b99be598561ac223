// The channel browser fed by a scripted server: 50,000 rows arrive and are shown sorted,
// the filter narrows them as the user types, the headers sort, and Enter or a double click
// joins the chosen channel.
#include "FakeClient.h"
#include "listing/ChannelListModel.h"
#include "listing/ChannelListWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QTreeView>

namespace {
constexpr int ChannelCount = 50'000;

QByteArray scriptedList() {
    QByteArray bytes = ":srv 321 me Channel :Users  Name\r\n";
    for (int i = 0; i < ChannelCount; ++i)
        bytes += ":srv 322 me #c" + QByteArray::number(i) + ' ' + QByteArray::number(i % 1000) +
                 (i == 4242 ? " :the kelpy users\r\n" : " :chat\r\n");
    return bytes + ":srv 323 me :End of /LIST\r\n";
}

QStringList column(const ChannelListModel& model, int column, int rows) {
    QStringList texts;
    for (int row = 0; row < rows && row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}
} // namespace

class TestChannelList : public QObject {
    Q_OBJECT
  private slots:
    void fillsSortsFiltersAndJoins();
    void statusSaysWhatArrived();
};

void TestChannelList::fillsSortsFiltersAndJoins() {
    FakeClient fake;
    ChannelListWindow window(*fake.network, nullptr);
    window.show();
    const QByteArray list = scriptedList();
    // Half now, the rest after a refresh: arrivals merge into the rows already shown.
    const qsizetype half = list.indexOf("#c25000 ");
    fake.receive(QByteArrayView(list).first(list.lastIndexOf("\r\n", half) + 2));
    window.refresh();
    QCOMPARE(window.model()->rowCount(), ChannelCount / 2);
    fake.receive(QByteArrayView(list).sliced(list.lastIndexOf("\r\n", half) + 2));
    QTRY_COMPARE(window.model()->rowCount(), ChannelCount); // at the window's refresh tick
    QVERIFY(fake.shown().isEmpty());

    ChannelListModel& model = *window.model();
    QCOMPARE(column(model, ChannelListModel::ColumnUsers, 3), (QStringList{"999", "999", "999"}));
    QCOMPARE(column(model, ChannelListModel::ColumnName, 2), (QStringList{"#c10999", "#c11999"}));
    window.view()->sortByColumn(ChannelListModel::ColumnName, Qt::AscendingOrder);
    QCOMPARE(column(model, ChannelListModel::ColumnName, 3), (QStringList{"#c0", "#c1", "#c10"}));

    QTest::keyClicks(window.filterField(), "KELPY");
    QCOMPARE(column(model, ChannelListModel::ColumnName, 5), QStringList{"#c4242"});
    window.filterField()->clear();
    window.findChild<QSpinBox*>()->setValue(999);
    QCOMPARE(model.rowCount(), ChannelCount / 1000);

    fake.clearRecords();
    window.view()->setCurrentIndex(model.index(1, 0));
    QTest::keyClick(window.view(), Qt::Key_Return);
    QCOMPARE(fake.transport.sent, QStringList{"JOIN #c11999"});
    const QRect cell = window.view()->visualRect(model.index(2, 0));
    // A double click is a press, a release, then the second press the view reacts to.
    QTest::mouseClick(window.view()->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(window.view()->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(fake.transport.sent.last(), QStringLiteral("JOIN #c12999"));
}

void TestChannelList::statusSaysWhatArrived() {
    FakeClient fake;
    ChannelListWindow window(*fake.network, nullptr);
    fake.line(":srv 321 me Channel :Users  Name");
    fake.line(":srv 322 me #a 5 :x");
    window.refresh();
    auto* status = window.findChild<QLabel*>(QStringLiteral("status"));
    QCOMPARE(status->text(), QStringLiteral("Receiving: 1 channels so far, 1 shown"));
    fake.line(":srv 323 me :End of /LIST");
    window.refresh();
    QCOMPARE(status->text(), QStringLiteral("1 channels, 1 shown"));
}

QTEST_MAIN(TestChannelList)
#include "tst_channellist.moc"
