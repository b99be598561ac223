#pragma once
// A scripted IRC server on loopback for the benchmarks that connect the real client.
#include <QByteArray>
#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace bench {

inline void sendAll(int fd, const QByteArray& bytes) {
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t n =
            ::send(fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += n;
    }
}

// Sends PING and waits for its PONG: every line sent before has been handled.
inline void pingAndWait(int fd) {
    sendAll(fd, "PING :done\r\n");
    QByteArray got;
    char block[4096];
    while (!got.contains("PONG :done")) {
        const ssize_t n = ::recv(fd, block, sizeof block, 0);
        if (n <= 0) break;
        got.append(block, n);
    }
}

// A server on loopback for one client: once the client is in, script runs on the server's own
// thread, once for each of the connections it takes in turn (a client that reconnects comes
// back to the same port); done() tells when the last has ended.
class LocalServer {
  public:
    explicit LocalServer(std::function<void(int fd)> script, int connections = 1)
        : script_(std::move(script)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, connections] {
            for (int i = 0; i < connections; ++i) {
                const int fd = ::accept(listener_, nullptr, nullptr);
                script_(fd);
                ::close(fd);
            }
            done_ = true;
        });
    }
    ~LocalServer() {
        thread_.join();
        ::close(listener_);
    }
    int port() const { return port_; }
    bool done() const { return done_; }

  private:
    std::function<void(int fd)> script_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::atomic<bool> done_{false};
};

} // namespace bench
