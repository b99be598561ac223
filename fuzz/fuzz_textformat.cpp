// Chat lines as the text view gets them: the formatting codes taken out and the links found
// in what is left. Neither may crash, and what they hand on must hold together: the runs
// cover the visible text, the links lie inside it in order, an address opened without
// asking is a web address.
//
// Input: one control byte (bit 0: the rest is UTF-16, so lone surrogates come through;
// otherwise UTF-8), then the line.
#include "FuzzSupport.h"
#include "textview/LinkFinder.h"
#include "textview/TextFormat.h"

using fuzz::check;

namespace {
QString lineOf(fuzz::Input& input) {
    const bool utf16 = input.byte() & 1;
    const QByteArrayView bytes = input.rest();
    if (!utf16) return QString::fromUtf8(bytes);
    return QString(reinterpret_cast<const QChar*>(bytes.data()), bytes.size() / 2);
}

void checkRuns(const FormattedText& formatted) {
    int next = 0;
    for (size_t i = 0; i < formatted.runs.size(); ++i) {
        const StyledRun& run = formatted.runs[i];
        check(run.start == next && run.length > 0);
        if (i > 0) check(!(formatted.runs[i - 1].style == run.style));
        for (int colour : {run.style.fg, run.style.bg})
            if (colour != TextStyle::NoColour) check(formatColourRgb(colour) <= 0xffffff);
        next += run.length;
    }
    check(formatted.runs.empty() || next == formatted.text.size());
}

void checkLinks(QStringView text) {
    int end = 0;
    for (const TextLink& link : findLinks(text)) {
        check(link.start >= end && link.length > 0 && link.start + link.length <= text.size());
        end = link.start + link.length;
        if (link.kind != TextLink::Address) continue;
        const QStringView linkText = text.sliced(link.start, link.length);
        const QString address = addressToOpen(linkText);
        if (opensWithoutAsking(address))
            check(address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                  address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive));
        linkAddress(linkText);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input input(data, size);
    const QString line = lineOf(input);
    const FormattedText formatted = parseFormatting(line);
    check(formatted.text == stripFormatting(line));
    check(formatted.text.size() <= line.size());
    if (!hasFormatting(line)) check(formatted.text == line);
    checkRuns(formatted);
    checkLinks(formatted.text);
    return 0;
}
