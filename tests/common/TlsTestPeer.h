#pragma once
// A TLS server on the loopback address for tests, on a thread of its own so that it acts
// while the client waits: it makes its own self-signed certificate for "localhost" (expired
// on request), accepts one connection, completes the handshake (TLS 1.2 at most on request)
// and runs the test's script on the blocking socket.
#include <QByteArray>
#include <arpa/inet.h>
#include <functional>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

struct TlsTestPeerOptions {
    bool expired = false;
    bool tls12 = false; // TLS 1.2 at most, where a server can ask to renegotiate
};

// A listening socket on a free port of 127.0.0.1, for a scripted peer on its own thread.
inline int listenOnLoopback(int& port) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(listener, 4);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return listener;
}

class TlsTestPeer {
  public:
    using Script = std::function<void(SSL* ssl, int fd)>;
    explicit TlsTestPeer(Script script, TlsTestPeerOptions options = {}) {
        context_ = SSL_CTX_new(TLS_server_method());
        if (options.tls12) SSL_CTX_set_max_proto_version(context_, TLS1_2_VERSION);
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* certificate = makeCertificate(key, options.expired);
        SSL_CTX_use_certificate(context_, certificate);
        SSL_CTX_use_PrivateKey(context_, key);
        X509_free(certificate);
        EVP_PKEY_free(key);
        listener_ = listenOnLoopback(port_);
        thread_ = std::thread([this, script = std::move(script)] {
            const int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            SSL* ssl = SSL_new(context_);
            SSL_set_fd(ssl, fd);
            if (SSL_accept(ssl) == 1) script(ssl, fd);
            SSL_free(ssl);
            ::close(fd);
        });
    }
    ~TlsTestPeer() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
        SSL_CTX_free(context_);
    }
    TlsTestPeer(const TlsTestPeer&) = delete;
    TlsTestPeer& operator=(const TlsTestPeer&) = delete;

    int port() const { return port_; }

    // Reads until the text ends with ending (or the connection ends); what was read.
    static QByteArray readUntil(SSL* ssl, const QByteArray& ending) {
        QByteArray text;
        char block[4096];
        while (!text.endsWith(ending)) {
            const int n = SSL_read(ssl, block, sizeof block);
            if (n <= 0) break;
            text.append(block, n);
        }
        return text;
    }
    // The record that carries text, as it would go over the wire, without sending it.
    static QByteArray sealRecord(SSL* ssl, const QByteArray& text) {
        BIO* memory = BIO_new(BIO_s_mem());
        BIO* socketBio = SSL_get_wbio(ssl);
        BIO_up_ref(socketBio);
        SSL_set0_wbio(ssl, memory);
        SSL_write(ssl, text.constData(), int(text.size()));
        char* data = nullptr;
        const long size = BIO_get_mem_data(memory, &data);
        QByteArray record(data, int(size));
        SSL_set0_wbio(ssl, socketBio); // frees the memory BIO
        return record;
    }

  private:
    static X509* makeCertificate(EVP_PKEY* key, bool expired) {
        X509* certificate = X509_new();
        X509_set_version(certificate, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
        const long day = 24 * 3600;
        X509_gmtime_adj(X509_getm_notBefore(certificate), expired ? -3 * day : -day);
        X509_gmtime_adj(X509_getm_notAfter(certificate), expired ? -day : day);
        X509_NAME* name = X509_get_subject_name(certificate);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("localhost"), -1, -1, 0);
        X509_set_issuer_name(certificate, name);
        X509_set_pubkey(certificate, key);
        X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name,
                                                    const_cast<char*>("DNS:localhost"));
        X509_add_ext(certificate, names, -1);
        X509_EXTENSION_free(names);
        X509_sign(certificate, key, EVP_sha256());
        return certificate;
    }

    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};
