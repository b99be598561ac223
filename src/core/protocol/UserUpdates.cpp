// What the server tells about users beside what they say: away state, account, host and
// real name. The nick lists keep it for their tooltips; nothing of it is a line in a channel.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

#include <QCoreApplication>

using namespace protocol;

namespace {
// The trailing text of a command whose only parameter may be a one-word text without its
// colon ("AWAY :gone fishing", "AWAY gone"): fields 2 and 3 put back together.
QString trailingText(const FieldList& message) {
    const QString& first = message.getField(2);
    const QString& rest = message.getField(3);
    return rest.isEmpty() ? first : first + QLatin1Char(' ') + rest;
}
} // namespace

int onAwayNotify(Network& network, const FieldList& message) {
    const QString nick = senderOf(message).nick;
    const QString text = trailingText(message);
    const bool away = message.count > 2;
    network.conversations.updateUser(nick, [&](NickEntry& entry) {
        UserDetails& user = entry.userForChange();
        user.away = away;
        user.awayMessage = away ? text : QString();
        return true;
    });
    // Their private tab says it too.
    if (network.conversations.findConversation(nick) > 0)
        showInClass(
            network, nick,
            away ? QCoreApplication::translate("UserUpdates", "*** %1 is away: %2").arg(nick, text)
                 : QCoreApplication::translate("UserUpdates", "*** %1 is back").arg(nick),
            ClassInfo);
    return 1;
}

void noteAccount(Network& network, const QString& nick, const QString& account) {
    if (nick.isEmpty() || account.isEmpty()) return;
    network.conversations.updateUser(nick, [&](NickEntry& entry) {
        if (entry.user().account == account) return false; // the usual case of a tagged message
        entry.userForChange().account = account;
        return true;
    });
}

int onAccount(Network& network, const FieldList& message) {
    noteAccount(network, senderOf(message).nick, message.getField(2));
    return 1;
}

int onChangeHost(Network& network, const FieldList& message) {
    // ":nick!old@host CHGHOST newuser newhost"
    const QString user = message.getField(2);
    const QString host = firstWord(message.getField(3)).toString();
    if (user.isEmpty() || host.isEmpty()) return 1;
    network.conversations.updateUser(senderOf(message).nick, [&](NickEntry& entry) {
        entry.userForChange().address = user + QLatin1Char('@') + host;
        return true;
    });
    return 1;
}

int onSetName(Network& network, const FieldList& message) {
    const QString realName = trailingText(message);
    network.conversations.updateUser(senderOf(message).nick, [&](NickEntry& entry) {
        entry.userForChange().realName = realName;
        return true;
    });
    return 1;
}

void noteExtendedJoin(Network& network, const FieldList& message) {
    // ":nick!u@h JOIN #chan account :Real Name": account "*" is nobody logged in.
    const QString& rest = message.getField(3);
    if (rest.isEmpty()) return;
    const QString nick = senderOf(message).nick;
    const QString account = firstWord(rest).toString();
    const qsizetype colon = rest.indexOf(QStringLiteral(" :"));
    const QString realName = colon < 0 ? QString() : rest.sliced(colon + 2);
    network.conversations.updateUser(nick, [&](NickEntry& entry) {
        UserDetails& user = entry.userForChange();
        user.account = account;
        if (!realName.isEmpty()) user.realName = realName;
        return true;
    });
}
