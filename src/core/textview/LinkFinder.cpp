#include "LinkFinder.h"

#include <QStringList>
#include <QUrl>
#include <array>

namespace {
const std::array<QStringView, 7> Prefixes = {u"http://", u"https://", u"ftp://", u"irc://",
                                             u"ircs://", u"mailto:",  u"www."};

// Where a link stops: spaces, control characters and the characters that usually wrap one.
bool endsLink(QChar c) {
    return c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7f || c == u'<' || c == u'>' ||
           c == u'"';
}

bool isTrailingPunctuation(QChar c) {
    switch (c.unicode()) {
    case u'.':
    case u',':
    case u';':
    case u':':
    case u'!':
    case u'?':
    case u'\'':
    case u'*':
    case u'\u3001': // the ideographic comma and full stop, and the full-width ones
    case u'\u3002':
    case u'\uff0c':
    case u'\uff0e':
        return true;
    default:
        return false;
    }
}

// The length of the prefix that starts text at i, 0 when none does.
qsizetype prefixAt(QStringView text, qsizetype i) {
    for (QStringView prefix : Prefixes) {
        if (text.size() - i >= prefix.size() &&
            text.sliced(i, prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0)
            return prefix.size();
    }
    return 0;
}

// Shortens [start, end) by its trailing punctuation and unpartnered closing brackets.
qsizetype trimEnd(QStringView text, qsizetype start, qsizetype end) {
    struct Pair {
        char16_t open;
        char16_t close;
        int balance = 0; // openings minus closings inside the link
    };
    std::array<Pair, 3> pairs = {{{u'(', u')'}, {u'[', u']'}, {u'{', u'}'}}};
    // Balances are counted over the whole link first, so "a_(b)" ends at 0 and keeps its ')',
    // while "a/c)" ends at -1.
    for (qsizetype i = start; i < end; ++i) {
        for (Pair& p : pairs) {
            if (text[i] == p.open) ++p.balance;
            if (text[i] == p.close) --p.balance;
        }
    }
    // Punctuation and unpartnered brackets are stripped in any order, so "a/b)." loses both '.'
    // and ')'.
    while (end > start) {
        const QChar last = text[end - 1];
        if (isTrailingPunctuation(last)) {
            --end;
            continue;
        }
        bool unpartnered = false;
        for (Pair& p : pairs) {
            // Stripping a bracket raises its balance, so "f(x))" loses only one ')': afterwards
            // the balance is 0 and the loop stops.
            if (last == p.close && p.balance < 0) {
                ++p.balance;
                unpartnered = true;
            }
        }
        if (!unpartnered) break;
        --end;
    }
    return end;
}

qsizetype runEnd(QStringView text, qsizetype from) {
    while (from < text.size() && !endsLink(text[from]))
        ++from;
    return from;
}

bool channelCharacter(QChar c) {
    return !endsLink(c) && c != u',' && c != u'\a';
}
} // namespace

std::vector<TextLink> findLinks(QStringView text) {
    std::vector<TextLink> links;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool boundary = i == 0 || !(text[i - 1].isLetterOrNumber() || text[i - 1] == u'#');
        const qsizetype prefix = boundary ? prefixAt(text, i) : 0;
        if (prefix > 0) {
            const qsizetype end = trimEnd(text, i, runEnd(text, i));
            if (end > i + prefix) { // something after the prefix
                links.push_back({int(i), int(end - i), TextLink::Address});
                i = end;
                continue;
            }
            i += prefix;
            continue;
        }
        const bool channelStart = i == 0 || text[i - 1].isSpace() || text[i - 1] == u'(';
        if (channelStart && text[i] == u'#' && i + 1 < text.size() &&
            channelCharacter(text[i + 1])) {
            qsizetype end = i + 1;
            while (end < text.size() && channelCharacter(text[end]))
                ++end;
            end = trimEnd(text, i, end);
            // A lone '#' left after trimming, as in "#.", is no channel.
            if (end > i + 1) {
                links.push_back({int(i), int(end - i), TextLink::Channel});
                i = end;
                continue;
            }
        }
        ++i;
    }
    return links;
}

QString linkAddress(QStringView linkText) {
    if (linkText.startsWith(u"www.", Qt::CaseInsensitive))
        return QStringLiteral("http://") + linkText.toString();
    return linkText.toString();
}

QString addressToOpen(QStringView linkText) {
    const QString address = linkAddress(linkText);
    const qsizetype query = address.indexOf(u'?');
    // Any address other than a mailto: with a '?' is returned exactly as linkAddress gave it.
    if (!address.startsWith(u"mailto:", Qt::CaseInsensitive) || query < 0) return address;
    QStringView fields = QStringView(address).sliced(query + 1);
    // With no '#', indexOf gives -1 and left keeps every field.
    fields = fields.left(fields.indexOf(u'#')); // a fragment means nothing to a mail program
    QStringList kept;
    for (const QStringView field : fields.split(u'&')) {
        // Field names compared as the mail program reads them: percent-decoded, any case.
        const QString name =
            QUrl::fromPercentEncoding(field.left(field.indexOf(u'=')).toUtf8()).toLower();
        // The field is kept as written, so "mailto:a@b?cc=c&Subject=Hi" becomes
        // "mailto:a@b?Subject=Hi".
        if (name == u"subject" || name == u"body") kept << field.toString();
    }
    QString cleaned = address.left(query);
    // When no field is kept, the '?' goes too: "mailto:a@b?cc=c" becomes "mailto:a@b".
    if (!kept.isEmpty()) cleaned += QLatin1Char('?') + kept.join(QLatin1Char('&'));
    return cleaned;
}

bool opensWithoutAsking(QStringView address) {
    return address.startsWith(u"http://", Qt::CaseInsensitive) ||
           address.startsWith(u"https://", Qt::CaseInsensitive);
}
