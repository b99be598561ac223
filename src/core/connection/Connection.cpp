#include "Connection.h"

#include "Network.h"
#include "SignOn.h"
#include "commands/NotifyList.h"
#include "commands/SlashCommands.h"
#include "conversations/OutputPipeline.h"
#include "protocol/Handlers.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <algorithm>

namespace {
// Counts a call under way for Connection::isBusy.
class BusyWhile {
  public:
    explicit BusyWhile(int& count) : count_(count) { ++count_; }
    ~BusyWhile() { --count_; }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;

  private:
    int& count_;
};

const QString ConnectCaption = QStringLiteral("Connect");
const QString DisconnectCaption = QStringLiteral("Disconnect");
} // namespace

Connection::Connection(Network& network, QObject* parent)
    : QObject(parent), network_(network), transport_(network),
      lagCheck_(network, network.lineHandlers()), caption_(ConnectCaption) {
    pollTimer_.setInterval(PollIntervalMs);
    reconnectTimer_.setSingleShot(true);
    banListTimer_.setInterval(BanListDelayMs);
    banListTimer_.setSingleShot(true);
    connect(&pollTimer_, &QTimer::timeout, this, &Connection::pollTick);
    connect(&reconnectTimer_, &QTimer::timeout, this, &Connection::reconnectTick);
    connect(&banListTimer_, &QTimer::timeout, this, &Connection::banListTick);
    transport_.setOutputWatch([this] { outputChanged(); });
    network_.setLineWatcher(&lagCheck_);
}

Connection::~Connection() {
    readNotifier_.reset(); // no event loop may be left to delete it later
    writeNotifier_.reset();
    exitCommand();
    network_.setLineWatcher(nullptr);
    if (network_.transport == &transport_) network_.transport = nullptr;
}

void Connection::startBanListTimer() {
    banListTimer_.start();
}

void Connection::promptNewNickSoon() {
    if (nickPromptDue_) return;
    nickPromptDue_ = true;
    QTimer::singleShot(0, this, [this] {
        const BusyWhile busy(busy_);
        const NickPrompt outcome = promptNewNick(network_);
        nickPromptDue_ = false;
        // The server gave up waiting while the user chose a nick: connect again with it now.
        if (outcome == NickPrompt::ConnectAgain) {
            if (network_.isOpen()) dropConnection(); // closed by the server, not yet dropped
            pollTimer_.stop();
            reconnectTimer_.stop();
            reconnectTries_ = 0;
            openConnection();
        } else if (outcome == NickPrompt::GivenUp && !network_.isOpen() &&
                   reconnectTimer_.isActive()) {
            reconnectTimer_.stop(); // the link was already lost: no more tries either
            reconnectTries_ = 0;
            dropConnection();
        }
    });
}

int Connection::socket() const {
    return transport_.socket();
}

bool Connection::reconnectEnabled() const {
    return network_.env.settings.readNumber(QStringLiteral("reconnect")) == 1;
}

void Connection::setCaption(const QString& from, const QString& to) {
    if (caption_ != from) return;
    caption_ = to;
    emit menuCaptionChanged(caption_);
}

void Connection::menuShowDisconnect() {
    setCaption(ConnectCaption, DisconnectCaption);
}

void Connection::menuShowConnect() {
    setCaption(DisconnectCaption, ConnectCaption);
}

int Connection::openConnection() {
    if (transport_.isConnecting()) return -1; // the window went on while connecting
    const BusyWhile busy(busy_);
    menuShowDisconnect();
    network_.startConnecting();       // the tabs stay: their channels are joined again on sign-on
    network_.transport = &transport_; // the sign-on lines go out through it
    signedOnTicks_ = 0;
    const int opened = connectAndSignOn(network_, transport_);
    if (opened < 0) {
        dropConnection();
        if (transport_.connectCancelled()) return -1; // Disconnect or Exit while connecting
        if (opened == SignOnNeedsOptions) {
            reconnectTimer_.stop(); // no retries until the user has filled in the options
            return -1;
        }
        if (opened == SignOnCertificateRefused) {
            reconnectTimer_.stop(); // each try would ask the same question again
            showLine(network_, QString(),
                     QCoreApplication::translate(
                         "Connection", "*** Connection given up: the certificate was refused; no "
                                       "reconnect until you connect again"),
                     inClass(ClassInfo));
            return -1;
        }
        const int reconnect = network_.env.settings.readNumber(QStringLiteral("reconnect"));
        if (reconnect == 1) {
            scheduleReconnect();
        } else if (reconnect == 0) {
            reconnectTimer_.stop(); // any other value leaves a waiting reconnect as it is
        }
        return -1;
    }
    network_.linkOpened();
    lagCheck_.start();
    emit lagChanged(lagCheck_.lagMs());
    reconnectTimer_.stop();
    pollTimer_.start();
    startReading();
    return transport_.socket();
}

void Connection::startReading() {
    stopReading();
    readNotifier_ = std::make_unique<QSocketNotifier>(transport_.socket(), QSocketNotifier::Read);
    connect(readNotifier_.get(), &QSocketNotifier::activated, this, &Connection::readNow);
    writeNotifier_ = std::make_unique<QSocketNotifier>(transport_.socket(), QSocketNotifier::Write);
    connect(writeNotifier_.get(), &QSocketNotifier::activated, this, &Connection::writeNow);
    outputChanged(); // the sign-on lines may be waiting already
}

// Before the socket is closed, so that its number is never watched after it is reused. The
// notifier may be the one whose signal is running, so it is deleted later.
void Connection::stopReading() {
    for (auto* notifier : {&readNotifier_, &writeNotifier_}) {
        if (!*notifier) continue;
        (*notifier)->setEnabled(false);
        notifier->release()->deleteLater();
    }
}

void Connection::outputChanged() {
    if (writeNotifier_)
        writeNotifier_->setEnabled(transport_.queuedBytes() > 0 &&
                                   !transport_.peerStoppedReading());
    // Dropped once the handler that overfilled the queue has returned.
    if (transport_.peerStoppedReading())
        QTimer::singleShot(0, this, &Connection::dropIfPeerStoppedReading);
}

void Connection::writeNow() {
    transport_.flush();
}

bool Connection::dropIfPeerStoppedReading() {
    if (!network_.isOpen() || receiving_ || !transport_.peerStoppedReading()) return false;
    showLine(network_, QString(),
             QCoreApplication::translate("Connection",
                                         "*** The server stopped reading; connection dropped"),
             inClass(ClassInfo));
    connectionLost();
    return true;
}

int Connection::readBatchMs() const {
    const auto open = std::count_if(network_.env.networks.begin(), network_.env.networks.end(),
                                    [](const Network* each) { return each->isOpen(); });
    return std::max(MinReadBatchMs, ReadBatchMs / int(std::max<qsizetype>(open, 1)));
}

int Connection::receive(int waitMs) {
    const BusyWhile busy(busy_);
    receiving_ = true;
    ++readAttempts_;
    QSocketNotifier* notifier = readNotifier_.get();
    if (notifier) notifier->setEnabled(false); // no nested activation while handlers run
    const qint64 lagBefore = lagCheck_.lagMs();
    const int received = transport_.receiveAll(waitMs, QDeadlineTimer(readBatchMs()));
    if (lagCheck_.lagMs() != lagBefore) emit lagChanged(lagCheck_.lagMs());
    receiving_ = false;
    // Watch again unless the server closed the connection or it failed: a closed socket stays
    // readable, and the next tick drops it. A connection opened meanwhile has its own notifier.
    if (readNotifier_ && (readNotifier_.get() != notifier || (received != 0 && network_.isUp()))) {
        readNotifier_->setEnabled(true);
        // Text decrypted ahead stays inside the TLS session, where the notifier cannot see it.
        if (transport_.hasBufferedInput()) QTimer::singleShot(0, this, &Connection::readNow);
    }
    return received;
}

void Connection::readNow() {
    if (!network_.isOpen()) return;
    if (receiving_) {
        // Inside a dialog opened by a handler: the outer receive watches again when it ends.
        if (readNotifier_) readNotifier_->setEnabled(false);
        return;
    }
    // The server has closed the connection: dropped now rather than at the next tick, so
    // that a line typed meanwhile is reported as not sent instead of being lost unseen.
    const int received = receive(0);
    if (reconnectForSts()) return;
    if (received == 0 && network_.isOpen()) connectionLost();
}

bool Connection::reconnectForSts() {
    if (network_.stsUpgrade.port == 0 || network_.link() != LinkState::Closing) return false;
    dropConnection();
    openConnection();
    return true;
}

void Connection::dropConnection() {
    menuShowConnect();
    if (lagCheck_.lagMs() >= 0) {
        lagCheck_.stop();
        emit lagChanged(-1); // no connection, no lag
    }
    // Only a link that signed on has tabs to tell: the tries after it never reached that far.
    const bool signedOn = network_.isOpen() && !network_.server.ownNick.isEmpty();
    stopReading();
    transport_.closeSocket();
    network_.linkClosed();
    markLinkLost(network_, signedOn);
}

void Connection::pollTick() {
    if (!network_.isOpen() || receiving_) return;
    if (dropIfPeerStoppedReading()) return;
    if (network_.link() == LinkState::Connected) ++signedOnTicks_;
    notifyPollTick(network_);
    capabilityTick(network_);
    // A netsplit's summary shows once its quits stop, even when nothing else comes.
    if (!network_.exchanges.batches.batches.empty()) endStaleBatches(network_);
    expireHistoryRequests(network_);
    // Usually the notifier has read everything already; a closed connection still reads 0.
    const int received = receive(SocketTransport::ReadWaitMs);
    if (!network_.isOpen() || reconnectForSts()) return; // closed meanwhile by Exit
    if (network_.isUp() && received != 0) {
        if (lagCheck_.tick()) return;
        showLine(network_, QString(),
                 QCoreApplication::translate("Connection", "*** Connection timed out"),
                 inClass(ClassInfo));
    }
    connectionLost();
}

void Connection::checkLinkNow() {
    if (network_.isUp() && !receiving_) lagCheck_.checkNow();
}

void Connection::connectionLost() {
    dropConnection();
    pollTimer_.stop();
    if (signedOnTicks_ >= StableLinkTicks) reconnectTries_ = 0;
    if (!network_.reconnectAllowed()) return; // until the user connects again
    if (reconnectEnabled()) scheduleReconnect();
}

void Connection::scheduleReconnect() {
    if (reconnectTimer_.isActive()) return;
    const int waitMs = reconnectDelayMs(reconnectTries_, network_.env.random);
    reconnectTries_ = qMin(reconnectTries_ + 1, 30);
    reconnectTimer_.start(waitMs);
    menuShowDisconnect(); // choosing it now stops the tries
    showLine(network_, QString(),
             QCoreApplication::translate("Connection", "*** Reconnecting in %1 s")
                 .arg((waitMs + 500) / 1000),
             inClass(ClassInfo));
}

int reconnectDelayMs(int tries, RandomSource& random) {
    int waitMs = Connection::FirstReconnectWaitMs;
    for (int i = 0; i < tries && waitMs < Connection::LongestReconnectWaitMs; ++i)
        waitMs *= 2;
    waitMs = qMin(waitMs, Connection::LongestReconnectWaitMs);
    const int draw = random.rand() % 21; // percent taken off, 0 to 20
    return waitMs - waitMs / 100 * qAbs(draw);
}

void Connection::reconnectTick() {
    reconnectTimer_.stop();
    openConnection();
}

void Connection::banListTick() {
    banListTimer_.stop();
    const BusyWhile busy(busy_);
    promptBanRemoval(network_);
}

void Connection::dropOnNextTick() {
    network_.markLost(LossReason::UserDisconnect);
}

void Connection::sayGoodbye() {
    // Other users see the user's quit message rather than a ping timeout. It is queued like
    // any line; the socket closes on the next tick (Disconnect) or after a short try (Exit)
    // whatever the server does.
    if (!network_.isUp()) return;
    sendQuitMessage(network_);
}

void Connection::connectCommand() {
    if (transport_.isConnecting()) {
        transport_.closeSocket(); // gives the connect up as soon as it returns
    } else if (network_.isOpen()) {
        sayGoodbye();
        dropOnNextTick();
    } else if (!reconnectTimer_.isActive()) {
        reconnectTries_ = 0;
        openConnection();
    } else {
        reconnectTimer_.stop(); // Disconnect while waiting: no more tries
        reconnectTries_ = 0;
        dropConnection();
    }
}

void Connection::exitCommand() {
    sayGoodbye();
    if (network_.isOpen()) transport_.flushFor(QuitSendWaitMs);
    pollTimer_.stop();
    reconnectTimer_.stop();
    banListTimer_.stop();
    stopReading();
    transport_.closeSocket();
    network_.linkClosed();
}
