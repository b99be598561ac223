#pragma once
// The nick list of one channel: rows of NickEntry kept sorted by their highest rank (in the
// server's order: owners, admins, operators, half-operators, voiced users, then everyone
// else), then by nick ignoring case.
//
// Rows live in sorted blocks of bounded size, so inserting a row at its place costs a binary
// search plus a short move, and a channel of 20,000 nicks fills in n log n-like time rather
// than n squared. Row indices are positions in the sorted order, 0 first.
#include "ConversationSet.h"

#include <QString>
#include <QStringView>
#include <vector>

class NickList {
  public:
    int count() const { return count_; }
    // Row by index (0 <= index < count()). The painter shows entry.text in the colour class
    // its first character selects: "@" operator, "+" voice, anything else user.
    const NickEntry& row(int index) const;
    // The row at index, for changing what is known of the user; its nick and ranks, which
    // place it, must stay as they are.
    NickEntry& rowForChange(int index);
    // Calls visit(entry) for rows [first, first + n) in order; cheaper than row() in a loop.
    template <typename Visit> void forRows(int first, int n, Visit visit) const;

    // Inserts after the rows that sort equal; returns the new row's index.
    int insert(NickEntry entry);
    NickEntry takeAt(int index);
    void clear() {
        blocks_.clear();
        count_ = 0;
    }
    // The row of the nick (without rank symbols), ignoring case; -1 when none.
    int find(QStringView bareNick) const;

    // The entry for a nick as a names reply writes it: the symbols of its ranks before it
    // (every one with multi-prefix) and, with userhost-in-names, "!user@host" after it.
    static NickEntry entryFor(QStringView word, const RankTable& table);
    // The entry of a bare nick holding the given ranks.
    static NickEntry entryFor(QStringView bareNick, MemberRanks ranks, const RankTable& table);

  private:
    struct Position {
        size_t block;
        size_t offset;
    };
    Position locate(int index) const;
    int indexOf(Position at) const;
    // Where a row of this highest rank and nick sorts: before the first row that does not
    // sort below it (upper: above it).
    Position lowerBound(int level, QStringView nick) const;
    Position upperBound(int level, QStringView nick) const;

    std::vector<std::vector<NickEntry>> blocks_; // each sorted, all in order, none empty
    int count_ = 0;
    quint32 levels_ = 0; // bit n: a row whose highest rank is n was inserted (None included)
};

template <typename Visit> void NickList::forRows(int first, int n, Visit visit) const {
    if (first < 0 || n <= 0 || first >= count_) return;
    Position at = locate(first);
    for (; at.block < blocks_.size(); ++at.block, at.offset = 0) {
        for (; at.offset < blocks_[at.block].size(); ++at.offset) {
            visit(blocks_[at.block][at.offset]);
            if (--n == 0) return;
        }
    }
}
