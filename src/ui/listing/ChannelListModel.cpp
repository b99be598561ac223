/*
 * Adapts ChannelListing to Qt's table model: the rows are the listing's shown entries, read
 * through shownCount and shownAt. Every change to what is shown (sorting, filtering, merging
 * arrivals) runs the listing call inside a full model reset. A view therefore never keeps indexes
 * into a list that has been reordered under it.
 */
#include "listing/ChannelListModel.h"

#include "listing/ChannelListing.h"

ChannelListModel::ChannelListModel(ChannelListing& listing, QObject* parent)
    : QAbstractTableModel(parent), listing_(listing) {}

// The table is flat: a valid parent has no children.
int ChannelListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : listing_.shownCount();
}

int ChannelListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ChannelListModel::data(const QModelIndex& index, int role) const {
    // Guards against a view asking for a row beyond the shown count.
    if (!index.isValid() || index.row() >= listing_.shownCount()) return {};
    const ListedChannel& row = listing_.shownAt(index.row());
    if (role == Qt::TextAlignmentRole && index.column() == ColumnUsers)
        return QVariant((Qt::AlignRight | Qt::AlignVCenter).toInt());
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    switch (index.column()) {
    case ColumnName:
        // This is the displayed form of the name. channelAt returns the raw name instead.
        return shownChannelName(row.name);
    case ColumnUsers:
        // A negative user count shows as an empty cell rather than a number.
        return row.users < 0 ? QString() : QString::number(row.users);
    case ColumnTopic:
        return row.topic;
    default:
        return {};
    }
}

QVariant ChannelListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const titles[ColumnCount] = {QT_TR_NOOP("Channel"), QT_TR_NOOP("Users"),
                                                    QT_TR_NOOP("Topic")};
    // The titles are only marked for extraction, and tr translates them here. A section outside 0
    // to 2 gets no title.
    return section >= 0 && section < ColumnCount ? tr(titles[section]) : QVariant();
}

void ChannelListModel::sort(int column, Qt::SortOrder order) {
    // The topic column has no order of its own: it sorts by name.
    const auto key =
        column == ColumnUsers ? ChannelListing::SortKey::Users : ChannelListing::SortKey::Name;
    beginResetModel();
    listing_.setSort(key, order == Qt::DescendingOrder);
    endResetModel();
}

// Skipping the reset when nothing has arrived leaves the view's selection and scroll position
// untouched, because a reset clears both.
bool ChannelListModel::takeArrivals() {
    if (!listing_.hasArrivals()) {
        listing_.mergeArrivals(); // the observer is told of the next arrivals again
        return false;
    }
    beginResetModel();
    // Returns the listing's own answer, which can be false even though the model was reset.
    const bool arrived = listing_.mergeArrivals();
    endResetModel();
    return arrived;
}

void ChannelListModel::setFilter(const QString& text, int minUsers) {
    beginResetModel();
    listing_.setFilter(text, minUsers);
    endResetModel();
}

QString ChannelListModel::channelAt(int row) const {
    return row >= 0 && row < listing_.shownCount() ? listing_.shownAt(row).name : QString();
}
