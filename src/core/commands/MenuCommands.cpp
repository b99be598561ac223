/*
 * Turns the items of the Commands, status, channel, private conversation and nick-list menus into
 * IRC lines. Items that need text first ask through the dialog provider, using a prompt that
 * promptFor builds from the promptTexts table. Answers are cut to 249 characters, and because a
 * prompt can wait while lines arrive, stillOpen is checked again before anything is sent. Names
 * placed into a raw line must pass isSafeParameter. Lines either go straight out with SendLine, or
 * are built as slash commands and run through sendMenuCommand and runCommandLine, which add the
 * not-connected check and dictionary teaching.
 */
#include "MenuCommands.h"

#include "InputLine.h"
#include "Network.h"
#include "conversations/NickList.h"
#include "conversations/OutputPipeline.h"
#include "protocol/Handlers.h"
#include "settings/SpecialLists.h"

#include <QCoreApplication>

namespace {
constexpr qsizetype AnswerMax = 249; // the answer buffers hold 249 characters
// The field length limit for every prompt except the favourite-sentence prompt.
constexpr int FieldLimit = 250;
// Matches FavouriteSentenceLimit, the limit of the favourite Add prompt.
constexpr int SentenceLimit = 64;

// Holds one prompt's texts, keyed by menu id; an empty secondLabel gives the prompt no second
// label.
struct PromptText {
    int type;
    const char* caption;
    const char* label;
    const char* secondLabel;
};
// The strings are only marked for translation here. promptFor translates them when used, under the
// same "MenuCommands" context, which must stay in step with the marking.
constexpr PromptText promptTexts[] = {
    {IdNickInUse, QT_TRANSLATE_NOOP("MenuCommands", "Nickname already in use"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter a new nick:"), ""},
    {1512, QT_TRANSLATE_NOOP("MenuCommands", "Add to ignore list"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter a nickname:"), ""},
    {1514, QT_TRANSLATE_NOOP("MenuCommands", "Add to highlight list"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter a nickname:"), ""},
    {1516, QT_TRANSLATE_NOOP("MenuCommands", "Add to notify list"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter a nickname:"), ""},
    {IdJoin, QT_TRANSLATE_NOOP("MenuCommands", "Join channel"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter channel to join:"), ""},
    {IdPart, QT_TRANSLATE_NOOP("MenuCommands", "Part channel"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter channel to part:"), ""},
    {IdList, QT_TRANSLATE_NOOP("MenuCommands", "List channels"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter channel(s) comma's separated:"), ""},
    {IdNames, QT_TRANSLATE_NOOP("MenuCommands", "List nicknames on channels"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter channel(s) comma's separated:"), ""},
    {IdWhois, QT_TRANSLATE_NOOP("MenuCommands", "Whois input"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter nickname:"), ""},
    {IdWhowas, QT_TRANSLATE_NOOP("MenuCommands", "Whowas input"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter nickname:"), ""},
    {IdWho, QT_TRANSLATE_NOOP("MenuCommands", "Who input"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter nick or channel:"), ""},
    {IdNewNick, QT_TRANSLATE_NOOP("MenuCommands", "Change nick"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter a new nick:"), ""},
    {IdQuit, QT_TRANSLATE_NOOP("MenuCommands", "Quit IRC"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter a quit message:"), ""},
    {40298, QT_TRANSLATE_NOOP("MenuCommands", "New favorite sentence"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter a sentence:"), ""},
    {IdUserKickReason, QT_TRANSLATE_NOOP("MenuCommands", "Kick reason"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter reason:"), ""},
    {IdUserBanKickReason, QT_TRANSLATE_NOOP("MenuCommands", "Ban/kick reason"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter reason:"), ""},
    {IdUserNotice, QT_TRANSLATE_NOOP("MenuCommands", "Notice input"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter message:"), ""},
    {IdTopicChange, QT_TRANSLATE_NOOP("MenuCommands", "Change topic to..."),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter a new topic:"), ""},
    {IdKeyOn, QT_TRANSLATE_NOOP("MenuCommands", "Channel key"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter channel key:"), ""},
    {IdAway, QT_TRANSLATE_NOOP("MenuCommands", "Away information"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter text:"), ""},
    {IdTopic, QT_TRANSLATE_NOOP("MenuCommands", "Topic input"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter channel:"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter new topic:")},
    {IdInvite, QT_TRANSLATE_NOOP("MenuCommands", "Invite input"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter nickname:"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter channel:")},
    {IdKick, QT_TRANSLATE_NOOP("MenuCommands", "Kick input"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter channel:"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter nickname:")},
    {IdNotice, QT_TRANSLATE_NOOP("MenuCommands", "Notice input"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter nickname:"),
     QT_TRANSLATE_NOOP("MenuCommands", "Enter message:")},
};

bool ask(Network& network, int type, QString& answer) {
    // The answer is cleared first, so a cancelled or missing dialog leaves it empty.
    answer.clear();
    if (!network.env.dialogs || !network.env.dialogs->askText(promptFor(type), answer))
        return false;
    // An answer longer than 249 characters is cut to 249, whatever length the field allowed.
    answer.truncate(AnswerMax);
    return true;
}

bool askTwo(Network& network, int type, QString& first, QString& second) {
    first.clear();
    second.clear();
    if (!network.env.dialogs || !network.env.dialogs->askTwo(promptFor(type), first, second))
        return false;
    first.truncate(AnswerMax);
    second.truncate(AnswerMax);
    return true;
}

// The conversation is still open, and a channel still joined: a menu or prompt may have
// waited while lines came in.
bool stillOpen(const Network& network, const QString& name) {
    const ConversationSet& set = network.conversations;
    // A name that is not found gives no conversation, and the status tab never counts as open.
    const Conversation* conversation = set.conversationAt(set.findConversation(name));
    // A conversation without a nick list only needs to exist; one with a nick list must still be
    // joined.
    return conversation && conversation != set.conversationAt(0) &&
           (!conversation->nickList || conversation->joined);
}

void ignoreNick(Network& network, const QString& nick, const QString& conversation, bool on) {
    if (on) {
        // Unlike /ignore, the nick is stored as given through the special-list helper, not as a
        // parsed ignore entry with types.
        addToSpecialList(network.env.settings, nick, QStringLiteral("ignore"));
        showInfoLine(
            network, conversation,
            QCoreApplication::translate("MenuCommands", "*** Added %1 to ignore list").arg(nick));
    } else {
        removeFromSpecialList(network.env.settings, nick, QStringLiteral("ignore"));
        showInfoLine(network, conversation,
                     QCoreApplication::translate("MenuCommands", "*** Removed %1 from ignore list")
                         .arg(nick));
    }
}

bool switchScroll(Network& network, int id) {
    if (id != IdScrollOn && id != IdScrollOff) return false;
    // Returns true for both scroll items, so every caller stops there after switching following.
    network.conversations.setFollow(id == IdScrollOn ? 1 : 0);
    return true;
}

// The mode suffix a channel menu item sends directly; empty for the other items.
QString channelModeSuffix(int id) {
    // Each item listed here maps to one fixed mode change. Ids not listed give the empty suffix,
    // and the caller then goes on to the items that need a prompt or a different line.
    switch (id) {
    case IdPrivateOn:
        return QStringLiteral(" +p");
    case IdPrivateOff:
        return QStringLiteral(" -p");
    case IdSecretOn:
        return QStringLiteral(" +s");
    case IdSecretOff:
        return QStringLiteral(" -s");
    case IdInviteOn:
        return QStringLiteral(" +i");
    case IdInviteOff:
        return QStringLiteral(" -i");
    case IdTopicByOps:
        return QStringLiteral(" +t");
    case IdTopicByAll:
        return QStringLiteral(" -t");
    case IdNoMessagesOn:
        return QStringLiteral(" +n");
    case IdNoMessagesOff:
        return QStringLiteral(" -n");
    case IdModeratedOn:
        return QStringLiteral(" +m");
    case IdModeratedOff:
        return QStringLiteral(" -m");
    case IdLimitOff:
        return QStringLiteral(" -l");
    case IdLimit5:
        return QStringLiteral(" +l 5");
    case IdLimit10:
        return QStringLiteral(" +l 10");
    case IdLimit20:
        return QStringLiteral(" +l 20");
    case IdLimit50:
        return QStringLiteral(" +l 50");
    case IdLimit100:
        return QStringLiteral(" +l 100");
    case IdKeyOff:
        return QStringLiteral(" -k");
    default:
        return {};
    }
}

// The ban needs the target's host: WHOIS first, the WHOIS reply's handler sets the ban and
// sends the prepared kick.
// The host of a channel member as its row knows it (names with userhost-in-names, its join,
// a host change); empty while unknown.
QString knownHost(const Network& network, const QString& channel, const QString& nick) {
    const NickList* list = network.conversations.nickListByName(channel);
    const int row = list ? list->find(nick) : -1;
    if (row < 0) return {};
    const QString& address = list->row(row).user().address;
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    const QString host = at < 0 ? QString() : address.sliced(at + 1);
    // A host that would break the MODE line is treated as unknown, so the WHOIS path is taken
    // instead.
    return !host.isEmpty() && isSafeParameter(host) ? host : QString();
}

void automaticBan(Network& network, const QString& channel, const QString& nick, bool kick,
                  const QString& reason) {
    QString kickLine = QStringLiteral("KICK ") + channel + QLatin1Char(' ') + nick;
    // The kick line is built first: with a known host it is sent at once, and otherwise it may
    // wait in ban.pendingKick until the WHOIS reply.
    if (!reason.isEmpty()) kickLine += QStringLiteral(" :") + reason;
    // A host already known needs no WHOIS round trip.
    const QString host = knownHost(network, channel, nick);
    if (!host.isEmpty()) {
        // With channel "#c" and host "a.b", this sends "MODE #c +b *!*@a.b", which bans every user
        // from that host.
        SendLine(network, QStringLiteral("MODE ") + channel + QStringLiteral(" +b *!*@") + host);
        if (kick) SendLine(network, kickLine);
        return;
    }
    // The target is stored for the WHOIS reply's handler; a later ban request overwrites the
    // channel and nick.
    AutomaticBan& ban = network.exchanges.ban;
    ban.channel = channel;
    ban.nick = nick;
    if (kick) {
        ban.kickAfterBan = true;
        // A kick line that is already pending is kept; this one is stored only when none is
        // waiting.
        if (!ban.pendingKick) ban.pendingKick = kickLine;
    }
    SendLine(network, QStringLiteral("WHOIS ") + nick);
}

// Items the private conversation and nick-list menus share; the notices go to conversation.
bool runUserItem(Network& network, int id, const QString& nick, const QString& conversation) {
    QString answer;
    switch (id) {
    // The notice waits on a prompt, so the conversation is checked again afterwards, and a closed
    // one sends nothing.
    case IdUserNotice:
        if (ask(network, id, answer) && stillOpen(network, conversation))
            sendMenuCommand(network, QStringLiteral("/NOTICE"), nick, answer);
        return true;
    case IdUserWhois:
        // This is sent as a raw line, not through runCommandLine.
        SendLine(network, QStringLiteral("WHOIS ") + nick);
        return true;
    case IdUserPing:
        // This runs as a slash command, so without a connection only the not-connected notice
        // appears.
        runCommandLine(network, QStringLiteral("/PING ") + nick, conversation);
        return true;
    case IdUserIgnore:
    case IdUserUnignore:
        ignoreNick(network, nick, conversation, id == IdUserIgnore);
        return true;
    default:
        // Any other id is left to the caller; the nick-list menu then goes on to its channel
        // items.
        return false;
    }
}
} // namespace

Prompt promptFor(int type) {
    Prompt prompt;
    prompt.type = type;
    // Id 40298, the favourite Add prompt, allows 64 characters; every other prompt allows 250.
    prompt.maxLength = type == 40298 ? SentenceLimit : FieldLimit;
    // Only the quit prompt accepts an empty answer, which sendMenuCommand then turns into a bare
    // "/QUIT".
    prompt.emptyAllowed = type == IdQuit;
    // An id with no table entry keeps Prompt's default caption and labels.
    for (const PromptText& text : promptTexts) {
        if (text.type != type) continue;
        prompt.caption = QCoreApplication::translate("MenuCommands", text.caption);
        prompt.label = QCoreApplication::translate("MenuCommands", text.label);
        // An empty secondLabel stays an empty string instead of being looked up for translation.
        prompt.secondLabel = *text.secondLabel
                                 ? QCoreApplication::translate("MenuCommands", text.secondLabel)
                                 : QString();
    }
    return prompt;
}

bool isSafeParameter(const QString& name) {
    // A leading ":" would make the word an IRC line's trailing parameter, and a space, CR, LF or
    // NUL would split or end the line, so any of these rejects the name.
    if (name.isEmpty() || name.startsWith(QLatin1Char(':'))) return false;
    for (QChar c : name) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
            c == QChar(0))
            return false;
    }
    return true;
}

int sendMenuCommand(Network& network, const QString& command, const QString& target,
                    const QString& answer) {
    QString line = command;
    // An empty target or answer adds nothing: "/JOIN" with the answer "#a key" gives "/JOIN #a
    // key".
    if (!target.isEmpty()) line += QLatin1Char(' ') + target;
    if (!answer.isEmpty()) line += QLatin1Char(' ') + answer;
    // The asking conversation is the tab selected now, while the target becomes the conversation
    // that runCommandLine reports to.
    network.exchanges.askingConversation = currentConversation(network);
    return runCommandLine(network, line, target);
}

namespace {
// The Join prompt's answer, "names [keys]", with "#" before each name typed without a
// channel prefix.
QString withChannelPrefixes(const QString& answer) {
    const qsizetype space = answer.indexOf(QLatin1Char(' '));
    // Only the names before the first space get prefixes; any keys after it are copied unchanged.
    QStringList names = answer.first(space < 0 ? answer.size() : space).split(QLatin1Char(','));
    for (QString& name : names) {
        // "foo,&bar key" becomes "#foo,&bar key"; empty names and names already starting with #,
        // &, + or ! are left as typed.
        if (!name.isEmpty() && !QStringLiteral("#&+!").contains(name.front()))
            name.prepend(QLatin1Char('#'));
    }
    return names.join(QLatin1Char(',')) + (space < 0 ? QString() : answer.sliced(space));
}

// The item's prompt, then its command line: 1 when a quit line went out.
int sendCommandsMenuItem(Network& network, int id) {
    static const struct {
        int id;
        const char* command;
    } commands[] = {
        {IdJoin, "/JOIN"},     {IdPart, "/PART"},     {IdList, "/LIST"},     {IdNames, "/NAMES"},
        {IdWhois, "/WHOIS"},   {IdWhowas, "/WHOWAS"}, {IdWho, "/WHO"},       {IdNewNick, "/NICK"},
        {IdQuit, "/QUIT"},     {IdTopic, "/TOPIC"},   {IdInvite, "/INVITE"}, {IdKick, "/KICK"},
        {IdNotice, "/NOTICE"},
    };
    for (const auto& item : commands) {
        if (item.id != id) continue;
        const QString command = QString::fromLatin1(item.command);
        QString first;
        QString answer;
        // twoFields decides whether one answer or two are asked for; with two, the first answer is
        // the target and the second follows it.
        if (promptFor(id).twoFields()) {
            if (!askTwo(network, id, first, answer)) return 0;
        } else if (!ask(network, id, answer)) {
            return 0;
        }
        // Only Join adds channel prefixes; every other answer is sent as typed.
        if (id == IdJoin) answer = withChannelPrefixes(answer);
        return sendMenuCommand(network, command, first, answer);
    }
    // An id not in the table sends nothing and counts as no quit.
    return 0;
}
} // namespace

int runCommandsMenu(Network& network, int id) {
    const int quitSent = sendCommandsMenuItem(network, id);
    // Every item rewrites the mark: only a quit line that went out sets it.
    network.setQuitByUser(quitSent != 0);
    return quitSent;
}

void runStatusMenu(Network& network, int id) {
    if (switchScroll(network, id)) return;
    if (id == IdAway) {
        QString answer;
        // Away sends "/AWAY" with the typed text, and cancelling the prompt sends nothing.
        if (ask(network, id, answer)) sendMenuCommand(network, QStringLiteral("/AWAY"), {}, answer);
    } else if (id == IdUnaway) {
        // Unaway runs a bare "/AWAY" with the status tab as the conversation.
        runCommandLine(network, QStringLiteral("/AWAY"), QString());
    }
}

void runChannelMenu(Network& network, int id, const QString& channel) {
    const int index = network.conversations.findConversation(channel);
    // Only a tab after the status tab goes on, and a scroll item ends here; scroll items for a
    // channel that is not found are dropped.
    if (index <= 0 || switchScroll(network, id)) return;
    // A channel the user is not in (kicked, the link lost) closes at once or is joined again.
    const bool joined = network.conversations.conversationAt(index)->joined;
    // Closing a channel that is not joined, or while the network is not up, removes the tab at
    // once instead of sending PART.
    if (id == IdCloseTab && !(joined && network.isUp())) {
        network.conversations.removeConversationAt(index);
        return;
    }
    if (id == IdRejoin) {
        // Rejoin does nothing for a channel that is still joined, or while the network is not up.
        if (network.isUp() && !joined) joinAgain(network, channel);
        return;
    }
    // Every item below puts the channel into a raw or command line, so a tab that closed
    // meanwhile, or an unsafe name, stops all of them.
    if (!stillOpen(network, channel) || !isSafeParameter(channel)) return;
    const QString mode = QStringLiteral("MODE ") + channel;
    const QString suffix = channelModeSuffix(id);
    if (!suffix.isEmpty()) {
        SendLine(network, mode + suffix);
        return;
    }
    QString answer;
    switch (id) {
    case IdTopicShow:
        SendLine(network, QStringLiteral("TOPIC ") + channel);
        break;
    case IdTopicChange:
        // The topic prompt waits, so the channel is checked again before the command goes out.
        if (ask(network, id, answer) && stillOpen(network, channel))
            sendMenuCommand(network, QStringLiteral("/TOPIC"), channel, answer);
        break;
    case IdKeyOn:
        if (ask(network, id, answer) && stillOpen(network, channel))
            SendLine(network, mode + QStringLiteral(" +k ") + answer);
        break;
    case IdRemoveBan:
        network.exchanges.banList.start(channel); // an earlier request's entries are dropped
        network.exchanges.ban.nick.clear();       // no automatic ban from a WHOIS reply still due
        SendLine(network, mode + QStringLiteral(" +b"));
        break;
    case IdCloseTab: // the tab closes when the server confirms the part
        runCommandLine(network, QStringLiteral("/PART ") + channel, channel);
        break;
    default:
        break;
    }
}

void runQueryMenu(Network& network, int id, const QString& nick) {
    // The private tab must still exist, and a scroll item ends here as it does in the channel
    // menu.
    if (!stillOpen(network, nick) || switchScroll(network, id)) return;
    if (id == IdCloseTab) {
        // A private tab is removed directly, with nothing to part.
        network.conversations.removeConversation(nick);
        return;
    }
    // The nick serves both as the target and as the conversation that the notices go to.
    if (isSafeParameter(nick)) runUserItem(network, id, nick, nick);
}

void runNickListMenu(Network& network, int id, const QString& channel, const QString& row) {
    if (!stillOpen(network, channel)) return;
    // The row shows the symbol of the nick's highest rank before it, whichever the server uses.
    const QString nick = network.conversations.rankTable().bare(row).left(AnswerMax + 1).toString();
    // Both names go into raw MODE and KICK lines below, so if either one fails, every item stops.
    if (!isSafeParameter(nick) || !isSafeParameter(channel)) return;
    if (id == IdUserQuery) {
        openQueryWithHistory(network, nick);
        return;
    }
    // The shared items run first, and a true result means the id was handled.
    if (runUserItem(network, id, nick, channel)) return;
    const QString mode = QStringLiteral("MODE ") + channel;
    const QString kick = QStringLiteral("KICK ") + channel + QLatin1Char(' ') + nick;
    QString answer;
    switch (id) {
    case IdUserOp:
        SendLine(network, mode + QStringLiteral(" +o ") + nick);
        break;
    case IdUserDeop:
        SendLine(network, mode + QStringLiteral(" -o ") + nick);
        break;
    case IdUserVoice:
        SendLine(network, mode + QStringLiteral(" +v ") + nick);
        break;
    case IdUserDevoice:
        SendLine(network, mode + QStringLiteral(" -v ") + nick);
        break;
    case IdUserKick:
        SendLine(network, kick);
        break;
    case IdUserKickReason:
        // An empty reason sends the kick without the ":" part.
        if (ask(network, id, answer) && stillOpen(network, channel))
            SendLine(network, answer.isEmpty() ? kick : kick + QStringLiteral(" :") + answer);
        break;
    case IdUserBan:
        // A ban without a kick: with a known host, only the MODE line goes out.
        automaticBan(network, channel, nick, false, {});
        break;
    case IdUserBanKick:
        automaticBan(network, channel, nick, true, {});
        break;
    case IdUserBanKickReason:
        if (ask(network, id, answer) && stillOpen(network, channel))
            automaticBan(network, channel, nick, true, answer);
        break;
    default:
        break;
    }
}
