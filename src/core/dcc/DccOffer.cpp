/*
 * Parses the text of a DCC request (SEND, RESUME, ACCEPT or CHAT) into a DccRequest, or into a
 * translated reason for refusing it, and converts addresses between DCC text and bytes.
 * parseDccRequest splits the words, allowing a quote only on word 1, then picks a parser by the
 * first word regardless of case. SEND and CHAT share readEndpoint for their address, port and
 * passive token. The address tests also look into the IPv4 part of IPv4-mapped IPv6 addresses.
 */
#include "DccOffer.h"

#include <QCoreApplication>
#include <QStringList>
#include <arpa/inet.h>
#include <cstring>
#include <sys/socket.h>

namespace {

// An IPv6 address whose first 12 bytes match the prefix carries an IPv4 address in its last four.
bool isMappedIpv4(const DccAddress& a) {
    static constexpr quint8 prefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return a.family == AF_INET6 && std::memcmp(a.bytes.data(), prefix, 12) == 0;
}

// The IPv4 bytes of an IPv4 or IPv4-mapped address; null for any other.
const quint8* ipv4Bytes(const DccAddress& a) {
    if (a.family == AF_INET) return a.bytes.data();
    return isMappedIpv4(a) ? a.bytes.data() + 12 : nullptr;
}

// The words of the request; a word that begins with a quote runs to the closing quote.
struct Words {
    QStringList words;
    bool unclosedQuote = false;
};

// quotedWord is the index the next word would take, and only there may a quote open a word; a
// quote anywhere else is kept inside its word. Runs of spaces make no empty words. Example: SEND
// "my file" 1 2 3 gives SEND, my file, 1, 2, 3.
Words splitWords(QStringView text, int quotedWord) {
    Words out;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        if (out.words.size() == quotedWord && text[i] == QLatin1Char('"')) {
            const qsizetype close = text.indexOf(QLatin1Char('"'), i + 1);
            // One unclosed quote refuses the whole request, even when other words follow.
            if (close < 0) {
                out.unclosedQuote = true;
                return out;
            }
            out.words << text.sliced(i + 1, close - i - 1).toString();
            i = close + 1;
            continue;
        }
        qsizetype end = text.indexOf(QLatin1Char(' '), i);
        if (end < 0) end = text.size();
        out.words << text.sliced(i, end - i).toString();
        i = end;
    }
    return out;
}

// A port as sent: 1-65535, or 0 when passive is allowed.
std::optional<int> readPort(const QString& word) {
    bool ok = false;
    const qint64 port = word.toLongLong(&ok);
    if (!ok || port < 0 || port > 65535) return std::nullopt;
    return int(port);
}

std::optional<qint64> readCount(const QString& word) {
    bool ok = false;
    const qint64 count = word.toLongLong(&ok);
    if (!ok || count < 0) return std::nullopt;
    return count;
}

DccParseResult refused(const QString& why) {
    return {std::nullopt, why};
}

// The address and port of a SEND or CHAT offer, at words[first] and words[first + 1].
QString readEndpoint(const QStringList& words, int first, DccRequest& request) {
    // The callers check the word count first, so words[first + 1] exists: SEND needs 5 words and
    // CHAT needs 4.
    const std::optional<DccAddress> address = DccAddress::fromDccText(words[first]);
    if (!address)
        return QCoreApplication::translate("Dcc", "the address %1 is not an address")
            .arg(words[first]);
    request.address = *address;
    const std::optional<int> port = readPort(words[first + 1]);
    if (!port)
        return QCoreApplication::translate("Dcc", "the port %1 is not a port")
            .arg(words[first + 1]);
    request.port = *port;
    if (words.size() > first + 2 && request.kind == DccKind::Chat) request.token = words[first + 2];
    // Port 0 means passive and stands only with a token; "0" alone is refused.
    if (request.port == 0 && request.token.isEmpty())
        return QCoreApplication::translate("Dcc", "the port 0 is not a port");
    // A passive offer names no address to connect to; any other must name one.
    if (!request.passive() && request.address.isUnspecified())
        return QCoreApplication::translate("Dcc", "the address %1 is not an address")
            .arg(words[first]);
    return {};
}

DccParseResult parseSend(const QStringList& words) {
    if (words.size() < 5)
        return refused(QCoreApplication::translate("Dcc", "the offer is incomplete"));
    DccRequest request;
    request.kind = DccKind::Send;
    request.fileName = words[1];
    // The token is stored before readEndpoint, whose port-0 and unspecified-address checks depend
    // on it.
    if (words.size() > 5) request.token = words[5];
    const std::optional<qint64> size = readCount(words[4]);
    if (!size)
        return refused(
            QCoreApplication::translate("Dcc", "the size %1 is not a size").arg(words[4]));
    request.size = *size;
    const QString error = readEndpoint(words, 2, request);
    if (!error.isEmpty()) return refused(error);
    return {request, {}};
}

DccParseResult parseResume(const QStringList& words, DccKind kind) {
    // RESUME and ACCEPT share one form, name, port, position and an optional token, and carry no
    // address.
    if (words.size() < 4)
        return refused(QCoreApplication::translate("Dcc", "the request is incomplete"));
    DccRequest request;
    request.kind = kind;
    request.fileName = words[1];
    const std::optional<int> port = readPort(words[2]);
    if (!port)
        return refused(
            QCoreApplication::translate("Dcc", "the port %1 is not a port").arg(words[2]));
    request.port = *port;
    const std::optional<qint64> position = readCount(words[3]);
    if (!position)
        return refused(
            QCoreApplication::translate("Dcc", "the position %1 is not a position").arg(words[3]));
    request.position = *position;
    if (words.size() > 4) request.token = words[4];
    if (request.port == 0 && request.token.isEmpty())
        return refused(QCoreApplication::translate("Dcc", "the port 0 is not a port"));
    return {request, {}};
}

} // namespace

// An invalid address counts as unspecified; otherwise every byte of the family's length (4 for
// IPv4, 16 for IPv6) must be zero.
bool DccAddress::isUnspecified() const {
    if (!isValid()) return true;
    const size_t length = family == AF_INET ? 4 : 16;
    for (size_t i = 0; i < length; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

bool DccAddress::isLoopback() const {
    // IPv4 and mapped addresses pass for any first byte of 127; plain IPv6 passes only for 15 zero
    // bytes followed by 1.
    if (const quint8* v4 = ipv4Bytes(*this)) return v4[0] == 127;
    if (family != AF_INET6) return false;
    for (size_t i = 0; i < 15; ++i)
        if (bytes[i] != 0) return false;
    return bytes[15] == 1;
}

bool DccAddress::isPrivate() const {
    // The mask keeps the top four bits of the second byte, so 172.20 gives 16 and passes, while
    // 172.32 gives 32 and fails: 172.16 to 172.31 pass.
    if (const quint8* v4 = ipv4Bytes(*this))
        return v4[0] == 10 || (v4[0] == 172 && (v4[1] & 0xf0) == 16) ||
               (v4[0] == 192 && v4[1] == 168) || (v4[0] == 169 && v4[1] == 254);
    if (family != AF_INET6) return false;
    // A first byte of 0xfc or 0xfd passes, or 0xfe followed by a second byte from 0x80 to 0xbf.
    return (bytes[0] & 0xfe) == 0xfc || (bytes[0] == 0xfe && (bytes[1] & 0xc0) == 0x80);
}

QString DccAddress::toString() const {
    char buffer[INET6_ADDRSTRLEN] = {};
    if (!isValid() || !inet_ntop(family, bytes.data(), buffer, sizeof buffer)) return {};
    return QString::fromLatin1(buffer);
}

QString DccAddress::toDccText() const {
    if (family != AF_INET) return toString();
    const quint32 number = (quint32(bytes[0]) << 24) | (quint32(bytes[1]) << 16) |
                           (quint32(bytes[2]) << 8) | quint32(bytes[3]);
    return QString::number(number);
}

std::optional<DccAddress> DccAddress::fromDccText(QStringView text) {
    DccAddress address;
    bool isNumber = false;
    // A plain decimal number is read as IPv4, the reverse of toDccText; a number above 32 bits is
    // refused rather than tried as text.
    const qulonglong number = text.toULongLong(&isNumber);
    if (isNumber) {
        if (number > 0xffffffffULL) return std::nullopt;
        address.family = AF_INET;
        for (int i = 0; i < 4; ++i)
            address.bytes[size_t(i)] = quint8(number >> (24 - 8 * i));
        return address;
    }
    // Otherwise dotted IPv4 text is tried, then IPv6 text; a mapped address stays IPv6.
    const QByteArray latin = text.toLatin1();
    if (inet_pton(AF_INET, latin.constData(), address.bytes.data()) == 1) {
        address.family = AF_INET;
        return address;
    }
    if (inet_pton(AF_INET6, latin.constData(), address.bytes.data()) == 1) {
        address.family = AF_INET6;
        return address;
    }
    return std::nullopt;
}

DccParseResult parseDccRequest(QStringView request) {
    // Only word 1 may be quoted. It is the file name for SEND, RESUME and ACCEPT, and for CHAT it
    // is the word skipped before the address.
    const Words split = splitWords(request, 1);
    if (split.unclosedQuote)
        return refused(QCoreApplication::translate("Dcc", "the file name has no closing quote"));
    const QStringList& words = split.words;
    if (words.isEmpty()) return refused(QCoreApplication::translate("Dcc", "the request is empty"));
    const QString kind = words[0].toUpper();
    if (kind == QLatin1String("SEND")) return parseSend(words);
    if (kind == QLatin1String("RESUME")) return parseResume(words, DccKind::Resume);
    if (kind == QLatin1String("ACCEPT")) return parseResume(words, DccKind::Accept);
    if (kind == QLatin1String("CHAT")) {
        // CHAT needs a word, an address and a port after the kind; readEndpoint takes a fifth word
        // as the passive token.
        if (words.size() < 4)
            return refused(QCoreApplication::translate("Dcc", "the offer is incomplete"));
        DccRequest chat;
        chat.kind = DccKind::Chat;
        const QString error = readEndpoint(words, 2, chat);
        if (!error.isEmpty()) return refused(error);
        return {chat, {}};
    }
    return refused(QCoreApplication::translate("Dcc", "DCC %1 is not supported").arg(words[0]));
}

QString quotedDccName(const QString& name) {
    // Only names with a space are wrapped in quotes, which splitWords then reads back as one word.
    return name.contains(QLatin1Char(' ')) ? QLatin1Char('"') + name + QLatin1Char('"') : name;
}
