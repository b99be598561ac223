/*
 * Helpers that the server event handlers share. They split a line's prefix into nick and
 * user@host, format a nick for join, part and quit lines, parse a leading decimal number, pick out
 * space-separated words, and check the ignore list. The Sender that senderOf builds is what
 * nickPart and isIgnored take. Those two read their switches from the network's settings on every
 * call.
 */
#include "protocol/HandlerSupport.h"

#include "settings/Settings.h"
#include "settings/SpecialLists.h"

namespace protocol {

Sender senderOf(const FieldList& message) {
    Sender sender;
    const QString& prefix = message.getField(0);
    const qsizetype rest = splitAtExclam(sender.nick, prefix);
    // splitAtExclam returns the index just past the "!", or the prefix's length when there is
    // none, so "a!b@c" gives nick "a" and address "b@c", while a bare "a" leaves the address
    // empty.
    sender.address = prefix.mid(rest);
    return sender;
}

QString nickPart(const Network& network, const Sender& sender) {
    // Only a "show_adr" of exactly 1 adds the address, giving "bob (b@host)"; any other value
    // gives the bare nick.
    if (network.env.settings.readNumber(QStringLiteral("show_adr")) != 1) return sender.nick;
    return sender.nick + QStringLiteral(" (") + sender.address + QLatin1Char(')');
}

qint64 readLeadingNumber(QStringView text) {
    // Each step clamps the value to 2^53, so value * 10 + 9 starts from at most 2^53 and stays far
    // below the qint64 limit; a long run of digits ends at 2^53.
    constexpr qint64 limit = qint64(1) << 53;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto isBlank = [](QChar ch) {
        // Blank means a space or the control characters 9 to 13 (tab, LF, VT, FF, CR), as in C's
        // isspace.
        return ch == QLatin1Char(' ') || (ch.unicode() >= 9 && ch.unicode() <= 13);
    };
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i)
        value = qMin(limit, value * 10 + (text[i].unicode() - '0'));
    // A lone sign or no digits leaves 0, and "  -12abc" gives -12.
    return negative ? -value : value;
}

QStringView firstWord(QStringView text) {
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    return space < 0 ? text : text.first(space);
}

QStringView wordAt(QStringView text, int n) {
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype space = text.indexOf(QLatin1Char(' '), start);
        // Every space counts as a separator, so two spaces in a row make an empty word: wordAt("a
        // b", 1) is empty, not "b".
        if (space < 0) return {};
        start = space + 1;
    }
    return firstWord(text.sliced(start));
}

bool isIgnored(const Network& network, const Sender& sender, IgnoreType type) {
    const Settings& settings = network.env.settings;
    if (settings.readNumber(QStringLiteral("en_ignore")) == 0) return false;
    QString list;
    settings.readString(QStringLiteral("ignore"), list, SpecialListRoomBytes);
    const QString address =
        sender.address.isEmpty() ? sender.nick : sender.nick + QLatin1Char('!') + sender.address;
    return ignoreListMatches(list, address, type, network.server.support.caseMapping);
}

} // namespace protocol
