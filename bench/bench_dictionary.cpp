// The dictionary file: learning many distinct words, and the completion walk of the
// prediction pop-up on the resulting file. Both work through the file, never loading it.
#include "prediction/DictionaryFile.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
constexpr int WordCount = 100000;

// Distinct words of 3 to 10 lower-case letters, the same on every run.
QStringList distinctWords(int count) {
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

DictionaryPlace placeIn(const QTemporaryDir& dir) {
    return DictionaryPlace{dir.path() + QLatin1Char('/'), nullptr, {}};
}

void learnAll(const DictionaryPlace& place, const QStringList& words) {
    prepareDictionary(place, true);
    for (const QString& word : words)
        learnWord(place, word);
}

// One dictionary of WordCount words, learned once for the walk benchmark.
const DictionaryPlace& learnedDictionary() {
    static QTemporaryDir dir;
    static const DictionaryPlace place = [] {
        const DictionaryPlace p = placeIn(dir);
        learnAll(p, distinctWords(WordCount));
        return p;
    }();
    return place;
}
} // namespace

static void BM_DictionaryLearnDistinctWords(benchmark::State& state) {
    const QStringList words = distinctWords(WordCount);
    qint64 size = 0;
    qint64 nanoseconds = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const DictionaryPlace place = placeIn(dir);
        QElapsedTimer timer;
        timer.start();
        learnAll(place, words);
        nanoseconds += timer.nsecsElapsed();
        size = QFileInfo(place.filePath(DictFormat::FileName)).size();
    }
    state.counters["words"] = WordCount;
    state.counters["file_bytes"] = double(size);
    state.counters["us_per_word"] = double(nanoseconds) / 1000.0 / WordCount / state.iterations();
}
BENCHMARK(BM_DictionaryLearnDistinctWords)->Unit(benchmark::kMillisecond)->Iterations(1);

static void BM_DictionaryCompletionTwoLetters(benchmark::State& state) {
    const DictionaryPlace& place = learnedDictionary();
    const int count = int(state.range(0));
    QStringList found;
    for (auto _ : state) {
        findCompletions(place, u"ka", count, found);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = double(found.size());
}
BENCHMARK(BM_DictionaryCompletionTwoLetters)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);
