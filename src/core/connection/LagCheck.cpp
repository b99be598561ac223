#include "LagCheck.h"

#include "Network.h"

void LagCheck::start() {
    stop();
    lastHeardMs_ = nowMs();
}

void LagCheck::stop() {
    askedMs_ = -1;
    quick_ = false;
    lagMs_ = -1;
}

qint64 LagCheck::nowMs() const {
    return network_.env.clock.now().toMSecsSinceEpoch();
}

int LagCheck::seconds(const char* setting, int fallback) const {
    const int value = network_.env.settings.readNumber(QString::fromLatin1(setting));
    return value < 0 ? fallback : value; // absent from an older settings file: the default
}

bool LagCheck::tick() {
    const qint64 now = nowMs();
    if (askedMs_ >= 0) {
        int limit = seconds("lagtimeout", DefaultTimeoutSeconds);
        if (limit <= 0) limit = DefaultTimeoutSeconds;
        if (quick_) limit = qMin(limit, QuickTimeoutSeconds);
        const qint64 limitMs = qint64(limit) * 1000;
        const bool expired = now - askedMs_ >= limitMs;
        if (lastHeardMs_ < askedMs_) return !expired; // nothing at all since the PING
        if (!expired) return true; // alive; the answer may still come and measure the lag
        askedMs_ = -1;             // alive but never answered: ask again after a silence
        quick_ = false;
    }
    const int checkSeconds = seconds("lagcheck", DefaultCheckSeconds);
    if (checkSeconds > 0 && now - lastHeardMs_ >= qint64(checkSeconds) * 1000) ask(now);
    return true;
}

void LagCheck::ask(qint64 now) {
    askedMs_ = now;
    token_ = QStringLiteral("kelpy-lag-%1").arg(now);
    SendLine(network_, QStringLiteral("PING :") + token_);
}

void LagCheck::checkNow() {
    if (quick_) return; // one check at a time: its answer or its time-out decides
    quick_ = true;
    ask(nowMs());
}

bool LagCheck::isAnswer(const FieldList& message, int count) const {
    if (askedMs_ < 0 || count < 2) return false;
    const int command = message.getField(0) == QLatin1String("PONG") ? 0 : 1;
    return message.getField(command) == QLatin1String("PONG") &&
           message.getField(count - 1).trimmed() == token_;
}

void LagCheck::dispatchServerLine(const FieldList& message, int count) {
    lastHeardMs_ = nowMs();
    if (isAnswer(message, count)) {
        lagMs_ = lastHeardMs_ - askedMs_;
        askedMs_ = -1;
        quick_ = false;
        return;
    }
    next_.dispatchServerLine(message, count);
}
