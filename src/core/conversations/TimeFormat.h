#pragma once
// Time texts shared by the conversation lines, the log file names and the error log.
#include <QDateTime>
#include <QString>

// "[HH:MM] " in local time, two digits each.
QString formatTimeStamp(const QDateTime& localTime);
// "YYYY-MM-DD": the year without leading zeros, month and day with two digits.
QString formatLogDate(const QDateTime& localTime);
// "[Y.M.D][HH:MM] ": the error log's date (no leading zeros) and the time stamp.
QString formatLogTime(const QDateTime& localTime);
