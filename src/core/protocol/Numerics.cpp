// Numeric replies the client treats specially: names, WHOIS (and the automatic ban it
// completes), the ban list offered for removal, away and ISON answers, topics, invitations
// and the rejection of the nick during sign-on.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

#include "commands/InputLine.h"
#include "commands/MenuCommands.h"
#include "commands/NotifyList.h"

using namespace protocol;

namespace {
constexpr int AlternateNickRoomBytes = 60; // 29 characters
constexpr qsizetype PromptAnswerMax = 249;

// A WHOIS reply about the nick an automatic ban waits for.
bool isBanTarget(const Client& client, QStringView nick) {
    return !client.conn.banChannel.isEmpty() && !client.conn.requestedNick.isEmpty() &&
           sameName(nick, client.conn.requestedNick);
}

// A ban-list line for the list the channel's "Remove ban" command asked for.
bool isRequestedBanList(const Client& client, QStringView channel) {
    const BanListRequest& request = client.banListRequest;
    return !request.channel.isEmpty() && !request.complete && sameName(channel, request.channel);
}

bool hasConversation(const Client& client, QStringView channel) {
    return !channel.isEmpty() && client.conversations.findConversation(channel.toString()) > 0;
}

void showRest(Client& client, const FieldList& message, int colourClass) {
    showInClass(client, QString(), message.getField(3), colourClass);
}

// A name of a names reply without its "@" or "+" is the bare nick; a bare prefix is no name.
bool isName(QStringView name) {
    if (!name.isEmpty() && (name.front() == QLatin1Char('@') || name.front() == QLatin1Char('+')))
        name = name.sliced(1);
    return !name.isEmpty();
}

// A name already in the list is not added again: a reply split right before its last name
// repeats it, and a server that repeats its reply without ever ending it must not grow the
// list without bound.
void addNames(Client& client, const QString& channel, QStringView names) {
    ConversationSet& set = client.conversations;
    for (QStringView name : names.tokenize(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (isName(name)) set.addNickIfAbsent(channel, name.toString());
    }
}
} // namespace

int onNamesReply(Client& client, const FieldList& message) {
    // "= #chan :@op +voice user ..."
    const QString& rest = message.getField(3);
    qsizetype start = rest.indexOf(QLatin1Char('#'));
    if (start < 0) start = rest.indexOf(QLatin1Char('&'));
    if (start >= 0) {
        qsizetype end = rest.indexOf(QLatin1Char(' '), start);
        if (end < 0) end = rest.size();
        const QString channel = rest.sliced(start, end - start);
        const qsizetype colon = rest.indexOf(QLatin1Char(':'), end);
        if (colon >= 0 && !client.conn.namesChannel.isEmpty() &&
            sameName(channel, client.conn.namesChannel))
            addNames(client, client.conn.namesChannel, QStringView(rest).sliced(colon + 1));
    }
    showRest(client, message, ClassNormal);
    return 1;
}

int onEndOfNames(Client& client, const FieldList& message) {
    const QStringView channel = firstWord(message.getField(3));
    if (!client.conn.namesChannel.isEmpty() && sameName(channel, client.conn.namesChannel))
        client.conn.namesChannel.clear(); // the joined channel's list is complete
    showRest(client, message, ClassNormal);
    return 1;
}

int onWhoisUser(Client& client, const FieldList& message) {
    // "nick user host * :full name"
    const QString& rest = message.getField(3);
    ConnectionState& conn = client.conn;
    if (isBanTarget(client, firstWord(rest))) {
        const QStringView host = wordAt(rest, 2);
        if (!host.isEmpty())
            SendLine(client, QStringLiteral("MODE ") + conn.banChannel +
                                 QStringLiteral(" +b *!*@") + host.toString());
        if (conn.kickAfterBan) {
            conn.kickAfterBan = false;
            if (conn.pendingKick) {
                SendLine(client, *conn.pendingKick);
                conn.pendingKick.reset();
            }
        }
        return 1;
    }
    QString shown = rest; // "nick user@host * :full name"
    const qsizetype first = shown.indexOf(QLatin1Char(' '));
    const qsizetype second = first < 0 ? -1 : shown.indexOf(QLatin1Char(' '), first + 1);
    if (second >= 0) shown[second] = QLatin1Char('@');
    showInClass(client, QString(), shown, ClassWhois);
    return 1;
}

int onWhoisDetail(Client& client, const FieldList& message) {
    if (!isBanTarget(client, firstWord(message.getField(3)))) showRest(client, message, ClassWhois);
    return 1;
}

int onEndOfWhois(Client& client, const FieldList& message) {
    if (!isBanTarget(client, firstWord(message.getField(3)))) {
        showRest(client, message, ClassWhois);
        return 1;
    }
    // The automatic ban is over, done or not: a kick prepared for it must not wait for
    // the next ban of someone else.
    ConnectionState& conn = client.conn;
    conn.requestedNick.clear();
    conn.banChannel.clear();
    conn.kickAfterBan = false;
    conn.pendingKick.reset();
    return 1;
}

int onBanListEntry(Client& client, const FieldList& message) {
    // "#chan mask setter time"
    const QString& rest = message.getField(3);
    const QStringView channel = firstWord(rest);
    if (!isRequestedBanList(client, channel)) {
        showRest(client, message, ClassNormal);
        return 1;
    }
    BanListRequest& request = client.banListRequest;
    if (request.entries.size() < BanListRequest::MaxEntries) {
        request.entries.push_back({channel.toString(), wordAt(rest, 1).toString()});
    } else if (!request.cut) {
        request.cut = true;
        showInClass(client, QString(),
                    QStringLiteral("*** The ban list of %1 has more than %2 entries; only the "
                                   "first %2 are offered for removal")
                        .arg(request.channel, QString::number(BanListRequest::MaxEntries)),
                    ClassInfo);
    }
    return 1;
}

int onEndOfBanList(Client& client, const FieldList& message) {
    if (!isRequestedBanList(client, firstWord(message.getField(3)))) {
        showRest(client, message, ClassNormal);
        return 1;
    }
    client.banListRequest.complete = true;
    // The prompt opens from the timer, outside the processing of received lines.
    if (client.requestBanListTimer)
        client.requestBanListTimer();
    else
        promptBanRemoval(client);
    return 1;
}

QStringList banListRows(const std::vector<BanEntry>& entries) {
    QStringList masks;
    masks.reserve(qsizetype(entries.size()));
    for (const BanEntry& entry : entries)
        masks.append(entry.mask);
    return masks;
}

int promptBanRemoval(Client& client) {
    // The request may have been replaced or dropped (a new connection) since its end arrived.
    if (!client.banListRequest.complete) return 0;
    const QString channel = client.banListRequest.channel;
    const std::vector<BanEntry> entries = std::move(client.banListRequest.entries);
    client.banListRequest.clear(); // a prompt of this list is never opened twice
    const int chosen = client.dialogs
                           ? client.dialogs->chooseToRemove(channel + QStringLiteral(" banlist"),
                                                            QStringLiteral("Select ban to remove:"),
                                                            banListRows(entries))
                           : -1;
    if (chosen >= 0 && size_t(chosen) < entries.size()) {
        const BanEntry& entry = entries[size_t(chosen)];
        runCommandLine(
            client, QStringLiteral("/MODE ") + entry.channel + QStringLiteral(" -b ") + entry.mask,
            channel);
    }
    return 1;
}

int onAway(Client& client, const FieldList& message) {
    // "nick :message"
    const QString& rest = message.getField(3);
    const qsizetype separator = rest.indexOf(QStringLiteral(" :"));
    if (separator >= 0)
        showInClass(client, QString(),
                    rest.first(separator) + QStringLiteral(" is away: ") +
                        rest.sliced(separator + 2),
                    ClassNormal);
    return 1;
}

int onIson(Client& client, const FieldList& message) {
    if (client.isonRequested) {
        client.isonRequested = false;
        showInClass(client, QString(), QStringLiteral("ison: ") + message.getField(3), ClassNormal);
    } else {
        checkIsonAnswer(client, message.getField(3));
    }
    return 1;
}

// "#chan :text": the text, framed, in the channel's tab; the whole rest in the status tab
// when the reply has no such shape or no tab for the channel.
static int showChannelText(Client& client, const FieldList& message, const QString& before,
                           const QString& after) {
    const QString& rest = message.getField(3);
    const qsizetype separator = rest.indexOf(QStringLiteral(" :"));
    if (separator >= 0 && hasConversation(client, QStringView(rest).first(separator)))
        showInClass(client, rest.first(separator), before + rest.sliced(separator + 2) + after,
                    ClassTopic);
    else
        showRest(client, message, ClassTopic);
    return 1;
}

int onNoTopic(Client& client, const FieldList& message) {
    return showChannelText(client, message, QString(), QString());
}

int onTopicText(Client& client, const FieldList& message) {
    return showChannelText(client, message, QStringLiteral("Topic is '"), QStringLiteral("'"));
}

int onTopicSetBy(Client& client, const FieldList& message) {
    // "#chan nick time": the time as sent, seconds since 1970
    const QString& rest = message.getField(3);
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    if (space >= 0 && hasConversation(client, QStringView(rest).first(space)))
        showInClass(client, rest.first(space), QStringLiteral("Set by ") + rest.sliced(space + 1),
                    ClassTopic);
    else
        showRest(client, message, ClassTopic);
    return 1;
}

int onInviting(Client& client, const FieldList& message) {
    // "nick #chan"
    const QString& rest = message.getField(3);
    playEventSound(client, QStringLiteral("invite"));
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    if (space >= 0)
        showInClass(client, QString(),
                    rest.first(space) + QStringLiteral(" has been invited to ") +
                        rest.sliced(space + 1),
                    ClassNormal);
    else
        showRest(client, message, ClassNormal);
    return 1;
}

int onNickRejected(Client& client, const FieldList& message) {
    showRest(client, message, ClassNormal);
    ConnectionState& conn = client.conn;
    if (!conn.ownNick.isEmpty())
        return 1; // signed on already: the user's own /nick failed, nothing to retry
    QString alternate;
    client.settings.readString(QStringLiteral("alternick"), alternate, AlternateNickRoomBytes);
    if (!alternate.isEmpty() && !sameName(alternate, conn.requestedNick)) {
        conn.requestedNick = alternate;
        runCommandLine(client, QStringLiteral("/NICK ") + alternate, QString());
        return 1;
    }
    // The alternate nick was refused too (or there is none): ask, once the lines received
    // are handled.
    if (client.requestNickPrompt)
        client.requestNickPrompt();
    else
        promptNewNick(client);
    return 1;
}

int promptNewNick(Client& client) {
    ConnectionState& conn = client.conn;
    if (conn.socket == -1 || !conn.ownNick.isEmpty()) return 0;
    QString answer;
    const bool confirmed =
        client.dialogs && client.dialogs->askText(promptFor(IdNickInUse), answer);
    if (conn.socket == -1 || !conn.ownNick.isEmpty()) return 0; // settled while it was open
    if (confirmed && !answer.isEmpty()) {
        answer.truncate(PromptAnswerMax);
        conn.requestedNick = answer;
        runCommandLine(client, QStringLiteral("/NICK ") + answer, QString());
    } else {
        conn.connected = false; // dropped on the next poll tick, without reconnecting
        conn.suppressReconnect = true;
    }
    return 1;
}
