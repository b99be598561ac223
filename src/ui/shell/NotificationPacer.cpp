/*
 * Decides when desktop notifications may be raised. It keeps per-conversation state (last shown
 * time, newest held line, held count) in a hash, and the raise times of the last window in a
 * deque. offer raises a line at once or holds it. takeDue raises held lines once both the
 * conversation gap and the window cap allow it, at the time nextDueMs reports. dropHeld clears
 * held lines but keeps the last-shown times.
 */
#include "shell/NotificationPacer.h"

#include <algorithm>

qint64 NotificationPacer::conversationFreeMs(const Conversation& conversation) const {
    // -1 means never shown, so a new conversation is free at once.
    return conversation.lastShownMs < 0 ? 0 : conversation.lastShownMs + ConversationGapMs;
}

qint64 NotificationPacer::windowFreeMs(qint64 nowMs) const {
    if (recentShownMs_.size() < size_t(WindowCap)) return nowMs;
    // Example: with raises at 0, 1000, 2000 and 3000 ms, the fourth-newest is at 0, so room opens
    // at 10000.
    return recentShownMs_[recentShownMs_.size() - size_t(WindowCap)] + WindowMs;
}

void NotificationPacer::forgetOld(qint64 nowMs) {
    while (!recentShownMs_.empty() && recentShownMs_.front() + WindowMs <= nowMs)
        recentShownMs_.pop_front();
    // A conversation whose gap is over and that holds nothing has nothing left to remember.
    conversations_.removeIf([nowMs, this](const auto& entry) {
        return entry.value().heldLines == 0 && conversationFreeMs(entry.value()) <= nowMs;
    });
}

NotificationPacer::Notice NotificationPacer::take(const QString& name, qint64 nowMs) {
    Conversation& conversation = conversations_[name];
    Notice notice{name, conversation.heldLine, conversation.heldLines};
    conversation.heldLine.clear();
    conversation.heldLines = 0;
    conversation.lastShownMs = nowMs;
    recentShownMs_.push_back(nowMs);
    held_.removeOne(name);
    return notice;
}

std::optional<NotificationPacer::Notice>
NotificationPacer::offer(const QString& conversation, const QString& line, qint64 nowMs) {
    forgetOld(nowMs);
    Conversation& entry = conversations_[conversation];
    entry.heldLine = line;
    // Only the first held line appends the name to held_, which keeps held_ ordered by how long
    // each has been held.
    if (entry.heldLines++ == 0) held_.append(conversation);
    // Lines held for want of room in the cap were raised when the room came (takeDue at
    // nextDueMs): room now is this line's to take.
    if (conversationFreeMs(entry) > nowMs || windowFreeMs(nowMs) > nowMs) return std::nullopt;
    return take(conversation, nowMs);
}

std::vector<NotificationPacer::Notice> NotificationPacer::takeDue(qint64 nowMs) {
    forgetOld(nowMs);
    std::vector<Notice> due;
    // Loops over a copy, because take removes names from held_ during the loop.
    const QStringList waiting = held_;
    for (const QString& name : waiting) {
        // Each take adds a raise time, so the cap can fill part way through; later names stay
        // held.
        if (windowFreeMs(nowMs) > nowMs) break;
        if (conversationFreeMs(conversations_.value(name)) <= nowMs)
            due.push_back(take(name, nowMs));
    }
    return due;
}

std::optional<qint64> NotificationPacer::nextDueMs() const {
    if (held_.isEmpty()) return std::nullopt;
    qint64 soonest = -1;
    for (const QString& name : held_) {
        // A conversation never shown gives 0, which is already due.
        const qint64 free = conversationFreeMs(conversations_.value(name));
        soonest = soonest < 0 ? free : std::min(soonest, free);
    }
    // The cap's room opens when the oldest notice in the window leaves it.
    if (recentShownMs_.size() >= size_t(WindowCap))
        soonest =
            std::max(soonest, recentShownMs_[recentShownMs_.size() - size_t(WindowCap)] + WindowMs);
    return soonest;
}

void NotificationPacer::dropHeld() {
    for (const QString& name : std::as_const(held_)) {
        // lastShownMs stays, so the conversation's gap still applies to its next line.
        Conversation& conversation = conversations_[name];
        conversation.heldLine.clear();
        conversation.heldLines = 0;
    }
    held_.clear();
}
