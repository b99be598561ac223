#pragma once
// The bytes of the one TCP connection to the IRC server: name lookup (every address of both
// families), connecting within a time limit, the TLS handshake when the port asks for it,
// draining what arrives into the network's receiveBytes, and UTF-8 line sends ending in LF.
// The socket never blocks: lines go into a send queue that is written whenever the socket has
// room, so a server that stops reading cannot hold the program up; it is found out by the
// queue's size and time limits. Whether to trust a certificate and what to say to sign on are
// decided elsewhere (CertificateTrust.h, SignOn.h); failures are reported in the network's
// status tab.
#include "Platform.h"
#include "TlsSession.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <atomic>
#include <functional>
#include <sys/socket.h>
#include <vector>

struct Network;
struct ServerTarget;

class SocketTransport : public Transport {
  public:
    static constexpr int ConnectWaitMs = 3000;   // for all the addresses of one attempt
    static constexpr int HandshakeWaitMs = 3000; // for the TLS handshake after the connect
    // For the proxy's answers, which wait for its own lookup of the server and its connect.
    static constexpr int ProxyWaitMs = 10000;
    // An address that has not answered by then gets company: the next one starts too, so a
    // dead route to the first address does not use up the whole limit.
    static constexpr int NextAddressAfterMs = 250;
    static constexpr int ReadWaitMs = 10;
    static constexpr int BlockSize = 1024;
    static constexpr int NothingYet = -2; // a TLS record has only partly arrived
    // A server that leaves this much unread, or takes nothing for this long while lines
    // wait, has stopped reading.
    static constexpr qsizetype SendQueueLimit = 1024 * 1024;
    static constexpr qint64 SendStallLimitMs = 30000;

    // One address to connect to, port included.
    struct PeerAddress {
        sockaddr_storage address{};
        socklen_t length = 0;
    };

    explicit SocketTransport(Network& network) : network_(network) {}
    ~SocketTransport() override { closeSocket(); }
    SocketTransport(const SocketTransport&) = delete;
    SocketTransport& operator=(const SocketTransport&) = delete;

    int socket() const { return fd_; }
    bool usesTls() const { return tls_.active(); }

    // Opens a new connection to the target: lookup, connect and, for a TLS port, the
    // handshake, whose outcome (the certificate's check) is left in tls. The socket, or -1
    // (reported, nothing left open). Those steps may take seconds, so they run on a thread
    // of their own while the event loop goes on (other networks keep reading, the window
    // keeps taking keys); what they report is shown once they are done.
    int connectTo(const ServerTarget& target, TlsSession::Outcome& tls);
    // closeSocket was called while connectTo was under way: the connection it opened was
    // closed again.
    bool connectCancelled() const { return cancelled_; }
    bool isConnecting() const { return connecting_; }
    // Every address of the host, both families, in the system's order of preference; empty
    // (and reported) when the name does not resolve.
    std::vector<PeerAddress> lookUp(const QByteArray& host, int port);
    // Tries the addresses in order, all within ConnectWaitMs, and keeps the first that
    // connects: its socket, which becomes the connection, or -1. Each failed address is
    // reported once, and refusedText once when they were refused.
    int connectToAny(const std::vector<PeerAddress>& addresses,
                     const QString& refusedText = QCoreApplication::translate(
                         "SocketTransport", "*** Unable to connect (Connection refused)"));
    // Closes the connection; nothing happens without one. While connectTo is under way, the
    // connection it opens is closed as soon as it is open.
    int closeSocket();
    // Writes what waits in the send queue for at most ms, for a last line before closing.
    void flushFor(int ms);
    // Writes as much of the send queue as the socket takes now.
    void flush();
    qsizetype queuedBytes() const { return outgoing_.size(); }
    // The queue outgrew SendQueueLimit, or nothing of it went out for SendStallLimitMs.
    bool peerStoppedReading() const;
    // Called whenever the queue starts or stops waiting for room, or the peer is found to
    // have stopped reading.
    void setOutputWatch(std::function<void()> watch) { outputWatch_ = std::move(watch); }
    // Drains everything readable, waiting waitMs for more after each block, until nothing is
    // left or the budget has run out: -1 when nothing was received (or on failure), 0 when the
    // server closed the connection, otherwise the size of the last block.
    int receiveAll(int waitMs = ReadWaitMs,
                   QDeadlineTimer budget = QDeadlineTimer(QDeadlineTimer::Forever));
    // One block, handed to the network's receiveBytes. NothingYet when a TLS record is still
    // incomplete.
    int receiveBlock();
    // Received text is waiting inside the TLS session, where the socket's readiness does not
    // show it.
    bool hasBufferedInput() const { return tls_.hasBuffered(); }
    // Queues the text in pieces of BlockSize units, then one LF, and writes what the socket
    // takes at once. The last piece's size, or -1 when nothing more can be sent.
    int send(const QString& text) override;
    QString localAddress() const override;

  private:
    // Waits for the socket to become readable; 1 readable, 0 not, -1 failure.
    int waitReadable(int waitMs);
    // Lookup, connect and handshake, blocking; run beside the event loop by connectTo.
    int openBlocking(const ServerTarget& target, TlsSession::Outcome& tls);
    // The socket connected to the target's proxy after the proxy's tunnel to the server was
    // set up; -1 (reported) when that failed. The server's name is left to the proxy.
    int openThroughProxy(const ServerTarget& target);
    // The TLS handshake on fd; false (reported) when it failed.
    bool startTls(int fd, const ServerTarget& target, TlsSession::Outcome& outcome);
    bool queue(const QByteArray& bytes);
    // One write of the queue's front: bytes taken, 0 when there is no room, -1 on failure.
    qsizetype writeSome();
    qint64 nowMs() const;
    void fail(const char* label, const char* operation, int code);
    // A name that did not resolve: logged, and shown with the resolver's reason.
    void failLookUp(const QByteArray& host, int result);
    void show(const QString& text);
    // Reports at once, or once connectTo's thread is done when it comes from there.
    void report(std::function<void()> reporting);

    Network& network_;
    int fd_ = -1;
    TlsSession tls_;
    QByteArray outgoing_;       // written, not yet taken by the socket
    qint64 lastProgressMs_ = 0; // when the queue last started or moved
    bool overflowed_ = false;
    std::function<void()> outputWatch_;
    bool connecting_ = false; // connectTo's thread is running
    // closeSocket came while it was; read by its thread too, which gives up a proxy's
    // exchange then.
    std::atomic<bool> cancelled_ = false;
    std::vector<std::function<void()>> deferredReports_; // made on connectTo's thread
};
