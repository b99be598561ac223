#pragma once
// One row of a channel's nick list: the member and its ranks, and what the server told about
// the user (address, account, away state, real name) once it did.
#include "conversations/Ranks.h"

#include <QString>
#include <memory>

struct UserDetails {
    QString address;     // user@host; empty while unknown
    QString account;     // the services account; empty while unknown, "*" when logged out
    QString realName;    // empty while unknown
    QString awayMessage; // while away
    bool away = false;
};

struct NickEntry {
    MemberRanks ranks;
    QString nick; // without rank symbols
    QString text; // shown: the nick after the symbol of its highest rank ("@", "+", ...)
    // Kept apart, so rows stay small to move while the list is sorted; null until known.
    std::unique_ptr<UserDetails> details;

    const UserDetails& user() const {
        static const UserDetails unknown;
        return details ? *details : unknown;
    }
    UserDetails& userForChange() {
        if (!details) details = std::make_unique<UserDetails>();
        return *details;
    }
};
