#pragma once
// What a bouncer or the server replays: a bouncer's buffer after sign-on, a chathistory
// reply, or any line whose server time is well before this link opened. Such a line is shown
// with its own time, raises no sound, notification or unread mark, and is dropped when the
// conversation's stored history already holds it. The replayed lines of one conversation
// are framed by a "Playback" line before the first and an end line with their count and
// time span after the last.
#include <QDateTime>
#include <QString>
#include <vector>

struct Network;
struct FieldList;

struct PlaybackRun {
    QString conversation; // the tab's name; empty: the status tab
    int lines = 0;
    QDateTime first; // the shown times of the first and last replayed lines
    QDateTime last;
};

struct PlaybackRuns {
    // A line stamped this long before the link opened is a replay; less may be the server's
    // clock being a little behind ours.
    static constexpr int ClockSkewSeconds = 60;
    std::vector<PlaybackRun> runs; // conversations showing a replay now, in order of start
    bool framing = false;          // a "Playback" or end line is being shown
};

// Batch types whose lines are replays: a bouncer's buffer and the server's history.
bool isHistoryBatchType(QStringView type);
// Whether the line being dispatched is a replay: it belongs to a history batch (or a batch
// nested in one), or its server time (server.lineTime) is well before the link opened.
// batch: the line's batch reference, empty for none.
bool isReplayedLine(const Network& network, const QString& batch);
// Whether a line of this command is shown when replayed: messages and notices are; joins,
// parts, modes and the like describe the past and would change today's nick lists.
bool isReplayedCommandShown(QStringView command);
// A replayed line is about to be shown in conversation index (0: status tab): the first of
// a run shows the "Playback" line first.
void notePlaybackLine(Network& network, int index, const QDateTime& shownTime);
// The replay is over: each conversation's run ends with its count and time span.
void endPlayback(Network& network);
// A live line is about to be handled, or one was: with no history batch open the runs end.
void endPlaybackBeforeLiveLine(Network& network);
