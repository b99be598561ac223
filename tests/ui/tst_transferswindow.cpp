// The Transfers window: a transfer's row with its progress, and Cancel; and how speed and
// time left read.
#include "FakeClient.h"
#include "transfers/OfferQuestions.h"
#include "transfers/TransfersWindow.h"

#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// Each private slot runs as one Qt Test case; timeLeft runs once per row of timeLeft_data.
class TestTransfersWindow : public QObject {
    Q_OBJECT
  private slots:
    void timeLeft_data();
    void timeLeft();
    void rowFollowsTheTransferAndCancelStopsIt();
    void questionShowsTheNameAsPlainText();
};

void TestTransfersWindow::timeLeft_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("shown");
    // A negative count means unknown and shows as empty text.
    QTest::newRow("unknown") << qint64(-1) << "";
    QTest::newRow("seconds") << qint64(42) << "0:42";
    // 725 seconds = 12 × 60 + 5, which shows as 12:05.
    QTest::newRow("minutes") << qint64(725) << "12:05";
    // 3723 seconds = 3600 + 2 × 60 + 3, which gives 1:02:03. The hours field appears only from one
    // hour up.
    QTest::newRow("hours") << qint64(3723) << "1:02:03";
}

void TestTransfersWindow::timeLeft() {
    QFETCH(qint64, seconds);
    QFETCH(QString, shown);
    QCOMPARE(TransfersWindow::timeLeftText(seconds), shown);
}

void TestTransfersWindow::rowFollowsTheTransferAndCancelStopsIt() {
    FakeClient client(QStringLiteral("bob"));
    QTemporaryDir downloads;
    // Downloads go to a temporary directory, which is removed at the end of the test.
    client.set("dcc_folder", downloads.path());
    Transfers& transfers = client.environment->transfers;
    TransfersWindow window(transfers);
    // A local listening socket plays the sender, and its port goes into the offer.
    QTcpServer peer;
    QVERIFY(peer.listen(QHostAddress::LocalHost));
    // A CTCP DCC SEND for song.ogg, 200 bytes, pointing at the peer's port.
    client.line(":alice!a@localhost PRIVMSG bob :\x01"
                "DCC SEND song.ogg 2130706433 " +
                QByteArray::number(peer.serverPort()) + " 200\x01");
    // The offer is the only transfer, so front() is it.
    const int id = transfers.all().front()->id();
    QVERIFY(!window.isVisible()); // an offer alone brings nothing up
    QVERIFY(transfers.accept(id));
    QVERIFY(window.isVisible()); // a transfer that starts does
    QVERIFY(peer.waitForNewConnection(3000));
    QTcpSocket* socket = peer.nextPendingConnection();
    // 100 of the 200 bytes are sent, which is 50%.
    socket->write(QByteArray(100, 'x'));
    socket->flush();
    QTreeWidget* list = window.list();
    // The bytes arrive through the event loop, so the test waits for the row to show them.
    QTRY_COMPARE(list->topLevelItem(0)->text(TransfersWindow::ProgressColumn),
                 QStringLiteral("50% (100 bytes / 200 bytes)"));
    QCOMPARE(list->topLevelItem(0)->text(TransfersWindow::FileColumn), QStringLiteral("song.ogg"));
    QCOMPARE(list->topLevelItem(0)->text(TransfersWindow::NickColumn),
             QStringLiteral("from alice"));
    QCOMPARE(list->topLevelItem(0)->text(TransfersWindow::StateColumn),
             QStringLiteral("Transferring"));
    window.cancelSelected();
    QCOMPARE(transfers.transfer(id)->state(), DccTransfer::State::Cancelled);
    QCOMPARE(list->topLevelItem(0)->text(TransfersWindow::StateColumn),
             QStringLiteral("Cancelled"));
    QTRY_COMPARE(socket->state(), QAbstractSocket::UnconnectedState); // the connection is closed
    // The cancelled row counts as finished, so clearing removes it and leaves the list empty.
    window.clearFinished();
    QCOMPARE(list->topLevelItemCount(), 0);
}

void TestTransfersWindow::questionShowsTheNameAsPlainText() {
    FakeClient client(QStringLiteral("bob"));
    QWidget owner;
    OfferQuestions questions(client.environment->transfers, &owner);
    client.line(":alice!a@example.org PRIVMSG bob :\x01"
                "DCC SEND \"<b>big</b> <img src=x>.txt\" 3232235777 5000 10\x01");
    QMessageBox* box = questions.latest();
    QVERIFY(box);
    // Plain text shows the tags literally instead of rendering them as markup.
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(
        box->text(),
        QStringLiteral("alice offers you the file \"b> <img src=x>.txt\" (10 bytes, 10 bytes).\n"
                       "Warning: the offer names 192.168.1.1, an address on a private network. "
                       "Accept only if you know alice is on your network."));
    // Declining (Escape) leaves the offer declined.
    QTest::keyClick(box, Qt::Key_Escape);
    // The one offer ends in the Cancelled state.
    QCOMPARE(client.environment->transfers.all().front()->state(), DccTransfer::State::Cancelled);
}

QTEST_MAIN(TestTransfersWindow)
#include "tst_transferswindow.moc"
