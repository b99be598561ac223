#pragma once
// Finds a connection that has died without closing: when the server has said nothing for a
// while ("lagcheck" seconds, 0: never) it is sent a PING; a server that sends no line at all
// within "lagtimeout" seconds after it has timed out. The answering PONG measures the lag.
// Every received line passes through here on its way to the client's own dispatcher.
#include "protocol/Message.h"

#include <QString>

struct Network;

class LagCheck : public LineDispatcher {
  public:
    static constexpr int DefaultCheckSeconds = 60;
    static constexpr int DefaultTimeoutSeconds = 60;
    // How long the answer to a check asked for at once (checkNow) is waited for at most.
    static constexpr int QuickTimeoutSeconds = 15;

    LagCheck(Network& network, LineDispatcher& next) : network_(network), next_(next) {}

    // A new connection: heard from just now, nothing asked, the lag unknown.
    void start();
    // No connection: nothing asked, the lag unknown.
    void stop();
    // Once a second: sends the PING when it is due; false when the server has timed out.
    bool tick();
    // The link may have died unseen (the computer woke from sleep, the network changed): the
    // PING goes out now and its answer is waited for at most QuickTimeoutSeconds.
    void checkNow();
    // The round trip of the last answered PING in milliseconds; -1 before the first.
    qint64 lagMs() const { return lagMs_; }

    void dispatchServerLine(const FieldList& message, int count) override;

  private:
    qint64 nowMs() const;
    int seconds(const char* setting, int fallback) const;
    // Our own PONG, which is not shown.
    bool isAnswer(const FieldList& message, int count) const;
    void ask(qint64 now);

    Network& network_;
    LineDispatcher& next_;
    qint64 lastHeardMs_ = 0;
    qint64 askedMs_ = -1; // when the PING went out; -1: none waits for its answer
    bool quick_ = false;  // the PING waiting was asked for by checkNow
    QString token_;
    qint64 lagMs_ = -1;
};
