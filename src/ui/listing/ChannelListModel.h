#pragma once
// The channel listing's shown rows as a table: channel, users, topic. Sorting by the first
// two columns re-sorts the listing itself.
#include <QAbstractTableModel>

class ChannelListing;

class ChannelListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { ColumnName, ColumnUsers, ColumnTopic, ColumnCount };

    explicit ChannelListModel(ChannelListing& listing, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

    // Merges the rows arrived since; true when the shown rows changed.
    bool takeArrivals();
    void setFilter(const QString& text, int minUsers);
    // The channel's name as the server sent it, for a join.
    QString channelAt(int row) const;

  private:
    ChannelListing& listing_;
};
