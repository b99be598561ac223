#include "Connection.h"

#include "Client.h"
#include "commands/NotifyList.h"
#include "commands/SlashCommands.h"
#include "conversations/OutputPipeline.h"
#include "protocol/Handlers.h"

#include <QSocketNotifier>

namespace {
const QString ConnectCaption = QStringLiteral("Connect");
const QString DisconnectCaption = QStringLiteral("Disconnect");

QString readSetting(const Client& client, const char* name, int roomUnits) {
    QString value;
    client.settings.readString(QString::fromLatin1(name), value, roomUnits * 2);
    return value;
}
} // namespace

int signOn(Client& client, Transport& transport, const QString& host, int port) {
    ConnectionState& conn = client.conn;
    conn.requestedNick = readSetting(client, "nick", 60);
    const QString email = readSetting(client, "email", 120);
    const QString fullName = readSetting(client, "fullname", 250);
    QString user;
    const qsizetype afterAt = splitAtAt(user, email);
    const QString mailHost = email.mid(afterAt);
    if (conn.requestedNick.isEmpty() || user.isEmpty() || mailHost.isEmpty() ||
        fullName.isEmpty()) {
        if (client.dialogs)
            client.dialogs->messageBox(QStringLiteral("First fill in an user options!"),
                                       QStringLiteral("Error!"));
        if (client.offerUserOptions) client.offerUserOptions();
        return 0;
    }
    showLine(client, QString(),
             QStringLiteral("*** Connecting to %1 (%2)").arg(host, QString::number(port)),
             client.colour(ClassInfo));
    beginCapabilityNegotiation(client, transport);
    transport.send(QStringLiteral("nick ") + conn.requestedNick);
    transport.send(QStringLiteral("user ") + user + QLatin1Char(' ') + mailHost +
                   QStringLiteral(" kelpy :") + fullName);
    return 1;
}

Connection::Connection(Client& client, QObject* parent)
    : QObject(parent), client_(client), transport_(client), lagCheck_(client, client.dispatcher),
      caption_(ConnectCaption) {
    pollTimer_.setInterval(PollIntervalMs);
    reconnectTimer_.setInterval(ReconnectIntervalMs);
    reconnectTimer_.setSingleShot(true);
    banListTimer_.setInterval(BanListDelayMs);
    banListTimer_.setSingleShot(true);
    connect(&pollTimer_, &QTimer::timeout, this, &Connection::pollTick);
    connect(&reconnectTimer_, &QTimer::timeout, this, &Connection::reconnectTick);
    connect(&banListTimer_, &QTimer::timeout, this, &Connection::banListTick);
    client_.requestBanListTimer = [this] { banListTimer_.start(); };
    transport_.setOutputWatch([this] { outputChanged(); });
    client_.requestNickPrompt = [this] {
        if (nickPromptDue_) return;
        nickPromptDue_ = true;
        QTimer::singleShot(0, this, [this] {
            promptNewNick(client_);
            nickPromptDue_ = false;
        });
    };
}

Connection::~Connection() {
    client_.requestBanListTimer = nullptr;
    client_.requestNickPrompt = nullptr;
    readNotifier_.reset(); // no event loop may be left to delete it later
    writeNotifier_.reset();
    exitCommand();
}

int Connection::socket() const {
    return transport_.socket();
}

bool Connection::reconnectEnabled() const {
    return client_.settings.readNumber(QStringLiteral("reconnect")) == 1;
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
    ConnectionState& conn = client_.conn;
    menuShowDisconnect();
    startSession(client_);
    client_.conversations.removeAllConversations();
    client_.transport = &transport_; // the sign-on lines go out through it
    conn.socket = transport_.connectAndSignOn();
    if (conn.socket == -1) {
        dropConnection();
        const int reconnect = client_.settings.readNumber(QStringLiteral("reconnect"));
        if (reconnect == 1) {
            if (!reconnectTimer_.isActive()) reconnectTimer_.start();
        } else if (reconnect == 0) {
            reconnectTimer_.stop(); // any other value leaves a waiting reconnect as it is
        }
        return -1;
    }
    conn.pending.clear();
    lagCheck_.start();
    emit lagChanged(lagCheck_.lagMs());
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
    if (client_.conn.socket == -1 || receiving_ || !transport_.peerStoppedReading()) return false;
    showLine(client_, QString(),
             QStringLiteral("*** The server stopped reading; connection dropped"),
             client_.colour(ClassInfo));
    connectionLost();
    return true;
}

int Connection::receive(int waitMs) {
    ConnectionState& conn = client_.conn;
    receiving_ = true;
    ++readAttempts_;
    QSocketNotifier* notifier = readNotifier_.get();
    if (notifier) notifier->setEnabled(false); // no nested activation while handlers run
    const qint64 lagBefore = lagCheck_.lagMs();
    const int received =
        transport_.receiveAll(lagCheck_, conn.pending, waitMs, QDeadlineTimer(ReadBatchMs));
    if (lagCheck_.lagMs() != lagBefore) emit lagChanged(lagCheck_.lagMs());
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
    if (client_.conn.socket == -1) return;
    if (receiving_) {
        // Inside a dialog opened by a handler: the outer receive watches again when it ends.
        if (readNotifier_) readNotifier_->setEnabled(false);
        return;
    }
    receive(0);
}

void Connection::dropConnection() {
    menuShowConnect();
    if (lagCheck_.lagMs() >= 0) {
        lagCheck_.stop();
        emit lagChanged(-1); // no connection, no lag
    }
    stopReading();
    transport_.closeSocket();
    client_.conn.socket = -1;
    client_.transport = nullptr;
    showDisconnected(client_);
}

void Connection::pollTick() {
    ConnectionState& conn = client_.conn;
    if (conn.socket == -1 || receiving_) return;
    if (dropIfPeerStoppedReading()) return;
    notifyPollTick(client_);
    capabilityTick(client_);
    // Usually the notifier has read everything already; a closed connection still reads 0.
    const int received = receive(SocketTransport::ReadWaitMs);
    if (conn.socket == -1) return; // closed meanwhile by Exit
    if (conn.connected && received != 0) {
        if (lagCheck_.tick()) return;
        showLine(client_, QString(), QStringLiteral("*** Connection timed out"),
                 client_.colour(ClassInfo));
    }
    connectionLost();
}

void Connection::checkLinkNow() {
    if (client_.conn.socket != -1 && client_.conn.connected && !receiving_) lagCheck_.checkNow();
}

void Connection::connectionLost() {
    dropConnection();
    pollTimer_.stop();
    resetNotifyList(client_);
    if (client_.conn.suppressReconnect) return; // until the user connects again
    if (reconnectEnabled()) openConnection();
}

void Connection::reconnectTick() {
    reconnectTimer_.stop();
    openConnection();
}

void Connection::banListTick() {
    banListTimer_.stop();
    promptBanRemoval(client_);
}

void Connection::dropOnNextTick() {
    client_.conn.connected = false;
    client_.conn.suppressReconnect = true;
}

void Connection::sayGoodbye() {
    // Other users see the user's quit message rather than a ping timeout. It is queued like
    // any line; the socket closes on the next tick (Disconnect) or after a short try (Exit)
    // whatever the server does.
    if (client_.conn.socket == -1 || !client_.conn.connected) return;
    sendQuitMessage(client_);
}

void Connection::connectCommand() {
    if (client_.conn.socket != -1) {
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
    if (client_.conn.socket != -1) transport_.flushFor(QuitSendWaitMs);
    pollTimer_.stop();
    reconnectTimer_.stop();
    banListTimer_.stop();
    stopReading();
    transport_.closeSocket();
    client_.conn.socket = -1;
    client_.transport = nullptr;
}
