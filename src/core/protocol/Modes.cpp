// Mode changes (with the operator and voice marks of the nick lists), topic changes and
// invitations.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

#include "conversations/NickList.h"

#include <QCoreApplication>

using namespace protocol;

int onMode(Network& network, const FieldList& message) {
    const QString setter = senderOf(message).nick;
    const QString& target = message.getField(2);
    const QString text = QCoreApplication::translate("Modes", "*** %1 sets mode: %2")
                             .arg(setter, message.getField(3));
    // A user setting its own modes is reported in the status tab.
    showInClass(network, sameName(setter, target) ? QString() : target, text, ClassMode);
    applyModeChanges(network, message);
    return 1;
}

qsizetype nextModeParam(QString& destination, QStringView modes, qsizetype from) {
    from = qMin(from, modes.size());
    qsizetype end = modes.indexOf(QLatin1Char(' '), from);
    if (end < 0) end = modes.size();
    destination = modes.sliced(from, end - from).toString();
    return end;
}

void applyModeChanges(Network& network, const FieldList& message) {
    // "+o-v bob carl": the letters, then their parameters in order. Which letters take a
    // parameter is the server's word (ChannelModes), so parameters never shift onto the
    // wrong letters.
    const QString& modes = message.getField(3);
    const qsizetype letters = modes.indexOf(QLatin1Char(' '));
    if (letters < 0) return;
    const QString& channel = message.getField(2);
    const ChannelModes& known = network.server.channelModes;
    qsizetype next = letters + 1; // where the next parameter starts
    QString parameter;
    // Takes the next parameter; false when the line has none left.
    auto takeParameter = [&]() {
        if (next > modes.size()) return false;
        if (next < modes.size() && modes[next] == QLatin1Char(':')) {
            // The last parameter, sent as the line's trailing one: the rest of the line.
            parameter = modes.sliced(next + 1);
            next = modes.size() + 1;
            return true;
        }
        next = nextModeParam(parameter, modes, next) + 1;
        return true;
    };
    bool give = false;
    for (qsizetype i = 0; i < letters; ++i) {
        const QChar letter = modes[i];
        if (letter == QLatin1Char('+') || letter == QLatin1Char('-')) {
            give = letter == QLatin1Char('+');
            continue;
        }
        switch (known.parameterOf(letter)) {
        case ChannelModes::Parameter::Always:
            takeParameter();
            if (letter == QLatin1Char('k')) // kept for joining again
                rememberChannelKey(network, channel, give ? parameter : QString());
            break;
        case ChannelModes::Parameter::WhenSet:
            if (give) takeParameter(); // a limit is given with its number, removed without
            break;
        case ChannelModes::Parameter::Rank:
            if (takeParameter()) changeRank(network, channel, parameter, letter, give);
            break;
        case ChannelModes::Parameter::None:
            break;
        }
    }
}

void changeRank(Network& network, const QString& channel, const QString& nick, QChar letter,
                bool give) {
    if (letter == QLatin1Char('o') || letter == QLatin1Char('v')) // with their sounds
        changeNickStatus(network, channel, nick, (give ? 1 : -1) * (letter == 'o' ? 2 : 1));
    else
        network.conversations.setNickRank(
            channel, nick, network.server.channelModes.ranks().ofLetter(letter), give);
}

int changeNickStatus(Network& network, const QString& channel, const QString& nick, int change) {
    static constexpr struct {
        int change;
        char16_t letter;
        bool on;
        const char16_t* sound;
    } changes[] = {{2, u'o', true, u"op"},
                   {-2, u'o', false, u"deop"},
                   {1, u'v', true, u"voice"},
                   {-1, u'v', false, u"devoice"}};
    const RankTable& ranks = network.server.channelModes.ranks();
    for (const auto& c : changes) {
        if (c.change != change) continue;
        const int rank = ranks.ofLetter(QChar(c.letter));
        if (network.conversations.setNickRank(channel, nick, rank, c.on))
            playEventSound(network.env, QString::fromUtf16(c.sound));
        break;
    }
    return 1;
}

int onTopic(Network& network, const FieldList& message) {
    const QString text = QCoreApplication::translate("Modes", "%1 changes topic to '%2'")
                             .arg(senderOf(message).nick, message.getField(3));
    showInClass(network, message.getField(2), text, ClassTopic);
    const int index = network.conversations.findConversation(message.getField(2));
    if (index > 0) network.conversations.setTopic(index, message.getField(3));
    return 1;
}

int onInvite(Network& network, const FieldList& message) {
    const Sender sender = senderOf(message);
    if (isIgnored(network, sender, IgnoreInvites)) return 1;
    const QString& invited = message.getField(2);
    if (!network.server.ownNick.isEmpty() && !isOwnNick(network, invited)) {
        // Someone else invited to a channel we are in (invite-notify): said in that channel.
        const QString& channel = message.getField(3);
        showInClass(network, channel,
                    QCoreApplication::translate("Modes", "*** %1 invited %2 to %3")
                        .arg(sender.nick, invited, channel),
                    ClassInvite);
        return 1;
    }
    playEventSound(network.env, QStringLiteral("invite"));
    // The address is shown whatever "show_adr" says.
    showInClass(network, QString(),
                QCoreApplication::translate("Modes", "%1 (%2) invites you to join %3")
                    .arg(sender.nick, sender.address, message.getField(3)),
                ClassInvite);
    return 1;
}
