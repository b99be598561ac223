/*
 * Holds a channel's rows as a vector of sorted blocks. insert finds its place with upperBound and
 * splits oversized blocks. find tries lowerBound once per rank level recorded in levels_. takeAt
 * removes rows and empty blocks. locate and indexOf convert between row indices and block
 * positions by walking block sizes, one step per block.
 */
#include "NickList.h"

#include <algorithm>

namespace {
// Large enough that blocks stay few, small enough that moving rows inside one stays cheap.
constexpr size_t MaxBlockRows = 256;

// Rows sort by their highest rank, then by nick ignoring case.
int compareRow(int level, QStringView nick, const NickEntry& entry) {
    // Negative means the row sought sorts before entry: a smaller highest() comes first, so level
    // 1 sorts before level 3 whatever the nicks.
    const int entryLevel = entry.ranks.highest();
    if (level != entryLevel) return level < entryLevel ? -1 : 1;
    return nick.compare(entry.nick, Qt::CaseInsensitive);
}
} // namespace

NickEntry NickList::entryFor(QStringView bareNick, MemberRanks ranks, const RankTable& table) {
    NickEntry entry;
    entry.ranks = ranks;
    entry.nick = bareNick.toString();
    const int highest = ranks.highest();
    // A highest rank beyond the table's symbols shows the bare nick.
    entry.text = highest < table.size() ? table.symbol(highest) + entry.nick : entry.nick;
    return entry;
}

NickEntry NickList::entryFor(QStringView word, const RankTable& table) {
    MemberRanks ranks;
    qsizetype start = 0;
    // Every leading character the table knows as a symbol sets its rank; with "@" and "+" both
    // known, "@+nick!u@h" gives two ranks, nick "nick" and address "u@h".
    for (int rank; start < word.size() && (rank = table.ofSymbol(word[start])) >= 0; ++start)
        ranks.set(rank, true);
    QStringView nick = word.sliced(start);
    const qsizetype exclam = nick.indexOf(QLatin1Char('!'));
    QStringView address;
    if (exclam >= 0) {
        address = nick.sliced(exclam + 1);
        nick = nick.first(exclam);
    }
    NickEntry entry = entryFor(nick, ranks, table);
    if (!address.isEmpty()) entry.userForChange().address = address.toString();
    return entry;
}
NickList::Position NickList::locate(int index) const {
    size_t block = 0;
    size_t offset = size_t(index);
    // With blocks of 3 and 5 rows, index 4 gives block 1, offset 1; an index equal to count()
    // gives a block equal to blocks_.size().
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

NickEntry& NickList::rowForChange(int index) {
    const Position at = locate(index);
    return blocks_[at.block][at.offset];
}

NickList::Position NickList::lowerBound(int level, QStringView nick) const {
    // The first block whose last row is not below the row sought holds the bound.
    const auto block = std::partition_point(blocks_.begin(), blocks_.end(), [&](const auto& rows) {
        // Relies on no block being empty, which takeAt keeps true.
        return compareRow(level, nick, rows.back()) > 0;
    });
    if (block == blocks_.end()) return {blocks_.size(), 0};
    const auto row = std::partition_point(block->begin(), block->end(), [&](const NickEntry& e) {
        return compareRow(level, nick, e) > 0;
    });
    return {size_t(block - blocks_.begin()), size_t(row - block->begin())};
}

NickList::Position NickList::upperBound(int level, QStringView nick) const {
    const auto block = std::partition_point(blocks_.begin(), blocks_.end(), [&](const auto& rows) {
        return compareRow(level, nick, rows.back()) >= 0;
    });
    if (block == blocks_.end()) return {blocks_.size(), 0};
    const auto row = std::partition_point(block->begin(), block->end(), [&](const NickEntry& e) {
        return compareRow(level, nick, e) >= 0;
    });
    return {size_t(block - blocks_.begin()), size_t(row - block->begin())};
}

int NickList::insert(NickEntry entry) {
    const int level = entry.ranks.highest();
    // The bit is never cleared, so find may search a level with no rows left; that costs a search,
    // not a wrong answer.
    levels_ |= 1u << level;
    if (blocks_.empty()) {
        blocks_.emplace_back();
        blocks_.back().push_back(std::move(entry));
        count_ = 1;
        return 0;
    }
    // The upper bound puts a row after those sorting equal to it, so equal rows keep their
    // insertion order.
    Position at = upperBound(level, entry.nick);
    if (at.block == blocks_.size()) { // after every row: the end of the last block
        at.block = blocks_.size() - 1;
        at.offset = blocks_.back().size();
    }
    std::vector<NickEntry>& rows = blocks_[at.block];
    rows.insert(rows.begin() + std::ptrdiff_t(at.offset), std::move(entry));
    ++count_;
    // Worked out before the split, which moves rows between blocks without changing their order,
    // so the index stays right.
    const int index = indexOf(at);
    // A block of 513 rows keeps its first 256 and hands the other 257 to a new block after it.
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
    // An emptied block is removed, because the bound searches read each block's back().
    if (rows.empty()) blocks_.erase(blocks_.begin() + std::ptrdiff_t(at.block));
    --count_;
    return entry;
}

int NickList::find(QStringView bareNick) const {
    if (bareNick.isEmpty()) return -1;
    // The nick sorts among the rows of its highest rank, which may be any the list has seen.
    for (int level = 0; level <= MemberRanks::None; ++level) {
        if (!(levels_ & (1u << level))) continue;
        // A zero comparison at the bound means the same level and the same nick ignoring case.
        const Position at = lowerBound(level, bareNick);
        if (at.block < blocks_.size() &&
            compareRow(level, bareNick, blocks_[at.block][at.offset]) == 0)
            return indexOf(at);
    }
    return -1;
}
