/*
 * Runs one direct chat through the states Offered, Waiting, Connecting, Open and Closed, each step
 * driven by a socket notifier: the listener's read notifier leads to listenerReady, the connecting
 * socket's write notifier to connectFinished, and both end in open, which watches the connection
 * for reading. One single-shot timer bounds Waiting and Connecting. Failures, the timeout and the
 * peer's hang-up all go through close, which releases notifiers and sockets and reports why
 * through changed.
 */
#include "DccChat.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

DccChat::DccChat(int id, Network* network, const QString& nick)
    : id_(id), network_(network), nick_(nick) {
    waitTimer_.setSingleShot(true);
    connect(&waitTimer_, &QTimer::timeout, this, &DccChat::tick);
}

DccChat::~DccChat() {
    readNotifier_.reset();
    writeNotifier_.reset();
    closeSocket(fd_);
    closeSocket(listener_);
}

void DccChat::offer(bool passive, const QString& token) {
    request.kind = DccKind::Chat;
    request.address = ownAddress;
    // A passive offer opens no socket here: port 0 and the token ask the peer to listen and
    // answer, and the timer bounds the wait for that answer.
    if (passive) {
        request.port = 0;
        request.token = token;
        state_ = State::Waiting;
        waitTimer_.start(waitLimitMs);
        sendCtcp(QStringLiteral("DCC CHAT chat %1 0 %2").arg(ownAddress.toDccText(), token));
        return;
    }
    listen();
}

void DccChat::accept() {
    // Only an unanswered offer is accepted; a second call, or one after close, does nothing.
    if (state_ != State::Offered) return;
    if (request.passive()) {
        listen();
        return;
    }
    // An active offer is connected to the same way as the peer's answer to our own passive offer.
    passiveAnswered(request.address, request.port);
}

void DccChat::passiveAnswered(const DccAddress& address, int port) {
    QString error;
    fd_ = connectToPeer(address, port, error);
    if (fd_ < 0) {
        close(QCoreApplication::translate("Dcc", "cannot connect to %1 port %2 (%3)")
                  .arg(address.toString())
                  .arg(port)
                  .arg(error));
        return;
    }
    state_ = State::Connecting;
    waitTimer_.start(waitLimitMs);
    // The connection is complete once the socket becomes writable; connectFinished then reads its
    // result.
    writeNotifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
    connect(writeNotifier_.get(), &QSocketNotifier::activated, this, &DccChat::connectFinished);
}

void DccChat::listen() {
    QString error;
    int port = 0;
    if (!ownAddress.isValid()) {
        close(QCoreApplication::translate(
            "Dcc", "no own address to offer; set one in Options > Transfers"));
        return;
    }
    listener_ = listenForPeer(ownAddress.family, ports, port, error);
    if (listener_ < 0) {
        close(QCoreApplication::translate("Dcc", "cannot listen for %1 (%2)").arg(nick_, error));
        return;
    }
    state_ = State::Waiting;
    waitTimer_.start(waitLimitMs);
    readNotifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    connect(readNotifier_.get(), &QSocketNotifier::activated, this, &DccChat::listenerReady);
    const QString token = request.passive() ? QLatin1Char(' ') + request.token : QString();
    sendCtcp(QStringLiteral("DCC CHAT chat %1 %2%3")
                 .arg(ownAddress.toDccText(), QString::number(port), token));
}

void DccChat::listenerReady() {
    // A failed accept returns with the listener still watched, so the next peer can still connect.
    const int fd = acceptPeer(listener_);
    if (fd < 0) return;
    // Only the first peer is taken: the listener closes as soon as one connects.
    readNotifier_.reset();
    closeSocket(listener_);
    open(fd);
}

void DccChat::connectFinished() {
    writeNotifier_.reset();
    const int code = connectResult(fd_);
    if (code != 0) {
        close(QCoreApplication::translate("Dcc", "cannot connect to %1 (%2)")
                  .arg(nick_, errorText(code)));
        return;
    }
    const int fd = fd_;
    fd_ = -1;
    open(fd);
}

void DccChat::open(int fd) {
    fd_ = fd;
    state_ = State::Open;
    waitTimer_.stop();
    readNotifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(readNotifier_.get(), &QSocketNotifier::activated, this, &DccChat::readable);
    if (changed)
        changed(*this, QCoreApplication::translate("Dcc", "Direct chat with %1 open").arg(nick_));
}

void DccChat::readable() {
    char block[4096];
    const ssize_t got = ::recv(fd_, block, sizeof block, 0);
    // No data yet, or an interrupted call, is not an end; the notifier fires again.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (got <= 0) {
        close(got == 0 ? QCoreApplication::translate("Dcc", "%1 closed the direct chat").arg(nick_)
                       : QCoreApplication::translate("Dcc", "the direct chat with %1 failed (%2)")
                             .arg(nick_, errorText(errno)));
        return;
    }
    received_.append(block, got);
    qsizetype end;
    // Lines end at a newline; a run of more than MaxLine bytes without one is cut into
    // MaxLine-byte lines. Example: 20000 bytes with no newline give one 16384-byte line and keep
    // 3616, so the buffer stays within MaxLine plus one block.
    while ((end = received_.indexOf('\n')) >= 0 || received_.size() > MaxLine) {
        const qsizetype length = end >= 0 ? end : MaxLine;
        QByteArray line = received_.left(length);
        received_.remove(0, end >= 0 ? end + 1 : MaxLine);
        if (line.endsWith('\r')) line.chop(1);
        if (lineReceived) lineReceived(*this, QString::fromUtf8(line));
        // lineReceived may close the chat; once it has, the rest of the buffer is left unread.
        if (state_ != State::Open) return;
    }
}

bool DccChat::sendLine(const QString& line) {
    if (state_ != State::Open) return false;
    const QByteArray bytes = line.toUtf8() + '\n';
    // Chat lines are short; one that the socket does not take at once ends the chat rather
    // than holding the window.
    if (::send(fd_, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL | MSG_DONTWAIT) !=
        bytes.size()) {
        close(QCoreApplication::translate("Dcc", "the direct chat with %1 failed (%2)")
                  .arg(nick_, errorText(errno)));
        return false;
    }
    return true;
}

void DccChat::tick() {
    if (state_ == State::Waiting || state_ == State::Connecting)
        close(QCoreApplication::translate("Dcc", "%1 did not connect within %2 seconds")
                  .arg(nick_)
                  .arg(waitLimitMs / 1000));
}

void DccChat::close(const QString& why) {
    // A second close does nothing and reports nothing, so a chat reports its end once.
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    waitTimer_.stop();
    readNotifier_.reset();
    writeNotifier_.reset();
    closeSocket(fd_);
    closeSocket(listener_);
    if (changed) changed(*this, why);
}
