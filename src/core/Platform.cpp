/*
 * Implements the system clock with two cached offset spans, and the system random source. now()
 * works its offset out again whenever the whole second changes. localTimeAt keeps one quarter-hour
 * span for instants named by others.
 */
#include "Platform.h"

#include <QRandomGenerator>

namespace {
constexpr qint64 SpanSeconds = 15 * 60; // offsets from UTC are whole quarters of an hour

int offsetAt(qint64 second) {
    return QDateTime::fromSecsSinceEpoch(second).offsetFromUtc();
}

qint64 secondOf(qint64 ms) {
    // Floors toward minus infinity: -1 ms gives second -1, not 0, so a span cached for second 0
    // does not cover it.
    return ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
}
} // namespace

QDateTime SystemClock::now() const {
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    const qint64 second = secondOf(ms);
    // A span whose end is 0 has never been used, which forces a first lookup even at second 0.
    if (second != nowSpan_.from || nowSpan_.to == 0) {
        const int offset = offsetAt(second);
        // A new time zone: what was kept for other instants may no longer hold.
        if (nowSpan_.to != 0 && offset != nowSpan_.offset) otherSpan_ = {};
        nowSpan_ = {second, second + 1, offset};
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, nowSpan_.offset);
}

QDateTime SystemClock::localTimeAt(qint64 ms) const {
    const qint64 second = secondOf(ms);
    OffsetSpan& span = otherSpan_;
    if (second < span.from || second >= span.to) {
        // The start of the aligned quarter hour: second 1000 gives 900. The double modulo keeps
        // negative seconds inside their span: -1 gives -900.
        const qint64 start = second - ((second % SpanSeconds) + SpanSeconds) % SpanSeconds;
        const int offset = offsetAt(start);
        // When both ends share the offset, the whole quarter hour is cached; otherwise only this
        // second is kept.
        if (offsetAt(start + SpanSeconds - 1) == offset)
            span = {start, start + SpanSeconds, offset};
        else
            span = {second, second + 1, offsetAt(second)};
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, span.offset);
}

qint64 SystemClock::unixTimeNow() const {
    return QDateTime::currentSecsSinceEpoch();
}

int SystemRandom::rand() {
    // bounded(0x7fffffff) yields 0 to 0x7ffffffe, so the result is never negative.
    return int(QRandomGenerator::global()->bounded(0x7fffffff));
}
