#pragma once
// One network's connection over time: opening it (connectAndSignOn), reading what the
// server sends as soon as it arrives, the one-second poll, dropping a link the network marked
// lost, reconnecting, the timers the network asks for, and the menu command that switches
// between "Connect" and "Disconnect". Runs on any event loop, so the engine can be driven
// without a window.
#include "LagCheck.h"
#include "Platform.h"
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
    // Reconnect tries wait twice as long each time, from the first wait up to the longest,
    // each shortened by up to a fifth at random so that many clients cut off together do not
    // come back together. A link that stayed signed on for StableLinkTicks polls starts the
    // waits afresh; one that the server drops right after the sign-on does not.
    static constexpr int FirstReconnectWaitMs = 2000;
    static constexpr int LongestReconnectWaitMs = 300000;
    static constexpr int StableLinkTicks = 60;
    static constexpr int BanListDelayMs = 100;
    static constexpr int QuitSendWaitMs = 500; // the longest Exit waits for its QUIT to go out
    // How long bursts of server text may hold the window before it gets its turn (painting,
    // keys): shared among the networks that are open, each taking its part in one go, and
    // reading the rest right after.
    static constexpr int ReadBatchMs = 12;
    static constexpr int MinReadBatchMs = 3;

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
    // One of its calls is under way further down the stack (connecting, reading, a prompt
    // it opened): the event loop runs inside it, and it must not be deleted before it ends.
    bool isBusy() const { return busy_ > 0; }
    bool isWaitingToReconnect() const { return reconnectTimer_.isActive(); }
    // The wait before the next reconnect try, in milliseconds; 0 when none is waiting.
    int reconnectWaitMs() const {
        return reconnectTimer_.isActive() ? reconnectTimer_.interval() : 0;
    }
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
    // This connection's part of ReadBatchMs.
    int readBatchMs() const;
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
    // Starts the wait before the next reconnect try, with a line that says how long.
    void scheduleReconnect();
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
    int busy_ = 0; // calls under way that run the event loop inside them
    quint64 readAttempts_ = 0;
    int reconnectTries_ = 0; // tries since the user connected or a link last held
    int signedOnTicks_ = 0;  // poll ticks the current link has been signed on
};

// The wait before reconnect try number tries (from 0): the first wait doubled for each try,
// at most the longest, less up to a fifth drawn from random.
int reconnectDelayMs(int tries, RandomSource& random);
