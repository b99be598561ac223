// Mode changes (with the operator and voice marks of the nick lists), topic changes and
// invitations.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

using namespace protocol;

int onMode(Client& client, const FieldList& message) {
    const QString setter = senderOf(message).nick;
    const QString& target = message.getField(2);
    const QString text =
        QStringLiteral("*** ") + setter + QStringLiteral(" sets mode: ") + message.getField(3);
    // A user setting its own modes is reported in the status tab.
    showInClass(client, sameName(setter, target) ? QString() : target, text, ClassMode);
    applyModeChanges(client, message);
    return 1;
}

qsizetype nextModeParam(QString& destination, QStringView modes, qsizetype from) {
    from = qMin(from, modes.size());
    qsizetype end = modes.indexOf(QLatin1Char(' '), from);
    if (end < 0) end = modes.size();
    destination = modes.sliced(from, end - from).toString();
    return end;
}

void applyModeChanges(Client& client, const FieldList& message) {
    // "+o-v bob carl": the letters, then their parameters in order.
    const QString& modes = message.getField(3);
    const qsizetype letters = modes.indexOf(QLatin1Char(' '));
    if (letters < 0) return;
    const QString& channel = message.getField(2);
    qsizetype next = letters + 1; // where the next parameter starts
    QString parameter;
    // Takes the next parameter; false when the line has none left.
    auto takeParameter = [&]() {
        if (next > modes.size()) return false;
        next = nextModeParam(parameter, modes, next) + 1;
        return true;
    };
    bool give = false;
    for (qsizetype i = 0; i < letters; ++i) {
        switch (modes[i].unicode()) {
        case '+':
            give = true;
            break;
        case '-':
            give = false;
            break;
        case 'b':
        case 'k':
            takeParameter();
            break;
        case 'l':
            if (give) takeParameter(); // a limit is given with its number, removed without
            break;
        case 'o':
            if (takeParameter()) changeNickStatus(client, channel, parameter, give ? 2 : -2);
            break;
        case 'v':
            if (takeParameter()) changeNickStatus(client, channel, parameter, give ? 1 : -1);
            break;
        default:
            break;
        }
    }
}

int changeNickStatus(Client& client, const QString& channel, const QString& nick, int change) {
    static constexpr struct {
        int change;
        int bit;
        bool on;
        const char16_t* sound;
    } changes[] = {{2, 2, true, u"op"},
                   {-2, 2, false, u"deop"},
                   {1, 1, true, u"voice"},
                   {-1, 1, false, u"devoice"}};
    for (const auto& c : changes) {
        if (c.change != change) continue;
        if (client.conversations.setNickMode(channel, nick, c.bit, c.on))
            playEventSound(client, QString::fromUtf16(c.sound));
        break;
    }
    return 1;
}

int onTopic(Client& client, const FieldList& message) {
    const QString text = senderOf(message).nick + QStringLiteral(" changes topic to '") +
                         message.getField(3) + QLatin1Char('\'');
    showInClass(client, message.getField(2), text, ClassTopic);
    return 1;
}

int onInvite(Client& client, const FieldList& message) {
    playEventSound(client, QStringLiteral("invite"));
    const Sender sender = senderOf(message);
    // The address is shown whatever "show_adr" says.
    showInClass(client, QString(),
                sender.nick + QStringLiteral(" (") + sender.address +
                    QStringLiteral(") invites you to join ") + message.getField(3),
                ClassInvite);
    return 1;
}
