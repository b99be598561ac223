#pragma once
// TLS over the connection's own socket, with OpenSSL. The socket stays the transport's: it
// is connected, waited on with poll and closed there; this class only runs the handshake
// (within a time limit, never blocking past it), checks the certificate and carries the
// bytes. Reads and writes never block: a record that has only partly arrived waits for the
// next read, and bytes the socket has no room for wait for the next write.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <sys/types.h>

struct ssl_st;
struct ssl_ctx_st;

class TlsSession {
  public:
    // What a read found besides bytes.
    static constexpr ssize_t Closed = 0;
    static constexpr ssize_t Failed = -1;
    static constexpr ssize_t NothingYet = -2; // the rest of a record is still on its way

    TlsSession() = default;
    ~TlsSession() { end(); }
    TlsSession(const TlsSession&) = delete;
    TlsSession& operator=(const TlsSession&) = delete;

    // How the handshake ended.
    struct Outcome {
        bool connected = false;
        bool verified = false; // the certificate chains to a trusted root and names the host
        QString problem;       // why not: "expired", "unknown issuer, wrong host", ... (every one)
        QString fingerprint;   // SHA-256 of the server's certificate, "AB:CD:..."
    };

    // Runs the handshake on a connected, non-blocking socket within waitMs. The certificate
    // is checked against the system's trust store and the host name (or address); the
    // outcome says whether it verified. Without a connection the problem says why. A client
    // certificate file (PEM: the certificate, then its unencrypted key) is presented when
    // given; one that cannot be used fails the handshake before it starts.
    Outcome handshake(int fd, const QByteArray& host, int waitMs,
                      const QString& certificateFile = QString());
    bool active() const { return ssl_ != nullptr; }
    // Decrypted bytes are waiting inside the session, which poll cannot see.
    bool hasBuffered() const;
    // Up to size bytes: their count, Closed, Failed or NothingYet.
    ssize_t read(char* data, size_t size);
    // Writes what the socket takes now, never waiting: the count of bytes taken from the
    // front of data, NothingYet when there is no room, or Failed. After NothingYet the next
    // call must begin with the same bytes, at least as many of them (a queue that only grows
    // at its end does that).
    ssize_t write(const char* data, size_t size);
    // Says goodbye to the server if it can at once, and forgets the session. The socket is
    // left open for its owner to close.
    void end();
    // The text of the last failure, for the error log.
    QString lastError() const { return lastError_; }

  private:
    // Loads the client certificate and key into the context; false with the reason.
    bool useCertificate(const QString& file, QString& problem);

    ssl_ctx_st* context_ = nullptr;
    ssl_st* ssl_ = nullptr;
    int fd_ = -1;
    QStringList verifyProblems_; // filled by the chain check during the handshake
    size_t retrySize_ = 0;       // the size of a write that must be repeated, 0: none
    QString lastError_;
};
