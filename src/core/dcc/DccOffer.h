#pragma once
// The DCC requests that arrive inside a CTCP message: a file offered (SEND), a direct chat
// (CHAT), and the resume exchange (RESUME, ACCEPT). Parsing checks everything a peer could
// lie about before anything connects anywhere: the address, the port, the size.
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

// An IPv4 or IPv6 address as a DCC request names it: IPv4 as one decimal number (the usual
// form) or dotted, IPv6 as text.
struct DccAddress {
    int family = 0; // AF_INET or AF_INET6; 0: none
    std::array<quint8, 16> bytes{};

    bool isValid() const { return family != 0; }
    // 0.0.0.0 or ::, which nobody can be reached at.
    bool isUnspecified() const;
    // This machine: 127.0.0.0/8 and ::1 (and their IPv4-mapped forms).
    bool isLoopback() const;
    // A private or link-local network: 10/8, 172.16/12, 192.168/16, 169.254/16, fc00::/7,
    // fe80::/10.
    bool isPrivate() const;
    // Dotted IPv4 or IPv6 text.
    QString toString() const;
    // The form a DCC request carries: IPv4 as a decimal number, IPv6 as text.
    QString toDccText() const;
    // Parses the request's form (a decimal number, dotted IPv4 or IPv6 text).
    static std::optional<DccAddress> fromDccText(QStringView text);
};

enum class DccKind { Send, Chat, Resume, Accept };

struct DccRequest {
    DccKind kind = DccKind::Send;
    QString fileName;    // as sent: SEND, RESUME and ACCEPT (never used as a path)
    DccAddress address;  // SEND and CHAT
    int port = 0;        // 0 with a token: passive, the other side is to listen
    qint64 size = -1;    // SEND: the size announced; -1 when none was given
    qint64 position = 0; // RESUME and ACCEPT: where the file goes on from
    QString token;       // passive requests: pairs the answer with the offer
    bool passive() const { return port == 0 && !token.isEmpty(); }
};

// A request, or why it was refused (a text for the user).
struct DccParseResult {
    std::optional<DccRequest> request;
    QString error;
};

// Parses the text after "DCC " of a CTCP request. The file name may be quoted ("a b.txt");
// an address of 0, a port outside 1-65535 (but a passive 0 with a token) and a negative or
// unreadable size are refused.
DccParseResult parseDccRequest(QStringView text);
// A file name as a DCC request carries it: quoted when it holds a space.
QString quotedDccName(const QString& name);
