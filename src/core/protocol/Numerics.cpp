// Numeric replies the client treats specially: names, WHOIS (and the automatic ban it
// completes), the ban list offered for removal, away and ISON answers, topics, invitations
// and the rejection of the nick during sign-on.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"
#include "protocol/ReplyText.h"

#include "commands/InputLine.h"
#include "commands/MenuCommands.h"
#include "commands/NotifyList.h"
#include "settings/NetworkSettings.h"

#include <QCoreApplication>

using namespace protocol;

namespace {
constexpr int AlternateNickRoomBytes = 60; // 29 characters
constexpr qsizetype PromptAnswerMax = 249;

// A WHOIS reply about the nick an automatic ban waits for.
bool isBanTarget(const Network& network, QStringView nick) {
    const AutomaticBan& ban = network.exchanges.ban;
    return !ban.channel.isEmpty() && !ban.nick.isEmpty() && sameName(nick, ban.nick);
}

// A ban-list line for the list the channel's "Remove ban" command asked for.
bool isRequestedBanList(const Network& network, QStringView channel) {
    const BanListRequest& request = network.exchanges.banList;
    return !request.channel.isEmpty() && !request.complete && sameName(channel, request.channel);
}

bool hasConversation(const Network& network, QStringView channel) {
    return !channel.isEmpty() && network.conversations.findConversation(channel.toString()) > 0;
}

void showRest(Network& network, const FieldList& message, int colourClass) {
    showInClass(network, QString(), message.getField(3), colourClass);
}

// An answer to the user's own command, in the tab it was asked in.
void showReply(Network& network, const QString& text, int colourClass) {
    showInClass(network, replyConversation(network), text, colourClass);
}

// A names reply or its end for the channel just joined, whose list the join asked for.
bool isJoinNames(const Network& network, QStringView channel) {
    return !network.exchanges.namesChannel.isEmpty() &&
           sameName(channel, network.exchanges.namesChannel);
}

// A name already in the list is not added again: a reply split right before its last name
// repeats it, and a server that repeats its reply without ever ending it must not grow the
// list without bound.
void addNames(Network& network, const QString& channel, QStringView names) {
    ConversationSet& set = network.conversations;
    for (QStringView name : names.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        set.addNickIfAbsent(channel, name.toString());
    }
}
} // namespace

int onNamesReply(Network& network, const FieldList& message) {
    // "= #chan :@op +voice user ..."
    const QString& rest = message.getField(3);
    qsizetype start = rest.indexOf(QLatin1Char('#'));
    if (start < 0) start = rest.indexOf(QLatin1Char('&'));
    if (start >= 0) {
        qsizetype end = rest.indexOf(QLatin1Char(' '), start);
        if (end < 0) end = rest.size();
        const QString channel = rest.sliced(start, end - start);
        const qsizetype colon = rest.indexOf(QLatin1Char(':'), end);
        if (colon >= 0 && isJoinNames(network, channel)) {
            addNames(network, network.exchanges.namesChannel, QStringView(rest).sliced(colon + 1));
            showRest(network, message, ClassNormal);
            return 1;
        }
    }
    showReply(network, rest, ClassNormal);
    return 1;
}

int onEndOfNames(Network& network, const FieldList& message) {
    if (isJoinNames(network, firstWord(message.getField(3)))) {
        network.exchanges.namesChannel.clear(); // the joined channel's list is complete
        showRest(network, message, ClassNormal);
    } else {
        showReply(network, message.getField(3), ClassNormal);
    }
    return 1;
}

int onWhoisUser(Network& network, const FieldList& message) {
    // "nick user host * :full name"
    const QString& rest = message.getField(3);
    AutomaticBan& ban = network.exchanges.ban;
    if (isBanTarget(network, firstWord(rest))) {
        const QStringView host = wordAt(rest, 2);
        if (!host.isEmpty())
            SendLine(network, QStringLiteral("MODE ") + ban.channel + QStringLiteral(" +b *!*@") +
                                  host.toString());
        if (ban.kickAfterBan) {
            ban.kickAfterBan = false;
            if (ban.pendingKick) {
                SendLine(network, *ban.pendingKick);
                ban.pendingKick.reset();
            }
        }
        return 1;
    }
    QString shown = rest; // "nick user@host * :full name"
    const qsizetype first = shown.indexOf(QLatin1Char(' '));
    const qsizetype second = first < 0 ? -1 : shown.indexOf(QLatin1Char(' '), first + 1);
    if (second >= 0) shown[second] = QLatin1Char('@');
    showReply(network, shown, ClassWhois);
    return 1;
}

int onWhoisDetail(Network& network, const FieldList& message) {
    if (!isBanTarget(network, firstWord(message.getField(3))))
        showReply(network, message.getField(3), ClassWhois);
    return 1;
}

int onWhoisIdle(Network& network, const FieldList& message) {
    if (!isBanTarget(network, firstWord(message.getField(3))))
        showReply(network, whoisIdleText(message.getField(3)), ClassWhois);
    return 1;
}

int onEndOfWhois(Network& network, const FieldList& message) {
    if (!isBanTarget(network, firstWord(message.getField(3)))) {
        showReply(network, message.getField(3), ClassWhois);
        return 1;
    }
    // The automatic ban is over, done or not: a kick prepared for it must not wait for
    // the next ban of someone else.
    network.exchanges.ban = {};
    return 1;
}

int onBanListEntry(Network& network, const FieldList& message) {
    // "#chan mask setter time"
    const QString& rest = message.getField(3);
    const QStringView channel = firstWord(rest);
    if (!isRequestedBanList(network, channel)) {
        showRest(network, message, ClassNormal);
        return 1;
    }
    BanListRequest& request = network.exchanges.banList;
    if (request.entries.size() < BanListRequest::MaxEntries) {
        request.entries.push_back({channel.toString(), wordAt(rest, 1).toString()});
    } else if (!request.cut) {
        request.cut = true;
        showInClass(network, QString(),
                    QCoreApplication::translate(
                        "Numerics", "*** The ban list of %1 has more than %2 entries; only "
                                    "the first %2 are offered for removal")
                        .arg(request.channel, QString::number(BanListRequest::MaxEntries)),
                    ClassInfo);
    }
    return 1;
}

int onEndOfBanList(Network& network, const FieldList& message) {
    if (!isRequestedBanList(network, firstWord(message.getField(3)))) {
        showRest(network, message, ClassNormal);
        return 1;
    }
    network.exchanges.banList.complete = true;
    // The prompt opens from the timer, outside the processing of received lines.
    if (network.host)
        network.host->requestBanListTimer();
    else
        promptBanRemoval(network);
    return 1;
}

QStringList banListRows(const std::vector<BanEntry>& entries) {
    QStringList masks;
    masks.reserve(qsizetype(entries.size()));
    for (const BanEntry& entry : entries)
        masks.append(entry.mask);
    return masks;
}

int promptBanRemoval(Network& network) {
    // The request may have been replaced or dropped (a new connection) since its end arrived.
    if (!network.exchanges.banList.complete) return 0;
    const QString channel = network.exchanges.banList.channel;
    const std::vector<BanEntry> entries = std::move(network.exchanges.banList.entries);
    network.exchanges.banList.clear(); // a prompt of this list is never opened twice
    const int chosen = network.env.dialogs
                           ? network.env.dialogs->chooseToRemove(
                                 QCoreApplication::translate("Numerics", "%1 banlist").arg(channel),
                                 QCoreApplication::translate("Numerics", "Select ban to remove:"),
                                 banListRows(entries))
                           : -1;
    if (chosen >= 0 && size_t(chosen) < entries.size()) {
        const BanEntry& entry = entries[size_t(chosen)];
        runCommandLine(
            network, QStringLiteral("/MODE ") + entry.channel + QStringLiteral(" -b ") + entry.mask,
            channel);
    }
    return 1;
}

int onAway(Network& network, const FieldList& message) {
    // "nick :message"
    const QString& rest = message.getField(3);
    const qsizetype separator = rest.indexOf(QStringLiteral(" :"));
    if (separator >= 0)
        showReply(network,
                  QCoreApplication::translate("Numerics", "%1 is away: %2")
                      .arg(rest.first(separator), rest.sliced(separator + 2)),
                  ClassNormal);
    return 1;
}

int onIson(Network& network, const FieldList& message) {
    if (network.exchanges.isonRequested) {
        network.exchanges.isonRequested = false;
        showReply(network, QStringLiteral("ison: ") + message.getField(3), ClassNormal);
    } else {
        checkIsonAnswer(network, message.getField(3));
    }
    return 1;
}

// "#chan :text": the text, put into format's %1, in the channel's tab; the whole rest in the
// status tab when the reply has no such shape or no tab for the channel.
static int showChannelText(Network& network, const FieldList& message, const QString& format) {
    const QString& rest = message.getField(3);
    const qsizetype separator = rest.indexOf(QStringLiteral(" :"));
    if (separator >= 0 && hasConversation(network, QStringView(rest).first(separator)))
        showInClass(network, rest.first(separator), format.arg(rest.sliced(separator + 2)),
                    ClassTopic);
    else
        showRest(network, message, ClassTopic);
    return 1;
}

// "#chan :text" of a topic reply: the channel's topic line shows the text.
static void keepTopic(Network& network, const FieldList& message, bool hasTopic) {
    const QString& rest = message.getField(3);
    const qsizetype separator = rest.indexOf(QStringLiteral(" :"));
    if (separator < 0) return;
    const int index = network.conversations.findConversation(rest.first(separator));
    if (index > 0)
        network.conversations.setTopic(index, hasTopic ? rest.sliced(separator + 2) : QString());
}

int onNoTopic(Network& network, const FieldList& message) {
    keepTopic(network, message, false);
    return showChannelText(network, message, QStringLiteral("%1"));
}

int onTopicText(Network& network, const FieldList& message) {
    keepTopic(network, message, true);
    return showChannelText(network, message,
                           QCoreApplication::translate("Numerics", "Topic is '%1'"));
}

int onTopicSetBy(Network& network, const FieldList& message) {
    // "#chan nick time", the time in seconds since 1970
    const QString& rest = message.getField(3);
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    const QStringView time = wordAt(rest, 2);
    const QString setBy =
        time.isEmpty()
            ? QCoreApplication::translate("Numerics", "Set by %1").arg(rest.sliced(space + 1))
            : QCoreApplication::translate("Numerics", "Set by %1 on %2")
                  .arg(wordAt(rest, 1).toString(), readableTime(time));
    if (space >= 0 && hasConversation(network, QStringView(rest).first(space)))
        showInClass(network, rest.first(space), setBy, ClassTopic);
    else
        showRest(network, message, ClassTopic);
    return 1;
}

int onInviting(Network& network, const FieldList& message) {
    // "nick #chan"
    const QString& rest = message.getField(3);
    playEventSound(network.env, QStringLiteral("invite"));
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    if (space >= 0)
        showInClass(network, QString(),
                    QCoreApplication::translate("Numerics", "%1 has been invited to %2")
                        .arg(rest.first(space), rest.sliced(space + 1)),
                    ClassNormal);
    else
        showRest(network, message, ClassNormal);
    return 1;
}

int onNickRejected(Network& network, const FieldList& message) {
    showReply(network, message.getField(3), ClassNormal);
    ServerState& server = network.server;
    if (!server.ownNick.isEmpty())
        return 1; // signed on already: the user's own /nick failed, nothing to retry
    const QString alternate =
        networkOrGlobal(network.env.settings, network.name, NetworkOverride::AlternativeNick,
                        AlternateNickRoomBytes);
    if (!alternate.isEmpty() && !sameName(alternate, server.requestedNick)) {
        server.requestedNick = alternate;
        runCommandLine(network, QStringLiteral("/NICK ") + alternate, QString());
        return 1;
    }
    // The alternate nick was refused too (or there is none): ask, once the lines received
    // are handled.
    if (network.host)
        network.host->requestNickPrompt();
    else
        promptNewNick(network);
    return 1;
}

NickPrompt promptNewNick(Network& network) {
    const ServerState& server = network.server;
    if (!network.isOpen() || !server.ownNick.isEmpty()) return NickPrompt::NotAsked;
    QString answer;
    const bool confirmed =
        network.env.dialogs && network.env.dialogs->askText(promptFor(IdNickInUse), answer);
    if (!server.ownNick.isEmpty()) return NickPrompt::NotAsked; // signed on while it was open
    const bool lost = !network.isUp();
    if (!confirmed || answer.isEmpty()) {
        network.markLost(LossReason::NickGivenUp); // dropped on the next tick, no reconnect
        return NickPrompt::GivenUp;
    }
    answer.truncate(PromptAnswerMax);
    if (lost) {
        network.nickForNextSignOn = answer;
        return NickPrompt::ConnectAgain;
    }
    network.server.requestedNick = answer;
    runCommandLine(network, QStringLiteral("/NICK ") + answer, QString());
    return NickPrompt::NickSent;
}
