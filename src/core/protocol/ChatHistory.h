#pragma once
// The server's history of a conversation (IRCv3 chathistory). On joining a channel or
// opening a query the lines said since the newest stored one are asked for (LATEST) and come
// back as a replay (Playback.h), de-duplicated by msgid against the stored history. Scrolling
// to the top of a conversation asks for the page before its oldest line (BEFORE); that page
// is put above the lines shown, once it has all come. After signing on, the private
// conversations that had lines since the last one seen are asked for (TARGETS) and opened.
#include "history/HistoryDatabase.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <deque>
#include <vector>

struct Conversation;
struct FieldList;
struct Network;
struct OpenBatch;

// Lines asked for when the setting "historyfetch" is absent.
constexpr int HistoryFetchLines = 100;

// One request sent and not yet answered; the server answers them in order.
struct HistoryRequest {
    enum Kind { Latest, Before, Targets };
    QString target; // the conversation's name; empty for Targets
    Kind kind = Latest;
    qint64 sentAtMs = 0;
    qint64 askedFromMs = 0; // Before: the time of the line asked from
};

// The lines of a BEFORE answer, gathered until its batch ends.
struct OlderLines {
    QString reference; // the batch's
    QString target;
    qint64 askedFromMs = 0;
    int received = 0;         // lines the server sent, shown or not
    qint64 oldestTimeMs = -1; // the oldest server time among them; -1: none had one
    std::vector<HistoryRecord> lines;
    QSet<QString> keys; // of the lines kept: msgid, else time and text
};

struct HistoryRequests {
    // Sent requests the server has not answered yet; bounded by one BEFORE per conversation.
    std::deque<HistoryRequest> pending;
    std::vector<OlderLines> gathering;
    OlderLines* current = nullptr; // the BEFORE answer the line being handled belongs to
    QString targetsBatch;          // the open TARGETS answer's batch
    QStringList targets;           // the private conversations it named so far
    bool targetsAsked = false;     // once a connection
};

// How many lines a request asks for: the setting "historyfetch", within the server's limit.
int historyFetchCount(const Network& network);

// The request for what a conversation missed: "CHATHISTORY LATEST <name> <reference> <n>",
// the reference being the newest stored msgid, else the newest stored time before this
// link opened, else "*"; empty when the server offers no chathistory.
QString missedLinesRequest(Network& network, const QString& conversation);
// Sends a LATEST request made by missedLinesRequest (nothing when it is empty).
void sendMissedLinesRequest(Network& network, const QString& conversation, const QString& request);
// Opens a private conversation (without selecting it) and, when it was not open, asks for
// its latest lines.
void openQueryWithHistory(Network& network, const QString& nick);
// The view of a conversation was scrolled to its top: asks for the page before its oldest
// line unless one is on its way, the beginning was reached, or the server keeps no history.
void requestOlderLines(Network& network, Conversation& conversation);
// After signing on: asks which private conversations had lines since the link was lost (or
// since the newest line stored of this network's conversations before this link).
void requestMissedTargets(Network& network);

// Reads "CHATHISTORY=n" of the server's 005 parameters.
void readHistorySupport(Network& network, QStringView parameters);

// A batch opened or ended: an answer to a request starts or is complete.
void historyBatchOpened(Network& network, const OpenBatch& batch);
void historyBatchEnded(Network& network, const OpenBatch& batch);
// A line is about to be handled: with its batch tag it may belong to a BEFORE answer.
void noteHistoryBatchLine(Network& network, QStringView batchReference);
// A replayed line is shown in a conversation: the oldest the server gave is remembered.
void noteReplayedLine(Conversation& conversation, const QString& msgid, qint64 timeMs);
// A line of a BEFORE answer about to be shown in conversation index: kept for the page and
// not shown now (true; dropped when shown already); false when the line belongs to no
// BEFORE answer. kept: stored to stay after the conversation closes.
bool gatherOlderLine(Network& network, int index, const QString& line, quint32 colour,
                     qint64 timeMs, bool kept);
// "CHATHISTORY TARGETS <name> <time>" of a TARGETS answer.
int onHistoryTarget(Network& network, const FieldList& message);
// Requests unanswered for a minute are given up (each poll tick).
void expireHistoryRequests(Network& network);
// "FAIL CHATHISTORY ...": the oldest request is answered with nothing.
void historyRequestFailed(Network& network);
// The link is gone: requests on their way are forgotten, and so is what they gathered.
void forgetHistoryRequests(Network& network);
