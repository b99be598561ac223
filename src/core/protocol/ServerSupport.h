#pragma once
// What a server's 005 reply says about name comparison, channel names and channel listing.
#include "masks/WildcardMask.h"

#include <QString>
#include <QStringView>

struct ServerSupport {
    CaseMapping caseMapping = CaseMapping::Rfc1459;
    // The ELIST letters (M: name masks, U: user counts, ...), in upper case.
    QString listExtensions;
    // SAFELIST: a full LIST does not overflow our send queue on the server.
    bool safeList = false;
    // CHANTYPES: the characters a channel name starts with.
    QString channelTypes = QStringLiteral("#&+!");

    // Reads the CASEMAPPING, CHANTYPES, ELIST and SAFELIST tokens of one 005 reply's parameters.
    void readSupported(QStringView parameters);
    // The server filters LIST by user count and by name masks.
    bool filtersList() const {
        return listExtensions.contains(QLatin1Char('U')) &&
               listExtensions.contains(QLatin1Char('M'));
    }
};
