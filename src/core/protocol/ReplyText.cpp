#include "ReplyText.h"

#include "HandlerSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <climits>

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
    if (seconds < Minute) return QCoreApplication::translate("ReplyText", "%1 s").arg(seconds);
    if (seconds < Hour)
        return QCoreApplication::translate("ReplyText", "%1 min").arg(seconds / Minute);
    if (seconds < Day) {
        const qint64 minutes = seconds % Hour / Minute;
        return minutes == 0 ? QCoreApplication::translate("ReplyText", "%1 h").arg(seconds / Hour)
                            : QCoreApplication::translate("ReplyText", "%1 h %2 min")
                                  .arg(seconds / Hour)
                                  .arg(minutes);
    }
    const qint64 days = seconds / Day;
    const qint64 hours = seconds % Day / Hour;
    // English says "1 day" apart from the plural forms a translation gives every other count.
    if (days == 1) return QCoreApplication::translate("ReplyText", "1 day %1 h").arg(hours);
    const int counted = int(qMin(days, qint64(INT_MAX)));
    return QCoreApplication::translate("ReplyText", "%n days %1 h", nullptr, counted).arg(hours);
}

QString readableTime(QStringView secondsSince1970) {
    const qint64 seconds = readSeconds(secondsSince1970);
    if (seconds < 0 || seconds > LatestTime) return secondsSince1970.toString();
    //: The date and time a topic was set or a user signed on, as a QDateTime format; its
    //: day and month names are English, so a translation had better use numbers.
    return QLocale::c().toString(QDateTime::fromSecsSinceEpoch(seconds),
                                 QCoreApplication::translate("ReplyText", "ddd d MMM yyyy HH:mm"));
}

QString whoisIdleText(const QString& parameters) {
    const qint64 idle = readSeconds(wordAt(parameters, 1));
    if (idle < 0) return parameters;
    const QString nick = firstWord(parameters).toString();
    const QStringView signOn = wordAt(parameters, 2);
    if (!signOn.startsWith(QLatin1Char(':')) && readSeconds(signOn) >= 0)
        return QCoreApplication::translate("ReplyText", "%1 has been idle %2, signed on %3")
            .arg(nick, readableDuration(idle), readableTime(signOn));
    return QCoreApplication::translate("ReplyText", "%1 has been idle %2")
        .arg(nick, readableDuration(idle));
}

} // namespace protocol
