#pragma once
// One network's connection over time: opening it (connectAndSignOn), reading what the
// server sends as soon as it arrives, the one-second poll, dropping a link the network marked
// lost, reconnecting, the timers the network asks for, and the menu command that switches
// between "Connect" and "Disconnect". Runs on any event loop, so the engine can be driven
// without a window.
#include "LagCheck.h"
#include "SocketTransport.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <memory>

class QSocketNotifier;

struct Network;

class Connection : public QObject {
    Q_OBJECT
  public:
    static constexpr int PollIntervalMs = 1000;
    static constexpr int ReconnectIntervalMs = 5000;
    static constexpr int BanListDelayMs = 100;
    static constexpr int QuitSendWaitMs = 500; // the longest Exit waits for its QUIT to go out
    // How long one go at a burst of server text may run before the window gets its turn
    // (painting, keys); the rest is read right after.
    static constexpr int ReadBatchMs = 25;

    explicit Connection(Network& network, QObject* parent = nullptr);
    ~Connection() override;

    // Menu command "Connect"/"Disconnect": sends QUIT with the quit message and drops a live
    // connection on the next tick (no reconnect), cancels a waiting reconnect, or connects.
    void connectCommand();
    // Menu command "Exit": sends QUIT with the quit message, closes the connection and stops
    // the timers.
    void exitCommand();
    // Marks the connection for dropping on the next poll tick, without reconnecting.
    void dropOnNextTick();
    // Starts the ban-list timer, whose tick offers the collected list for removal.
    void startBanListTimer();
    // Opens the new-nick prompt once the received lines are handled, so the poll goes on
    // while it is up; a second request while it is due or open does nothing.
    void promptNewNickSoon();
    // The socket, -1 when not connected.
    int socket() const;
    // "Connect" or "Disconnect", the caption of the menu command.
    const QString& menuCaption() const { return caption_; }

    int openConnection();
    void dropConnection();
    void menuShowDisconnect();
    void menuShowConnect();

    // The timer ticks, callable directly by tests.
    void pollTick();
    void reconnectTick();
    void banListTick();
    // Reads and handles what the server has sent, without waiting; called when the socket
    // becomes readable.
    void readNow();
    bool isPolling() const { return pollTimer_.isActive(); }
    bool isWaitingToReconnect() const { return reconnectTimer_.isActive(); }
    // How many times the socket has been read so far: a connection that waits for data
    // reads it once per arrival, never in a loop.
    quint64 readAttempts() const { return readAttempts_; }

    // The link may have died without a word (the computer woke from sleep, the network
    // changed): a signed-on connection checks it at once with a PING.
    void checkLinkNow();
    // The round trip of the last answered lag check in milliseconds; -1 when unknown.
    qint64 lagMs() const { return lagCheck_.lagMs(); }

  signals:
    void menuCaptionChanged(const QString& caption);
    void lagChanged(qint64 ms);

  private:
    void setCaption(const QString& from, const QString& to);
    bool reconnectEnabled() const;
    void sayGoodbye();
    // One bounded go at the socket: waits waitMs for data, handles at most ReadBatchMs of it.
    int receive(int waitMs);
    void startReading();
    void stopReading();
    // The send queue started or stopped waiting for room, or the server stopped reading.
    void outputChanged();
    void writeNow();
    // Drops the connection, with a line that says why, when the server has stopped reading;
    // the usual reconnect follows. True when it did.
    bool dropIfPeerStoppedReading();
    // After a drop the connection did not choose: reconnects as the settings say.
    void connectionLost();
    // The server's STS policy asked for TLS: reconnects at once. True when it did.
    bool reconnectForSts();

    Network& network_;
    SocketTransport transport_;
    LagCheck lagCheck_;
    QTimer pollTimer_;
    QTimer reconnectTimer_;
    QTimer banListTimer_;
    QString caption_;
    bool nickPromptDue_ = false; // the new-nick prompt is waiting to open or open
    std::unique_ptr<QSocketNotifier> readNotifier_;  // while a connection is open
    std::unique_ptr<QSocketNotifier> writeNotifier_; // while lines wait for room to go out
    // Lines are being handled: a dialog's nested loop must not start a second receive.
    bool receiving_ = false;
    quint64 readAttempts_ = 0;
};
