/*
 * Wraps the POSIX calls behind direct connections as free functions over plain descriptors, with
 * failures reported as errno text. Listening, accepting and connecting create non-blocking,
 * close-on-exec stream sockets, so each call returns at once and the caller waits for readiness.
 * After a connect reports writable, connectResult tells whether it worked.
 */
#include "DccSocket.h"

#include <QStringList>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The socket address of a DCC address and port.
socklen_t toSockaddr(const DccAddress& address, int port, sockaddr_storage& out) {
    // Zeroed first so the IPv6 flow info, scope id and padding are all 0. Any family other than
    // AF_INET is filled in as IPv6.
    std::memset(&out, 0, sizeof out);
    if (address.family == AF_INET) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
        v4->sin_family = AF_INET;
        v4->sin_port = htons(quint16(port));
        std::memcpy(&v4->sin_addr, address.bytes.data(), 4);
        return sizeof(sockaddr_in);
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(quint16(port));
    std::memcpy(&v6->sin6_addr, address.bytes.data(), 16);
    return sizeof(sockaddr_in6);
}

int newSocket(int family) {
    return ::socket(family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
}

} // namespace

// Examples: "5000-5010" gives {5000, 5010} and " 5000 " gives {5000, 5000}. "0", "5010-5000",
// "1-2-3" or text that is not a number give {0, 0}. lastOk starts true so a single number passes.
DccPortRange readPortRange(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char('-'));
    bool firstOk = false, lastOk = true;
    const int first = parts.value(0).trimmed().toInt(&firstOk);
    const int last = parts.size() > 1 ? parts[1].trimmed().toInt(&lastOk) : first;
    if (!firstOk || !lastOk || parts.size() > 2 || first < 1 || last > 65535 || last < first)
        return {};
    return {first, last};
}

int listenForPeer(int family, DccPortRange range, int& port, QString& error) {
    const int fd = newSocket(family);
    if (fd < 0) {
        error = errorText(errno);
        return -1;
    }
    DccAddress any;
    any.family = family;
    // An empty range runs the loop once with port 0, so the system picks a port and getsockname
    // then reports which one.
    const int first = range.first ? range.first : 0;
    const int last = range.first ? range.last : 0;
    for (int candidate = first; candidate <= last; ++candidate) {
        sockaddr_storage address{};
        const socklen_t length = toSockaddr(any, candidate, address);
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(fd, 1) == 0) {
            sockaddr_storage bound{};
            socklen_t boundLength = sizeof bound;
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &boundLength);
            port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&bound)->sin_port
                                           : reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port);
            return fd;
        }
    }
    error = errorText(errno);
    ::close(fd);
    return -1;
}

int acceptPeer(int listener) {
    return ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
}

int connectToPeer(const DccAddress& address, int port, QString& error) {
    const int fd = newSocket(address.family);
    if (fd < 0) {
        error = errorText(errno);
        return -1;
    }
    sockaddr_storage target{};
    const socklen_t length = toSockaddr(address, port, target);
    // A non-blocking connect normally returns EINPROGRESS; the socket is handed back and finishes
    // later.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&target), length) == 0 || errno == EINPROGRESS)
        return fd;
    error = errorText(errno);
    ::close(fd);
    return -1;
}

int connectResult(int fd) {
    int code = 0;
    socklen_t length = sizeof code;
    // SO_ERROR holds the pending error of the connect; if getsockopt itself fails, its own errno
    // is returned instead.
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &length) != 0) return errno;
    return code;
}

DccAddress localAddressOf(int fd) {
    DccAddress out;
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    if (fd < 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0) return out;
    if (local.ss_family == AF_INET) {
        out.family = AF_INET;
        std::memcpy(out.bytes.data(), &reinterpret_cast<sockaddr_in*>(&local)->sin_addr, 4);
    } else if (local.ss_family == AF_INET6) {
        out.family = AF_INET6;
        std::memcpy(out.bytes.data(), &reinterpret_cast<sockaddr_in6*>(&local)->sin6_addr, 16);
    }
    return out;
}

DccAddress addressFromText(const QString& text) {
    DccAddress out;
    const QByteArray latin = text.trimmed().toLatin1();
    if (inet_pton(AF_INET, latin.constData(), out.bytes.data()) == 1)
        out.family = AF_INET;
    else if (inet_pton(AF_INET6, latin.constData(), out.bytes.data()) == 1)
        out.family = AF_INET6;
    return out;
}

void closeSocket(int& fd) {
    // fd is set to -1 so a second close does nothing.
    if (fd >= 0) ::close(fd);
    fd = -1;
}

QString errorText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}
