#pragma once
// The one TCP connection to the IRC server: opening with a time limit and sign-on, the
// drained receive of each poll tick, and line sends ending in LF.
#include "Platform.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QStringDecoder>
#include <QStringEncoder>

struct Client;
class LineAssembler;
class LineDispatcher;

class SocketTransport : public Transport {
  public:
    static constexpr int ConnectWaitMs = 3000;
    static constexpr int ReadWaitMs = 10;
    static constexpr int BlockSize = 1024;

    explicit SocketTransport(Client& client) : client_(client) {}
    ~SocketTransport() override { closeSocket(); }
    SocketTransport(const SocketTransport&) = delete;
    SocketTransport& operator=(const SocketTransport&) = delete;

    int socket() const { return fd_; }

    // Connects to the selected server and signs on: the socket, or -1 (nothing left open).
    int connectAndSignOn();
    // Closes the connection; nothing happens without one.
    int closeSocket();
    // From now on a send waits at most ms for room in the socket's buffer, so a last line
    // before closing cannot hold the program up.
    void limitSendWait(int ms);
    // Drains everything readable, waiting waitMs for more after each block, until nothing is
    // left or the budget has run out: -1 when nothing was received (or on failure), 0 when the
    // server closed the connection, otherwise the size of the last block.
    int receiveAll(LineDispatcher& dispatcher, LineAssembler& pending, int waitMs = ReadWaitMs,
                   QDeadlineTimer budget = QDeadlineTimer(QDeadlineTimer::Forever));
    // One block: received, decoded, appended and its complete lines dispatched.
    int receiveBlock(LineDispatcher& dispatcher, LineAssembler& pending);
    // Sends the text in pieces of BlockSize units, then one LF. The last send's result.
    int send(const QString& text) override;

  private:
    // Waits for the socket to become readable; 1 readable, 0 not, -1 failure.
    int waitReadable(int waitMs);
    bool connectWithin(int fd, const void* address, unsigned addressLength);
    bool sendAll(const QByteArray& bytes);
    void fail(const char* label, const char* operation, int code);

    Client& client_;
    int fd_ = -1;
    // Keeps an incomplete multi-byte character from one block for the next.
    QStringDecoder decoder_{QStringDecoder::System};
};
