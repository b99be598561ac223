/*
 * Turns a server's LIST replies into rows and keeps two index lists into rows_: sorted_ holds
 * every merged row in sort order, and shown_ holds the sorted rows that pass the filter. addReply
 * only appends to rows_, and it tells the observer once per batch. The observer then calls
 * mergeArrivals, which sorts just the new rows, merges them into sorted_ and rebuilds shown_.
 * setSort re-sorts sorted_ and setFilter rebuilds shown_. Rows that arrived but are not merged yet
 * stay out of both until the next merge.
 */
#include "listing/ChannelListing.h"

#include "textview/TextFormat.h"

#include <algorithm>

namespace {
// "#channel users :topic"; the count and the topic may be missing.
ListedChannel parseReply(QStringView parameters) {
    // For "#a 12 :hi" the row is name "#a", 12 users and topic "hi". For "#a :hi" users stays -1.
    // For "#a" only the name is set.
    ListedChannel row;
    const qsizetype nameEnd = parameters.indexOf(QLatin1Char(' '));
    row.name = (nameEnd < 0 ? parameters : parameters.first(nameEnd)).toString();
    if (nameEnd < 0) return row;
    QStringView rest = parameters.sliced(nameEnd + 1);
    if (!rest.startsWith(QLatin1Char(':'))) {
        const qsizetype countEnd = rest.indexOf(QLatin1Char(' '));
        bool ok = false;
        // A count that is not a number leaves users at -1, but its word is still skipped below.
        const int users = (countEnd < 0 ? rest : rest.first(countEnd)).toInt(&ok);
        if (ok && users >= 0) row.users = users;
        rest = countEnd < 0 ? QStringView() : rest.sliced(countEnd + 1);
    }
    if (rest.startsWith(QLatin1Char(':'))) rest = rest.sliced(1);
    row.topic = stripFormatting(rest);
    return row;
}
} // namespace

void ChannelListing::start() {
    rows_.clear();
    sorted_.clear();
    shown_.clear();
    merged_ = 0;
    dropped_ = 0;
    receiving_ = true;
    notify();
}

bool ChannelListing::addReply(QStringView parameters, QStringView channelTypes) {
    ListedChannel row = parseReply(parameters);
    // The empty check comes first so that front() is never taken on an empty name.
    if (row.name.isEmpty() || !channelTypes.contains(row.name.front())) return false;
    // Past MostKept the reply is still a channel, so it returns true, but the row is only counted
    // in dropped_.
    if (rows_.size() >= size_t(MostKept)) {
        ++dropped_;
        return true;
    }
    row.sortName = row.name.toLower();
    row.searchText = row.sortName + QLatin1Char('\n') + row.topic.toLower();
    rows_.push_back(std::move(row));
    // notified_ stays set until mergeArrivals clears it, so a flood of replies notifies the
    // observer once per batch, not once per row.
    if (!notified_) notify();
    return true;
}

void ChannelListing::finish() {
    receiving_ = false;
    notify();
}

void ChannelListing::notify() {
    notified_ = true;
    if (observer_) observer_->listingChanged();
}

bool ChannelListing::before(int a, int b) const {
    const ListedChannel& x = rows_[size_t(a)];
    const ListedChannel& y = rows_[size_t(b)];
    // a and b are indices into rows_. In the users order a row without a count (-1) sorts below a
    // row with 0 users.
    if (sortKey_ == SortKey::Users && x.users != y.users)
        return descending_ ? x.users > y.users : x.users < y.users;
    // Names in lower case; equal names keep their order of arrival.
    const int order = x.sortName.compare(y.sortName);
    // When users tie, names decide in ascending order unless the sort is by name and descending.
    if (order != 0) return (sortKey_ == SortKey::Name && descending_) ? order > 0 : order < 0;
    // The final index comparison makes the order strict and total, so the same rows always sort
    // the same way.
    return a < b;
}

bool ChannelListing::passes(const ListedChannel& row) const {
    // A row without a count is shown unless a count is asked for.
    return (minUsers_ <= 0 || row.users >= minUsers_) &&
           (filterText_.isEmpty() || row.searchText.contains(filterText_));
}

void ChannelListing::setFilter(const QString& text, int minUsers) {
    filterText_ = text.toLower();
    minUsers_ = minUsers;
    refilter();
}

void ChannelListing::setSort(SortKey key, bool descending) {
    sortKey_ = key;
    descending_ = descending;
    // Only merged rows are sorted here. Rows still waiting join in order at the next
    // mergeArrivals.
    std::sort(sorted_.begin(), sorted_.end(), [this](int a, int b) { return before(a, b); });
    refilter();
}

void ChannelListing::refilter() {
    shown_.clear();
    for (int index : sorted_)
        if (passes(rows_[size_t(index)])) shown_.push_back(index);
}

bool ChannelListing::mergeArrivals() {
    // This is cleared even when nothing waits, so the next arrival notifies again.
    notified_ = false;
    if (merged_ == rows_.size()) return false;
    const auto compare = [this](int a, int b) { return before(a, b); };
    const size_t oldSize = sorted_.size();
    for (size_t i = merged_; i < rows_.size(); ++i)
        sorted_.push_back(int(i));
    // Only the new tail is sorted before it is merged with the sorted prefix. With 1000 rows
    // merged and 50 arriving, this is one sort of 50 and one linear merge of 1050.
    std::sort(sorted_.begin() + qsizetype(oldSize), sorted_.end(), compare);
    std::inplace_merge(sorted_.begin(), sorted_.begin() + qsizetype(oldSize), sorted_.end(),
                       compare);
    merged_ = rows_.size();
    refilter();
    return true;
}

QString shownChannelName(QStringView name) {
    QString shown = name.toString();
    for (QChar& ch : shown) {
        // Control characters map one to one onto the Control Pictures block: 0x01 becomes U+2401,
        // and DEL (0x7f) becomes U+2421.
        if (ch.unicode() < 0x20)
            ch = QChar(char16_t(0x2400 + ch.unicode()));
        else if (ch.unicode() == 0x7f)
            ch = QChar(char16_t(0x2421));
    }
    return shown;
}
