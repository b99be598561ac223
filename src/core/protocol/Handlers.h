#pragma once
// The server event handlers. Each reads the current line through getField.
#include "protocol/Dispatch.h"
#include "protocol/Message.h"

#include <QString>
#include <QStringList>
#include <QStringView>

struct Client;

// Membership: joins, parts, nick changes, quits, kicks.
int onJoin(Client& client, const FieldList& message);
int onPart(Client& client, const FieldList& message);
int onNick(Client& client, const FieldList& message);
int onQuit(Client& client, const FieldList& message, int count);
int onKick(Client& client, const FieldList& message);
// Renames the nick in every channel list that has it and shows the text there.
void renameNickEverywhere(Client& client, const QString& oldNick, const QString& newNick,
                          const QString& text);
// Removes the nick from every channel list that has it and shows the text there.
void removeNickEverywhere(Client& client, const QString& nick, const QString& text);
// "*** Disconnected" in every conversation, the status tab included.
void showDisconnected(Client& client);

// Messages, notices and the two client-to-client requests understood (ACTION, PING).
int onPrivmsg(Client& client, const FieldList& message);
int onNotice(Client& client, const FieldList& message);
int onCtcp(Client& client, const FieldList& message);
void onAction(Client& client, const FieldList& message, const QString& action);
void showAction(Client& client, const QString& nick, const QString& target, const QString& action);
// Answers a PING request, or shows how long our own PING took (a reply); argument is the
// text between "PING " and the closing delimiter.
int onCtcpPing(Client& client, const FieldList& message, QStringView argument);
// The highlight colour (with the "highlight" sound) when the text contains an item of the
// highlight list, otherwise the given colour.
quint32 highlightColour(Client& client, QStringView text, quint32 colour);

// Numeric replies (NumericReplies.h).
int onAway(Client& client, const FieldList& message);      // RPL_AWAY
int onIson(Client& client, const FieldList& message);      // RPL_ISON
int onWhoisUser(Client& client, const FieldList& message); // RPL_WHOISUSER
// RPL_WHOISSERVER, RPL_WHOISIDLE, RPL_WHOISCHANNELS, RPL_WHOISACTUALLY
int onWhoisDetail(Client& client, const FieldList& message);
int onEndOfWhois(Client& client, const FieldList& message);   // RPL_ENDOFWHOIS
int onNoTopic(Client& client, const FieldList& message);      // RPL_NOTOPIC
int onTopicText(Client& client, const FieldList& message);    // RPL_TOPIC
int onTopicSetBy(Client& client, const FieldList& message);   // RPL_TOPICWHOTIME
int onInviting(Client& client, const FieldList& message);     // RPL_INVITING
int onNamesReply(Client& client, const FieldList& message);   // RPL_NAMREPLY
int onEndOfNames(Client& client, const FieldList& message);   // RPL_ENDOFNAMES
int onBanListEntry(Client& client, const FieldList& message); // RPL_BANLIST
int onEndOfBanList(Client& client, const FieldList& message); // RPL_ENDOFBANLIST
// ERR_ERRONEUSNICKNAME, ERR_NICKNAMEINUSE
int onNickRejected(Client& client, const FieldList& message);
// The ban-list removal prompt, run from the ban-list timer once the list is complete.
int promptBanRemoval(Client& client);
// Both nicks were refused at sign-on: asks for another and sends it, or gives the
// connection up (no reconnect) when the prompt is cancelled. Does nothing once signed on or
// disconnected meanwhile.
int promptNewNick(Client& client);
// The rows of the removal prompt: each collected mask in arrival order.
QStringList banListRows(const std::vector<BanEntry>& entries);

// Channel modes, topic changes and invitations.
int onMode(Client& client, const FieldList& message);
int onTopic(Client& client, const FieldList& message);
int onInvite(Client& client, const FieldList& message);
// Applies the rank changes (operator, voice and the server's other ranks) of the current
// MODE line to the channel's list.
void applyModeChanges(Client& client, const FieldList& message);
// Gives or takes the rank of a mode letter (o, v, h, a, q) in one channel list; other rank
// letters change nothing.
void changeRank(Client& client, const QString& channel, const QString& nick, QChar letter,
                bool give);
// Copies the parameter starting at from (up to the next space or the end) and returns the
// position of that space, or the text's length.
qsizetype nextModeParam(QString& destination, QStringView modes, qsizetype from);
// Gives (2 operator, 1 voice) or takes (-2, -1) a status in one channel list.
int changeNickStatus(Client& client, const QString& channel, const QString& nick, int change);
