#include "Connection.h"

#include "Network.h"
#include "commands/NotifyList.h"
#include "commands/SlashCommands.h"
#include "conversations/OutputPipeline.h"
#include "protocol/Handlers.h"

#include <QSocketNotifier>

namespace {
const QString ConnectCaption = QStringLiteral("Connect");
const QString DisconnectCaption = QStringLiteral("Disconnect");

QString readSetting(const Network& network, const char* name, int roomUnits) {
    QString value;
    network.settings.readString(QString::fromLatin1(name), value, roomUnits * 2);
    return value;
}
} // namespace

int signOn(Network& network, Transport& transport, const QString& host, int port) {
    ConnectionState& conn = network.conn;
    conn.requestedNick = readSetting(network, "nick", 60);
    const QString email = readSetting(network, "email", 120);
    const QString fullName = readSetting(network, "fullname", 250);
    QString user;
    const qsizetype afterAt = splitAtAt(user, email);
    const QString mailHost = email.mid(afterAt);
    if (conn.requestedNick.isEmpty() || user.isEmpty() || mailHost.isEmpty() ||
        fullName.isEmpty()) {
        if (network.dialogs)
            network.dialogs->messageBox(QStringLiteral("First fill in an user options!"),
                                        QStringLiteral("Error!"));
        if (network.offerUserOptions) network.offerUserOptions();
        return 0;
    }
    showLine(network, QString(),
             QStringLiteral("*** Connecting to %1 (%2)").arg(host, QString::number(port)),
             network.colour(ClassInfo));
    beginCapabilityNegotiation(network, transport);
    transport.send(QStringLiteral("nick ") + conn.requestedNick);
    transport.send(QStringLiteral("user ") + user + QLatin1Char(' ') + mailHost +
                   QStringLiteral(" kelpy :") + fullName);
    return 1;
}

Connection::Connection(Network& network, QObject* parent)
    : QObject(parent), network_(network), transport_(network), caption_(ConnectCaption) {
    pollTimer_.setInterval(PollIntervalMs);
    reconnectTimer_.setInterval(ReconnectIntervalMs);
    reconnectTimer_.setSingleShot(true);
    banListTimer_.setInterval(BanListDelayMs);
    banListTimer_.setSingleShot(true);
    connect(&pollTimer_, &QTimer::timeout, this, &Connection::pollTick);
    connect(&reconnectTimer_, &QTimer::timeout, this, &Connection::reconnectTick);
    connect(&banListTimer_, &QTimer::timeout, this, &Connection::banListTick);
    network_.requestBanListTimer = [this] { banListTimer_.start(); };
    network_.requestNickPrompt = [this] {
        if (nickPromptDue_) return;
        nickPromptDue_ = true;
        QTimer::singleShot(0, this, [this] {
            promptNewNick(network_);
            nickPromptDue_ = false;
        });
    };
}

Connection::~Connection() {
    network_.requestBanListTimer = nullptr;
    network_.requestNickPrompt = nullptr;
    readNotifier_.reset(); // no event loop may be left to delete it later
    exitCommand();
}

int Connection::socket() const {
    return transport_.socket();
}

bool Connection::reconnectEnabled() const {
    return network_.settings.readNumber(QStringLiteral("reconnect")) == 1;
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
    ConnectionState& conn = network_.conn;
    menuShowDisconnect();
    startSession(network_);
    network_.conversations.removeAllConversations();
    network_.transport = &transport_; // the sign-on lines go out through it
    conn.socket = transport_.connectAndSignOn();
    if (conn.socket == -1) {
        dropConnection();
        const int reconnect = network_.settings.readNumber(QStringLiteral("reconnect"));
        if (reconnect == 1) {
            if (!reconnectTimer_.isActive()) reconnectTimer_.start();
        } else if (reconnect == 0) {
            reconnectTimer_.stop(); // any other value leaves a waiting reconnect as it is
        }
        return -1;
    }
    conn.pending.clear();
    reconnectTimer_.stop();
    pollTimer_.start();
    conn.connected = true;
    startReading();
    return conn.socket;
}

void Connection::startReading() {
    stopReading();
    readNotifier_ = std::make_unique<QSocketNotifier>(transport_.socket(), QSocketNotifier::Read);
    connect(readNotifier_.get(), &QSocketNotifier::activated, this, &Connection::readNow);
}

// Before the socket is closed, so that its number is never watched after it is reused. The
// notifier may be the one whose signal is running, so it is deleted later.
void Connection::stopReading() {
    if (!readNotifier_) return;
    readNotifier_->setEnabled(false);
    readNotifier_.release()->deleteLater();
}

int Connection::receive(int waitMs) {
    ConnectionState& conn = network_.conn;
    receiving_ = true;
    QSocketNotifier* notifier = readNotifier_.get();
    if (notifier) notifier->setEnabled(false); // no nested activation while handlers run
    const int received = transport_.receiveAll(network_.dispatcher, conn.pending, waitMs,
                                               QDeadlineTimer(ReadBatchMs));
    receiving_ = false;
    // Watch again unless the server closed the connection or it failed: a closed socket stays
    // readable, and the next tick drops it. A connection opened meanwhile has its own notifier.
    if (readNotifier_ && (readNotifier_.get() != notifier || (received != 0 && conn.connected))) {
        readNotifier_->setEnabled(true);
        // Text decrypted ahead stays inside the TLS session, where the notifier cannot see it.
        if (transport_.hasBufferedInput()) QTimer::singleShot(0, this, &Connection::readNow);
    }
    return received;
}

void Connection::readNow() {
    if (network_.conn.socket == -1) return;
    if (receiving_) {
        // Inside a dialog opened by a handler: the outer receive watches again when it ends.
        if (readNotifier_) readNotifier_->setEnabled(false);
        return;
    }
    receive(0);
}

void Connection::dropConnection() {
    menuShowConnect();
    stopReading();
    transport_.closeSocket();
    network_.conn.socket = -1;
    network_.transport = nullptr;
    showDisconnected(network_);
}

void Connection::pollTick() {
    ConnectionState& conn = network_.conn;
    if (conn.socket == -1 || receiving_) return;
    notifyPollTick(network_);
    capabilityTick(network_);
    // Usually the notifier has read everything already; a closed connection still reads 0.
    const int received = receive(SocketTransport::ReadWaitMs);
    if (conn.socket == -1 || (conn.connected && received != 0))
        return; // still connected, or closed meanwhile by Exit
    dropConnection();
    pollTimer_.stop();
    resetNotifyList(network_);
    if (conn.suppressReconnect) return; // until the user connects again
    if (reconnectEnabled()) openConnection();
}

void Connection::reconnectTick() {
    reconnectTimer_.stop();
    openConnection();
}

void Connection::banListTick() {
    banListTimer_.stop();
    promptBanRemoval(network_);
}

void Connection::dropOnNextTick() {
    network_.conn.connected = false;
    network_.conn.suppressReconnect = true;
}

void Connection::sayGoodbye() {
    // Other users see the user's quit message rather than a ping timeout; the wait for
    // the send is bounded, and the socket closes on the next tick (Disconnect) or at once
    // (Exit) whatever the server does.
    if (network_.conn.socket == -1 || !network_.conn.connected) return;
    transport_.limitSendWait(QuitSendWaitMs);
    sendQuitMessage(network_);
}

void Connection::connectCommand() {
    if (network_.conn.socket != -1) {
        sayGoodbye();
        dropOnNextTick();
    } else if (!reconnectTimer_.isActive()) {
        openConnection();
    } else {
        reconnectTimer_.stop();
        dropConnection();
    }
}

void Connection::exitCommand() {
    sayGoodbye();
    pollTimer_.stop();
    reconnectTimer_.stop();
    banListTimer_.stop();
    stopReading();
    transport_.closeSocket();
    network_.conn.socket = -1;
    network_.transport = nullptr;
}
