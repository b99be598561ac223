// Message tags: cutting them off a received line and reading one tag's value. A line with tags
// must be cut into tags without a space and a rest that starts with no space, one without
// them is left whole, and a value escaped as servers escape it must read back as it was.
//
// Input: the key, the value, then the line (each of the first two a length byte and bytes).
#include "FuzzSupport.h"
#include "protocol/Message.h"

using fuzz::check;

namespace {
// The tag value escapes: ";" as "\:", space as "\s", "\" as "\\", CR as "\r", LF as "\n".
QString escaped(const QString& value) {
    QString out;
    for (QChar c : value) {
        switch (c.unicode()) {
        case ';':
            out += QLatin1String("\\:");
            break;
        case ' ':
            out += QLatin1String("\\s");
            break;
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        default:
            out += c;
        }
    }
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    QString key = input.text();
    key.removeIf([](QChar c) {
        return c == QLatin1Char(';') || c == QLatin1Char('=') || c == QLatin1Char(' ');
    });
    const QString value = input.text();
    const QString line = QString::fromUtf8(input.rest());

    QString tags;
    const QStringView rest = takeTags(line, tags);
    if (line.startsWith(QLatin1Char('@')))
        check(!tags.contains(QLatin1Char(' ')) && !rest.startsWith(QLatin1Char(' ')) &&
              tags.size() + rest.size() < line.size());
    else
        check(rest == line && tags.isEmpty());
    tagValue(tags, key);

    // The tag first, ahead of whatever the line's tags hold.
    if (!key.isEmpty()) {
        const QString tagged = key + QLatin1Char('=') + escaped(value) + QLatin1Char(';') + tags;
        check(tagValue(tagged, key) == value);
        const QString full = QLatin1Char('@') + tagged + QLatin1String(" PING :x");
        QString cut;
        check(takeTags(full, cut) == QLatin1String("PING :x") && tagValue(cut, key) == value);
    }
    return 0;
}
