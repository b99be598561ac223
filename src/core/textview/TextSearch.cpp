/*
 * Caseless search: a needle whose first character is plain ASCII with only two case forms is found
 * by scanning for either form and comparing the rest caselessly at each hit; any other needle goes
 * to the case-insensitive QStringMatcher.
 */
#include "TextSearch.h"

CaselessFinder::CaselessFinder(QStringView needle)
    : needle_(needle.toString()), matcher_(needle_, Qt::CaseInsensitive) {
    if (needle_.isEmpty()) return;
    const char16_t first = needle_.front().unicode();
    // k and s also fold from the Kelvin sign and the long s, i from the dotted capital I.
    const bool otherForms = first == u'k' || first == u'K' || first == u's' || first == u'S' ||
                            first == u'i' || first == u'I';
    byFirstCharacter_ = first < 0x80 && !otherForms;
    lower_ = QChar(first).toLower();
    upper_ = QChar(first).toUpper();
}

qsizetype CaselessFinder::indexIn(QStringView text, qsizetype from) const {
    const qsizetype n = needle_.size();
    // An empty needle, a negative start or fewer than n characters left means no match.
    if (n == 0 || from < 0 || text.size() - from < n) return -1;
    if (!byFirstCharacter_) return matcher_.indexIn(text, from);
    const bool oneForm = lower_ == upper_;
    qsizetype lower = text.indexOf(lower_, from);
    qsizetype upper = oneForm ? -1 : text.indexOf(upper_, from);
    while (lower >= 0 || upper >= 0) {
        // The nearer candidate is tried first, so matches are found in text order.
        const bool takeLower = upper < 0 || (lower >= 0 && lower < upper);
        const qsizetype at = takeLower ? lower : upper;
        // Later candidates start even further on, so none of them can fit either.
        if (at + n > text.size()) return -1;
        if (text.sliced(at + 1, n - 1)
                .compare(QStringView(needle_).sliced(1), Qt::CaseInsensitive) == 0)
            return at;
        if (takeLower)
            lower = text.indexOf(lower_, at + 1);
        else
            upper = text.indexOf(upper_, at + 1);
    }
    return -1;
}
