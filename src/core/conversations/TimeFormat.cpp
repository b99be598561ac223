#include "TimeFormat.h"

#include <iterator>

static QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

static QString stampOf(QTime time) {
    const int hour = time.hour();
    const int minute = time.minute();
    const char16_t text[] = {u'[',
                             char16_t(u'0' + hour / 10),
                             char16_t(u'0' + hour % 10),
                             u':',
                             char16_t(u'0' + minute / 10),
                             char16_t(u'0' + minute % 10),
                             u']',
                             u' '};
    return QString(reinterpret_cast<const QChar*>(text), qsizetype(std::size(text)));
}

QString formatTimeStamp(const QDateTime& localTime) {
    if (localTime.timeSpec() != Qt::LocalTime) return stampOf(localTime.time());
    // Every line shown is stamped, and finding the local hour and minute is the slow part:
    // the stamp of the last minute met is kept with the span of instants it covers.
    struct Minute {
        qint64 fromMs = 0;
        qint64 toMs = 0; // exclusive: empty until the first stamp
        QString stamp;
    };
    thread_local Minute last;
    const qint64 ms = localTime.toMSecsSinceEpoch();
    if (ms < last.fromMs || ms >= last.toMs) {
        const QTime time = localTime.time();
        last.fromMs = ms - (time.second() * 1000 + time.msec());
        last.toMs = last.fromMs + 60 * 1000;
        last.stamp = stampOf(time);
    }
    return last.stamp;
}

QString formatLogDate(const QDateTime& localTime) {
    const QDate d = localTime.date();
    return QString::number(d.year()) + QLatin1Char('-') + twoDigits(d.month()) + QLatin1Char('-') +
           twoDigits(d.day());
}

QString formatLogTime(const QDateTime& localTime) {
    const QDate d = localTime.date();
    return QLatin1Char('[') + QString::number(d.year()) + QLatin1Char('.') +
           QString::number(d.month()) + QLatin1Char('.') + QString::number(d.day()) +
           QLatin1Char(']') + formatTimeStamp(localTime);
}
