#pragma once
// What a conversation shows of its past when its tab opens, before its first new line. One
// source only, so no line shows twice: the history store's lines of the conversation when it
// holds any; else, for a kind of conversation that is logged, the newest lines of its log
// files, each day's under a line with the log's date and all of them above an end line.
// Lines from the log are shown as a replay is (Playback.h): marking no tab and raising no
// sound, notification or mention. They are not logged again; with the store on they are
// stored, so the next start shows them from the store.
#include <QDate>
#include <QString>

struct Network;

// Lines of the log shown when the setting "scrollbacklines" is absent, and the most it may
// be set to; 0 shows none.
constexpr int DefaultScrollbackLines = 50;
constexpr int MostScrollbackLines = 1000;

// Fills the view of conversation index (not the status tab), which holds no lines yet.
void showEarlierLines(Network& network, int index);

// The line above the log lines of a day, and the line after the last of them.
QString loggedDayHeading(const QDate& day);
QString loggedLinesEnd();
