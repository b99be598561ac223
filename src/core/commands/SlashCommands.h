#pragma once
// The slash commands: the protocol line each known command word sends, and its local echo.
#include <QString>
#include <QStringView>

struct Network;

// Runs one command line for the conversation named conversation. The command word (with its
// "/", in any case) is matched ignoring case; unknown words are dropped without a word.
// Returns 1 after a /quit went to the server, else 0.
int sendCommand(Network& network, const QString& command, const QString& conversation,
                const QString& line);

// Sends the line without its leading "/", with a ":" in front of word n: right after the
// n-th run of spaces, at the very end when that run ends the line. With n = 0, or fewer
// runs, no ":" is added.
int sendWithTrailing(Network& network, QStringView line, int n);
// QUIT with the stored quit message ("quitmsg"), as a /quit without a reason sends it.
int sendQuitMessage(Network& network);

// Seconds since 1970-01-01 00:00:00 UTC, as a 32-bit number (the CTCP PING time stamp).
qint64 pingTimeStamp(const Network& network);

// The first n characters of source (all of it when shorter).
inline QString copyChars(QStringView source, qsizetype n) {
    return source.left(n).toString();
}
