#include "SocketTransport.h"

#include "Network.h"
#include "conversations/OutputPipeline.h"
#include "servers/ServerList.h"

#include <QStringEncoder>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Waits for one event on the socket; poll has no descriptor-number limit, unlike select.
int waitFor(int fd, short events, int timeoutMs) {
    pollfd entry{fd, events, 0};
    int n;
    do {
        n = ::poll(&entry, 1, timeoutMs);
    } while (n < 0 && errno == EINTR);
    return n;
}

bool setBlocking(int fd, bool blocking) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    return flags >= 0 &&
           ::fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

// A connect that the other side or the network turned down, as opposed to a local fault.
bool isRefusal(int code) {
    return code == ECONNREFUSED || code == ETIMEDOUT || code == EHOSTUNREACH ||
           code == ENETUNREACH || code == ECONNRESET;
}

// Name lookup results are no errno values; the nearest one stands in for the log.
int lookupErrorCode(int result) {
    switch (result) {
    case EAI_SYSTEM:
        return errno;
    case EAI_AGAIN:
        return EAGAIN;
    case EAI_MEMORY:
        return ENOMEM;
    default:
        return ENXIO;
    }
}

// An IPv6 address may be written in brackets, as in URLs ("[::1]").
QByteArray bareHost(const QByteArray& host) {
    return host.startsWith('[') && host.endsWith(']') ? host.mid(1, host.size() - 2) : host;
}

} // namespace

void SocketTransport::fail(const char* label, const char* operation, int code) {
    logSocketError(network_, QString::fromLatin1(label), QString::fromLatin1(operation), code);
}

void SocketTransport::show(const QString& text) {
    showLine(network_, QString(), text, network_.env.colour(ClassInfo));
}

std::vector<SocketTransport::PeerAddress> SocketTransport::lookUp(const QByteArray& host,
                                                                  int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(bareHost(host).constData(), nullptr, &hints, &found);
    std::vector<PeerAddress> addresses;
    if (lookup != 0 || !found) {
        fail("gethostbyname", "WSotworz", lookupErrorCode(lookup));
        return addresses;
    }
    for (const addrinfo* at = found; at; at = at->ai_next) {
        if ((at->ai_family != AF_INET && at->ai_family != AF_INET6) ||
            at->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        PeerAddress peer;
        std::memcpy(&peer.address, at->ai_addr, at->ai_addrlen);
        peer.length = at->ai_addrlen;
        const quint16 wirePort = htons(quint16(port)); // no port at all (-1) becomes 65535
        if (at->ai_family == AF_INET)
            reinterpret_cast<sockaddr_in*>(&peer.address)->sin_port = wirePort;
        else
            reinterpret_cast<sockaddr_in6*>(&peer.address)->sin6_port = wirePort;
        addresses.push_back(peer);
    }
    ::freeaddrinfo(found);
    return addresses;
}

int SocketTransport::connectToAny(const std::vector<PeerAddress>& addresses) {
    const QDeadlineTimer deadline(ConnectWaitMs);
    std::vector<pollfd> trying; // connects under way, in the order they started
    QDeadlineTimer nextStart(0);
    size_t next = 0;
    bool refused = false;
    int winner = -1;
    const auto drop = [&](size_t i) {
        ::close(trying[i].fd);
        trying.erase(trying.begin() + qsizetype(i));
    };
    while (winner < 0) {
        if (next < addresses.size() && !deadline.hasExpired() &&
            (trying.empty() || nextStart.hasExpired())) {
            const PeerAddress& peer = addresses[next++];
            const int fd = ::socket(peer.address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
            if (fd < 0) {
                fail("socket", "WSotworz", errno);
                continue;
            }
            if (!setBlocking(fd, false)) {
                fail("ioctlsocket", "WSotworz", errno);
                ::close(fd);
                continue;
            }
            const sockaddr* address = reinterpret_cast<const sockaddr*>(&peer.address);
            const int code = ::connect(fd, address, peer.length) == 0 ? 0 : errno;
            if (code == 0) {
                winner = fd;
            } else if (code == EINPROGRESS) {
                trying.push_back({fd, POLLOUT, 0});
                nextStart = QDeadlineTimer(NextAddressAfterMs);
            } else {
                fail("connect", "WSotworz", code);
                refused = refused || isRefusal(code);
                ::close(fd);
            }
            continue;
        }
        if (trying.empty() || deadline.hasExpired()) break;
        qint64 waitMs = deadline.remainingTime();
        if (next < addresses.size()) waitMs = qMin(waitMs, nextStart.remainingTime());
        const int ready = ::poll(trying.data(), nfds_t(trying.size()), int(waitMs));
        if (ready < 0 && errno != EINTR) {
            fail("select", "WSotworz", errno);
            break;
        }
        for (size_t i = trying.size(); ready > 0 && i-- > 0;) {
            if (trying[i].revents == 0) continue;
            int code = 0;
            socklen_t length = sizeof code;
            if (::getsockopt(trying[i].fd, SOL_SOCKET, SO_ERROR, &code, &length) < 0) code = errno;
            if (code == 0 && winner < 0) {
                winner = trying[i].fd;
                trying.erase(trying.begin() + qsizetype(i));
            } else if (code != 0) {
                fail("select", "WSotworz", code);
                refused = true;
                drop(i);
            }
        }
    }
    // Whatever is still trying has run out of time (a time-out has no code and shows
    // nothing but the line below), or lost to the winner.
    while (!trying.empty()) {
        if (winner < 0) {
            fail("select", "WSotworz", 0);
            refused = true;
        }
        drop(trying.size() - 1);
    }
    if (winner < 0) {
        if (refused) show(QStringLiteral("*** Unable to connect (Connection refused)"));
        return -1;
    }
    return winner;
}

int SocketTransport::connectTo(const ServerTarget& target, TlsSession::Outcome& tls) {
    closeSocket();
    tls = {};
    const std::vector<PeerAddress> addresses = lookUp(target.host, target.port);
    if (addresses.empty()) return -1;
    fd_ = connectToAny(addresses);
    if (fd_ == -1) return -1;
    // A plain connection sends blocking from here on; TLS keeps the socket non-blocking and
    // waits for room itself, so a read never waits for the rest of a record.
    if (target.tls ? !startTls(target, tls) : !setBlocking(fd_, true)) {
        if (!target.tls) fail("ioctlsocket2", "WSotworz", errno);
        closeSocket();
        return -1;
    }
    return fd_;
}

bool SocketTransport::startTls(const ServerTarget& target, TlsSession::Outcome& outcome) {
    outcome = tls_.handshake(fd_, bareHost(target.host), HandshakeWaitMs);
    if (outcome.connected) return true;
    network_.env.errorLog.writeSocketError(QStringLiteral("SSL_connect"),
                                           QStringLiteral("WSotworz"), 0);
    show(QStringLiteral("*** TLS handshake with %1 failed (%2)")
             .arg(QString::fromLocal8Bit(target.host), outcome.problem));
    return false;
}

int SocketTransport::closeSocket() {
    if (fd_ == -1) return 1;
    tls_.end();
    sendWaitMs_ = -1;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail("closesocket", "WSzamknij", errno);
    return 1;
}

void SocketTransport::limitSendWait(int ms) {
    if (fd_ == -1) return;
    sendWaitMs_ = ms;
    timeval limit{};
    limit.tv_sec = ms / 1000;
    limit.tv_usec = (ms % 1000) * 1000;
    if (::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0)
        fail("setsockopt", "WSzamknij", errno);
}

int SocketTransport::waitReadable(int waitMs) {
    if (tls_.hasBuffered()) return 1;
    const int ready = waitFor(fd_, POLLIN, waitMs);
    return ready < 0 ? -1 : ready > 0 ? 1 : 0;
}

int SocketTransport::receiveAll(int waitMs, QDeadlineTimer budget) {
    int ready = waitReadable(waitMs);
    if (ready < 0) {
        fail("select", "odbierz", errno);
        return -1;
    }
    int last = -1;
    // A handler may close the connection (a dialog's nested loop can run Exit): stop then.
    while (ready > 0 && last != 0 && fd_ != -1) {
        const int received = receiveBlock();
        if (received == NothingYet) break; // the rest of a TLS record comes later
        last = received;
        if (last == -1) {
            // The receive error was shown already; this entry goes to the log only.
            fail("select2", "odbierz", 0);
            return -1;
        }
        if (fd_ == -1 || budget.hasExpired()) break;
        ready = waitReadable(waitMs);
        if (ready < 0) {
            fail("select2", "odbierz", errno);
            return -1;
        }
    }
    return last;
}

int SocketTransport::receiveBlock() {
    char block[BlockSize];
    ssize_t n;
    if (tls_.active()) {
        n = tls_.read(block, sizeof block);
        if (n == TlsSession::NothingYet) return NothingYet;
        if (n == TlsSession::Failed) {
            network_.env.errorLog.writeSocketError(QStringLiteral("recv"), QStringLiteral("odb"),
                                                   0);
            show(QStringLiteral("*** TLS error: ") + tls_.lastError());
            network_.markLost(LossReason::SocketFailed);
            return -1;
        }
    } else {
        do {
            n = ::recv(fd_, block, sizeof block, 0);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            fail("recv", "odb", errno);
            return -1;
        }
    }
    if (n == 0) return 0;
    network_.receiveBytes(QByteArrayView(block, n));
    return int(n);
}

bool SocketTransport::sendAll(const QByteArray& bytes) {
    if (tls_.active()) {
        if (tls_.write(bytes.constData(), size_t(bytes.size()), sendWaitMs_)) return true;
        // A failure inside TLS leaves no socket error behind; it still means the connection
        // is gone, and is shown and handled as a broken one.
        if (errno == 0) errno = EPIPE;
        return false;
    }
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL: a connection closed by the server is an error here, not a signal.
        const ssize_t n =
            ::send(fd_, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        sent += n;
    }
    return true;
}

int SocketTransport::send(const QString& text) {
    if (fd_ == -1) return -1;
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    // One call sends one protocol line: a CR or LF inside the text (a name or topic taken from
    // the server, pasted text) would end the line early and start another command.
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStringView rest(oneLine);
    while (rest.size() >= BlockSize) {
        qsizetype piece = BlockSize;
        if (rest[piece - 1].isHighSurrogate()) --piece; // a surrogate pair stays in one piece
        if (!sendAll(toUtf8(rest.first(piece)))) {
            fail("send", "wys", errno);
            return -1;
        }
        rest = rest.sliced(piece);
    }
    const QByteArray last = QByteArray(toUtf8(rest)) + '\n';
    if (!sendAll(last)) {
        fail("send2", "wys", errno);
        return -1;
    }
    return int(last.size());
}
