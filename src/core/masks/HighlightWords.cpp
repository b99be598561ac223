#include "masks/HighlightWords.h"

#include "masks/WildcardMask.h"

#include <QString>

namespace {
bool isWordCharacter(QChar ch) {
    return ch.isLetterOrNumber() || ch.isMark() || ch == QLatin1Char('_');
}

// The item as a whole word of the lowered text: each space-separated piece is tried with
// every trim of the punctuation at its two ends ("bob," and "(bob)" hold the word bob, and
// an item "c++" still finds "c++"). At most a few characters are trimmed at each end, so a
// long run of punctuation costs no more than a word.
constexpr qsizetype MostTrimmed = 4;

bool matchesWholeWord(QStringView item, QStringView text) {
    for (QStringView piece : text.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const qsizetype lastStart = qMin(piece.size(), MostTrimmed + 1);
        for (qsizetype start = 0; start < lastStart; ++start) {
            const qsizetype firstEnd = qMax(start + 1, piece.size() - MostTrimmed);
            for (qsizetype end = piece.size(); end >= firstEnd; --end) {
                if (wildcardMatch(item, piece.sliced(start, end - start), CaseMapping::Ascii))
                    return true;
                if (isWordCharacter(piece[end - 1])) break;
            }
            if (isWordCharacter(piece[start])) break;
        }
    }
    return false;
}
} // namespace

bool highlightListMatches(QStringView list, QStringView text, bool wholeWords) {
    if (!list.contains(QLatin1Char(' '))) return false; // text after the last space is no item
    const QString lowered = text.toString().toLower();
    const QString items = list.toString().toLower();
    qsizetype start = 0;
    for (qsizetype space = items.indexOf(QLatin1Char(' ')); space >= 0;
         start = space + 1, space = items.indexOf(QLatin1Char(' '), start)) {
        const QStringView item =
            QStringView(items).sliced(start, qMin(space - start, HighlightItemMax));
        if (!wholeWords) {
            // An empty item (two spaces in a row) is found in every text.
            if (lowered.contains(item)) return true;
        } else if (!item.isEmpty() && matchesWholeWord(item, lowered)) {
            return true;
        }
    }
    return false;
}
