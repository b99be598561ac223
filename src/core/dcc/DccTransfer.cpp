/*
 * Drives one DCC file transfer as a state machine on the Qt event loop. A receive goes from
 * setOffer to acceptInto, perhaps through a RESUME and resumeAccepted. A send starts in offerFile,
 * perhaps through resumeRequested or passiveAnswered. Both reach listen or connectTo and then
 * startTransfer, after which socket notifiers call receiveData, or sendSome and
 * readAcknowledgements. A ticker measures speed and fails stalls; every end goes through finish,
 * and every visible change reaches the changed callback.
 */
#include "DccTransfer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QtEndian>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// 16 blocks of BlockSize (64 KiB) is at most 1 MiB read per readiness event before control returns
// to the event loop.
constexpr int BlocksPerRead = 16; // the window gets its turn between bursts

} // namespace

DccTransfer::DccTransfer(int id, Direction direction, Network* network, const QString& nick)
    : id_(id), direction_(direction), network_(network), nick_(nick) {
    connect(&ticker_, &QTimer::timeout, this, &DccTransfer::tick);
}

DccTransfer::~DccTransfer() {
    closeAll();
}

qint64 DccTransfer::secondsLeft() const {
    // Example: size 10,000,000, position 4,000,000 and speed 200,000 bytes a second give 30
    // seconds. A speed under 1 gives -1.
    if (state_ != State::Transferring || speed_ < 1) return -1;
    return qint64((size_ - position_) / speed_);
}

QString DccTransfer::stateText(State state) {
    switch (state) {
    case State::Offered:
        return QCoreApplication::translate("Dcc", "Offered");
    case State::Waiting:
        return QCoreApplication::translate("Dcc", "Waiting");
    case State::Connecting:
        return QCoreApplication::translate("Dcc", "Connecting");
    case State::Transferring:
        return QCoreApplication::translate("Dcc", "Transferring");
    case State::Done:
        return QCoreApplication::translate("Dcc", "Done");
    case State::Failed:
        return QCoreApplication::translate("Dcc", "Failed");
    case State::Cancelled:
        return QCoreApplication::translate("Dcc", "Cancelled");
    }
    return {};
}

void DccTransfer::setOffer(const DccRequest& offer) {
    request = offer;
    fileName_ = offer.fileName;
    size_ = offer.size;
    state_ = State::Offered;
    status_ = QCoreApplication::translate("Dcc", "Offered by %1").arg(nick_);
}

void DccTransfer::acceptInto(int fileFd, const QString& path, qint64 resumeFrom) {
    fileFd_ = fileFd;
    path_ = path;
    fileName_ = request.fileName;
    size_ = request.size;
    position_ = resumedFrom_ = resumeFrom;
    sampledPosition_ = position_;
    // Ticks every quarter of the stall limit, kept within 10 ms to 1 s. The default 60000 gives
    // 15000, so the tick is 1000 ms.
    ticker_.start(qBound(10, stallLimitMs / 4, 1000));
    sinceActivity_.start();
    // With bytes already on disk the sender has to agree first. RESUME names the offer's port (0
    // for a passive offer) and its token, and the answer arrives through resumeAccepted.
    if (resumeFrom > 0) {
        state_ = State::Waiting;
        sendCtcp(QStringLiteral("DCC RESUME %1 %2 %3%4")
                     .arg(quotedDccName(request.fileName), QString::number(request.port),
                          QString::number(resumeFrom),
                          request.token.isEmpty() ? QString() : QLatin1Char(' ') + request.token));
        setStatus(QCoreApplication::translate("Dcc", "Asked %1 to go on from byte %2")
                      .arg(nick_)
                      .arg(resumeFrom));
        return;
    }
    // No resume: position_ is 0 here, so resumeAccepted's check passes and the connection starts
    // at once.
    resumeAccepted(0);
}

void DccTransfer::resumeAccepted(qint64 position) {
    // The sender must confirm exactly the byte we asked for; any other position would put its data
    // at the wrong place in the file.
    if (position != position_) {
        fail(QCoreApplication::translate("Dcc", "%1 wants to go on from byte %2, not %3")
                 .arg(nick_)
                 .arg(position)
                 .arg(position_));
        return;
    }
    // A file that is already whole needs no connection at all.
    if (size_ == position_) {
        succeed();
        return;
    }
    if (request.passive())
        listen();
    else
        connectTo(request.address, request.port);
}

bool DccTransfer::offerFile(const QString& path, bool passive, const QString& token) {
    file_.setFileName(path);
    path_ = path;
    fileName_ = QFileInfo(path).fileName();
    ticker_.start(qBound(10, stallLimitMs / 4, 1000));
    sinceActivity_.start();
    if (!file_.open(QIODevice::ReadOnly) || QFileInfo(path).isDir()) {
        fail(QCoreApplication::translate("Dcc", "%1 cannot be read").arg(path));
        return false;
    }
    size_ = file_.size();
    request.kind = DccKind::Send;
    request.fileName = fileName_;
    request.size = size_;
    request.address = ownAddress;
    state_ = State::Waiting;
    // Passive: nothing listens here. The offer carries port 0 and the token, and the peer's answer
    // comes through passiveAnswered.
    if (passive) {
        request.port = 0;
        request.token = token;
        sendCtcp(QStringLiteral("DCC SEND %1 %2 0 %3 %4")
                     .arg(quotedDccName(fileName_), ownAddress.toDccText(), QString::number(size_),
                          token));
        setStatus(
            QCoreApplication::translate("Dcc", "Offered to %1, waiting for an answer").arg(nick_));
        return true;
    }
    listen();
    // listen leaves the state Waiting on success and Failed otherwise.
    return state_ == State::Waiting;
}

bool DccTransfer::resumeRequested(qint64 position) {
    // Accepted only before a connection exists, and only for a position within the file that the
    // file can seek to. A position equal to size_ is accepted and leaves nothing to send.
    if (state_ != State::Waiting || position < 0 || position > size_ || !file_.seek(position))
        return false;
    // position_ counts from the resume point, so progress, speed and succeed's byte count all
    // start there.
    position_ = resumedFrom_ = sampledPosition_ = position;
    sendCtcp(QStringLiteral("DCC ACCEPT %1 %2 %3%4")
                 .arg(quotedDccName(fileName_), QString::number(request.port),
                      QString::number(position),
                      request.token.isEmpty() ? QString() : QLatin1Char(' ') + request.token));
    setStatus(QCoreApplication::translate("Dcc", "Going on from byte %1").arg(position));
    return true;
}

void DccTransfer::passiveAnswered(const DccAddress& address, int port) {
    // Ignores an answer that comes after the transfer has connected, failed or been cancelled,
    // which includes a second answer.
    if (state_ != State::Waiting) return;
    connectTo(address, port);
}

void DccTransfer::listen() {
    QString error;
    int port = 0;
    // The address goes into the SEND request, so without one the peer would have nowhere to
    // connect.
    if (!ownAddress.isValid()) {
        fail(QCoreApplication::translate(
            "Dcc", "no own address to offer; set one in Options > Transfers"));
        return;
    }
    listener_ = listenForPeer(ownAddress.family, ports, port, error);
    if (listener_ < 0) {
        fail(QCoreApplication::translate("Dcc", "cannot listen for %1 (%2)").arg(nick_, error));
        return;
    }
    readNotifier_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    connect(readNotifier_.get(), &QSocketNotifier::activated, this, &DccTransfer::listenerReady);
    state_ = State::Waiting;
    sinceActivity_.restart();
    const QString token = request.token.isEmpty() ? QString() : QLatin1Char(' ') + request.token;
    // A send announces the port actually bound, which may be one the system picked. A receive
    // answering a passive offer repeats the offer's name and size and adds the token, so the
    // sender can match it.
    if (direction_ == Direction::Send) {
        request.port = port;
        sendCtcp(QStringLiteral("DCC SEND %1 %2 %3 %4")
                     .arg(quotedDccName(fileName_), ownAddress.toDccText(), QString::number(port),
                          QString::number(size_)));
    } else {
        // The answer to a passive offer: where we listen, with the offer's token.
        sendCtcp(QStringLiteral("DCC SEND %1 %2 %3 %4%5")
                     .arg(quotedDccName(request.fileName), ownAddress.toDccText(),
                          QString::number(port), QString::number(size_), token));
    }
    setStatus(QCoreApplication::translate("Dcc", "Waiting for %1 to connect to port %2")
                  .arg(nick_)
                  .arg(port));
}

void DccTransfer::listenerReady() {
    const int fd = acceptPeer(listener_);
    // With no connection to take yet, keep listening for the next notification.
    if (fd < 0) return;
    // The listener is closed after the first connection, so no second peer can attach.
    readNotifier_.reset();
    closeSocket(listener_);
    startTransfer(fd);
}

void DccTransfer::connectTo(const DccAddress& address, int port) {
    QString error;
    fd_ = connectToPeer(address, port, error);
    if (fd_ < 0) {
        fail(QCoreApplication::translate("Dcc", "cannot connect to %1 port %2 (%3)")
                 .arg(address.toString())
                 .arg(port)
                 .arg(error));
        return;
    }
    state_ = State::Connecting;
    sinceActivity_.restart();
    // A non-blocking connect finishes when the socket becomes writable; connectFinished then reads
    // the outcome.
    writeNotifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
    connect(writeNotifier_.get(), &QSocketNotifier::activated, this, &DccTransfer::connectFinished);
    setStatus(QCoreApplication::translate("Dcc", "Connecting to %1 port %2")
                  .arg(address.toString())
                  .arg(port));
}

void DccTransfer::connectFinished() {
    // Dropped first so it fires only once; startTransfer creates a new write notifier for sending.
    writeNotifier_.reset();
    const int code = connectResult(fd_);
    if (code != 0) {
        fail(QCoreApplication::translate("Dcc", "cannot connect to %1 (%2)")
                 .arg(nick_, errorText(code)));
        return;
    }
    const int fd = fd_;
    fd_ = -1;
    startTransfer(fd);
}

void DccTransfer::startTransfer(int fd) {
    fd_ = fd;
    state_ = State::Transferring;
    sinceActivity_.restart();
    sinceSample_.start();
    // Both directions read: a receive gets file data, a send gets acknowledgements.
    readNotifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(readNotifier_.get(), &QSocketNotifier::activated, this, &DccTransfer::readable);
    setStatus(QCoreApplication::translate("Dcc", "Transferring"));
    if (direction_ == Direction::Send) {
        writeNotifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Write);
        connect(writeNotifier_.get(), &QSocketNotifier::activated, this, &DccTransfer::writable);
    } else if (position_ == size_) {
        succeed();
    }
}

void DccTransfer::readable() {
    if (direction_ == Direction::Receive)
        receiveData();
    else
        readAcknowledgements();
}

void DccTransfer::writable() {
    sendSome();
}

void DccTransfer::receiveData() {
    char block[BlockSize];
    for (int i = 0; i < BlocksPerRead && state_ == State::Transferring; ++i) {
        const ssize_t got = ::recv(fd_, block, sizeof block, 0);
        if (got < 0) {
            // The socket is drained for now; the read notifier calls again when more arrives.
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
            fail(QCoreApplication::translate("Dcc", "the connection to %1 failed (%2)")
                     .arg(nick_, errorText(errno)));
            return;
        }
        if (got == 0) {
            fail(QCoreApplication::translate("Dcc", "%1 closed the connection after %2 of %3 bytes")
                     .arg(nick_)
                     .arg(position_)
                     .arg(size_));
            return;
        }
        sinceActivity_.restart();
        // Only the announced size is written. Example: with size 100, position 90 and 15 bytes
        // received, 10 are written and position becomes 100. The transfer then fails for the 5
        // extra bytes.
        const qint64 room = size_ - position_;
        const qint64 keep = qMin<qint64>(got, room);
        // write can take less than asked, so the loop goes on until all of keep is on disk,
        // retrying on EINTR.
        for (qint64 written = 0; written < keep;) {
            const ssize_t n = ::write(fileFd_, block + written, size_t(keep - written));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                fail(QCoreApplication::translate("Dcc", "%1 cannot be written (%2)")
                         .arg(path_, errorText(errno)));
                return;
            }
            written += n;
        }
        position_ += keep;
        if (got > room) {
            fail(QCoreApplication::translate("Dcc", "%1 sent more than the %2 bytes announced")
                     .arg(nick_)
                     .arg(size_));
            return;
        }
        sendAcknowledgement();
        if (position_ == size_) {
            succeed();
            return;
        }
    }
    notifyChanged();
}

void DccTransfer::sendAcknowledgement() {
    // Only the low 32 bits fit: at 5,000,000,000 bytes the count sent is 705,032,704.
    const quint32 count = qToBigEndian(quint32(position_ & 0xffffffff));
    // The peer reads four bytes at a time; a full socket buffer drops this one, and the next
    // block's acknowledgement says more.
    ::send(fd_, &count, sizeof count, MSG_NOSIGNAL | MSG_DONTWAIT);
}

void DccTransfer::readAcknowledgements() {
    char block[1024];
    const ssize_t got = ::recv(fd_, block, sizeof block, 0);
    if (got < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
        fail(QCoreApplication::translate("Dcc", "the connection to %1 failed (%2)")
                 .arg(nick_, errorText(errno)));
        return;
    }
    // All bytes were handed to the socket; position_ counts bytes sent, not bytes acknowledged.
    const bool allSent = position_ == size_;
    if (got == 0) {
        // Some receivers close without the last acknowledgement once they have it all.
        if (allSent)
            succeed();
        else
            fail(QCoreApplication::translate("Dcc", "%1 closed the connection after %2 of %3 bytes")
                     .arg(nick_)
                     .arg(position_)
                     .arg(size_));
        return;
    }
    ackBytes_.append(block, got);
    quint32 acknowledged = 0;
    bool any = false;
    // Several counts may arrive at once, and one may be split across reads. Only the newest whole
    // count matters, and 1 to 3 leftover bytes wait for the rest. Example: 10 bytes give two
    // counts and keep 2.
    while (ackBytes_.size() >= 4) {
        acknowledged = qFromBigEndian<quint32>(ackBytes_.constData());
        ackBytes_.remove(0, 4);
        any = true;
    }
    if (!any) return;
    sinceActivity_.restart();
    // Compared on 32 bits, matching what the receiver can send for files of 4 GiB or more.
    if (allSent && acknowledged == quint32(size_ & 0xffffffff)) succeed();
}

void DccTransfer::sendSome() {
    // A new block is read only once the previous one has been fully taken by the socket, and it is
    // capped at what is left of size_.
    if (pending_.isEmpty() && file_.pos() < size_) {
        pending_ = file_.read(qMin<qint64>(BlockSize, size_ - file_.pos()));
        if (pending_.isEmpty()) {
            fail(QCoreApplication::translate("Dcc", "%1 cannot be read").arg(path_));
            return;
        }
    }
    if (pending_.isEmpty()) {
        writeNotifier_->setEnabled(false); // all out: the acknowledgements decide
        return;
    }
    const ssize_t sent =
        ::send(fd_, pending_.constData(), size_t(pending_.size()), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
        // The socket buffer is full: pending_ is kept and tried again when the write notifier
        // fires.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return;
        fail(QCoreApplication::translate("Dcc", "the connection to %1 failed (%2)")
                 .arg(nick_, errorText(errno)));
        return;
    }
    pending_.remove(0, sent);
    // position_ advances by what the socket took, so a partial send leaves the rest at the front
    // of pending_.
    position_ += sent;
    if (sent > 0) sinceActivity_.restart();
    notifyChanged();
}

void DccTransfer::succeed() {
    // Counts only this session's bytes: size 1000 resumed from 400 reports 600.
    const qint64 bytes = size_ - resumedFrom_;
    finish(
        State::Done,
        direction_ == Direction::Receive
            ? QCoreApplication::translate("Dcc", "Received %1 bytes into %2").arg(bytes).arg(path_)
            : QCoreApplication::translate("Dcc", "Sent %1 bytes to %2").arg(bytes).arg(nick_));
}

void DccTransfer::fail(const QString& why) {
    finish(State::Failed, why);
}

void DccTransfer::decline() {
    finish(State::Cancelled, QCoreApplication::translate("Dcc", "Declined"));
}

void DccTransfer::cancel() {
    if (isFinished()) return;
    finish(State::Cancelled, QCoreApplication::translate("Dcc", "Cancelled"));
}

void DccTransfer::finish(State state, const QString& status) {
    // Sockets and notifiers are closed before the state changes, so no notifier calls into a
    // finished transfer.
    closeAll();
    state_ = state;
    speed_ = 0;
    setStatus(status);
}

// Each handle ends at -1 or null, so the destructor's call after finish closes nothing twice.
void DccTransfer::closeAll() {
    ticker_.stop();
    readNotifier_.reset();
    writeNotifier_.reset();
    closeSocket(fd_);
    closeSocket(listener_);
    if (fileFd_ >= 0) ::close(fileFd_);
    fileFd_ = -1;
    file_.close();
}

void DccTransfer::tick() {
    if (isFinished()) return;
    const qint64 idle = sinceActivity_.elapsed();
    if (state_ == State::Transferring || state_ == State::Connecting) {
        if (sinceSample_.isValid() && sinceSample_.elapsed() > 0) {
            // Example: 500,000 bytes in 1000 ms give 500,000 bytes a second. With a previous speed
            // of 400,000, the smoothed value is 0.7 × 400,000 + 0.3 × 500,000 = 430,000.
            const double now =
                double(position_ - sampledPosition_) * 1000.0 / sinceSample_.elapsed();
            speed_ = speed_ == 0 ? now : 0.7 * speed_ + 0.3 * now;
            sampledPosition_ = position_;
            sinceSample_.restart();
        }
        // The message rounds seconds up: 60000 ms shows 60, and 1500 ms shows 2.
        if (idle > stallLimitMs) {
            fail(QCoreApplication::translate("Dcc", "stalled: nothing from %1 for %2 seconds")
                     .arg(nick_)
                     .arg((stallLimitMs + 999) / 1000));
            return;
        }
        notifyChanged();
    } else if (state_ == State::Waiting && idle > waitLimitMs) {
        fail(QCoreApplication::translate("Dcc", "%1 did not connect within %2 seconds")
                 .arg(nick_)
                 .arg((waitLimitMs + 999) / 1000));
    }
}

void DccTransfer::setStatus(const QString& status) {
    status_ = status;
    notifyChanged();
}

void DccTransfer::notifyChanged() {
    if (changed) changed(*this);
}
