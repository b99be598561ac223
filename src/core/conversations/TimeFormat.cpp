#include "TimeFormat.h"

static QString twoDigits(int n) {
    return QString::number(n).rightJustified(2, QLatin1Char('0'));
}

QString formatTimeStamp(const QDateTime& localTime) {
    const QTime t = localTime.time();
    return QLatin1Char('[') + twoDigits(t.hour()) + QLatin1Char(':') + twoDigits(t.minute()) +
           QStringLiteral("] ");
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
