#include "SocketTransport.h"

#include "dcc/DccSocket.h"

#include "Network.h"
#include "ProxyHandshake.h"
#include "conversations/OutputPipeline.h"
#include "servers/ServerList.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringEncoder>
#include <QThread>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <utility>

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

// Runs work on a thread of its own while this thread's event loop goes on, and returns when
// it is done. Without an event loop to keep going (no application object, another thread),
// it simply runs it.
void runBesideEventLoop(const std::function<void()>& work) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread()) {
        work();
        return;
    }
    QEventLoop loop;
    std::thread worker([&work, &loop] {
        work();
        QMetaObject::invokeMethod(
            &loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
}

} // namespace

void SocketTransport::report(std::function<void()> reporting) {
    if (connecting_)
        deferredReports_.push_back(std::move(reporting));
    else
        reporting();
}

void SocketTransport::fail(const char* label, const char* operation, int code) {
    report([this, label, operation, code] {
        logSocketError(network_, QString::fromLatin1(label), QString::fromLatin1(operation), code);
    });
}

void SocketTransport::show(const QString& text) {
    report([this, text] { showLine(network_, QString(), text, inClass(ClassInfo)); });
}

void SocketTransport::failLookUp(const QByteArray& host, int result) {
    // The resolver's own words name the cause ("Name or service not known"); a system error
    // leaves its cause in errno.
    const int code = lookupErrorCode(result);
    const QString name = QString::fromLocal8Bit(bareHost(host));
    report([this, result, code, name] {
        network_.env.errorLog.writeSocketError(QStringLiteral("gethostbyname"),
                                               QStringLiteral("WSotworz"), code);
        const char* cause = result == EAI_SYSTEM ? std::strerror(code) : ::gai_strerror(result);
        showLine(network_, QString(),
                 QCoreApplication::translate("SocketTransport", "*** Cannot find %1: %2")
                     .arg(name, QString::fromLocal8Bit(cause)),
                 inClass(ClassInfo));
        network_.markLost(LossReason::SocketFailed);
    });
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
        failLookUp(host, lookup != 0 ? lookup : EAI_NONAME);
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

int SocketTransport::connectToAny(const std::vector<PeerAddress>& addresses,
                                  const QString& refusedText) {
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
        if (refused) show(refusedText);
        return -1;
    }
    return winner;
}

int SocketTransport::connectTo(const ServerTarget& target, TlsSession::Outcome& tls) {
    if (connecting_) return -1; // one connect at a time
    closeSocket();
    tls = {};
    cancelled_ = false;
    connecting_ = true;
    int fd = -1;
    runBesideEventLoop([&] { fd = openBlocking(target, tls); });
    connecting_ = false;
    for (const auto& reporting : std::exchange(deferredReports_, {}))
        reporting();
    // The socket stays non-blocking: sends wait in the queue, reads come when it is readable.
    fd_ = fd;
    if (cancelled_) closeSocket();
    return fd_;
}

int SocketTransport::openBlocking(const ServerTarget& target, TlsSession::Outcome& tls) {
    int fd = -1;
    if (target.proxy.kind != ProxyKind::None) {
        fd = openThroughProxy(target);
    } else {
        const std::vector<PeerAddress> addresses = lookUp(target.host, target.port);
        if (!addresses.empty()) fd = connectToAny(addresses);
    }
    if (fd == -1) return -1;
    // Through a proxy too the certificate is checked against the server's own name.
    if (target.tls && !startTls(fd, target, tls)) {
        tls_.end();
        ::close(fd);
        return -1;
    }
    return fd;
}

int SocketTransport::openThroughProxy(const ServerTarget& target) {
    const ProxySettings& proxy = target.proxy;
    const QString described = proxyDescription(proxy);
    show(QCoreApplication::translate("SocketTransport", "*** Connecting through proxy %1")
             .arg(described));
    const std::vector<PeerAddress> addresses = lookUp(proxy.host.toLocal8Bit(), proxy.port);
    if (addresses.empty()) {
        show(QCoreApplication::translate("SocketTransport", "*** Proxy %1 not found")
                 .arg(described));
        return -1;
    }
    const int fd = connectToAny(
        addresses, QCoreApplication::translate(
                       "SocketTransport", "*** Unable to connect to proxy %1 (Connection refused)")
                       .arg(described));
    if (fd == -1) return -1;
    const ProxyOutcome outcome =
        proxyHandshake(fd, proxy, target.host, target.port, ProxyWaitMs, &cancelled_);
    if (outcome.connected) return fd;
    ::close(fd);
    if (cancelled_) return -1; // the user gave the connect up: no reason to show
    report([this] {
        network_.env.errorLog.writeSocketError(QStringLiteral("proxy"), QStringLiteral("WSotworz"),
                                               0);
    });
    show(proxyFailureText(proxy, target.host, target.port, outcome));
    return -1;
}

bool SocketTransport::startTls(int fd, const ServerTarget& target, TlsSession::Outcome& outcome) {
    outcome = tls_.handshake(fd, bareHost(target.host), HandshakeWaitMs, target.certificateFile);
    if (outcome.connected) return true;
    report([this] {
        network_.env.errorLog.writeSocketError(QStringLiteral("SSL_connect"),
                                               QStringLiteral("WSotworz"), 0);
    });
    show(QCoreApplication::translate("SocketTransport", "*** TLS handshake with %1 failed (%2)")
             .arg(QString::fromLocal8Bit(target.host), outcome.problem));
    return false;
}

int SocketTransport::closeSocket() {
    if (connecting_) {
        cancelled_ = true; // connectTo closes what it opens
        return 1;
    }
    outgoing_.clear();
    overflowed_ = false;
    if (fd_ == -1) return 1;
    tls_.end();
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail("closesocket", "WSzamknij", errno);
    return 1;
}

qint64 SocketTransport::nowMs() const {
    return network_.env.clock.now().toMSecsSinceEpoch();
}

bool SocketTransport::peerStoppedReading() const {
    return overflowed_ || (!outgoing_.isEmpty() && nowMs() - lastProgressMs_ >= SendStallLimitMs);
}

qsizetype SocketTransport::writeSome() {
    if (tls_.active()) {
        const ssize_t n = tls_.write(outgoing_.constData(), size_t(outgoing_.size()));
        if (n == TlsSession::NothingYet) return 0;
        // A failure inside TLS leaves no socket error behind; it still means the connection
        // is gone, and is shown and handled as a broken one.
        if (n < 0 && errno == 0) errno = EPIPE;
        return n < 0 ? -1 : n;
    }
    ssize_t n;
    do {
        // MSG_NOSIGNAL: a connection closed by the server is an error here, not a signal.
        n = ::send(fd_, outgoing_.constData(), size_t(outgoing_.size()),
                   MSG_NOSIGNAL | MSG_DONTWAIT);
    } while (n < 0 && errno == EINTR);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
    return n;
}

void SocketTransport::flush() {
    const bool wasWaiting = !outgoing_.isEmpty();
    while (fd_ != -1 && !outgoing_.isEmpty()) {
        const qsizetype n = writeSome();
        if (n == 0) break;
        if (n < 0) {
            outgoing_.clear(); // the connection is broken; the next read finds it closed
            fail("send", "wys", errno);
            break;
        }
        outgoing_.remove(0, n);
        lastProgressMs_ = nowMs();
    }
    if (wasWaiting != !outgoing_.isEmpty() && outputWatch_) outputWatch_();
}

void SocketTransport::flushFor(int ms) {
    const QDeadlineTimer deadline(ms);
    flush();
    while (fd_ != -1 && !outgoing_.isEmpty() && !deadline.hasExpired()) {
        if (waitFor(fd_, POLLOUT, int(deadline.remainingTime())) <= 0) break;
        const qsizetype before = outgoing_.size();
        flush();
        if (outgoing_.size() == before) break; // TLS waits to read first: no spinning here
    }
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
            show(QCoreApplication::translate("SocketTransport", "*** TLS error: %1")
                     .arg(tls_.lastError()));
            network_.markLost(LossReason::SocketFailed);
            return -1;
        }
    } else {
        do {
            n = ::recv(fd_, block, sizeof block, 0);
        } while (n < 0 && errno == EINTR);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return NothingYet;
        if (n < 0) {
            fail("recv", "odb", errno);
            return -1;
        }
    }
    if (n == 0) return 0;
    network_.receiveBytes(QByteArrayView(block, n));
    return int(n);
}

bool SocketTransport::queue(const QByteArray& bytes) {
    if (overflowed_) return false;
    if (outgoing_.size() + bytes.size() > SendQueueLimit) {
        // The server has not read a megabyte: nothing more is queued, and the connection is
        // dropped as soon as the handler that sent this has finished.
        overflowed_ = true;
        network_.env.errorLog.writeSocketError(QStringLiteral("send"), QStringLiteral("wys"), 0);
        if (outputWatch_) outputWatch_();
        return false;
    }
    if (outgoing_.isEmpty()) lastProgressMs_ = nowMs();
    outgoing_ += bytes;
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
        if (!queue(toUtf8(rest.first(piece)))) return -1;
        rest = rest.sliced(piece);
    }
    const QByteArray last = QByteArray(toUtf8(rest)) + '\n';
    if (!queue(last)) return -1;
    flush();
    return fd_ == -1 ? -1 : int(last.size());
}

QString SocketTransport::localAddress() const {
    return localAddressOf(fd_).toString();
}
