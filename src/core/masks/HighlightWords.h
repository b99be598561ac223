#pragma once
// The highlight list's items looked for in a line. Anywhere in the text (the older way, an
// item inside a longer word counts), or as whole words: each item is then a word or a
// wildcard pattern that must match a whole word of the text, punctuation around it aside.
#include <QStringView>

constexpr qsizetype HighlightItemMax = 250;

// True when an item of the stored list is found in the text; letter case is ignored.
bool highlightListMatches(QStringView list, QStringView text, bool wholeWords);
