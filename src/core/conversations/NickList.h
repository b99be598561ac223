#pragma once
// The nick list of one channel: rows of NickEntry kept sorted by sort key, compared ignoring
// case (owners "~", admins "&", operators "@", half-operators "%", then voiced "+", then
// everyone else, alphabetically).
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
    // Calls visit(entry) for rows [first, first + n) in order; cheaper than row() in a loop.
    template <typename Visit> void forRows(int first, int n, Visit visit) const;

    // Inserts after the rows with an equal key; returns the new row's index.
    int insert(NickEntry entry);
    NickEntry takeAt(int index);
    void clear() {
        blocks_.clear();
        count_ = 0;
    }
    // The first row whose text, without its rank symbol, equals bareNick ignoring case;
    // -1 when none.
    int find(QStringView bareNick) const;

    // The entry a nick as written in a names reply gives ("@" operator, "+" voice, "~" owner,
    // "&" admin, "%" half-operator; the highest is shown).
    static NickEntry entryFor(QStringView nick);
    // The entry of a bare nick with the given mode bits.
    static NickEntry entryFor(QStringView bareNick, int mode);
    // A nick without its leading rank symbols.
    static QStringView bare(QStringView nick);
    // The mode bit of a rank's mode letter: v 1, o 2, h 4, a 8, q 16; 0 for other letters.
    static int rankBitOfLetter(QChar letter);

  private:
    struct Position {
        size_t block;
        size_t offset;
    };
    Position locate(int index) const;
    int indexOf(Position at) const;
    // The first row whose key does not compare below key (upper: above key).
    Position lowerBound(QStringView key) const;
    Position upperBound(QStringView key) const;
    // The first row with this key whose shown nick is bareNick; -1 when none.
    int firstWithKey(QStringView key, QStringView bareNick) const;

    std::vector<std::vector<NickEntry>> blocks_; // each sorted, all in order, none empty
    int count_ = 0;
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
