#include "NickList.h"

#include <algorithm>

namespace {
// Large enough that blocks stay few, small enough that moving rows inside one stays cheap.
constexpr size_t MaxBlockRows = 256;

int compareKeys(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive);
}
bool keyBelow(const NickEntry& entry, QStringView key) {
    return compareKeys(entry.sortKey, key) < 0;
}
bool keyAbove(QStringView key, const NickEntry& entry) {
    return compareKeys(key, entry.sortKey) < 0;
}
} // namespace

QStringView NickList::bare(QStringView nick) {
    if (nick.startsWith(QLatin1Char('@')) || nick.startsWith(QLatin1Char('+'))) return nick.mid(1);
    return nick;
}

NickEntry NickList::entryFor(QStringView bareNick, int mode) {
    NickEntry entry;
    entry.mode = mode & 3;
    const QString nick = bareNick.toString();
    if (entry.mode & 2) {
        entry.sortKey = QLatin1Char('0') + nick;
        entry.text = QLatin1Char('@') + nick;
    } else if (entry.mode & 1) {
        entry.sortKey = QLatin1Char('1') + nick;
        entry.text = QLatin1Char('+') + nick;
    } else {
        entry.sortKey = nick;
        entry.text = nick;
    }
    return entry;
}

NickEntry NickList::entryFor(QStringView nick) {
    int mode = 0;
    if (nick.startsWith(QLatin1Char('+')))
        mode = 1;
    else if (nick.startsWith(QLatin1Char('@')))
        mode = 2;
    NickEntry entry = entryFor(bare(nick), mode);
    entry.text = nick.toString(); // shown as passed in
    return entry;
}

NickList::Position NickList::locate(int index) const {
    size_t block = 0;
    size_t offset = size_t(index);
    while (block < blocks_.size() && offset >= blocks_[block].size())
        offset -= blocks_[block++].size();
    return {block, offset};
}

int NickList::indexOf(Position at) const {
    size_t index = at.offset;
    for (size_t b = 0; b < at.block; ++b)
        index += blocks_[b].size();
    return int(index);
}

const NickEntry& NickList::row(int index) const {
    const Position at = locate(index);
    return blocks_[at.block][at.offset];
}

NickList::Position NickList::lowerBound(QStringView key) const {
    // The first block whose last row is not below the key holds the bound.
    const auto block = std::partition_point(blocks_.begin(), blocks_.end(), [&](const auto& rows) {
        return keyBelow(rows.back(), key);
    });
    if (block == blocks_.end()) return {blocks_.size(), 0};
    const auto row = std::lower_bound(block->begin(), block->end(), key, keyBelow);
    return {size_t(block - blocks_.begin()), size_t(row - block->begin())};
}

NickList::Position NickList::upperBound(QStringView key) const {
    const auto block = std::partition_point(blocks_.begin(), blocks_.end(), [&](const auto& rows) {
        return !keyAbove(key, rows.back());
    });
    if (block == blocks_.end()) return {blocks_.size(), 0};
    const auto row = std::upper_bound(block->begin(), block->end(), key, keyAbove);
    return {size_t(block - blocks_.begin()), size_t(row - block->begin())};
}

int NickList::insert(NickEntry entry) {
    if (blocks_.empty()) {
        blocks_.emplace_back();
        blocks_.back().push_back(std::move(entry));
        count_ = 1;
        return 0;
    }
    Position at = upperBound(entry.sortKey);
    if (at.block == blocks_.size()) { // after every row: the end of the last block
        at.block = blocks_.size() - 1;
        at.offset = blocks_.back().size();
    }
    std::vector<NickEntry>& rows = blocks_[at.block];
    rows.insert(rows.begin() + std::ptrdiff_t(at.offset), std::move(entry));
    ++count_;
    const int index = indexOf(at);
    if (rows.size() > 2 * MaxBlockRows) {
        std::vector<NickEntry> upper(std::make_move_iterator(rows.begin() + MaxBlockRows),
                                     std::make_move_iterator(rows.end()));
        rows.resize(MaxBlockRows);
        blocks_.insert(blocks_.begin() + std::ptrdiff_t(at.block) + 1, std::move(upper));
    }
    return index;
}

NickEntry NickList::takeAt(int index) {
    const Position at = locate(index);
    std::vector<NickEntry>& rows = blocks_[at.block];
    NickEntry entry = std::move(rows[at.offset]);
    rows.erase(rows.begin() + std::ptrdiff_t(at.offset));
    if (rows.empty()) blocks_.erase(blocks_.begin() + std::ptrdiff_t(at.block));
    --count_;
    return entry;
}

int NickList::firstWithKey(QStringView key, QStringView bareNick) const {
    for (Position at = lowerBound(key); at.block < blocks_.size(); ++at.block, at.offset = 0) {
        const std::vector<NickEntry>& rows = blocks_[at.block];
        for (; at.offset < rows.size(); ++at.offset) {
            const NickEntry& entry = rows[at.offset];
            if (compareKeys(entry.sortKey, key) != 0) return -1;
            if (compareKeys(bare(entry.text), bareNick) == 0) return indexOf(at);
        }
    }
    return -1;
}

int NickList::find(QStringView bareNick) const {
    if (bareNick.isEmpty()) return -1;
    // A row showing this nick has one of three keys; the first such row in order wins.
    const QString nick = bareNick.toString();
    int found = -1;
    for (const QString& key : {QLatin1Char('0') + nick, QLatin1Char('1') + nick, nick}) {
        const int index = firstWithKey(key, bareNick);
        if (index >= 0 && (found < 0 || index < found)) found = index;
    }
    return found;
}
