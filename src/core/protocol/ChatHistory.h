#pragma once
// The server's history of a conversation (IRCv3 chathistory): on joining a channel the
// lines said since the newest stored one are asked for, and come back as a replay
// (Playback.h), de-duplicated by msgid against the stored history.
#include <QString>
#include <QStringView>

struct Network;

// Lines asked for at most when the server names no smaller limit.
constexpr int HistoryFetchLines = 100;

// The request for what a conversation missed: "CHATHISTORY LATEST <name> <reference> <n>",
// the reference being the newest stored msgid, else the newest stored time before this
// link opened, else "*"; empty when the server offers no chathistory.
QString missedLinesRequest(Network& network, const QString& conversation);
// Reads "CHATHISTORY=n" of the server's 005 parameters.
void readHistorySupport(Network& network, QStringView parameters);
