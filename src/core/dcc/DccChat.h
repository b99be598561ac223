#pragma once
// A direct chat: lines of text over a connection of its own, not through the server. Its
// conversation's tab is named "=nick".
#include "DccOffer.h"
#include "DccSocket.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QSocketNotifier;
struct Network;

class DccChat : public QObject {
    Q_OBJECT
  public:
    enum class State { Offered, Waiting, Connecting, Open, Closed };
    static constexpr qsizetype MaxLine = 16 * 1024; // a longer line is cut there

    DccChat(int id, Network* network, const QString& nick);
    ~DccChat() override;

    int id() const { return id_; }
    const QString& nick() const { return nick_; }
    Network* network() const { return network_; }
    void forgetNetwork() { network_ = nullptr; }
    State state() const { return state_; }
    // The conversation's name: "=" and the nick.
    QString conversationName() const { return QLatin1Char('=') + nick_; }

    DccRequest request;
    DccAddress ownAddress;
    DccPortRange ports;
    int waitLimitMs = 300000;
    std::function<void(const QString& request)> sendCtcp;
    std::function<void(DccChat&, const QString& line)> lineReceived;
    // The chat opened, or ended (with why).
    std::function<void(DccChat&, const QString& status)> changed;

    // Offers a chat to the nick: listens and sends the offer (or a passive one).
    void offer(bool passive, const QString& token);
    // Accepts the offer received: connects, or (passive) listens and answers.
    void accept();
    // The answer to our passive offer.
    void passiveAnswered(const DccAddress& address, int port);
    // Sends one line; false when the chat is not open.
    bool sendLine(const QString& line);
    void close(const QString& why);

  private:
    void listen();
    void listenerReady();
    void connectFinished();
    void open(int fd);
    void readable();
    void tick();

    int id_;
    Network* network_;
    QString nick_;
    State state_ = State::Offered;
    int fd_ = -1;
    int listener_ = -1;
    QByteArray received_; // an unfinished line
    std::unique_ptr<QSocketNotifier> readNotifier_;
    std::unique_ptr<QSocketNotifier> writeNotifier_;
    QTimer waitTimer_;
};
