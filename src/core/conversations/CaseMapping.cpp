/*
 * Reads a CASEMAPPING value and lowers characters and names under the mapping it names. foldName
 * applies foldCase to each UTF-16 unit, so the result is always as long as the input.
 */
#include "conversations/CaseMapping.h"

// Names match ignoring case; any other value, the empty one included, gives Ascii.
CaseMapping caseMappingNamed(QStringView value) {
    if (value.compare(QLatin1String("rfc1459"), Qt::CaseInsensitive) == 0)
        return CaseMapping::Rfc1459;
    if (value.compare(QLatin1String("strict-rfc1459"), Qt::CaseInsensitive) == 0)
        return CaseMapping::StrictRfc1459;
    return CaseMapping::Ascii;
}

QChar foldCase(QChar ch, CaseMapping mapping) {
    const char16_t unit = ch.unicode();
    // A-Z are lowered under every mapping before the mapping is looked at, so Ascii stops right
    // after.
    if (unit >= u'A' && unit <= u'Z') return QChar(char16_t(unit + (u'a' - u'A')));
    if (mapping == CaseMapping::Ascii) return ch;
    switch (unit) {
    case u'[':
        return QLatin1Char('{');
    case u']':
        return QLatin1Char('}');
    case u'\\':
        return QLatin1Char('|');
    case u'~':
        return mapping == CaseMapping::Rfc1459 ? QLatin1Char('^') : ch;
    default:
        return ch;
    }
}

QString foldName(QStringView name, CaseMapping mapping) {
    QString folded(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        folded[i] = foldCase(name[i], mapping);
    return folded;
}
