/*
 * Reads the server's rank list into two strings of equal length, mode letters and symbols, so that
 * a rank is the index the two share.
 */
#include "Ranks.h"

bool RankTable::read(QStringView value) {
    if (value.isEmpty()) {
        letters_.clear();
        symbols_.clear();
        return true;
    }
    const qsizetype close = value.indexOf(QLatin1Char(')'));
    if (!value.startsWith(QLatin1Char('(')) || close < 0) return false;
    const QStringView letters = value.sliced(1, close - 1);
    const QStringView symbols = value.sliced(close + 1);
    if (letters.size() != symbols.size() || letters.size() > MaxRanks) return false;
    letters_ = letters.toString();
    symbols_ = symbols.toString();
    return true;
}

QStringView RankTable::bare(QStringView nick) const {
    // Every leading symbol is stripped: "@+ann" gives "ann", and a nick made only of symbols
    // becomes empty.
    while (!nick.isEmpty() && ofSymbol(nick.front()) >= 0)
        nick = nick.sliced(1);
    return nick;
}
