#include "ServerList.h"

#include "PasswordProtection.h"
#include "Platform.h"
#include "conversations/ErrorLog.h"
#include "settings/PrivateFiles.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <limits>

namespace {

// The fifth sealed value of an entry that allows SASL without TLS; entries that do not have
// four values only, as files always had. The sixth, when there is one, is the client
// certificate file (the fifth is then empty when SASL without TLS is not allowed).
const QString PlainSaslAllowed = QStringLiteral("1");
// Sealed values from the seventh on: the proxy, on entries that have one.
enum ProxyValue {
    ProxyKindValue = 6,
    ProxyHostValue,
    ProxyPortValue,
    ProxyUserValue,
    ProxyPasswordValue
};

// Text written by this program is in the locale's encoding; a line that is not valid in it
// comes from elsewhere and is widened byte by byte.
// Byte order marks at the start of a line are left out, not only the first: the decoder drops
// one, and a network name kept starting with another would lose it when read back.
QString decodeLine(QByteArrayView line) {
    QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
    QString text = decoder(line);
    if (decoder.hasError()) return QString::fromLatin1(line);
    qsizetype marks = 0;
    while (marks < text.size() && text[marks] == QChar::ByteOrderMark)
        ++marks;
    return text.remove(0, marks);
}

// Cut between characters, never inside one: half a character could not be written back.
QString cutToWidth(QString text, int width) {
    qsizetype keep = width - 1;
    if (text.size() > keep && text[keep - 1].isHighSurrogate()) --keep;
    text.truncate(keep);
    return text;
}

// The proxy the sealed values name; none when they name no kind this program knows, or a
// port that is none.
ProxySettings readProxy(const QStringList& values) {
    ProxySettings proxy;
    const int port = values.value(ProxyPortValue).toInt();
    proxy.kind = proxyKindFromKey(values.value(ProxyKindValue));
    if (proxy.kind == ProxyKind::None || port < 1 || port > 65535) return {};
    proxy.host = cutToWidth(values.value(ProxyHostValue), ServerEntry::ServerWidth);
    proxy.port = port;
    proxy.user = cutToWidth(values.value(ProxyUserValue), ServerEntry::PasswordWidth);
    proxy.password = cutToWidth(values.value(ProxyPasswordValue), ServerEntry::PasswordWidth);
    return proxy;
}

// One line without its line end; false when it lacks the three TABs.
bool parseLine(QByteArrayView line, const PasswordProtection& protection, ServerEntry& entry) {
    qsizetype tabs[3];
    qsizetype from = 0;
    for (qsizetype& tab : tabs) {
        tab = line.indexOf('\t', from);
        if (tab < 0) return false;
        from = tab + 1;
    }
    const QString text = decodeLine(line.first(tabs[2]));
    const QStringList fields = text.split(QLatin1Char('\t'));
    entry.network = cutToWidth(fields[0], ServerEntry::NetworkWidth);
    entry.server = cutToWidth(fields[1], ServerEntry::ServerWidth);
    entry.ports = cutToWidth(fields[2], ServerEntry::PortsWidth);
    entry.storedPassword = line.sliced(tabs[2] + 1).toByteArray();
    const std::optional<QStringList> secrets = protection.revealFields(entry.storedPassword);
    entry.passwordUnreadable = !secrets;
    const QStringList values = secrets.value_or(QStringList());
    entry.password = cutToWidth(values.value(0), ServerEntry::PasswordWidth);
    entry.saslAccount = cutToWidth(values.value(1), ServerEntry::PasswordWidth);
    entry.saslPassword = cutToWidth(values.value(2), ServerEntry::PasswordWidth);
    entry.fingerprint = normalFingerprint(values.value(3));
    entry.allowPlainSasl = values.value(4) == PlainSaslAllowed;
    entry.certificateFile = cutToWidth(values.value(5), ServerEntry::CertificateWidth);
    entry.proxy = readProxy(values);
    return true;
}

} // namespace

QString serversFilePath(const Settings& settings) {
    return settings.installDir() + QStringLiteral("servers.txt");
}

ServerList parseServerList(QByteArrayView bytes, const PasswordProtection& protection) {
    ServerList list;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        if (lf < 0) break; // a last line without its line end is incomplete
        QByteArrayView line = bytes.sliced(start, lf - start);
        if (line.endsWith('\r')) line.chop(1);
        start = lf + 1;
        ServerEntry entry;
        if (parseLine(line, protection, entry)) list.push_back(std::move(entry));
    }
    return list;
}

std::optional<ServerList> readServersFile(const Settings& settings, ErrorLog& log) {
    const QString op = QStringLiteral("SrvCzytajPlik");
    QFile file(serversFilePath(settings));
    if (!openPrivate(file, QIODevice::ReadWrite)) { // created empty when missing
        log.logApiError(QStringLiteral("CreateFile"), op);
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        log.logApiError(QStringLiteral("ReadFile"), op);
        return std::nullopt;
    }
    PasswordProtection protection(PasswordProtection::keyFileFor(settings), &log);
    return parseServerList(bytes, protection);
}

namespace {
// The password field to write (the password, and the SASL account, SASL password, accepted
// fingerprint and proxy when there are any). Secrets are never written in the clear and never lost:
// when they cannot be sealed, or the stored field is one this key cannot open, the stored
// field goes back as it was.
QByteArray passwordField(const ServerEntry& entry, const PasswordProtection& protection,
                         bool& sealed) {
    sealed = true;
    QStringList secrets{entry.password, entry.saslAccount, entry.saslPassword, entry.fingerprint};
    // In order: allowed without TLS, the client certificate, then the proxy; each written
    // (empty when unset) when a later one follows.
    const ProxySettings& proxy = entry.proxy;
    const bool proxied = proxy.kind != ProxyKind::None;
    if (entry.allowPlainSasl || !entry.certificateFile.isEmpty() || proxied)
        secrets << (entry.allowPlainSasl ? PlainSaslAllowed : QString());
    if (!entry.certificateFile.isEmpty() || proxied) secrets << entry.certificateFile;
    if (proxied)
        secrets << proxyKindKey(proxy.kind) << proxy.host << QString::number(proxy.port)
                << proxy.user << proxy.password;
    if (std::all_of(secrets.begin(), secrets.end(), [](const QString& s) { return s.isEmpty(); }))
        return entry.passwordUnreadable ? entry.storedPassword : QByteArray();
    QByteArray field = protection.protectFields(secrets);
    if (field.isEmpty()) {
        sealed = false;
        field = entry.storedPassword;
    }
    return field;
}
} // namespace

QByteArray serverLine(const ServerEntry& entry, const PasswordProtection& protection,
                      bool& sealed) {
    QStringEncoder toLocal(QStringEncoder::System);
    const QString text = entry.network + QLatin1Char('\t') + entry.server + QLatin1Char('\t') +
                         entry.ports + QLatin1Char('\t');
    return toLocal(text) + passwordField(entry, protection, sealed) + "\r\n";
}

QStringList writeServersFile(const Settings& settings, ErrorLog& log, const ServerList& list) {
    const QString op = QStringLiteral("SrvZapiszPlik");
    QStringList unsealed;
    QSaveFile file(serversFilePath(settings));
    if (!openPrivate(file, QIODevice::WriteOnly)) {
        log.logApiError(QStringLiteral("CreateFile"), op);
        return unsealed;
    }
    PasswordProtection protection(PasswordProtection::keyFileFor(settings), &log);
    for (const ServerEntry& entry : list) {
        bool sealed = true;
        const QByteArray line = serverLine(entry, protection, sealed);
        if (!sealed) unsealed << entry.server;
        if (file.write(line) != line.size()) {
            log.logApiError(QStringLiteral("WriteFile"), op);
            file.cancelWriting();
            break;
        }
    }
    if (!file.commit()) log.logApiError(QStringLiteral("CloseHandle"), op);
    return unsealed;
}

QString unsealedPasswordsText(const Settings& settings, const QStringList& servers) {
    return QCoreApplication::translate(
               "ServerList", "*** Passwords not saved for %1: the key file %2 is damaged or cannot "
                             "be created, so the servers file keeps their earlier password fields")
        .arg(servers.join(QStringLiteral(", ")), PasswordProtection::keyFileFor(settings));
}

QString visibleName(const QString& name) {
    QString shown;
    for (const QChar c : name)
        if (c.category() != QChar::Other_Control) shown += c;
    return shown;
}

int serverPositionFor(const ServerList& list, const Settings& settings, const QString& network) {
    const qint64 selected = qMax(settings.readNumber(QStringLiteral("server")), 0);
    const bool selectedExists = selected < qint64(list.size());
    if (network.isEmpty()) return selectedExists ? int(selected) : -1;
    const auto belongs = [&](const ServerEntry& entry) {
        return entry.network.compare(network, Qt::CaseInsensitive) == 0;
    };
    if (selectedExists && belongs(list[size_t(selected)])) return int(selected);
    for (size_t i = 0; i < list.size(); ++i)
        if (belongs(list[i])) return int(i);
    return -1;
}

bool serverConnectionData(const Settings& settings, ErrorLog& log, RandomSource& random,
                          ServerTarget& target, const QString& network) {
    const std::optional<ServerList> list = readServersFile(settings, log);
    if (!list) return false;
    const int position = serverPositionFor(*list, settings, network);
    if (position < 0) return false;
    const ServerEntry& entry = (*list)[size_t(position)];
    target.position = position;
    target.network = entry.network;
    target.host = QStringEncoder(QStringEncoder::System)(entry.server);
    target.port = choosePort(entry.ports, random, &target.tls);
    target.password = entry.password;
    target.saslAccount = entry.saslAccount;
    target.saslPassword = entry.saslPassword;
    target.fingerprint = entry.fingerprint;
    target.allowPlainSasl = entry.allowPlainSasl;
    target.proxy = entry.proxy;
    target.certificateFile = entry.certificateFile;
    return true;
}

bool saslWithheld(const ServerTarget& target) {
    return !target.saslAccount.isEmpty() && !target.tls && !target.allowPlainSasl;
}

bool storeFingerprint(const Settings& settings, ErrorLog& log, int position,
                      const QString& fingerprint) {
    std::optional<ServerList> list = readServersFile(settings, log);
    if (!list || position < 0 || position >= qint64(list->size())) return false;
    (*list)[size_t(position)].fingerprint = normalFingerprint(fingerprint);
    writeServersFile(settings, log, *list);
    return true;
}

QString normalFingerprint(const QString& typed) {
    QString hex;
    for (const QChar c : typed) {
        if (c.isSpace() || c == QLatin1Char(':')) continue;
        const char16_t u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F')))
            return {};
        hex += c.toUpper();
    }
    if (hex.size() != 64) return {};
    QString out;
    for (qsizetype i = 0; i < hex.size(); i += 2)
        out += (i ? QStringLiteral(":") : QString()) + hex.mid(i, 2);
    return out;
}

qint64 PortList::at(qint64 index, bool* tls) const {
    for (const Run& run : runs) {
        const qint64 length = run.last - run.first + 1;
        if (tls) *tls = run.tls;
        if (index < length) return run.first + index;
        index -= length;
    }
    return -1;
}

qint64 readPortNumber(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    qint64 value = 0;
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i)
        value = qMin<qint64>(value * 10 + (text[i].unicode() - '0'), qint64(1) << 32);
    value = negative ? -value : value;
    return qBound(qint64(std::numeric_limits<qint32>::min()), value,
                  qint64(std::numeric_limits<qint32>::max()));
}

qint64 addPort(PortList& ports, qint64 port, qint64 count) {
    ports.runs.push_back({port, port});
    return count + 1;
}

qint64 addPortRange(PortList& ports, QStringView item, qsizetype dash, qint64 count) {
    const qint64 first = readPortNumber(item.first(dash));
    const qint64 last = readPortNumber(item.sliced(dash + 1));
    if (first >= last) return count;
    ports.runs.push_back({first, last});
    return count + (last - first + 1);
}

qint64 buildPortList(QStringView field, PortList& ports) {
    qint64 count = 0;
    for (QStringView item : field.tokenize(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // A "-" after the first character joins a range; a leading one is a sign.
        const qsizetype dash = item.indexOf(QLatin1Char('-'), 1);
        const qint64 before = count;
        count = dash > 0 ? addPortRange(ports, item, dash, count)
                         : addPort(ports, readPortNumber(item), count);
        if (count != before) ports.runs.back().tls = item.trimmed().startsWith(QLatin1Char('+'));
    }
    return count;
}

namespace {
// The TLS runs of a list alone, with their number of ports; the list as it is when it has
// no TLS port.
qint64 preferTls(PortList& ports, qint64 count) {
    PortList tlsOnly;
    qint64 tlsCount = 0;
    for (const PortList::Run& run : ports.runs) {
        if (!run.tls) continue;
        tlsOnly.runs.push_back(run);
        tlsCount += run.last - run.first + 1;
    }
    if (tlsCount == 0) return count;
    ports = std::move(tlsOnly);
    return tlsCount;
}
} // namespace

int choosePort(QStringView field, RandomSource& random, bool* tls) {
    PortList ports;
    const qint64 count = preferTls(ports, buildPortList(field, ports));
    if (count <= 0) return -1;
    qint64 draw = random.rand();
    if (count > std::numeric_limits<qint32>::max()) // several huge ranges: draw wider
        draw = (draw << 31) | random.rand();
    return int(ports.at(draw % count, tls));
}
