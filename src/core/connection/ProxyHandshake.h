#pragma once
// Reaching the IRC server through the proxy chosen for its server entry: SOCKS5 (RFC 1928,
// with a user name and password after RFC 1929) or HTTP CONNECT (with basic authentication).
// The server's name goes to the proxy as typed and the proxy looks it up: no lookup of it is
// made here, so nothing of it reaches the local name service. The exchange runs on the
// socket already connected to the proxy, within a time limit; what follows it on that socket
// (TLS, then IRC) is the proxy's tunnel to the server. The system's proxy settings are never
// read.
#include <QByteArray>
#include <QString>
#include <atomic>

enum class ProxyKind { None, Socks5, HttpConnect };

struct ProxySettings {
    ProxyKind kind = ProxyKind::None;
    QString host;
    int port = 0;
    QString user;     // empty: no authentication is offered
    QString password; // in the clear in memory only; never shown or logged
    bool operator==(const ProxySettings&) const = default;
};

// How the kind is named to the user ("SOCKS5", "HTTP").
QString proxyKindName(ProxyKind kind);
// How the servers file stores the kind ("socks5", "http"), and back; an unknown word reads as
// None.
QString proxyKindKey(ProxyKind kind);
ProxyKind proxyKindFromKey(QStringView key);
// "SOCKS5 proxy 127.0.0.1:1080", as status lines name it.
QString proxyDescription(const ProxySettings& proxy);

struct ProxyOutcome {
    bool connected = false;
    // The proxy answered in its protocol and said no (as opposed to an answer that is not
    // its protocol, a closed connection or none in time).
    bool refused = false;
    QString reason; // why not, in words for the status line
};

// Asks the proxy on fd (connected to it, blocking or not) for a tunnel to host:port, within
// waitMs. Reads nothing past the proxy's answer, so the server's first bytes stay in the
// socket. Once giveUp (when given) is set, from another thread, it stops within a tenth of a
// second.
ProxyOutcome proxyHandshake(int fd, const ProxySettings& proxy, const QByteArray& host, int port,
                            int waitMs, const std::atomic<bool>* giveUp = nullptr);
// The one status line for a failed handshake, naming the proxy, the server and the reason.
QString proxyFailureText(const ProxySettings& proxy, const QByteArray& host, int port,
                         const ProxyOutcome& outcome);
