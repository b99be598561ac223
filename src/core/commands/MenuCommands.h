#pragma once
// The commands behind the Commands menu and the conversation, nick-list and status menus:
// each asks for missing text with a prompt and then runs a command line (with its echoes),
// sends a finished line directly (no echo), or changes local state. The widgets show the
// menus; the chosen command id comes here.
#include "Platform.h"

#include <QString>

struct Network;

// Command ids, carried by the menu items.
enum MenuId : int {
    // The Commands menu.
    IdJoin = 40101,
    IdPart = 40102,
    IdList = 40103,
    IdNames = 40104,
    IdWhois = 40105,
    IdWhowas = 40106,
    IdWho = 40107,
    IdNewNick = 40108,
    IdQuit = 40109,
    IdTopic = 40110,
    IdInvite = 40111,
    IdKick = 40112,
    IdNotice = 40113,
    // The nick-list and private conversation menus.
    IdUserPing = 40301,
    IdUserWhois = 40303,
    IdUserQuery = 40304,
    IdUserIgnore = 40305,
    IdUserUnignore = 40306,
    IdUserOp = 40307,
    IdUserDeop = 40308,
    IdUserVoice = 40309,
    IdUserDevoice = 40310,
    IdUserKick = 40311,
    IdUserKickReason = 40312,
    IdUserBan = 40313,
    IdUserBanKick = 40314,
    IdUserBanKickReason = 40315,
    IdUserNotice = 40316,
    // The channel menu.
    IdPrivateOn = 40401,
    IdPrivateOff = 40402,
    IdSecretOn = 40403,
    IdSecretOff = 40404,
    IdInviteOn = 40405,
    IdInviteOff = 40406,
    IdTopicByOps = 40407,
    IdTopicByAll = 40408,
    IdTopicShow = 40409,
    IdTopicChange = 40410,
    IdNoMessagesOn = 40411,
    IdNoMessagesOff = 40412,
    IdModeratedOn = 40413,
    IdModeratedOff = 40414,
    IdLimitOff = 40415,
    IdLimit5 = 40416,
    IdLimit10 = 40417,
    IdLimit20 = 40418,
    IdLimit50 = 40419,
    IdLimit100 = 40420,
    IdKeyOn = 40421,
    IdKeyOff = 40422,
    IdRemoveBan = 40423,
    IdRejoin = 40424,
    // Shared by the conversation menus.
    IdScrollOn = 40497,
    IdScrollOff = 40498,
    IdCloseTab = 40499,
    // The status menu.
    IdAway = 40501,
    IdUnaway = 40502,
    // The input box's edit menu.
    IdCut = 40601,
    IdCopy = 40602,
    IdPaste = 40603,
    IdDelete = 40604,
    // Prompts that serve no menu item.
    IdNickInUse = 432,
    IdBanList = 368,
};

// The caption, labels and limits of the prompt of a command id; an unknown id gives a
// prompt with neither caption nor label.
Prompt promptFor(int type);

// A name from the server can be put into a protocol line as one middle parameter: it is not
// empty, holds no space, CR, LF or NUL and does not begin with ":".
bool isSafeParameter(const QString& name);

// command + " " + target (when not empty) + " " + answer (when not empty), run as a command
// line for the conversation named target. Returns runCommandLine's result.
int sendMenuCommand(Network& network, const QString& command, const QString& target,
                    const QString& answer);

// A Commands menu item: its prompt, then the command line. Returns 1 when a quit line went
// to the server, else 0 (cancelled too); only a quit line sent turns reconnecting off, any
// other item turns it back on.
int runCommandsMenu(Network& network, int id);
// The status tab's menu.
void runStatusMenu(Network& network, int id);
// A channel's menu, for the channel named so.
void runChannelMenu(Network& network, int id, const QString& channel);
// A private conversation's menu, for the conversation with nick.
void runQueryMenu(Network& network, int id, const QString& nick);
// The nick list's menu for the row's text (the rank symbol before the nick is dropped) in channel.
void runNickListMenu(Network& network, int id, const QString& channel, const QString& row);
