#pragma once
// The words of a typed line that spell checking looks at. Letters make a word, with an
// apostrophe inside it ("don't"); anything else ends it. Whole space-separated pieces that
// are no prose are passed over: a command ("/join"), channels ("#kelpy"), addresses
// ("http://...", "www.", "a@b"), anything with a digit or an underscore (nicks, versions) and
// words in capitals (IRC, LOL). Formatting codes count as spaces, a colour's numbers with them.
#include <QList>
#include <QStringView>

struct WordSpan {
    qsizetype start = 0;
    qsizetype length = 0;
    bool operator==(const WordSpan&) const = default;
};

QList<WordSpan> spellableWords(QStringView text);

// The word under or just before position, or an empty span at position when there is none.
WordSpan spellableWordAt(QStringView text, qsizetype position);
