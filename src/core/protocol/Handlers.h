#pragma once
// The server event handlers. Each reads the current line through GetField and returns 1.
#include "protocol/Message.h"

#include <QString>
#include <QStringList>
#include <QStringView>

struct Client;

// Membership: joins, parts, nick changes, quits, kicks.
int reply_JOIN(Client& client, const FieldList& message);
int reply_PART(Client& client, const FieldList& message);
int reply_NICK(Client& client, const FieldList& message);
int reply_QUIT(Client& client, const FieldList& message, int count);
int reply_KICK(Client& client, const FieldList& message);
// Renames the nick in every channel list that has it and shows the text there.
void DisplayNICK(Client& client, const QString& oldNick, const QString& newNick, const QString& text);
// Removes the nick from every channel list that has it and shows the text there.
void DisplayQUIT(Client& client, const QString& nick, const QString& text);
// "*** Disconnected" in every conversation, the status tab included.
void DisplayDisconnected(Client& client);

// Messages, notices and the two client-to-client requests understood (ACTION, PING).
int reply_PRIVMSG(Client& client, const FieldList& message);
int reply_NOTICE(Client& client, const FieldList& message);
int Parsuj_CTCP(Client& client, const FieldList& message);
void ReceiveAction(Client& client, const FieldList& message, const QString& action);
void WyswietlAction(Client& client, const QString& nick, const QString& target, const QString& action);
// Answers a PING request, or shows how long our own PING took (a reply); argument is the
// text between "PING " and the closing delimiter.
int reply_CTCP_PING(Client& client, const FieldList& message, QStringView argument);
// The highlight colour (with the "highlight" sound) when the text contains an item of the
// highlight list, otherwise the given colour.
quint32 HighlightLine(Client& client, QStringView text, quint32 colour);

// Numeric replies.
int UserIsAway(Client& client, const FieldList& message);            // 301
int reply_ISON(Client& client, const FieldList& message);            // 303
int HostFromWhoisAutoban(Client& client, const FieldList& message);  // 311
int HideWhois(Client& client, const FieldList& message);             // 312, 317, 319, 338
int EndOfWhois(Client& client, const FieldList& message);            // 318
int NoTopic(Client& client, const FieldList& message);               // 331
int ShowTopic(Client& client, const FieldList& message);             // 332
int TopicSetBy(Client& client, const FieldList& message);            // 333
int ShowInviting(Client& client, const FieldList& message);          // 341
int wypelnij_liste(Client& client, const FieldList& message);        // 353
int koniec_listy(Client& client, const FieldList& message);          // 366
int ban2list(Client& client, const FieldList& message);              // 367
int EndOfBanList(Client& client, const FieldList& message);          // 368
int NickRejected(Client& client, const FieldList& message);          // 432, 433
// The ban-list removal prompt, run from the ban-list timer once the list is complete.
int koniec_banlisty(Client& client);
// The rows of the removal prompt: each collected mask in arrival order.
QStringList banlist2Listbox(const Client& client);
void FreeBanList(Client& client);

// Channel modes, topic changes and invitations.
int reply_MODE(Client& client, const FieldList& message);
int reply_TOPIC(Client& client, const FieldList& message);
int reply_INVITE(Client& client, const FieldList& message);
// Applies the operator and voice changes of the current MODE line to the channel's list.
void ParsujMody(Client& client, const FieldList& message);
// Copies the parameter starting at from (up to the next space or the end) and returns the
// position of that space, or the text's length.
qsizetype NextModeParam(QString& destination, QStringView modes, qsizetype from);
// Gives (2 operator, 1 voice) or takes (-2, -1) a status in one channel list. Returns 1.
int ZmienMod(Client& client, const QString& channel, const QString& nick, int change);
