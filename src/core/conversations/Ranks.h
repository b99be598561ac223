#pragma once
// Channel ranks as the server names them in its PREFIX token ("(qaohv)~&@%+": the mode
// letters, then the symbols a names reply shows, highest rank first), and the set of ranks
// one member holds. A rank is its position in that order: 0 is the highest.
#include <QChar>
#include <QString>
#include <QStringView>
#include <bit>

class RankTable {
  public:
    // More ranks than a set can hold are not read.
    static constexpr int MaxRanks = 15;

    // The ranks assumed until the server names its own: owner, admin, operator,
    // half-operator, voice.
    RankTable() : letters_(QStringLiteral("qaohv")), symbols_(QStringLiteral("~&@%+")) {}

    // Reads the value of PREFIX ("(ov)@+"; empty: the server gives no ranks). False, with
    // the table unchanged, when the value is malformed.
    bool read(QStringView value);

    int size() const { return int(letters_.size()); }
    // The rank of a mode letter or names-reply symbol; -1 for others.
    int ofLetter(QChar letter) const { return int(letters_.indexOf(letter)); }
    int ofSymbol(QChar symbol) const { return int(symbols_.indexOf(symbol)); }
    QChar symbol(int rank) const { return symbols_.at(rank); }
    QChar letter(int rank) const { return letters_.at(rank); }
    // A nick without the rank symbols before it.
    QStringView bare(QStringView nick) const;

  private:
    QString letters_;
    QString symbols_;
};

// The ranks one member holds. Sets order as their highest ranks do: a set holding rank 0 comes
// first, the empty set last, so a nick list sorted by it shows owners before operators before
// voiced users before everyone else.
class MemberRanks {
  public:
    static constexpr int None = RankTable::MaxRanks; // the "highest" rank of the empty set

    bool has(int rank) const { return rank >= 0 && rank < None && (bits_ >> rank) & 1u; }
    void set(int rank, bool on) {
        if (rank < 0 || rank >= None) return;
        bits_ = on ? quint16(bits_ | (1u << rank)) : quint16(bits_ & ~(1u << rank));
    }
    bool isEmpty() const { return bits_ == 0; }
    // The highest rank held, or None.
    int highest() const { return bits_ == 0 ? None : std::countr_zero(unsigned(bits_)); }

    friend bool operator==(MemberRanks a, MemberRanks b) { return a.bits_ == b.bits_; }

  private:
    quint16 bits_ = 0;
};
