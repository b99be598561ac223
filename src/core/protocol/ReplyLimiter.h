#pragma once
// How often the client answers requests on its own (CTCP PING): a small burst at once, then
// one more every two seconds; a request beyond that is dropped. A flood of requests from
// other users so never makes the client flood the server and be disconnected for it.
#include <QtGlobal>

class ReplyLimiter {
  public:
    static constexpr int Burst = 3;            // replies allowed at once
    static constexpr qint64 IntervalMs = 2000; // one more allowed after each interval

    // True when a reply may go out now (and counts it); false when it is to be dropped.
    bool allow(qint64 nowMs);
    // A new connection starts with the whole burst.
    void reset() { *this = ReplyLimiter(); }

  private:
    int credit_ = Burst;
    qint64 sinceMs_ = 0; // when the credit was last topped up; 0: never
};
