#include "TlsSession.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>

namespace {

bool waitFor(int fd, short events, QDeadlineTimer deadline) {
    for (;;) {
        pollfd entry{fd, events, 0};
        const qint64 left = deadline.remainingTime();
        if (left == 0) return false;
        const int n = ::poll(&entry, 1, int(qMin<qint64>(left < 0 ? 1000 : left, 1000)));
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
        if (n == 0 && deadline.hasExpired()) return false;
    }
}

// What went wrong inside OpenSSL, as one line.
QString openSslError() {
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0) return {};
    const char* reason = ERR_reason_error_string(code);
    return reason ? QString::fromLatin1(reason)
                  : QCoreApplication::translate("TlsSession", "error %1").arg(code);
}

// A verification result as the user reads it.
QString verifyProblem(long result) {
    switch (result) {
    case X509_V_ERR_CERT_HAS_EXPIRED:
        return QCoreApplication::translate("TlsSession", "expired");
    case X509_V_ERR_CERT_NOT_YET_VALID:
        return QCoreApplication::translate("TlsSession", "not yet valid");
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
        return QCoreApplication::translate("TlsSession", "wrong host");
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
        return QCoreApplication::translate("TlsSession", "self-signed");
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return QCoreApplication::translate("TlsSession", "unknown issuer");
    case X509_V_ERR_CERT_REVOKED:
        return QCoreApplication::translate("TlsSession", "revoked");
    default:
        return QString::fromLatin1(X509_verify_cert_error_string(result));
    }
}

// Called for every step of the chain check; notes each problem found and lets the check go
// on, so that the user hears of all of them, not just the first.
int noteVerifyProblem(int ok, X509_STORE_CTX* store) {
    if (ok) return 1;
    auto* ssl =
        static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* problems = ssl ? static_cast<QStringList*>(SSL_get_app_data(ssl)) : nullptr;
    const QString problem = verifyProblem(X509_STORE_CTX_get_error(store));
    if (problems && !problems->contains(problem)) problems->append(problem);
    return 1;
}

QString sha256Of(X509* certificate) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!certificate || X509_digest(certificate, EVP_sha256(), digest, &length) != 1) return {};
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), int(length)).toHex(':').toUpper());
}

// An encrypted key would have OpenSSL ask for its pass phrase on the terminal; it fails instead.
int refusePassPhrase(char*, int, int, void*) {
    return 0;
}

} // namespace

bool TlsSession::useCertificate(const QString& file, QString& problem) {
    const QByteArray path = QFile::encodeName(file);
    SSL_CTX_set_default_passwd_cb(context_, refusePassPhrase);
    if (SSL_CTX_use_certificate_chain_file(context_, path.constData()) == 1 &&
        SSL_CTX_use_PrivateKey_file(context_, path.constData(), SSL_FILETYPE_PEM) == 1 &&
        SSL_CTX_check_private_key(context_) == 1)
        return true;
    const QString reason = openSslError();
    problem =
        QCoreApplication::translate("TlsSession", "client certificate %1 not usable: %2")
            .arg(file, reason.isEmpty() ? QCoreApplication::translate("TlsSession", "unreadable")
                                        : reason);
    return false;
}

TlsSession::Outcome TlsSession::handshake(int fd, const QByteArray& host, int waitMs,
                                          const QString& certificateFile) {
    end();
    // OpenSSL writes to the socket itself: a server that has gone must show as a failed
    // write, not end the program.
    static const bool pipeIgnored = ::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
    Q_UNUSED(pipeIgnored);
    Outcome outcome;
    const QDeadlineTimer deadline(waitMs);
    context_ = SSL_CTX_new(TLS_client_method());
    if (!context_) {
        outcome.problem = lastError_ = openSslError();
        return outcome;
    }
    SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
    SSL_CTX_set_default_verify_paths(context_); // the system's trust store
    // The chain is checked during the handshake and judged afterwards, so that a certificate
    // the user accepted by its fingerprint can still be used.
    SSL_CTX_set_verify(context_, SSL_VERIFY_NONE, noteVerifyProblem);
    // Writes never wait: a write takes what fits, and one that found no room is repeated
    // later from the send queue, which may have moved meanwhile.
    SSL_CTX_set_mode(context_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // A server that hangs up without saying goodbye has closed the connection, as it would
    // without TLS. A renegotiation could change the certificate after it was checked, and
    // it costs the client work on the server's whim: it is refused.
    SSL_CTX_set_options(context_, SSL_OP_IGNORE_UNEXPECTED_EOF | SSL_OP_NO_RENEGOTIATION);
    if (!certificateFile.isEmpty() && !useCertificate(certificateFile, outcome.problem)) {
        lastError_ = outcome.problem;
        end();
        return outcome;
    }
    ssl_ = SSL_new(context_);
    fd_ = fd;
    verifyProblems_.clear();
    if (ssl_) SSL_set_app_data(ssl_, &verifyProblems_);
    if (!ssl_ || SSL_set_fd(ssl_, fd) != 1) {
        outcome.problem = lastError_ = openSslError();
        end();
        return outcome;
    }
    in6_addr address6;
    in_addr address4;
    const bool literal = ::inet_pton(AF_INET, host.constData(), &address4) == 1 ||
                         ::inet_pton(AF_INET6, host.constData(), &address6) == 1;
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl_);
    if (literal) {
        X509_VERIFY_PARAM_set1_ip_asc(param, host.constData());
    } else {
        SSL_set_tlsext_host_name(ssl_, host.constData());
        X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        X509_VERIFY_PARAM_set1_host(param, host.constData(), 0);
    }
    for (;;) {
        ERR_clear_error();
        const int result = SSL_connect(ssl_);
        if (result == 1) break;
        const int error = SSL_get_error(ssl_, result);
        short events = 0;
        if (error == SSL_ERROR_WANT_READ) events = POLLIN;
        if (error == SSL_ERROR_WANT_WRITE) events = POLLOUT;
        if (events == 0) {
            const QString reason = openSslError();
            outcome.problem = !reason.isEmpty() ? reason
                              : error == SSL_ERROR_SYSCALL && errno != 0
                                  ? QString::fromLocal8Bit(strerror(errno))
                                  : QCoreApplication::translate("TlsSession", "connection closed");
            lastError_ = outcome.problem;
            end();
            return outcome;
        }
        if (!waitFor(fd, events, deadline)) {
            outcome.problem = lastError_ = QCoreApplication::translate("TlsSession", "timed out");
            end();
            return outcome;
        }
    }
    outcome.connected = true;
    X509* certificate = SSL_get1_peer_certificate(ssl_);
    outcome.fingerprint = sha256Of(certificate);
    const long verify = SSL_get_verify_result(ssl_);
    outcome.verified = certificate && verify == X509_V_OK;
    if (!certificate)
        outcome.problem = QCoreApplication::translate("TlsSession", "no certificate");
    else if (verify != X509_V_OK)
        outcome.problem = verifyProblems_.isEmpty() ? verifyProblem(verify)
                                                    : verifyProblems_.join(QStringLiteral(", "));
    X509_free(certificate);
    return outcome;
}

bool TlsSession::hasBuffered() const {
    // Decrypted bytes only: SSL_has_pending also counts a record that has only partly
    // arrived, which cannot be read until the rest comes and the socket shows it.
    return ssl_ && SSL_pending(ssl_) > 0;
}

ssize_t TlsSession::read(char* data, size_t size) {
    if (!ssl_) return Failed;
    ERR_clear_error();
    errno = 0;
    const int n = SSL_read(ssl_, data, int(size));
    if (n > 0) return n;
    const int error = SSL_get_error(ssl_, n);
    if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) return NothingYet;
    if (error == SSL_ERROR_ZERO_RETURN) return Closed;
    // A peer that just drops the connection ends it as a plain socket would.
    if (error == SSL_ERROR_SYSCALL && ERR_peek_error() == 0 && errno == 0) return Closed;
    lastError_ = openSslError();
    if (lastError_.isEmpty()) lastError_ = QString::fromLocal8Bit(strerror(errno));
    return Failed;
}

ssize_t TlsSession::write(const char* data, size_t size) {
    if (!ssl_) return Failed;
    errno = 0; // what is left afterwards is this write's own error
    ERR_clear_error();
    const size_t length = qMin<size_t>(retrySize_ != 0 ? retrySize_ : size, size_t(INT_MAX));
    const int n = SSL_write(ssl_, data, int(length));
    if (n > 0) {
        retrySize_ = 0;
        return n;
    }
    const int error = SSL_get_error(ssl_, n);
    if (error == SSL_ERROR_WANT_WRITE || error == SSL_ERROR_WANT_READ) {
        retrySize_ = length;
        return NothingYet;
    }
    lastError_ = openSslError();
    if (lastError_.isEmpty() && errno != 0) lastError_ = QString::fromLocal8Bit(strerror(errno));
    return Failed;
}

void TlsSession::end() {
    if (ssl_) {
        // One try on the non-blocking socket, never after a failed handshake; no waiting
        // for the answer.
        if (SSL_is_init_finished(ssl_)) SSL_shutdown(ssl_);
        SSL_free(ssl_);
        ssl_ = nullptr;
    }
    if (context_) {
        SSL_CTX_free(context_);
        context_ = nullptr;
    }
    fd_ = -1;
    retrySize_ = 0;
    ERR_clear_error();
}
