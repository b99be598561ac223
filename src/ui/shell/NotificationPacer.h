#pragma once
// How often desktop notifications are raised. A burst of lines (a flood) must not raise one
// notification per line: each conversation raises at most one every ConversationGapMs, and
// all conversations together at most WindowCap every WindowMs. A line that may not be shown
// yet is held, the newest replacing the one held before and counted, and comes due later as
// one notice standing for every line held.
#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

class NotificationPacer {
  public:
    static constexpr qint64 ConversationGapMs = 5000;
    static constexpr int WindowCap = 4;
    static constexpr qint64 WindowMs = 10000;

    struct Notice {
        QString conversation;
        QString line;  // the newest line
        int lines = 1; // how many lines arrived since the conversation's last notice
    };

    // A line for a conversation arrived at nowMs (a steady clock): the notice to raise now,
    // or none when it is held.
    std::optional<Notice> offer(const QString& conversation, const QString& line, qint64 nowMs);
    // The held notices that may be raised at nowMs, longest held first.
    std::vector<Notice> takeDue(qint64 nowMs);
    // When a held notice comes due; none while nothing is held.
    std::optional<qint64> nextDueMs() const;
    // Forgets what is held (the user is looking at the window now).
    void dropHeld();

  private:
    struct Conversation {
        qint64 lastShownMs = -1;
        QString heldLine;
        int heldLines = 0;
    };
    // When conversation may raise its next notice, as far as its own gap goes.
    qint64 conversationFreeMs(const Conversation& conversation) const;
    // When the cap over all conversations next leaves room.
    qint64 windowFreeMs(qint64 nowMs) const;
    Notice take(const QString& name, qint64 nowMs);
    void forgetOld(qint64 nowMs);

    QHash<QString, Conversation> conversations_;
    QStringList held_;                 // conversations with a held line, longest held first
    std::deque<qint64> recentShownMs_; // when the notices of the last WindowMs were raised
};
