#pragma once
// One row of a channel's nick list: the member, its ranks, and what the server told about
// the user (address, account, away state) when it did.
#include "conversations/Ranks.h"

#include <QString>

struct NickEntry {
    MemberRanks ranks;
    QString nick;        // without rank symbols
    QString text;        // shown: the nick after the symbol of its highest rank ("@", "+", ...)
    QString address;     // user@host; empty while unknown
    QString account;     // the services account; empty while unknown, "*" when logged out
    QString realName;    // empty while unknown
    QString awayMessage; // while away
    bool away = false;
};
