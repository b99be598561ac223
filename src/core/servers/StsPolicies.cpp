/*
 * Reads Strict Transport Security advertisements and keeps one policy per host in a tab-separated
 * file beside the settings. Each line holds a host, a port and an expiry time. Reading skips bad
 * and expired lines and keeps the last line for a host. recordStsPolicy reads the stored policies,
 * replaces or removes the host's entry and rewrites the whole file. Host names are compared
 * lower-cased.
 */
#include "StsPolicies.h"

#include "conversations/ErrorLog.h"
#include "settings/PrivateFiles.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A whole number of digits alone; -1 when it is not one or is too large.
qint64 readCount(QStringView text, qint64 limit) {
    // Up to 18 digits cannot overflow qint64, so toLongLong is exact. A sign character is not a
    // digit, so "+5" and "-1" give -1.
    if (text.isEmpty() || text.size() > 18) return -1;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
    const qint64 value = text.toLongLong();
    return value <= limit ? value : -1;
}

std::vector<StsPolicy> readPolicies(const Settings& settings, ErrorLog& log, qint64 now) {
    QFile file(stsPoliciesPath(settings));
    // A missing file means no policies, and it is not created by reading.
    if (!file.exists()) return {};
    if (!openPrivate(file, QIODevice::ReadOnly)) {
        log.logApiError(QStringLiteral("CreateFile"), QStringLiteral("StsReadFile"));
        return {};
    }
    return parseStsPolicies(file.readAll(), now);
}

} // namespace

StsAdvert parseStsValue(QStringView value) {
    StsAdvert advert;
    for (QStringView item : value.tokenize(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // An item without "=" has empty text, which readCount rejects. Keys other than port and
        // duration are ignored, and a repeated key overrides the earlier one.
        const qsizetype equals = item.indexOf(QLatin1Char('='));
        const QStringView key = equals < 0 ? item : item.first(equals);
        const QStringView text = equals < 0 ? QStringView() : item.sliced(equals + 1);
        if (key == QLatin1String("port")) {
            const qint64 port = readCount(text, 65535);
            // "port=6697" gives 6697. "port=0" and "port=70000" give -1 and a problem text.
            advert.port = port > 0 ? int(port) : -1;
            advert.portProblem =
                port > 0
                    ? QString()
                    : QCoreApplication::translate("StsPolicies", "port=%1 is no port").arg(text);
        } else if (key == QLatin1String("duration")) {
            // Zero is accepted here, unlike port.
            advert.duration = readCount(text, StsAdvert::MaxDurationSeconds);
            advert.durationProblem =
                advert.duration >= 0
                    ? QString()
                    : QCoreApplication::translate(
                          "StsPolicies", "duration=%1 is not a number of seconds up to ten years")
                          .arg(text);
        }
    }
    return advert;
}

QString stsPoliciesPath(const Settings& settings) {
    return QFileInfo(settings.filePath()).absolutePath() + QStringLiteral("/sts-policies.txt");
}

std::vector<StsPolicy> parseStsPolicies(QByteArrayView bytes, qint64 now) {
    std::vector<StsPolicy> policies;
    for (const QByteArray& line : bytes.toByteArray().split('\n')) {
        // trimmed removes a trailing CR, so files with CR LF line ends parse too.
        const QList<QByteArray> fields = line.trimmed().split('\t');
        if (fields.size() != 3 || fields[0].isEmpty()) continue;
        StsPolicy policy{QString::fromUtf8(fields[0]).toLower(),
                         int(readCount(QString::fromLatin1(fields[1]), 65535)),
                         readCount(QString::fromLatin1(fields[2]), qint64(1) << 40)};
        if (policy.port <= 0 || policy.expiresAt <= now) continue;
        // A later line for the same host replaces an earlier one.
        std::erase_if(policies, [&](const StsPolicy& p) { return p.host == policy.host; });
        policies.push_back(policy);
    }
    return policies;
}

QByteArray stsPoliciesBytes(const std::vector<StsPolicy>& policies) {
    QByteArray bytes;
    for (const StsPolicy& policy : policies)
        bytes += policy.host.toUtf8() + '\t' + QByteArray::number(policy.port) + '\t' +
                 QByteArray::number(policy.expiresAt) + '\n';
    return bytes;
}

std::optional<StsPolicy> findStsPolicy(const Settings& settings, ErrorLog& log, QStringView host,
                                       qint64 now) {
    const QString name = host.toString().toLower();
    for (const StsPolicy& policy : readPolicies(settings, log, now))
        if (policy.host == name) return policy;
    return std::nullopt;
}

bool recordStsPolicy(const Settings& settings, ErrorLog& log, QStringView host, int port,
                     qint64 duration, qint64 now) {
    const QString name = host.toString().toLower();
    std::vector<StsPolicy> policies = readPolicies(settings, log, now);
    // A duration of 0 or less only removes the host's policy. The rewrite also drops lines that
    // reading skipped.
    std::erase_if(policies, [&](const StsPolicy& p) { return p.host == name; });
    if (duration > 0) policies.push_back({name, port, now + duration});
    QSaveFile file(stsPoliciesPath(settings));
    const QByteArray bytes = stsPoliciesBytes(policies);
    // QSaveFile replaces the file only on commit, so a failed write leaves the old file in place.
    if (!openPrivate(file, QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.commit()) {
        log.logApiError(QStringLiteral("WriteFile"), QStringLiteral("StsWriteFile"));
        return false;
    }
    return true;
}
