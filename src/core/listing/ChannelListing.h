#pragma once
// The channels of the server's LIST reply, as the channel browser shows them: every row
// kept as it arrives, and the rows shown, filtered by text and user count and sorted by
// name or users. Arrivals are merged into the shown rows in batches, so a list of tens of
// thousands of channels costs one sort of each batch, never a sort of the whole list per row.
#include <QString>
#include <QStringView>
#include <vector>

struct ListedChannel {
    QString name;       // as the server sent it: what a join uses
    int users = -1;     // -1: the reply gave no count
    QString topic;      // without formatting codes
    QString sortName;   // the name in lower case
    QString searchText; // name and topic in lower case, for the filter
};

class ChannelListingObserver {
  public:
    virtual ~ChannelListingObserver() = default;
    // Rows arrived or the listing started or finished; called once per batch until the
    // observer merges the arrivals.
    virtual void listingChanged() = 0;
};

class ChannelListing {
  public:
    // Rows beyond this are counted, not kept: a server sending more must not exhaust memory.
    static constexpr int MostKept = 100'000;
    enum class SortKey { Name, Users };

    // A new list: the rows of the last one are forgotten.
    void start();
    // The row of one 322 reply's parameters after our nick ("#channel users :topic"); false
    // when they name no channel, one starting with none of the channel types (the reply is
    // dropped).
    bool addReply(QStringView parameters, QStringView channelTypes);
    void finish();
    bool receiving() const { return receiving_; }
    int kept() const { return int(rows_.size()); }
    int dropped() const { return dropped_; }

    void setFilter(const QString& text, int minUsers);
    const QString& filterText() const { return filterText_; }
    int minUsers() const { return minUsers_; }
    void setSort(SortKey key, bool descending);
    SortKey sortKey() const { return sortKey_; }
    bool descending() const { return descending_; }
    bool hasArrivals() const { return merged_ < rows_.size(); }
    // Moves the rows arrived since the last call into the shown rows; false when none had.
    bool mergeArrivals();
    int shownCount() const { return int(shown_.size()); }
    const ListedChannel& shownAt(int row) const { return rows_[size_t(shown_[size_t(row)])]; }

    void setObserver(ChannelListingObserver* observer) { observer_ = observer; }

  private:
    bool before(int a, int b) const;
    bool passes(const ListedChannel& row) const;
    void refilter();
    void notify();

    std::vector<ListedChannel> rows_;
    std::vector<int> sorted_; // every merged row, in sort order
    std::vector<int> shown_;  // the sorted rows passing the filter
    size_t merged_ = 0;       // rows_ before this are in sorted_
    int dropped_ = 0;
    bool receiving_ = false;
    bool notified_ = false; // the observer was told of arrivals not merged yet
    QString filterText_;    // in lower case
    int minUsers_ = 0;
    SortKey sortKey_ = SortKey::Users;
    bool descending_ = true;
    ChannelListingObserver* observer_ = nullptr;
};

// The name with control characters drawn as their visible symbols (U+2400 on).
QString shownChannelName(QStringView name);
