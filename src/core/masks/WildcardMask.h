#pragma once
// Wildcard masks as IRC uses them: "*" stands for any run of characters, "?" for one, and a
// backslash makes the "*", "?" or "\" after it an ordinary character. Letters compare under
// the server's case mapping, so "[" and "{" are the same letter where the server says so.
#include "conversations/CaseMapping.h"

#include <QString>
#include <QStringView>

// True when the whole text matches the pattern.
bool wildcardMatch(QStringView pattern, QStringView text, CaseMapping mapping);
// True when the pattern holds no ordinary character besides "!" and "@": it matches any
// sender, so a user setting it is asked first.
bool matchesEveryone(QStringView mask);
