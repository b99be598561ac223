#pragma once
// The server event handlers. Each reads the current line through getField.
#include "protocol/Dispatch.h"
#include "protocol/Message.h"

#include <QString>
#include <QStringList>
#include <QStringView>

struct Network;

// Membership: joins, parts, nick changes, quits, kicks.
int onJoin(Network& network, const FieldList& message);
int onPart(Network& network, const FieldList& message);
int onNick(Network& network, const FieldList& message);
int onQuit(Network& network, const FieldList& message, int count);
int onKick(Network& network, const FieldList& message);
// Renames the nick in every channel list that has it and shows the text there.
void renameNickEverywhere(Network& network, const QString& oldNick, const QString& newNick,
                          const QString& text);
// Removes the nick from every channel list that has it and shows the text there (nothing
// for an empty text).
void removeNickEverywhere(Network& network, const QString& nick, const QString& text);

// Channels across a lost link and a kick (Rejoin.cpp).
// "*** Disconnected" in the status tab and, when the link had signed on, in every
// conversation, whose channels are then marked not joined (emptied nick lists) and joined
// again on the next sign-on.
void markLinkLost(Network& network, bool signedOn);
// At sign-on: "*** Reconnected" in every conversation kept, and JOIN, with their keys, for
// the channels the lost link left.
void rejoinChannels(Network& network);
// JOIN for a kept channel tab with its key; its tab is not selected when the join is confirmed.
void joinAgain(Network& network, const QString& channel);
// The keys of a typed JOIN's parameters ("#a,#b key1,key2"), kept until the join is confirmed.
void rememberJoinKeys(Network& network, QStringView parameters);
// A channel's key changed (MODE +k, -k with an empty key).
void rememberChannelKey(Network& network, const QString& channel, const QString& key);
// Our own JOIN: the channel's tab (created when absent) is joined, takes its typed key, and
// is selected unless the join was one of ours made without the user (a rejoin). True for such
// an automatic join.
bool ownJoinConfirmed(Network& network, const QString& channel);

// Messages, notices and the client-to-client (CTCP) requests: ACTION, PING, VERSION, TIME,
// CLIENTINFO and SOURCE.
int onPrivmsg(Network& network, const FieldList& message);
int onNotice(Network& network, const FieldList& message);
int onCtcp(Network& network, const FieldList& message);
void onAction(Network& network, const FieldList& message, const QString& action);
void showAction(Network& network, const QString& nick, const QString& target,
                const QString& action);
// Answers a PING request, or shows how long our own PING took (a reply); argument is the
// text between "PING " and the closing delimiter.
int onCtcpPing(Network& network, const FieldList& message, QStringView argument);
// The text answering a CTCP request word (upper case); empty for a word not answered.
QString ctcpAnswer(const Network& network, const QString& command);
// Answers a request (within the limit PING answers share) and shows it like PING's.
void answerCtcp(Network& network, const FieldList& message, const QString& command);
// A reply to one of our requests other than PING: "[nick WORD reply]: text".
void showCtcpReply(Network& network, const FieldList& message, const QString& command,
                   QStringView argument);
// The highlight class (with the "highlight" sound) when the text names the user's own nick (as
// a word, unless "hlownnick" is 0) or contains an item of the highlight list, otherwise the
// given colour.
quint32 highlightColour(Network& network, QStringView text, quint32 colour);
// Whether nick occurs in text as a word of its own, ignoring case.
bool mentionsNick(QStringView text, QStringView nick);

// The read position shared with the server (ReadMarkers.cpp, draft/read-marker): MARKREAD
// with the time of the newest line of a conversation the user left, and the server's
// MARKREAD moving the unread marker.
void sendReadMarker(Network& network, int index);
int onMarkRead(Network& network, const FieldList& message);

// What the server tells about users (UserUpdates.cpp): away-notify, account-notify,
// extended-join, account-tag, chghost, setname. The nick lists keep it.
int onAwayNotify(Network& network, const FieldList& message); // AWAY
int onAccount(Network& network, const FieldList& message);    // ACCOUNT
int onChangeHost(Network& network, const FieldList& message); // CHGHOST
int onSetName(Network& network, const FieldList& message);    // SETNAME
// The account (and real name) an extended JOIN names.
void noteExtendedJoin(Network& network, const FieldList& message);
// The account a line's account tag names ("*": logged out).
void noteAccount(Network& network, const QString& nick, const QString& account);

// Batches of lines (Batch.cpp): netsplits and netjoins are summed up in one line per channel.
int onBatch(Network& network, const FieldList& message);
// A line of an open batch that is collected rather than shown; false: handle it as usual.
bool collectBatchedLine(Network& network, const FieldList& message, int count);
// Ends the batches open for more than OpenBatches::MaxSeconds, and the client's own ones that
// had no line for OpenBatches::QuietMs, showing what each collected: called for each line of
// the server and on each poll tick.
void endStaleBatches(Network& network);
// A quit whose reason names two servers (a netsplit on a server without batches) collected
// into the split's summary; false: an ordinary quit.
bool collectSplitQuit(Network& network, const QString& nick, const QString& reason);
// The join of a nick a netsplit took away collected into the netjoin's summary; false: an
// ordinary join.
bool collectJoinAfterSplit(Network& network, const FieldList& message);

// FAIL, WARN and NOTE (StandardReplies.cpp), in the tab they concern.
int onStandardReply(Network& network, const FieldList& message);

// MONITOR (Monitor.cpp): the notify list watched by the server where it offers it.
// The server's 005 named MONITOR=n: the notify list goes to the server, in chunks.
void startMonitoring(Network& network, int limit);
// The notify list changed: the server's list follows (additions and removals only).
void updateMonitorList(Network& network);
int onMonitorOnline(Network& network, const FieldList& message);  // RPL_MONONLINE
int onMonitorOffline(Network& network, const FieldList& message); // RPL_MONOFFLINE
// The MONITOR token of a 005 reply's parameters, if any.
void readMonitorSupport(Network& network, QStringView parameters);

// Numeric replies (NumericReplies.h).
int onAway(Network& network, const FieldList& message);      // RPL_AWAY
int onIson(Network& network, const FieldList& message);      // RPL_ISON
int onWhoisUser(Network& network, const FieldList& message); // RPL_WHOISUSER
// RPL_WHOISSERVER, RPL_WHOISIDLE, RPL_WHOISCHANNELS, RPL_WHOISACTUALLY
int onWhoisIdle(Network& network, const FieldList& message);
int onWhoisDetail(Network& network, const FieldList& message);
int onEndOfWhois(Network& network, const FieldList& message); // RPL_ENDOFWHOIS
int onNoTopic(Network& network, const FieldList& message);    // RPL_NOTOPIC
int onTopicText(Network& network, const FieldList& message);  // RPL_TOPIC
int onTopicSetBy(Network& network, const FieldList& message); // RPL_TOPICWHOTIME
int onInviting(Network& network, const FieldList& message);   // RPL_INVITING
// LIST replies (321, 322, 323): into the network's channel listing.
int onListStart(Network& network, const FieldList& message);
int onListEntry(Network& network, const FieldList& message);
int onListEnd(Network& network, const FieldList& message);
int onNamesReply(Network& network, const FieldList& message);   // RPL_NAMREPLY
int onEndOfNames(Network& network, const FieldList& message);   // RPL_ENDOFNAMES
int onBanListEntry(Network& network, const FieldList& message); // RPL_BANLIST
int onEndOfBanList(Network& network, const FieldList& message); // RPL_ENDOFBANLIST
// ERR_ERRONEUSNICKNAME, ERR_NICKNAMEINUSE
int onNickRejected(Network& network, const FieldList& message);
// The ban-list removal prompt, run from the ban-list timer once the list is complete.
int promptBanRemoval(Network& network);
// What came of the new-nick prompt.
enum class NickPrompt {
    NotAsked,     // signed on or disconnected before it opened, or signed on while it was open
    NickSent,     // the nick typed went to the server
    ConnectAgain, // the server dropped the link while the prompt was open (servers wait only
                  // so long for a nick): the nick typed is kept for the next connection
    GivenUp,      // cancelled: the connection is given up, with no reconnect
};
// Both nicks were refused at sign-on: asks for another and sends it, or gives the
// connection up when the prompt is cancelled.
NickPrompt promptNewNick(Network& network);
// The rows of the removal prompt: each collected mask in arrival order.
QStringList banListRows(const std::vector<BanEntry>& entries);

// Channel modes, topic changes and invitations.
int onMode(Network& network, const FieldList& message);
int onTopic(Network& network, const FieldList& message);
int onInvite(Network& network, const FieldList& message);
// Applies the rank changes (operator, voice and the server's other ranks) of the current
// MODE line to the channel's list.
void applyModeChanges(Network& network, const FieldList& message);
// Gives or takes the rank of a mode letter (o, v, h, a, q) in one channel list; other rank
// letters change nothing.
void changeRank(Network& network, const QString& channel, const QString& nick, QChar letter,
                bool give);
// Copies the parameter starting at from (up to the next space or the end) and returns the
// position of that space, or the text's length.
qsizetype nextModeParam(QString& destination, QStringView modes, qsizetype from);
// Gives (2 operator, 1 voice) or takes (-2, -1) a status in one channel list.
int changeNickStatus(Network& network, const QString& channel, const QString& nick, int change);
