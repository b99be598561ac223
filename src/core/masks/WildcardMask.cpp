#include "masks/WildcardMask.h"

namespace {
bool isWildcardOrEscape(QChar ch) {
    return ch == QLatin1Char('*') || ch == QLatin1Char('?') || ch == QLatin1Char('\\');
}

// The pattern character at p read as an ordinary one: width 2 for an escaped wildcard.
struct PatternChar {
    QChar ch;
    qsizetype width;
    bool anyOne; // an unescaped "?"
};

PatternChar patternCharAt(QStringView pattern, qsizetype p) {
    const QChar ch = pattern[p];
    if (ch == QLatin1Char('\\') && p + 1 < pattern.size() && isWildcardOrEscape(pattern[p + 1]))
        return {pattern[p + 1], 2, false};
    return {ch, 1, ch == QLatin1Char('?')};
}
} // namespace

bool wildcardMatch(QStringView pattern, QStringView text, CaseMapping mapping) {
    // One pass with a single back-up point: after a mismatch the last "*" takes one more
    // character. Time grows with pattern length times text length at worst, never more.
    qsizetype p = 0, t = 0;
    qsizetype afterStar = -1, starText = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            if (pattern[p] == QLatin1Char('*')) {
                afterStar = ++p;
                starText = t;
                continue;
            }
            const PatternChar c = patternCharAt(pattern, p);
            if (c.anyOne || foldCase(c.ch, mapping) == foldCase(text[t], mapping)) {
                p += c.width;
                ++t;
                continue;
            }
        }
        if (afterStar < 0) return false;
        p = afterStar;
        t = ++starText;
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

bool matchesEveryone(QStringView mask) {
    for (qsizetype p = 0; p < mask.size();) {
        const PatternChar c = patternCharAt(mask, p);
        const bool wildcard = c.width == 1 && (c.anyOne || c.ch == QLatin1Char('*'));
        if (!wildcard && c.ch != QLatin1Char('!') && c.ch != QLatin1Char('@')) return false;
        p += c.width;
    }
    return true;
}
