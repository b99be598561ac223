#pragma once
// The connection's life: connect and sign-on, the one-second poll, dropping, reconnecting,
// and the menu command that switches between "Connect" and "Disconnect". Runs on any event
// loop, so the engine can be driven without a window.
#include "SocketTransport.h"

#include <QObject>
#include <QString>
#include <QTimer>

struct Client;
class Transport;

// Sends the two sign-on lines (nick, then user); 0 and a message box when the user
// settings are incomplete, 1 otherwise.
int signOn(Client& client, Transport& transport, const QString& host, int port);

class Connection : public QObject {
    Q_OBJECT
  public:
    static constexpr int PollIntervalMs = 1000;
    static constexpr int ReconnectIntervalMs = 5000;
    static constexpr int BanListDelayMs = 100;
    static constexpr int QuitSendWaitMs = 1000; // the longest a closing QUIT may take

    explicit Connection(Client& client, QObject* parent = nullptr);
    ~Connection() override;

    // Menu command "Connect"/"Disconnect": sends QUIT with the quit message and drops a live
    // connection on the next tick (no reconnect), cancels a waiting reconnect, or connects.
    void connectCommand();
    // Menu command "Exit": sends QUIT with the quit message, closes the connection and stops
    // the timers.
    void exitCommand();
    // Marks the connection for dropping on the next poll tick, without reconnecting.
    void dropOnNextTick();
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
    bool isPolling() const { return pollTimer_.isActive(); }
    bool isWaitingToReconnect() const { return reconnectTimer_.isActive(); }

  signals:
    void menuCaptionChanged(const QString& caption);

  private:
    void setCaption(const QString& from, const QString& to);
    bool reconnectEnabled() const;
    void sayGoodbye();

    Client& client_;
    SocketTransport transport_;
    QTimer pollTimer_;
    QTimer reconnectTimer_;
    QTimer banListTimer_;
    QString caption_;
    bool nickPromptDue_ = false; // the new-nick prompt is waiting to open or open
    bool inPollTick_ = false;    // a dialog's nested loop must not start a second tick
};
