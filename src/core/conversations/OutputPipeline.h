#pragma once
// The one path by which a line reaches a conversation: time stamp, routing, the
// conversation log, the text view and the tab's activity mark. Also the socket-error
// reporters, which show their errors through it.
#include "Network.h"
#include "colours/LineColour.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class LogFile;

// Adds a line to the conversation called name; the empty name, or a name without a tab,
// means the status tab. With "tstamps" not 0 the line starts with "[HH:MM] ". The line is
// logged first when the conversation kind's switch ("logchan" for # channels, "logpriv" for
// every other name, "logstat" for the status tab) is 1, then shown; a tab that is not the
// selected one is marked with the colour (grey for black) and the activity of the line's
// colour class (none for a fixed colour: the program's own lines); a highlight or a message
// in a private conversation is also added to the mentions. colour is a line colour
// (LineColour.h): a class, or a fixed colour, and the speaker's place in text. A replayed
// line (Playback.h) leaves the tab unmarked and is dropped, returning 0, when the
// conversation's stored history already holds it. A tab's first line comes after what it
// shows of its past (EarlierLines.h).
int showLine(Network& network, const QString& name, const QString& text, quint32 colour);

// Whether conversation index's kind is logged: "logchan" for # channels, "logpriv" for every
// other name, "logstat" for the status tab (0) set to 1.
bool isLogged(const Network& network, int index);
// The name conversation index's log files go by, chosen once: its own (the status tab's
// caption), with the network's after it when another network has a conversation of that name.
const QString& conversationLogName(Network& network, int index);
// Adds a finished line (time stamp and all) to conversation index: to the history store
// (kept: it stays after the tab closes), its view, and the view's observers. It is neither
// logged nor marks the tab.
void appendToView(Network& network, int index, const QString& line, quint32 colour, bool kept,
                  const QDateTime& shownTime);

// Appends an encoded line to the log of the conversation named name for the day of
// localTime, in "logpath", through the conversation's open log file. A line that cannot be
// written is reported and lost; nothing else is affected. The status tab says so when the
// first line is lost and again when lines are logged once more. Returns 0 when lost.
int logLine(Network& network, LogFile& file, const QString& name, const QByteArray& line,
            const QDateTime& localTime);

// Reports a socket error (written to the error log when "debug" is 1) and, when code is not
// 0, shows it in the status tab.
int logSocketError(Network& network, const QString& label, const QString& operation, int code);
// "*** [" code "] " and the system's text for the code in the status tab, colour class Info;
// the connection counts as lost from then on.
void showSocketError(Network& network, int code);
