#include "ReplyLimiter.h"

bool ReplyLimiter::allow(qint64 nowMs) {
    if (sinceMs_ == 0 || nowMs < sinceMs_) {
        sinceMs_ = nowMs; // the first request, or the clock was set back: nothing earned
    } else {
        const qint64 earned = (nowMs - sinceMs_) / IntervalMs;
        credit_ = int(qMin<qint64>(Burst, credit_ + earned));
        sinceMs_ += earned * IntervalMs;
    }
    if (credit_ == 0) return false;
    --credit_;
    return true;
}
