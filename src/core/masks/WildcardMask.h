#pragma once
// Wildcard masks as IRC uses them: "*" stands for any run of characters, "?" for one, and a
// backslash makes the "*", "?" or "\" after it an ordinary character. Letters compare under
// the server's case mapping, so "[" and "{" are the same letter where the server says so.
#include <QString>
#include <QStringView>

// The server's CASEMAPPING: which characters count as the same letter in nicks and channels.
enum class CaseMapping {
    Ascii,         // only A-Z and a-z
    Rfc1459,       // also []\~ and {}|^ (the default of servers that do not say)
    StrictRfc1459, // also []\ and {}|
};

// The mapping a CASEMAPPING value names; an unknown value keeps the default, rfc1459.
CaseMapping caseMappingNamed(QStringView value);
QChar foldCase(QChar ch, CaseMapping mapping);
QString foldedName(QStringView name, CaseMapping mapping);

// True when the whole text matches the pattern.
bool wildcardMatch(QStringView pattern, QStringView text, CaseMapping mapping);
// True when the pattern holds no ordinary character besides "!" and "@": it matches any
// sender, so a user setting it is asked first.
bool matchesEveryone(QStringView mask);
