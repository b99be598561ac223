#pragma once
// One file going over a direct connection, either way. A receive writes what arrives into
// its file and answers each block with the running count (the 4-byte acknowledgement peers
// wait for); a send writes the file as fast as the socket takes it and is done when the
// peer acknowledges the whole size. Either is stopped with a clear status when the peer
// stalls for longer than the stall limit, sends more than it announced, or closes early.
#include "DccOffer.h"
#include "DccSocket.h"

#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QSocketNotifier;
struct Network;

class DccTransfer : public QObject {
    Q_OBJECT
  public:
    enum class Direction { Receive, Send };
    enum class State {
        Offered,      // a file offered to us, waiting for the user's answer
        Waiting,      // for the peer: to connect, to accept a resume, to answer a passive offer
        Connecting,   // to the peer
        Transferring, // bytes going
        Done,
        Failed,
        Cancelled,
    };
    static constexpr int BlockSize = 64 * 1024;

    DccTransfer(int id, Direction direction, Network* network, const QString& nick);
    ~DccTransfer() override;

    int id() const { return id_; }
    Direction direction() const { return direction_; }
    State state() const { return state_; }
    bool isFinished() const { return state_ >= State::Done; }
    Network* network() const { return network_; }
    void forgetNetwork() { network_ = nullptr; }
    const QString& nick() const { return nick_; }
    // The name as offered (receive) or the file's own name (send).
    const QString& fileName() const { return fileName_; }
    // Where the file is on disk; empty until a receive has its file.
    const QString& path() const { return path_; }
    qint64 size() const { return size_; }
    qint64 position() const { return position_; } // bytes of the file done
    qint64 resumedFrom() const { return resumedFrom_; }
    // The last thing that happened, as shown to the user.
    const QString& status() const { return status_; }
    // Bytes a second lately; 0 until measured.
    double speed() const { return speed_; }
    // Seconds until done at the current speed; -1 when unknown.
    qint64 secondsLeft() const;

    // The offer's details, as received or as sent.
    DccRequest request;
    bool warnPrivateAddress = false; // the offer names an address on a private network
    bool endShown = false;           // how it ended has been told in the conversation

    // Called after every change of state, status or progress.
    std::function<void(DccTransfer&)> changed;
    // Sends a CTCP request (without its U+0001 marks) to the peer over IRC.
    std::function<void(const QString& request)> sendCtcp;
    // The local address offered to the peer when we listen.
    DccAddress ownAddress;
    DccPortRange ports;
    int stallLimitMs = 60000;
    int waitLimitMs = 300000; // for a peer that never connects or answers

    // Receive: the offer as received, waiting for the user's answer.
    void setOffer(const DccRequest& offer);
    // Receive: takes the opened file (resumeFrom bytes already in it) and connects to the
    // offer's address, asks for a resume first, or (passive) listens and answers the offer.
    void acceptInto(int fileFd, const QString& path, qint64 resumeFrom);
    // The sender accepted our resume request.
    void resumeAccepted(qint64 position);
    // Send: offers the file to the nick (listening, or passive when asked).
    bool offerFile(const QString& path, bool passive, const QString& token);
    // The peer asks to go on from a position (before connecting): true when accepted.
    bool resumeRequested(qint64 position);
    // The answer to our passive offer: connect to where the peer listens.
    void passiveAnswered(const DccAddress& address, int port);
    void decline();
    void cancel();
    // Stops it with the reason shown.
    void stop(const QString& why) { fail(why); }
    // A short text for the transfer's state.
    static QString stateText(State state);

  private:
    void listen();
    void connectTo(const DccAddress& address, int port);
    void startTransfer(int fd);
    void listenerReady();
    void connectFinished();
    void readable();
    void writable();
    void receiveData();
    void readAcknowledgements();
    void sendSome();
    void sendAcknowledgement();
    void succeed();
    void fail(const QString& why);
    void finish(State state, const QString& status);
    void tick();
    void closeAll();
    void setStatus(const QString& status);
    void notifyChanged();

    int id_;
    Direction direction_;
    Network* network_;
    QString nick_;
    QString fileName_;
    QString path_;
    qint64 size_ = 0;
    qint64 position_ = 0;
    qint64 resumedFrom_ = 0;
    State state_ = State::Offered;
    QString status_;
    int fd_ = -1;         // the connection to the peer
    int listener_ = -1;   // while waiting for the peer to connect
    int fileFd_ = -1;     // receive: the file written
    QFile file_;          // send: the file read
    QByteArray pending_;  // send: read from the file, not yet taken by the socket
    QByteArray ackBytes_; // receive or send: part of an acknowledgement
    std::unique_ptr<QSocketNotifier> readNotifier_;
    std::unique_ptr<QSocketNotifier> writeNotifier_;
    QTimer ticker_;
    QElapsedTimer sinceActivity_; // data or an acknowledgement moved
    QElapsedTimer sinceSample_;
    qint64 sampledPosition_ = 0;
    double speed_ = 0;
};
