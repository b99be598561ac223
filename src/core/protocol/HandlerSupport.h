#pragma once
// Small pieces shared by the server event handlers.
#include "Network.h"
#include "conversations/OutputPipeline.h"
#include "masks/IgnoreMasks.h"

#include <QString>
#include <QStringView>

namespace protocol {

// Name, nick and command comparisons ignore letter case.
inline bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The sender of a line: field 0 up to its "!" and the user@host after it.
struct Sender {
    QString nick;
    QString address;
};
Sender senderOf(const FieldList& message);

// The nick as shown in join, part and quit lines: followed by " (user@host)" when
// "show_adr" is 1.
QString nickPart(const Network& network, const Sender& sender);

// True when the nick is the one the server confirmed for us.
inline bool isOwnNick(const Network& network, QStringView nick) {
    return !network.server.ownNick.isEmpty() && sameName(nick, network.server.ownNick);
}

// The usual C rule for numbers: leading white space, an optional sign, then the digits up
// to the first other character; 0 without digits. Saturates instead of overflowing.
qint64 readLeadingNumber(QStringView text);

// The text before the first space, or all of it.
QStringView firstWord(QStringView text);
// The n-th space-separated word (from 0), or an empty view when the text has fewer.
QStringView wordAt(QStringView text, int n);

// Writes one line in a colour class: drawn in the class's colour of the current table.
inline void showInClass(Network& network, const QString& conversation, const QString& text,
                        int colourClass) {
    showLine(network, conversation, text, inClass(colourClass));
}

// Where an answer to the user's own command goes: the tab it was asked in (showLine puts it
// in the status tab when that tab has been closed since).
inline const QString& replyConversation(const Network& network) {
    return network.exchanges.askingConversation;
}

// The sender matches an ignore entry for the type and the list is switched on.
bool isIgnored(const Network& network, const Sender& sender, IgnoreType type);

} // namespace protocol
