#pragma once
// The Transfers window (View > Transfers, /dcc list): every direct transfer with its file,
// peer, state, progress, speed and time left, and how it ended; Cancel stops the selected
// one, Open folder shows where it is saved. It shows itself when a transfer starts.
#include "dcc/Transfers.h"

#include <QSet>
#include <QTimer>
#include <QWidget>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TransfersWindow : public QWidget, public TransferObserver {
    Q_OBJECT
  public:
    enum Column {
        FileColumn,
        NickColumn,
        StateColumn,
        ProgressColumn,
        SpeedColumn,
        LeftColumn,
        DetailsColumn,
        ColumnCount
    };

    explicit TransfersWindow(Transfers& transfers, QWidget* parent = nullptr);
    ~TransfersWindow() override;

    QTreeWidget* list() const { return list_; }
    // Stops the selected transfer.
    void cancelSelected();
    // Opens the selected transfer's folder (the download folder when none is selected).
    void openFolder();
    void clearFinished();

    void transferAdded(int id) override;
    void transferChanged(int id) override;
    void transfersWanted() override;

    // "1.5 MB/s"; "" when not moving.
    static QString speedText(double bytesPerSecond);
    // "0:42", "12:05", "1:02:03"; "" when unknown.
    static QString timeLeftText(qint64 seconds);

  private:
    void refresh();
    void fillRow(QTreeWidgetItem* row, const DccTransfer& transfer);
    int selectedId() const;
    void showNow();

    Transfers& transfers_;
    QTreeWidget* list_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QTimer refreshTimer_; // many changes a second become a few repaints
    QSet<int> started_;   // transfers that have left the Offered state
};
