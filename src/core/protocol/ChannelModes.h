#pragma once
// Which channel mode letters take a parameter, and which give a rank in the nick list, as
// the server announces them in its 005 reply (CHANMODES and PREFIX). Until it does, the
// classic set applies: b takes a mask, k a key, l a limit when set, o and v a nick. The rank
// table the nick lists read is the server's PREFIX.
#include "conversations/Ranks.h"

#include <QString>
#include <QStringView>

class ChannelModes {
  public:
    enum class Parameter { None, Always, WhenSet, Rank };

    // Reads the CHANMODES and PREFIX tokens of one 005 reply's parameters; others are skipped.
    void readSupported(QStringView parameters);
    void reset() { *this = ChannelModes(); }

    Parameter parameterOf(QChar letter) const;
    // The server's ranks, highest first (owner to voice until its PREFIX says otherwise).
    const RankTable& ranks() const { return ranks_; }

  private:
    void readChanModes(QStringView value);
    void readPrefix(QStringView value);

    QString always_ = QStringLiteral("bk"); // list modes and modes with a parameter both ways
    QString whenSet_ = QStringLiteral("l"); // a parameter only when set
    // Until the server's PREFIX, only o and v take a nick as a parameter.
    bool prefixRead_ = false;
    RankTable ranks_;
};
