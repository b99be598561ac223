#include "SocketTransport.h"

#include "Client.h"
#include "connection/Connection.h"
#include "conversations/OutputPipeline.h"
#include "servers/ServerList.h"

#include <cerrno>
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

} // namespace

void SocketTransport::fail(const char* label, const char* operation, int code) {
    logSocketError(client_, QString::fromLatin1(label), QString::fromLatin1(operation), code);
}

bool SocketTransport::connectWithin(int fd, const void* address, unsigned addressLength) {
    if (!setBlocking(fd, false)) {
        fail("ioctlsocket", "WSotworz", errno);
        return false;
    }
    int code = ::connect(fd, static_cast<const sockaddr*>(address), addressLength) == 0 ? 0 : errno;
    bool refused = isRefusal(code);
    if (code == EINPROGRESS) {
        const int ready = waitFor(fd, POLLOUT, ConnectWaitMs);
        code = ready < 0 ? errno : 0;
        socklen_t length = sizeof code;
        if (ready > 0 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &code, &length) < 0) code = errno;
        if (ready <= 0 || code != 0) {
            fail("select", "WSotworz", code); // a time-out has no code and shows nothing here
            refused = true;
        }
    } else if (code != 0) {
        fail("connect", "WSotworz", code);
    }
    if (refused) {
        showLine(client_, QString(), QStringLiteral("*** Unable to connect (Connection refused)"),
                 client_.colour(ClassInfo));
        return false;
    }
    if (code != 0) return false;
    // Sends block from here on, whether the connect completed at once or after the wait.
    if (setBlocking(fd, true)) return true;
    fail("ioctlsocket2", "WSotworz", errno);
    return false;
}

int SocketTransport::connectAndSignOn() {
    closeSocket();
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) {
        fail("socket", "WSotworz", errno);
        return -1;
    }
    fd_ = fd;
    decoder_ = QStringDecoder(QStringDecoder::System);
    QByteArray host;
    int port = 0;
    if (!serverConnectionData(client_.settings, client_.errorLog, client_.random, host, port)) {
        client_.errorLog.writeSocketError(QStringLiteral("SrvConnectionData"),
                                          QStringLiteral("WSotworz"), 0);
        if (client_.dialogs)
            client_.dialogs->messageBox(QStringLiteral("Select an IRC server first!"),
                                        QStringLiteral("Error!"));
        closeSocket();
        if (client_.offerUserOptions) client_.offerUserOptions();
        return -1;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(host.constData(), nullptr, &hints, &found);
    if (lookup != 0 || !found) {
        fail("gethostbyname", "WSotworz", lookupErrorCode(lookup));
        closeSocket();
        return -1;
    }
    sockaddr_in address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    ::freeaddrinfo(found);
    address.sin_port = htons(quint16(port)); // no port at all (-1) becomes 65535
    if (!connectWithin(fd, &address, sizeof address) ||
        !signOn(client_, *this, QString::fromLocal8Bit(host), port)) {
        closeSocket();
        return -1;
    }
    return fd;
}

int SocketTransport::closeSocket() {
    if (fd_ == -1) return 1;
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail("closesocket", "WSzamknij", errno);
    return 1;
}

void SocketTransport::limitSendWait(int ms) {
    if (fd_ == -1) return;
    timeval limit{};
    limit.tv_sec = ms / 1000;
    limit.tv_usec = (ms % 1000) * 1000;
    if (::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0)
        fail("setsockopt", "WSzamknij", errno);
}

int SocketTransport::waitReadable(int waitMs) {
    const int ready = waitFor(fd_, POLLIN, waitMs);
    return ready < 0 ? -1 : ready > 0 ? 1 : 0;
}

int SocketTransport::receiveAll(LineDispatcher& dispatcher, LineAssembler& pending, int waitMs,
                                QDeadlineTimer budget) {
    int ready = waitReadable(waitMs);
    if (ready < 0) {
        fail("select", "odbierz", errno);
        return -1;
    }
    int last = -1;
    // A handler may close the connection (a dialog's nested loop can run Exit): stop then.
    while (ready > 0 && last != 0 && fd_ != -1) {
        last = receiveBlock(dispatcher, pending);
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

int SocketTransport::receiveBlock(LineDispatcher& dispatcher, LineAssembler& pending) {
    char block[BlockSize];
    ssize_t n;
    do {
        n = ::recv(fd_, block, sizeof block, 0);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        fail("recv", "odb", errno);
        return -1;
    }
    if (n == 0) return 0;
    const QString text = decoder_(QByteArrayView(block, n));
    pending.append(text);
    pending.dispatchLines(dispatcher);
    return int(n);
}

bool SocketTransport::sendAll(const QByteArray& bytes) {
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
    QStringEncoder toLocal(QStringEncoder::System);
    // One call sends one protocol line: a CR or LF inside the text (a name or topic taken from
    // the server, pasted text) would end the line early and start another command.
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStringView rest(oneLine);
    while (rest.size() >= BlockSize) {
        qsizetype piece = BlockSize;
        if (rest[piece - 1].isHighSurrogate()) --piece; // a surrogate pair stays in one piece
        if (!sendAll(toLocal(rest.first(piece)))) {
            fail("send", "wys", errno);
            return -1;
        }
        rest = rest.sliced(piece);
    }
    const QByteArray last = QByteArray(toLocal(rest)) + '\n';
    if (!sendAll(last)) {
        fail("send2", "wys", errno);
        return -1;
    }
    return int(last.size());
}
