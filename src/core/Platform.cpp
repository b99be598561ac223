#include "Platform.h"

#include <QRandomGenerator>

QDateTime SystemClock::now() const {
    return localTimeAt(QDateTime::currentMSecsSinceEpoch());
}

QDateTime SystemClock::localTimeAt(qint64 ms) const {
    const qint64 second = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
    if (second != offsetSecond_) {
        offset_ = QDateTime::fromSecsSinceEpoch(second).offsetFromUtc();
        offsetSecond_ = second;
    }
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offset_);
}

qint64 SystemClock::unixTimeNow() const {
    return QDateTime::currentSecsSinceEpoch();
}

int SystemRandom::rand() {
    return int(QRandomGenerator::global()->bounded(0x7fffffff));
}
