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

namespace {
// The ranks a nick list shows, highest first: the symbol before the nick and the key prefix
// that sorts the rank's rows above the next rank's (ranks below operator and voice sort by
// keys around theirs, so operators still read "0..." and voiced users "1...").
struct Rank {
    int bit;
    char16_t letter;
    char16_t symbol;
    const char16_t* key;
};
constexpr Rank Ranks[] = {{16, u'q', u'~', u"-"},
                          {8, u'a', u'&', u"."},
                          {2, u'o', u'@', u"0"},
                          {4, u'h', u'%', u"0~"},
                          {1, u'v', u'+', u"1"}};
constexpr int AllRankBits = 31;

const Rank* rankOfSymbol(QChar symbol) {
    for (const Rank& rank : Ranks)
        if (symbol == QChar(rank.symbol)) return &rank;
    return nullptr;
}
} // namespace

int NickList::rankBitOfLetter(QChar letter) {
    for (const Rank& rank : Ranks)
        if (letter == QChar(rank.letter)) return rank.bit;
    return 0;
}

QStringView NickList::bare(QStringView nick) {
    while (!nick.isEmpty() && rankOfSymbol(nick.front()))
        nick = nick.mid(1);
    return nick;
}

NickEntry NickList::entryFor(QStringView bareNick, int mode) {
    NickEntry entry;
    entry.mode = mode & AllRankBits;
    const QString nick = bareNick.toString();
    entry.sortKey = nick;
    entry.text = nick;
    for (const Rank& rank : Ranks) {
        if (!(entry.mode & rank.bit)) continue;
        entry.sortKey = QString::fromUtf16(rank.key) + nick;
        entry.text = QChar(rank.symbol) + nick;
        break;
    }
    return entry;
}

NickEntry NickList::entryFor(QStringView nick) {
    // A names reply marks each nick with its rank symbol (with several when the server
    // lists every rank a user holds).
    int mode = 0;
    for (qsizetype i = 0; i < nick.size(); ++i) {
        const Rank* rank = rankOfSymbol(nick[i]);
        if (!rank) break;
        mode |= rank->bit;
    }
    return entryFor(bare(nick), mode);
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
    // A row showing this nick has one rank's key or none; the first such row in order wins.
    // The keys are built in one buffer: names replies look up every name they bring.
    int found = firstWithKey(bareNick, bareNick);
    QString key;
    key.reserve(bareNick.size() + 2);
    for (const Rank& rank : Ranks) {
        key.truncate(0); // keeps the buffer
        key.append(QStringView(rank.key)).append(bareNick);
        const int index = firstWithKey(key, bareNick);
        if (index >= 0 && (found < 0 || index < found)) found = index;
    }
    return found;
}
