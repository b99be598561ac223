/*
 * Scans one 005 reply's space-separated tokens and sets the matching ServerSupport fields,
 * stopping at the trailing text.
 */
#include "protocol/ServerSupport.h"

void ServerSupport::readSupported(QStringView parameters) {
    for (QStringView token : parameters.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char(':'))) break; // the trailing text is not a token
        // The slice offsets are the prefix lengths 12, 10 and 6. A later token overwrites an
        // earlier one, and an empty CHANTYPES= keeps the current set.
        if (token.startsWith(QLatin1String("CASEMAPPING=")))
            caseMapping = caseMappingNamed(token.sliced(12));
        else if (token.startsWith(QLatin1String("CHANTYPES=")) && token.size() > 10)
            channelTypes = token.sliced(10).toString();
        else if (token.startsWith(QLatin1String("ELIST=")))
            listExtensions = token.sliced(6).toString().toUpper();
        else if (token == QLatin1String("SAFELIST"))
            safeList = true;
    }
}
