/*
 * A top-level window that shows one network's channel listing through ChannelListModel and keeps
 * it current while a LIST reply streams in. The listing calls listingChanged on the window as its
 * observer, which only starts a single-shot timer. When the timer fires, refresh merges the
 * arrived rows, restores the chosen channel by name and rewrites the status line. Filter edits go
 * straight to the model, Get list sends a new request, and Enter or a double click sends /JOIN for
 * a row. The observer is set in the constructor and cleared in the destructor.
 */
#include "listing/ChannelListWindow.h"

#include "Network.h"
#include "commands/ChannelListCommand.h"
#include "commands/InputLine.h"
#include "listing/ChannelListModel.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeView>

namespace {
// Arrivals are merged at most this often, so a fast list does not redraw for every row.
constexpr int RefreshMs = 150;
} // namespace

// The child widgets are created in the member initializers, so every pointer is valid before the
// layout code below uses it.
ChannelListWindow::ChannelListWindow(Network& network, QWidget* parent)
    : QWidget(parent, Qt::Window), network_(network),
      model_(new ChannelListModel(network.channelListing, this)), filter_(new QLineEdit(this)),
      minUsers_(new QSpinBox(this)), view_(new QTreeView(this)), status_(new QLabel(this)),
      refreshTimer_(new QTimer(this)) {
    setObjectName(QStringLiteral("channelList"));
    setWindowTitle(tr("Channel list - %1").arg(network.name));
    setAccessibleName(tr("Channel list"));
    resize(640, 480);

    auto* column = new QVBoxLayout(this);
    auto* filterRow = new QHBoxLayout;
    auto* filterLabel = new QLabel(tr("&Filter:"), this);
    filterLabel->setBuddy(filter_);
    filter_->setAccessibleName(tr("Filter"));
    filter_->setClearButtonEnabled(true);
    auto* usersLabel = new QLabel(tr("&Min. users:"), this);
    usersLabel->setBuddy(minUsers_);
    minUsers_->setAccessibleName(tr("Min. users"));
    minUsers_->setRange(0, 1'000'000);
    auto* getList = new QPushButton(tr("&Get list"), this);
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(filter_, 1);
    filterRow->addWidget(usersLabel);
    filterRow->addWidget(minUsers_);
    filterRow->addWidget(getList);
    column->addLayout(filterRow);

    view_->setAccessibleName(tr("Channels"));
    view_->setModel(model_);
    view_->setRootIsDecorated(false);
    view_->setUniformRowHeights(true);
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The indicator is set before sorting is enabled, because enabling it makes the view sort by
    // the indicator's column and order. The list therefore opens sorted by users, most first.
    view_->header()->setSortIndicator(ChannelListModel::ColumnUsers, Qt::DescendingOrder);
    view_->setSortingEnabled(true);
    view_->setColumnWidth(ChannelListModel::ColumnName, 180);
    view_->setColumnWidth(ChannelListModel::ColumnUsers, 60);
    view_->installEventFilter(this);
    column->addWidget(view_, 1);
    status_->setObjectName(QStringLiteral("status"));
    column->addWidget(status_);

    const ChannelListing& listing = network.channelListing;
    // The fields are filled from the listing's stored filter before the signals are connected, so
    // filling them does not call filterChanged.
    filter_->setText(listing.filterText());
    minUsers_->setValue(listing.minUsers());
    connect(filter_, &QLineEdit::textChanged, this, &ChannelListWindow::filterChanged);
    connect(minUsers_, &QSpinBox::valueChanged, this, &ChannelListWindow::filterChanged);
    // Enter in the filter field joins the current row, or the first row when none is current.
    connect(filter_, &QLineEdit::returnPressed, this, &ChannelListWindow::joinCurrent);
    connect(getList, &QPushButton::clicked, this, &ChannelListWindow::requestList);
    connect(view_, &QTreeView::doubleClicked, this,
            [this](const QModelIndex& index) { joinRow(index.row()); });
    refreshTimer_->setSingleShot(true);
    refreshTimer_->setInterval(RefreshMs);
    connect(refreshTimer_, &QTimer::timeout, this, &ChannelListWindow::refresh);

    // The window is registered before the first refresh, so rows arriving from now on start the
    // timer.
    network.channelListing.setObserver(this);
    filter_->setFocus();
    // Takes whatever arrived before the window opened and fills the status line.
    refresh();
}

ChannelListWindow::~ChannelListWindow() {
    network_.channelListing.setObserver(nullptr);
}

// The timer is started only if it is idle. A burst of calls within RefreshMs therefore yields one
// refresh, not one per row.
void ChannelListWindow::listingChanged() {
    if (!refreshTimer_->isActive()) refreshTimer_->start();
}

void ChannelListWindow::refresh() {
    // Stopping the timer lets a direct call cancel a pending tick, which would otherwise refresh a
    // second time for nothing.
    refreshTimer_->stop();
    // The chosen channel stays chosen while rows arrive around it.
    const QString chosen = model_->channelAt(view_->currentIndex().row());
    // The search runs only when the rows changed, which is exactly when the reset lost the current
    // index. It is a linear scan over the shown rows.
    if (model_->takeArrivals() && !chosen.isEmpty()) {
        for (int row = 0; row < model_->rowCount(); ++row) {
            if (model_->channelAt(row) != chosen) continue;
            view_->setCurrentIndex(model_->index(row, 0));
            break;
        }
    }
    showStatus();
}

void ChannelListWindow::showStatus() {
    const ChannelListing& listing = network_.channelListing;
    // The count passed as the third argument to tr selects the plural form used for %n.
    QString text = listing.receiving()
                       ? tr("Receiving: %n channels so far", nullptr, listing.kept())
                       : tr("%n channels", nullptr, listing.kept());
    text += tr(", %n shown", nullptr, model_->rowCount());
    // MostKept fills %1 after the %n count has been substituted.
    if (listing.dropped() > 0)
        text += tr("; %n more were not kept (at most %1)", nullptr, listing.dropped())
                    .arg(ChannelListing::MostKept);
    status_->setText(text);
}

void ChannelListWindow::filterChanged() {
    // Runs on every keystroke and every spin change. The model reset drops the current row.
    model_->setFilter(filter_->text(), minUsers_->value());
    showStatus();
}

void ChannelListWindow::requestList() {
    // The request uses the current filter text and minimum. The refresh that follows shows the new
    // state at once instead of at the first tick.
    requestChannelList(network_, filter_->text(), minUsers_->value());
    refresh();
}

void ChannelListWindow::joinRow(int row) {
    const QString channel = model_->channelAt(row);
    // A row out of range gives an empty name, so nothing is sent.
    if (channel.isEmpty()) return;
    // The join is run as a typed command line in the network's current conversation.
    runCommandLine(network_, QStringLiteral("/JOIN ") + channel, currentConversation(network_));
}

void ChannelListWindow::joinCurrent() {
    const int row = view_->currentIndex().row();
    // With no current row, row 0 is tried. On an empty list channelAt(0) is empty and joinRow does
    // nothing.
    joinRow(row >= 0 ? row : 0);
}

// Return and Enter on the view are caught before QTreeView handles them and consumed. Every other
// key and event passes through.
bool ChannelListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            joinCurrent();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
