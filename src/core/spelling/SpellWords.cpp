/*
 * Finds the word spans of a typed line that spell checking should look at. spellableWords splits
 * the line into pieces at spaces and control characters, skipping the digits that follow a colour
 * code. It hands each piece that passes isProse to addWordsOfPiece, which collects runs of letters
 * and drops those in capitals. spellableWordAt reruns the whole scan and returns the span that
 * holds or ends at the position.
 */
#include "spelling/SpellWords.h"

namespace {
constexpr QChar ColourCode(0x03);

bool isApostrophe(QChar c) {
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool isWordLetter(QChar c) {
    return c.isLetter() || c.isMark();
}

// Spaces, and the formatting codes (with a colour code's "NN,NN"), split pieces.
bool isSeparator(QStringView text, qsizetype i) {
    // Every character below U+0020 counts, so the formatting codes need no list of their own.
    return text[i].isSpace() || text[i].unicode() < 0x20;
}

// Skips at most two foreground digits and, only when there were some, a comma with up to two
// background digits: in "12,3x" the scan stops at 'x' (index 4).
qsizetype skipColourNumbers(QStringView text, qsizetype i) {
    auto digits = [&text](qsizetype at) {
        qsizetype n = 0;
        while (n < 2 && at + n < text.size() && text[at + n].isDigit())
            ++n;
        return n;
    };
    const qsizetype foreground = digits(i);
    i += foreground;
    if (foreground > 0 && i + 1 < text.size() && text[i] == QLatin1Char(',') &&
        text[i + 1].isDigit())
        i += 1 + digits(i + 1);
    return i;
}

bool isProse(QStringView piece) {
    const QChar first = piece.front();
    if (first == QLatin1Char('/') || first == QLatin1Char('#') || first == QLatin1Char('&'))
        return false;
    if (piece.contains(u"://") || piece.startsWith(u"www.", Qt::CaseInsensitive) ||
        piece.contains(QLatin1Char('@')) || piece.contains(QLatin1Char('_')))
        return false;
    for (QChar c : piece)
        if (c.isDigit()) return false;
    return true;
}

bool isCapitals(QStringView word) {
    int letters = 0;
    for (QChar c : word) {
        if (c.isLower()) return false;
        if (c.isLetter()) ++letters;
    }
    // A single capital such as "I" is still checked; only two or more letters with no lowercase
    // letter are skipped.
    return letters > 1;
}

void addWordsOfPiece(QStringView text, qsizetype start, qsizetype end, QList<WordSpan>& words) {
    qsizetype i = start;
    while (i < end) {
        if (!isWordLetter(text[i])) {
            ++i;
            continue;
        }
        const qsizetype wordStart = i;
        // An apostrophe stays in the word only when a letter follows it, so "don't" is one word
        // while the apostrophe of "dogs'" is left out.
        while (i < end && (isWordLetter(text[i]) ||
                           (isApostrophe(text[i]) && i + 1 < end && isWordLetter(text[i + 1]))))
            ++i;
        const WordSpan span{wordStart, i - wordStart};
        if (!isCapitals(text.mid(span.start, span.length))) words << span;
    }
}
} // namespace

QList<WordSpan> spellableWords(QStringView text) {
    QList<WordSpan> words;
    qsizetype i = 0;
    while (i < text.size()) {
        if (isSeparator(text, i)) {
            const bool colour = text[i] == ColourCode;
            ++i;
            if (colour) i = skipColourNumbers(text, i);
            continue;
        }
        const qsizetype start = i;
        while (i < text.size() && !isSeparator(text, i))
            ++i;
        if (isProse(text.mid(start, i - start))) addWordsOfPiece(text, start, i, words);
    }
    return words;
}

WordSpan spellableWordAt(QStringView text, qsizetype position) {
    for (const WordSpan& word : spellableWords(text))
        if (position >= word.start && position <= word.start + word.length) return word;
    return {position, 0};
}
