/*
 * Carries a socket that is already connected to a proxy through to the real server, by SOCKS5 or
 * HTTP CONNECT, and turns the result into a ProxyOutcome and status-line text. proxyHandshake
 * checks the port, builds one ProxyLink so that every send and read shares a single deadline and
 * give-up flag, and hands it to socks5Connect or httpConnect. Each step ends in a refusal (the
 * proxy said no), a breakdown (the exchange itself failed, its reason taken from
 * ProxyLink::problem) or goes on to the next step. Reads take only the bytes the answer is made
 * of, so nothing the server sends afterwards is consumed.
 */
#include "ProxyHandshake.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QList>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>
#include <poll.h>
#include <sys/socket.h>

namespace {

// A proxy's answer header longer than this is not one.
constexpr qsizetype HttpAnswerLimit = 8192;
// Room for the proxy's own words in a status line.
constexpr qsizetype ProxyWordsShown = 80;
// How often a wait looks whether it should give up.
constexpr qint64 GiveUpCheckMs = 100;

// One exchange with the proxy: every send and read within one deadline. What went wrong is
// kept in problem.
class ProxyLink {
  public:
    // The deadline starts here, so waitMs bounds the whole exchange rather than each send or read;
    // giveUp may be null.
    ProxyLink(int fd, int waitMs, const std::atomic<bool>* giveUp)
        : fd_(fd), waitMs_(waitMs), deadline_(waitMs), giveUp_(giveUp) {}
    bool send(const QByteArray& bytes);
    // Exactly count bytes, or none (with the problem noted).
    std::optional<QByteArray> receive(qsizetype count);
    // The reason of the last failure, already translated, for a ProxyOutcome's reason.
    QString problem;

  private:
    // Waits until the socket is ready for events; false, with problem set, on the deadline, the
    // give-up flag or a poll error.
    bool wait(short events);
    int fd_;
    int waitMs_;
    QDeadlineTimer deadline_;
    const std::atomic<bool>* giveUp_;
    // Tells a proxy that closed before any answer from one that stopped partway through its
    // answer.
    qsizetype received_ = 0; // over the whole exchange
};

bool ProxyLink::wait(short events) {
    for (;;) {
        // The deadline and the flag are looked at before each poll, so a retried poll cannot
        // outlast either.
        const qint64 left = deadline_.remainingTime();
        if (left == 0) {
            problem = QCoreApplication::translate("ProxyHandshake", "no answer within %1 s")
                          .arg(waitMs_ / 1000.0);
            return false;
        }
        if (giveUp_ && giveUp_->load()) {
            problem = QCoreApplication::translate("ProxyHandshake", "given up");
            return false;
        }
        pollfd entry{fd_, events, 0};
        // With a give-up flag the poll sleeps at most GiveUpCheckMs and loops, so the flag is seen
        // within about 100 ms: with 2500 ms left, each poll waits 100.
        const int ready = ::poll(&entry, 1, int(giveUp_ ? qMin(left, GiveUpCheckMs) : left));
        if (ready > 0) return true;
        // A poll that timed out (0) or was interrupted loops and recomputes the time left.
        if (ready < 0 && errno != EINTR) {
            problem = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
}

bool ProxyLink::send(const QByteArray& bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error rather than a signal; MSG_DONTWAIT
        // keeps a full buffer from blocking past the deadline, since waiting goes through wait
        // instead.
        const ssize_t n = ::send(fd_, bytes.constData() + done, size_t(bytes.size() - done),
                                 MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n >= 0) {
            // A partial send moves done on and the loop sends the rest.
            done += n;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!wait(POLLOUT)) return false;
        } else if (errno != EINTR) {
            problem = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    }
    return true;
}

std::optional<QByteArray> ProxyLink::receive(qsizetype count) {
    // Filled in place and handed back only when all count bytes are in.
    QByteArray bytes(count, Qt::Uninitialized);
    qsizetype have = 0;
    while (have < count) {
        // Each read waits first, so no recv runs past the deadline.
        if (!wait(POLLIN)) return std::nullopt;
        const ssize_t n = ::recv(fd_, bytes.data() + have, size_t(count - have), MSG_DONTWAIT);
        if (n > 0) {
            have += n;
            received_ += n;
        } else if (n == 0) {
            problem =
                received_ == 0
                    ? QCoreApplication::translate("ProxyHandshake",
                                                  "it closed the connection without answering")
                    : QCoreApplication::translate("ProxyHandshake", "its answer was cut short");
            return std::nullopt;
        } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            problem = QString::fromLocal8Bit(std::strerror(errno));
            return std::nullopt;
        }
    }
    return bytes;
}

// The three outcomes: connected, refused by the proxy, or failed with the reason given.
ProxyOutcome established() {
    return {.connected = true, .refused = false, .reason = QString()};
}

ProxyOutcome refusal(const QString& reason) {
    return {.connected = false, .refused = true, .reason = reason};
}

ProxyOutcome breakdown(const QString& reason) {
    return {.connected = false, .refused = false, .reason = reason};
}

// Drops one pair of enclosing brackets, so an IPv6 literal written as in a URL parses as an
// address.
QByteArray bracketless(const QByteArray& host) {
    return host.startsWith('[') && host.endsWith(']') ? host.mid(1, host.size() - 2) : host;
}

// Index 0 is never shown, as only codes above 0 are looked up; 5 gives its text, while 0, 9 or any
// other code gives "unknown reply" with the number.
QString socksReplyText(int code) {
    static const char* const texts[] = {
        nullptr,
        QT_TRANSLATE_NOOP("ProxyHandshake", "general SOCKS server failure"),
        QT_TRANSLATE_NOOP("ProxyHandshake", "connection not allowed by its rules"),
        QT_TRANSLATE_NOOP("ProxyHandshake", "network unreachable"),
        QT_TRANSLATE_NOOP("ProxyHandshake", "host unreachable"),
        QT_TRANSLATE_NOOP("ProxyHandshake", "connection refused by the server"),
        QT_TRANSLATE_NOOP("ProxyHandshake", "TTL expired"),
        QT_TRANSLATE_NOOP("ProxyHandshake", "command not supported"),
        QT_TRANSLATE_NOOP("ProxyHandshake", "address type not supported"),
    };
    if (code > 0 && code < int(std::size(texts)))
        return QCoreApplication::translate("ProxyHandshake", texts[code]);
    return QCoreApplication::translate("ProxyHandshake", "unknown reply %1").arg(code);
}

// The address part of a SOCKS5 request: an address as it is, anything else as a name for the
// proxy to look up. None when the name does not fit.
std::optional<QByteArray> socksAddress(const QByteArray& host) {
    const QByteArray bare = bracketless(host);
    unsigned char address[16];
    // The address type byte is followed by the raw address bytes as inet_pton wrote them, 4 for
    // IPv4 and 16 for IPv6.
    if (::inet_pton(AF_INET, bare.constData(), address) == 1)
        return QByteArray("\x01", 1) + QByteArray(reinterpret_cast<char*>(address), 4);
    if (::inet_pton(AF_INET6, bare.constData(), address) == 1)
        return QByteArray("\x04", 1) + QByteArray(reinterpret_cast<char*>(address), 16);
    // A name goes with a one-byte length before it, hence the limit of 255; a 15-byte name is sent
    // as the byte 15 and the name.
    if (host.isEmpty() || host.size() > 255) return std::nullopt;
    return QByteArray("\x03", 1) + char(host.size()) + host;
}

// The user name and password sub-negotiation (RFC 1929).
ProxyOutcome socks5SignIn(ProxyLink& link, const ProxySettings& proxy) {
    // Lengths are counted in UTF-8 bytes, as each is sent after a single length byte.
    const QByteArray user = proxy.user.toUtf8();
    const QByteArray password = proxy.password.toUtf8();
    if (user.size() > 255 || password.size() > 255)
        return breakdown(QCoreApplication::translate(
            "ProxyHandshake", "the user name or password is too long for SOCKS5"));
    const QByteArray request =
        QByteArray("\x01", 1) + char(user.size()) + user + char(password.size()) + password;
    if (!link.send(request)) return breakdown(link.problem);
    const std::optional<QByteArray> answer = link.receive(2);
    if (!answer) return breakdown(link.problem);
    // Any second byte other than 0 is taken as a no to these credentials.
    if (answer->at(1) != 0)
        return refusal(QCoreApplication::translate("ProxyHandshake",
                                                   "it did not accept the user name and password"));
    return established();
}

// The proxy's choice among the sign-ins offered, and that sign-in.
ProxyOutcome socks5Greeting(ProxyLink& link, const ProxySettings& proxy) {
    // The password sign-in is offered only when a user name is set, so an anonymous greeting
    // offers one method and the other offers two.
    const bool withPassword = !proxy.user.isEmpty();
    const QByteArray greeting =
        withPassword ? QByteArray("\x05\x02\x00\x02", 4) : QByteArray("\x05\x01\x00", 3);
    if (!link.send(greeting)) return breakdown(link.problem);
    const std::optional<QByteArray> choice = link.receive(2);
    if (!choice) return breakdown(link.problem);
    // Read as unsigned so that it compares with 0xFF even where char is signed.
    const auto method = quint8(choice->at(1));
    if (choice->at(0) != 5)
        return breakdown(QCoreApplication::translate("ProxyHandshake", "its answer is not SOCKS5"));
    // 0xFF is a refusal; its wording depends on whether a password was offered.
    if (method == 0xFF)
        return refusal(withPassword
                           ? QCoreApplication::translate(
                                 "ProxyHandshake", "it wants a sign-in other than a user name and "
                                                   "password")
                           : QCoreApplication::translate("ProxyHandshake",
                                                         "it asks for a user name and password"));
    // A password method chosen when none was offered falls through to the breakdown below; method
    // 0 is accepted either way.
    if (method == 2 && withPassword) return socks5SignIn(link, proxy);
    if (method != 0)
        return breakdown(QCoreApplication::translate("ProxyHandshake",
                                                     "it chose a sign-in that was not offered"));
    return established();
}

// The address the proxy connected from, then its port, in the form addressType says: read,
// so none of it is taken for the server's bytes.
bool receiveBoundAddress(ProxyLink& link, char addressType) {
    // The size depends on the address type: type 4 reads 16 + 2 bytes; type 3 reads a length byte
    // first, so a 10-byte name reads 1 and then 12.
    qsizetype size = 0;
    if (addressType == 1) {
        size = 4;
    } else if (addressType == 4) {
        size = 16;
    } else if (addressType == 3) {
        const std::optional<QByteArray> length = link.receive(1);
        if (!length) return false;
        size = quint8(length->at(0));
    } else {
        link.problem = QCoreApplication::translate("ProxyHandshake", "its answer is not SOCKS5");
        return false;
    }
    // The extra 2 bytes are the port.
    return link.receive(size + 2).has_value();
}

ProxyOutcome socks5Connect(ProxyLink& link, const ProxySettings& proxy, const QByteArray& host,
                           int port) {
    const std::optional<QByteArray> address = socksAddress(host);
    if (!address)
        return breakdown(QCoreApplication::translate("ProxyHandshake",
                                                     "the server name is too long for SOCKS5"));
    const ProxyOutcome greeted = socks5Greeting(link, proxy);
    if (!greeted.connected) return greeted;
    // The port goes high byte first: 6667 is sent as 0x1A, 0x0B.
    const QByteArray request =
        QByteArray("\x05\x01\x00", 3) + *address + char(port >> 8) + char(port & 0xFF);
    if (!link.send(request)) return breakdown(link.problem);
    const std::optional<QByteArray> head = link.receive(4); // version, reply, 0, address type
    if (!head) return breakdown(link.problem);
    if (head->at(0) != 5)
        return breakdown(QCoreApplication::translate("ProxyHandshake", "its answer is not SOCKS5"));
    // A reply other than 0 is the proxy's no, named by socksReplyText.
    if (head->at(1) != 0) return refusal(socksReplyText(quint8(head->at(1))));
    // The bound address is still drained on success, so the server's first bytes stay in the
    // socket.
    if (!receiveBoundAddress(link, head->at(3))) return breakdown(link.problem);
    return established();
}

// The answer's header, through its empty line and not a byte further: the server's first
// bytes may follow it at once.
std::optional<QByteArray> receiveHttpHeader(ProxyLink& link) {
    QByteArray header;
    // A bare "\n\n" also ends the header, for proxies that leave out the carriage returns.
    while (!header.endsWith("\r\n\r\n") && !header.endsWith("\n\n")) {
        // Once five bytes are in, they must be "HTTP/", so a proxy speaking something else fails
        // at once rather than after 8192 bytes.
        if (header.size() == 5 && header != "HTTP/") {
            link.problem = QCoreApplication::translate("ProxyHandshake", "its answer is not HTTP");
            return std::nullopt;
        }
        if (header.size() >= HttpAnswerLimit) {
            link.problem = QCoreApplication::translate("ProxyHandshake", "its answer is too long");
            return std::nullopt;
        }
        // One byte per read, so not a byte past the empty line is taken.
        const std::optional<QByteArray> byte = link.receive(1);
        if (!byte) return std::nullopt;
        header += *byte;
    }
    return header;
}

// The status line's words after the version ("407 Proxy Authentication Required"), printable
// ASCII only, cut to fit a status line.
QString httpStatusWords(const QByteArray& statusLine) {
    QString words;
    // Everything after the first space: "HTTP/1.1 407 Proxy Authentication Required" gives "407
    // Proxy Authentication Required"; with no space, indexOf gives -1 and the whole line is used.
    for (const char c : statusLine.mid(statusLine.indexOf(' ') + 1).trimmed())
        words += (c >= 0x20 && c < 0x7F) ? QLatin1Char(c) : QLatin1Char('?');
    // Non-printable bytes become '?', and the result is cut to ProxyWordsShown characters.
    return words.left(ProxyWordsShown);
}

// host:port as the request line writes it, an IPv6 address in brackets.
QByteArray httpAuthority(const QByteArray& host, int port) {
    const QByteArray bare = bracketless(host);
    // Brackets are stripped and then put back, so "::1" and "[::1]" both become "[::1]" and are
    // never doubled; a name without a colon stays as it is.
    const QByteArray name = bare.contains(':') ? '[' + bare + ']' : bare;
    return name + ':' + QByteArray::number(port);
}

ProxyOutcome httpConnect(ProxyLink& link, const ProxySettings& proxy, const QByteArray& host,
                         int port) {
    // Spaces or control characters in the name would end the request line early.
    if (host.isEmpty() || std::any_of(host.begin(), host.end(),
                                      [](char c) { return quint8(c) <= 0x20 || c == 0x7F; }))
        return breakdown(QCoreApplication::translate(
            "ProxyHandshake", "the server name cannot be sent in a request"));
    const QByteArray authority = httpAuthority(host, port);
    // The Host header repeats the request target.
    QByteArray request = "CONNECT " + authority + " HTTP/1.1\r\nHost: " + authority + "\r\n";
    if (!proxy.user.isEmpty())
        request += "Proxy-Authorization: Basic " +
                   (proxy.user + QLatin1Char(':') + proxy.password).toUtf8().toBase64() + "\r\n";
    request += "\r\n";
    if (!link.send(request)) return breakdown(link.problem);
    const std::optional<QByteArray> header = receiveHttpHeader(link);
    if (!header) return breakdown(link.problem);
    // The first line, trimmed of its carriage return.
    const QByteArray statusLine = header->left(header->indexOf('\n')).trimmed();
    const QList<QByteArray> parts = statusLine.split(' ');
    bool numeric = false;
    const int code = parts.value(1).toInt(&numeric);
    // Accepts "HTTP/1.0 200 OK" or "HTTP/1.1 200 Connection established"; the code must be exactly
    // three digits.
    if (!statusLine.startsWith("HTTP/1.") || !numeric || parts.value(1).size() != 3)
        return breakdown(QCoreApplication::translate("ProxyHandshake", "its answer is not HTTP"));
    // Any 2xx means the tunnel is open and the socket now reaches the server.
    if (code >= 200 && code < 300) return established();
    const QString words = httpStatusWords(statusLine);
    // A 407 is worded by whether credentials were sent; the proxy's own words follow in brackets.
    if (code == 407)
        return refusal(
            proxy.user.isEmpty()
                ? QCoreApplication::translate("ProxyHandshake",
                                              "it asks for a user name and password (%1)")
                      .arg(words)
                : QCoreApplication::translate("ProxyHandshake",
                                              "it did not accept the user name and password (%1)")
                      .arg(words));
    return refusal(QCoreApplication::translate("ProxyHandshake", "it answered %1").arg(words));
}

} // namespace

// Display names; None reads "none".
QString proxyKindName(ProxyKind kind) {
    switch (kind) {
    case ProxyKind::Socks5:
        return QStringLiteral("SOCKS5");
    case ProxyKind::HttpConnect:
        return QStringLiteral("HTTP");
    case ProxyKind::None:
        break;
    }
    return QStringLiteral("none");
}

QString proxyKindKey(ProxyKind kind) {
    // The settings key is the lower-case display name, "socks5" or "http", and empty for None.
    return kind == ProxyKind::None ? QString() : proxyKindName(kind).toLower();
}

ProxyKind proxyKindFromKey(QStringView key) {
    // The reverse of proxyKindKey; an empty or unknown key gives None.
    for (const ProxyKind kind : {ProxyKind::Socks5, ProxyKind::HttpConnect})
        if (key == proxyKindKey(kind)) return kind;
    return ProxyKind::None;
}

QString proxyDescription(const ProxySettings& proxy) {
    // A host with a colon is bracketed unless it already starts with a bracket: host "proxy", port
    // 1080 and SOCKS5 read "proxy:1080 (SOCKS5)".
    const QString host =
        proxy.host.contains(QLatin1Char(':')) && !proxy.host.startsWith(QLatin1Char('['))
            ? QLatin1Char('[') + proxy.host + QLatin1Char(']')
            : proxy.host;
    return QStringLiteral("%1:%2 (%3)").arg(host).arg(proxy.port).arg(proxyKindName(proxy.kind));
}

ProxyOutcome proxyHandshake(int fd, const ProxySettings& proxy, const QByteArray& host, int port,
                            int waitMs, const std::atomic<bool>* giveUp) {
    // Checked first because the SOCKS5 request packs the port into two bytes, where a larger
    // number would be cut.
    if (port < 1 || port > 65535)
        return breakdown(
            QCoreApplication::translate("ProxyHandshake", "the port %1 cannot be asked for")
                .arg(port));
    ProxyLink link(fd, waitMs, giveUp);
    switch (proxy.kind) {
    case ProxyKind::Socks5:
        return socks5Connect(link, proxy, host, port);
    case ProxyKind::HttpConnect:
        return httpConnect(link, proxy, host, port);
    case ProxyKind::None:
        break;
    }
    // Without a proxy there is nothing to ask, and the socket counts as connected.
    return established();
}

QString proxyFailureText(const ProxySettings& proxy, const QByteArray& host, int port,
                         const ProxyOutcome& outcome) {
    // A refusal also names the server asked for, with an IPv6 address in brackets; a breakdown
    // names only the proxy.
    if (outcome.refused)
        return QCoreApplication::translate("ProxyHandshake",
                                           "*** Proxy %1 refused to connect to %2: %3")
            .arg(proxyDescription(proxy), QString::fromLocal8Bit(httpAuthority(host, port)),
                 outcome.reason);
    return QCoreApplication::translate("ProxyHandshake", "*** Proxy %1 failed: %2")
        .arg(proxyDescription(proxy), outcome.reason);
}
