// Line assembly and tokenizing of a recorded-like server stream fed in 1024-byte blocks.
#include "RecordedStream.h"
#include "connection/ReceivedText.h"
#include "protocol/Message.h"

#include <benchmark/benchmark.h>

namespace {
// Counts each dispatched line and adds up the size of its last field (index count - 1), so the
// result depends on every line being assembled and tokenized.
struct CountingDispatcher : LineDispatcher {
    qint64 lines = 0;
    qint64 fieldChars = 0;
    void dispatchServerLine(const FieldList& message, int count) override {
        ++lines;
        fieldChars += message.getField(count - 1).size();
    }
};
} // namespace

// The stream is built once, outside the timed loop; each iteration makes a new assembler and
// decoder, so no partial line or decoder state carries over between passes.
static void BM_AssembleAndTokenize(benchmark::State& state) {
    const QByteArray stream = recordedServerStream(100000);
    CountingDispatcher dispatcher;
    for (auto _ : state) {
        LineAssembler assembler;
        ReceivedTextDecoder decoder;
        for (qsizetype pos = 0; pos < stream.size(); pos += 1024) {
            const QString block = decoder.decode(
                QByteArrayView(stream).sliced(pos, qMin<qsizetype>(1024, stream.size() - pos)));
            assembler.append(block);
            assembler.dispatchLines(dispatcher);
        }
    }
    benchmark::DoNotOptimize(dispatcher.fieldChars);
    // Lines add up over all iterations; kIsRate divides them by the total time.
    state.counters["lines/s"] =
        benchmark::Counter(double(dispatcher.lines), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AssembleAndTokenize)->Unit(benchmark::kMillisecond);
