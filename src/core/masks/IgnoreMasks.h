#pragma once
// Entries of the ignore list: a mask, optionally followed by ";" and the letters of what it
// ignores. The mask is nick!user@host with wildcards; a bare nick stands for nick!*@* and
// user@host for *!user@host, so entries stored as plain nicks go on matching as they did.
// An entry without letters ignores messages, notices and CTCP, which is all a plain nick
// ever ignored. Entries sit in the "ignore" list like any item: no spaces in them.
#include "masks/WildcardMask.h"

#include <QString>
#include <QStringList>
#include <QStringView>

class Settings;

enum IgnoreType : unsigned {
    IgnoreMessages = 1, // messages and actions
    IgnoreNotices = 2,
    IgnoreCtcp = 4,    // CTCP requests and replies other than actions
    IgnoreInvites = 8, // invitations to us or to others
    IgnoreJoins = 16,  // joins, parts and quits
};
constexpr unsigned IgnoreTypesOfBareEntry = IgnoreMessages | IgnoreNotices | IgnoreCtcp;
constexpr unsigned AllIgnoreTypes = 31;
constexpr int IgnoreTypeCount = 5;

struct IgnoreTypeName {
    IgnoreType type;
    QChar letter;     // in the stored entry
    const char* word; // for /ignore and the Options page
};
extern const IgnoreTypeName ignoreTypeNames[IgnoreTypeCount];

struct IgnoreEntry {
    QString mask; // as the user wrote it
    unsigned types = IgnoreTypesOfBareEntry;
};

IgnoreEntry parseIgnoreEntry(QStringView item);
// The stored item: the mask alone for the types of a bare entry, else mask;letters.
QString ignoreEntryText(const IgnoreEntry& entry);
// The mask completed to nick!user@host.
QString fullMask(QStringView mask);
// The types named by words ("messages", "notices", "ctcp", "invites", "joins", "all"); false
// with the first unknown word in unknown.
bool readIgnoreTypeWords(const QStringList& words, unsigned& types, QString& unknown);
QString ignoreTypeWords(unsigned types);

// True when an item of the stored list ignores the sender (nick!user@host, or a bare nick
// when the server gave no address) for the type.
bool ignoreListMatches(QStringView list, QStringView sender, IgnoreType type, CaseMapping mapping);

// Adds the entry to the list, or gives the entry with the same mask its types; switches the
// list on. False when the list has no room left.
bool putIgnoreEntry(Settings& settings, const IgnoreEntry& entry);
// Removes every entry whose mask means the same as the given one; false when none did.
bool removeIgnoreMask(Settings& settings, QStringView mask);
