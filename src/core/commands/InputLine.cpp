#include "InputLine.h"

#include "Client.h"
#include "InputBox.h"
#include "SlashCommands.h"
#include "conversations/OutputPipeline.h"
#include "prediction/Dictionary.h"

namespace {
constexpr qsizetype NoticeRoom = 255;
}

QString currentConversation(const Client& client) {
    const ConversationSet& set = client.conversations;
    return set.currentIndex() == 0 ? QString() : set.pobierz_nazwebiez();
}

int parsuj(Client& client, InputBox& box) {
    QString text = box.takeText();
    if (text.isEmpty())
        return 0;
    const QString name = client.conversations.pobierz_nazwebiez();
    TrimRight(text); // leading spaces stay; only spaces become the empty text
    box.addHistory(text);
    if (text.startsWith(QLatin1Char('/')))
        return ParsujKomende(client, text, name);
    if (client.conversations.currentIndex() == 0) {
        ShowCommandNotice(client, QString(), QStringLiteral("*** You're not on a channel"));
        return 0;
    }
    if (client.conn.socket == -1) {
        ShowCommandNotice(client, name, QStringLiteral("*** Not connected to server"));
        return 0;
    }
    Input2Tab(client, name, client.conn.ownNick, text, QStringLiteral("<"), QStringLiteral(">"),
              client.colour(ClassNormal));
    SendLine(client, QStringLiteral("PRIVMSG ") + name + QStringLiteral(" :") + text);
    return 0;
}

int ParsujKomende(Client& client, const QString& line, const QString& conversation) {
    const QString command = czytaj_komende(line);
    if (client.conn.socket == -1) {
        brak_polaczenia(client, command);
        return 0;
    }
    TeachSentText(client, line);
    return wyslij_zapytanie(client, command, conversation, line);
}

QString czytaj_komende(const QString& line) {
    const qsizetype space = line.indexOf(QLatin1Char(' '));
    return space < 0 ? line : line.left(space);
}

int brak_polaczenia(Client& client, const QString& command) {
    return ShowCommandNotice(client, currentConversation(client),
                             QStringLiteral("* ") + command + QStringLiteral(": not connected to server"));
}

int ReportInsufficientParams(Client& client, const QString& command) {
    return ShowCommandNotice(client, currentConversation(client),
                             QStringLiteral("* ") + command + QStringLiteral(": insufficient parameters"));
}

int ShowCommandNotice(Client& client, const QString& conversation, const QString& text) {
    RIDodajLinie(client, conversation, text.left(NoticeRoom), CommandNoticeColour);
    return 1;
}

int Input2Tab(Client& client, const QString& conversation, const QString& nick,
              const QString& text, const QString& open, const QString& close, quint32 colour) {
    TeachSentText(client, text);
    RIDodajLinie(client, conversation, open + nick + close + QLatin1Char(' ') + text, colour);
    return 1;
}

int CommandSent(Client& client, const QString& target, const QString& text, const QString& open,
                const QString& close, quint32 colour) {
    RIDodajLinie(client, currentConversation(client),
                 QStringLiteral("-> ") + open + target + close + QLatin1Char(' ') + text, colour);
    return 1;
}
