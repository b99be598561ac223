#pragma once
// A dictionary file of many distinct learned words, shared by the dictionary and the
// pop-up benchmarks. It is learned once per run, in a temporary folder.
#include "prediction/DictionaryFile.h"

#include <QRandomGenerator>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

namespace bench {
constexpr int WordCount = 100000;

// Distinct words of 3 to 10 lower-case letters, the same on every run.
inline QStringList distinctWords(int count) {
    QRandomGenerator random(7);
    QSet<QString> seen;
    QStringList words;
    while (words.size() < count) {
        QString word(3 + random.bounded(8), Qt::Uninitialized);
        for (QChar& c : word)
            c = QChar(u'a' + random.bounded(26));
        if (!seen.contains(word)) {
            seen.insert(word);
            words << word;
        }
    }
    return words;
}

inline DictionaryPlace placeIn(const QTemporaryDir& dir) {
    return DictionaryPlace{dir.path() + QLatin1Char('/'), nullptr, {}};
}

inline void learnAll(const DictionaryPlace& place, const QStringList& words) {
    prepareDictionary(place, true);
    for (const QString& word : words)
        learnWord(place, word);
}

// One dictionary of WordCount words, learned once for the walk benchmark.
inline const DictionaryPlace& learnedDictionary() {
    static QTemporaryDir dir;
    static const DictionaryPlace place = [] {
        const DictionaryPlace p = placeIn(dir);
        learnAll(p, distinctWords(WordCount));
        return p;
    }();
    return place;
}
} // namespace bench
