#pragma once
// Servers' STS policies (strict transport security): a server that names a TLS port in its
// "sts" capability is reached over TLS only, for as long as its policy says. Policies are kept
// per host in "sts-policies.txt" beside the settings file, private to the user: one host a
// line, "host<TAB>port<TAB>expiry" (seconds since 1970), each ending in LF. Lines that cannot
// be read and policies that have expired are left out when the file is read, and are gone
// after the next write.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

class ErrorLog;
class Settings;

struct StsPolicy {
    QString host; // lower case
    int port = 0;
    qint64 expiresAt = 0; // seconds since 1970
};

// The value of a server's "sts" capability ("port=6697,duration=2592000,preload"), each key
// checked on its own.
struct StsAdvert {
    // A duration beyond this is no policy a server means: it is ignored.
    static constexpr qint64 MaxDurationSeconds = qint64(10) * 366 * 24 * 3600;

    int port = -1;        // -1: absent or not usable (portProblem says why)
    qint64 duration = -1; // seconds; -1: absent or not usable (durationProblem says why)
    QString portProblem;
    QString durationProblem;
};
StsAdvert parseStsValue(QStringView value);

QString stsPoliciesPath(const Settings& settings);
// The policies of the file's bytes that are still in force at now.
std::vector<StsPolicy> parseStsPolicies(QByteArrayView bytes, qint64 now);
QByteArray stsPoliciesBytes(const std::vector<StsPolicy>& policies);
// The policy in force for host, if any.
std::optional<StsPolicy> findStsPolicy(const Settings& settings, ErrorLog& log, QStringView host,
                                       qint64 now);
// Keeps host's policy for duration seconds from now (replacing any earlier one); a duration
// of 0 removes it. False when the file could not be written.
bool recordStsPolicy(const Settings& settings, ErrorLog& log, QStringView host, int port,
                     qint64 duration, qint64 now);
