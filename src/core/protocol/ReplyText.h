#pragma once
// Readable forms of the numbers in server replies: times sent as seconds since 1970 and
// durations sent as seconds.
#include <QString>

namespace protocol {

// "45 s", "3 min", "2 h 5 min", "4 days 3 h".
QString readableDuration(qint64 seconds);

// A time sent as seconds since 1970, in local time ("Tue 15 Dec 2026 21:00"); the text as it
// came when it is no such number.
QString readableTime(QStringView secondsSince1970);

// The WHOIS idle reply "nick idle [signon] :seconds idle..." as "nick has been idle 3 min,
// signed on Tue 15 Dec 2026 21:00"; the text as it came when its numbers are missing.
QString whoisIdleText(const QString& parameters);

} // namespace protocol
