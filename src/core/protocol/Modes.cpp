// Mode changes (with the operator and voice marks of the nick lists), topic changes and
// invitations.
#include "protocol/HandlerSupport.h"
#include "protocol/Handlers.h"

using namespace protocol;

int reply_MODE(Client& client, const FieldList& message) {
    const QString setter = senderOf(message).nick;
    const QString& target = message.GetField(2);
    const QString text = QStringLiteral("*** ") + setter + QStringLiteral(" sets mode: ") + message.GetField(3);
    // A user setting its own modes is reported in the status tab.
    Show(client, sameName(setter, target) ? QString() : target, text, ClassMode);
    ParsujMody(client, message);
    return 1;
}

qsizetype NextModeParam(QString& destination, QStringView modes, qsizetype from) {
    from = qMin(from, modes.size());
    qsizetype end = modes.indexOf(QLatin1Char(' '), from);
    if (end < 0)
        end = modes.size();
    destination = modes.sliced(from, end - from).toString();
    return end;
}

void ParsujMody(Client& client, const FieldList& message) {
    // "+o-v bob carl": the letters, then their parameters in order.
    const QString& modes = message.GetField(3);
    const qsizetype letters = modes.indexOf(QLatin1Char(' '));
    if (letters < 0)
        return;
    const QString& channel = message.GetField(2);
    qsizetype next = letters + 1; // where the next parameter starts
    QString parameter;
    // Takes the next parameter; false when the line has none left.
    auto takeParameter = [&]() {
        if (next > modes.size())
            return false;
        next = NextModeParam(parameter, modes, next) + 1;
        return true;
    };
    bool give = false;
    for (qsizetype i = 0; i < letters; ++i) {
        switch (modes[i].unicode()) {
        case '+': give = true; break;
        case '-': give = false; break;
        case 'b':
        case 'k': takeParameter(); break;
        case 'l':
            if (give)
                takeParameter(); // a limit is given with its number, removed without
            break;
        case 'o':
            if (takeParameter())
                ZmienMod(client, channel, parameter, give ? 2 : -2);
            break;
        case 'v':
            if (takeParameter())
                ZmienMod(client, channel, parameter, give ? 1 : -1);
            break;
        default: break;
        }
    }
}

int ZmienMod(Client& client, const QString& channel, const QString& nick, int change) {
    static constexpr struct {
        int change;
        int bit;
        bool on;
        const char16_t* sound;
    } changes[] = {{2, 2, true, u"op"}, {-2, 2, false, u"deop"}, {1, 1, true, u"voice"}, {-1, 1, false, u"devoice"}};
    for (const auto& c : changes) {
        if (c.change != change)
            continue;
        if (client.conversations.setNickMode(channel, nick, c.bit, c.on))
            PlayWAV(client, QString::fromUtf16(c.sound));
        break;
    }
    return 1;
}

int reply_TOPIC(Client& client, const FieldList& message) {
    const QString text = senderOf(message).nick + QStringLiteral(" changes topic to '") + message.GetField(3) +
                         QLatin1Char('\'');
    Show(client, message.GetField(2), text, ClassTopic);
    return 1;
}

int reply_INVITE(Client& client, const FieldList& message) {
    PlayWAV(client, QStringLiteral("invite"));
    const Sender sender = senderOf(message);
    // The address is shown whatever "show_adr" says.
    Show(client, QString(),
         sender.nick + QStringLiteral(" (") + sender.address + QStringLiteral(") invites you to join ") +
             message.GetField(3),
         ClassInvite);
    return 1;
}
