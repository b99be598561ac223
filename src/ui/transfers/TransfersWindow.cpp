/*
 * Lists every transfer Transfers holds as a row of a tree widget, updated in place from the
 * transfer list. As an observer it brings the window up the first time a transfer starts, at once
 * for sends, and batches other changes through a single-shot 250 ms timer, though a finished
 * transfer refreshes immediately. The buttons act on the selected row's id, kept in the row's user
 * data, and Close only hides the window.
 */
#include "TransfersWindow.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int RefreshMs = 250;
}

TransfersWindow::TransfersWindow(Transfers& transfers, QWidget* parent)
    : QWidget(parent, Qt::Window), transfers_(transfers) {
    setObjectName(QStringLiteral("Transfers"));
    setWindowTitle(tr("Transfers"));
    // Appearing when a transfer starts does not take focus from the chat; transfersWanted raises
    // and activates the window explicitly.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* column = new QVBoxLayout(this);
    list_ = new QTreeWidget(this);
    list_->setAccessibleName(tr("Transfers"));
    list_->setRootIsDecorated(false);
    list_->setColumnCount(ColumnCount);
    list_->setHeaderLabels({tr("File"), tr("Nick"), tr("State"), tr("Progress"), tr("Speed"),
                            tr("Time left"), tr("Details")});
    list_->header()->setStretchLastSection(true);
    // Widths for the six columns before Details, which stretches to fill the rest.
    static constexpr int widths[] = {180, 90, 90, 190, 90, 70};
    for (int c = 0; c < DetailsColumn; ++c)
        list_->setColumnWidth(c, widths[c]);
    column->addWidget(list_, 1);
    auto* buttons = new QHBoxLayout;
    cancel_ = new QPushButton(tr("&Cancel transfer"), this);
    auto* open = new QPushButton(tr("&Open folder"), this);
    auto* clear = new QPushButton(tr("C&lear finished"), this);
    auto* close = new QPushButton(tr("Close"), this);
    for (QPushButton* b : {cancel_, open, clear})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);
    column->addLayout(buttons);
    connect(cancel_, &QPushButton::clicked, this, &TransfersWindow::cancelSelected);
    connect(open, &QPushButton::clicked, this, &TransfersWindow::openFolder);
    connect(clear, &QPushButton::clicked, this, &TransfersWindow::clearFinished);
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    // Single-shot and started only when idle, so all changes within 250 ms end in one refresh.
    refreshTimer_.setSingleShot(true);
    refreshTimer_.setInterval(RefreshMs);
    connect(&refreshTimer_, &QTimer::timeout, this, &TransfersWindow::refresh);
    resize(1000, 260);
    transfers_.addObserver(this);
    refresh();
}

TransfersWindow::~TransfersWindow() {
    transfers_.removeObserver(this);
}

QString TransfersWindow::speedText(double bytesPerSecond) {
    // Below one byte a second nothing is shown; otherwise the rate is truncated to whole bytes
    // before formatting.
    if (bytesPerSecond < 1) return {};
    return QLocale().formattedDataSize(qint64(bytesPerSecond)) + tr("/s");
}

QString TransfersWindow::timeLeftText(qint64 seconds) {
    if (seconds < 0) return {};
    // Minutes are padded to two digits only when there are hours: 3723 s gives 1 hour,
    // (3723/60)%60 = 2 as "02" and 3 s as "03", so "1:02:03"; 125 s gives "2:05".
    const qint64 hours = seconds / 3600;
    const QString minutesSeconds =
        QStringLiteral("%1:%2")
            .arg(hours ? (seconds / 60) % 60 : seconds / 60, hours ? 2 : 1, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours ? QString::number(hours) + QLatin1Char(':') + minutesSeconds : minutesSeconds;
}

void TransfersWindow::fillRow(QTreeWidgetItem* row, const DccTransfer& t) {
    const bool receiving = t.direction() == DccTransfer::Direction::Receive;
    // For a receive with a path on disk, the name it is saved under is shown, which can differ
    // from the offered name after Save as.
    const QString file =
        receiving && !t.path().isEmpty() ? QFileInfo(t.path()).fileName() : t.fileName();
    // Integer percent, e.g. 750 of 1000 bytes gives 75; a zero-size transfer shows 100 once Done
    // and 0 before.
    const int percent = t.size() > 0 ? int(t.position() * 100 / t.size())
                                     : (t.state() == DccTransfer::State::Done ? 100 : 0);
    const QString progress =
        QStringLiteral("%1% (%2 / %3)")
            .arg(percent)
            .arg(QLocale().formattedDataSize(t.position()), QLocale().formattedDataSize(t.size()));
    const QStringList texts = {file,
                               (receiving ? tr("from %1") : tr("to %1")).arg(t.nick()),
                               DccTransfer::stateText(t.state()),
                               progress,
                               speedText(t.speed()),
                               timeLeftText(t.secondsLeft()),
                               t.status()};
    // Only changed texts are set, so a refresh leaves unchanged cells alone.
    for (int c = 0; c < ColumnCount; ++c)
        if (row->text(c) != texts[c]) row->setText(c, texts[c]);
    row->setToolTip(DetailsColumn, t.status());
}

void TransfersWindow::refresh() {
    const auto& all = transfers_.all();
    // Surplus rows are removed from the end, then rows are reused by position and given the id now
    // at that index, so after finished transfers are cleared a row may show a different transfer.
    while (list_->topLevelItemCount() > int(all.size()))
        delete list_->takeTopLevelItem(list_->topLevelItemCount() - 1);
    for (size_t i = 0; i < all.size(); ++i) {
        QTreeWidgetItem* row = list_->topLevelItem(int(i));
        if (!row) row = new QTreeWidgetItem(list_);
        row->setData(0, Qt::UserRole, all[i]->id());
        fillRow(row, *all[i]);
    }
    const DccTransfer* selected = transfers_.transfer(selectedId());
    cancel_->setEnabled(selected && !selected->isFinished());
}

int TransfersWindow::selectedId() const {
    const QTreeWidgetItem* row = list_->currentItem();
    // With no current item, a lone row counts as selected; 0 is returned when nothing is.
    if (!row && list_->topLevelItemCount() == 1) row = list_->topLevelItem(0);
    return row ? row->data(0, Qt::UserRole).toInt() : 0;
}

void TransfersWindow::cancelSelected() {
    transfers_.cancel(selectedId());
    // Refreshes at once rather than waiting for the timer, so the list shows whatever the cancel
    // changed.
    refresh();
}

void TransfersWindow::openFolder() {
    const DccTransfer* t = transfers_.transfer(selectedId());
    const QString folder = t && !t->path().isEmpty() ? QFileInfo(t->path()).absolutePath()
                                                     : transfers_.downloadFolder();
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void TransfersWindow::clearFinished() {
    transfers_.clearFinished();
    refresh();
}

void TransfersWindow::showNow() {
    refresh();
    if (!isVisible()) show();
}

void TransfersWindow::transferAdded(int id) {
    const DccTransfer* t = transfers_.transfer(id);
    // A send is shown as soon as it is added and marked started, so transferChanged does not show
    // it again; a receive waits until it leaves Offered.
    if (t && t->direction() == DccTransfer::Direction::Send) {
        started_.insert(id);
        showNow();
    }
    if (!refreshTimer_.isActive()) refreshTimer_.start();
}

void TransfersWindow::transferChanged(int id) {
    const DccTransfer* t = transfers_.transfer(id);
    // A transfer that starts brings the window up, once.
    if (t && t->state() != DccTransfer::State::Offered &&
        t->state() != DccTransfer::State::Cancelled && !started_.contains(id)) {
        started_.insert(id);
        // showNow refreshes, so the timer is not needed on this path.
        showNow();
        return;
    }
    if (t && t->isFinished()) {
        refresh(); // how it ended is shown at once
        return;
    }
    if (!refreshTimer_.isActive()) refreshTimer_.start();
}

void TransfersWindow::transfersWanted() {
    showNow();
    raise();
    activateWindow();
}
