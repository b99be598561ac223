#include "protocol/ChannelModes.h"

#include <QList>

void ChannelModes::readSupported(QStringView parameters) {
    for (QStringView token : parameters.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (token.startsWith(QLatin1Char(':'))) break; // the trailing text is not a token
        if (token.startsWith(QLatin1String("CHANMODES=")))
            readChanModes(token.sliced(10));
        else if (token.startsWith(QLatin1String("PREFIX=")))
            readPrefix(token.sliced(7));
    }
}

void ChannelModes::readChanModes(QStringView value) {
    // Four groups: list modes, always a parameter, a parameter when set, never one.
    const auto groups = value.split(QLatin1Char(','));
    if (groups.size() < 3) return;
    always_ = groups[0].toString() + groups[1].toString();
    whenSet_ = groups[2].toString();
}

void ChannelModes::readPrefix(QStringView value) {
    // "(qaohv)~&@%+": the rank letters, then their symbols in the same order; empty: the
    // server gives no ranks.
    if (ranks_.read(value)) prefixRead_ = true;
}

ChannelModes::Parameter ChannelModes::parameterOf(QChar letter) const {
    const bool rank = prefixRead_ ? ranks_.ofLetter(letter) >= 0
                                  : letter == QLatin1Char('o') || letter == QLatin1Char('v');
    if (rank) return Parameter::Rank;
    if (always_.contains(letter)) return Parameter::Always;
    if (whenSet_.contains(letter)) return Parameter::WhenSet;
    return Parameter::None;
}
