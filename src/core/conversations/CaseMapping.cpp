#include "conversations/CaseMapping.h"

#include <QList>

CaseMapping caseMappingNamed(QStringView value) {
    if (value == u"rfc1459") return CaseMapping::Rfc1459;
    if (value == u"strict-rfc1459") return CaseMapping::StrictRfc1459;
    return CaseMapping::Ascii;
}

CaseMapping readCaseMapping(QStringView parameters, CaseMapping current) {
    for (QStringView token : parameters.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char(':'))) break; // the trailing text is not a token
        if (token.startsWith(u"CASEMAPPING=")) return caseMappingNamed(token.sliced(12));
    }
    return current;
}

QString foldName(QStringView name, CaseMapping mapping) {
    QString folded = name.toString();
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z') {
            c = QChar(u + (u'a' - u'A'));
        } else if (mapping != CaseMapping::Ascii && (u == u'[' || u == u']' || u == u'\\')) {
            c = QChar(u + (u'{' - u'['));
        } else if (mapping == CaseMapping::Rfc1459 && u == u'~') {
            c = QLatin1Char('^');
        }
    }
    return folded;
}
