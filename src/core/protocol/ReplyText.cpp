#include "ReplyText.h"

#include "HandlerSupport.h"

#include <QDateTime>
#include <QLocale>

namespace protocol {
namespace {
constexpr qint64 Minute = 60;
constexpr qint64 Hour = 60 * Minute;
constexpr qint64 Day = 24 * Hour;
// Beyond this a number is no believable time (the year 9999).
constexpr qint64 LatestTime = 253402300799;

// A whole number of seconds, or -1 when the text is none.
qint64 readSeconds(QStringView text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value >= 0 ? value : -1;
}
} // namespace

QString readableDuration(qint64 seconds) {
    if (seconds < Minute) return QStringLiteral("%1 s").arg(seconds);
    if (seconds < Hour) return QStringLiteral("%1 min").arg(seconds / Minute);
    if (seconds < Day) {
        const qint64 minutes = seconds % Hour / Minute;
        return minutes == 0 ? QStringLiteral("%1 h").arg(seconds / Hour)
                            : QStringLiteral("%1 h %2 min").arg(seconds / Hour).arg(minutes);
    }
    const qint64 days = seconds / Day;
    return QStringLiteral("%1 %2 %3 h")
        .arg(days)
        .arg(days == 1 ? QStringLiteral("day") : QStringLiteral("days"))
        .arg(seconds % Day / Hour);
}

QString readableTime(QStringView secondsSince1970) {
    const qint64 seconds = readSeconds(secondsSince1970);
    if (seconds < 0 || seconds > LatestTime) return secondsSince1970.toString();
    return QLocale::c().toString(QDateTime::fromSecsSinceEpoch(seconds),
                                 QStringLiteral("ddd d MMM yyyy HH:mm"));
}

QString whoisIdleText(const QString& parameters) {
    const qint64 idle = readSeconds(wordAt(parameters, 1));
    if (idle < 0) return parameters;
    QString text = firstWord(parameters).toString() + QStringLiteral(" has been idle ") +
                   readableDuration(idle);
    const QStringView signOn = wordAt(parameters, 2);
    if (!signOn.startsWith(QLatin1Char(':')) && readSeconds(signOn) >= 0)
        text += QStringLiteral(", signed on ") + readableTime(signOn);
    return text;
}

} // namespace protocol
