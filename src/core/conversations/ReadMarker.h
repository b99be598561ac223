#pragma once
// Where the user stopped reading a conversation: the unread marker is drawn above the first
// line that came after it. It moves to the end when the user leaves the conversation (another
// tab chosen, the window left), goes when the user writes in it, and follows what another
// client of the same account reports as read.
#include <QtGlobal>
#include <deque>
#include <utility>

class ReadMarker {
  public:
    // The lines whose times are kept for placing a read position reported by the server.
    static constexpr int KeptTimes = 2048;

    // A line was added to the conversation: its number and time (ms since the epoch).
    void lineAdded(int line, qint64 msecs);
    // count older lines were put before line 0: every line number grows by count.
    void linesPrepended(int count);
    // The user left the conversation having seen all lineCount lines.
    void leave(int lineCount);
    // The user wrote in the conversation: everything before is read.
    void clear() { line_ = -1; }
    // Another client read up to msecs: the marker goes above the first line newer than that
    // (and goes when there is none). Returns whether the marker moved.
    bool readUpTo(qint64 msecs, int lineCount);
    // The line the marker is drawn above; -1 when there is no unread line to mark.
    int lineAbove(int lineCount) const;
    // The time of the newest line; 0 before the first.
    qint64 newestTime() const { return times_.empty() ? 0 : times_.back().second; }
    // The latest read time the server knows of (sent or heard); 0 when none.
    qint64 sentTime() const { return sentTime_; }
    void setSentTime(qint64 msecs) { sentTime_ = msecs; }

  private:
    int line_ = -1;
    qint64 sentTime_ = 0;
    std::deque<std::pair<int, qint64>> times_; // the newest lines' numbers and times
};
