// The dictionary file: learning many distinct words, and the completion walk of the
// prediction pop-up on the resulting file. Both work through the file, never loading it.
#include "BenchDictionary.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace bench;

// The words are made before the loop, and each iteration learns into a new temporary folder, so
// every pass starts from a freshly prepared dictionary; the timer covers only the learning.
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
        // Overwritten each iteration, so the last file's size is the one reported.
        size = QFileInfo(place.filePath(DictFormat::FileName)).size();
    }
    state.counters["words"] = WordCount;
    state.counters["file_bytes"] = double(size);
    // For example, 2,000,000,000 ns over 100,000 words in one iteration gives 20 µs per word.
    state.counters["us_per_word"] = double(nanoseconds) / 1000.0 / WordCount / state.iterations();
}
BENCHMARK(BM_DictionaryLearnDistinctWords)->Unit(benchmark::kMillisecond)->Iterations(1);

// learnedDictionary learns its words on the first call, before the loop, so that cost is not
// timed; range(0) is how many completions are asked for.
static void BM_DictionaryCompletionTwoLetters(benchmark::State& state) {
    const DictionaryPlace& place = learnedDictionary();
    const int count = int(state.range(0));
    QStringList found;
    for (auto _ : state) {
        findCompletions(place, u"ka", count, found);
        benchmark::DoNotOptimize(found);
    }
    // The list is reused each iteration, and its final size is reported.
    state.counters["found"] = double(found.size());
}
BENCHMARK(BM_DictionaryCompletionTwoLetters)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);
