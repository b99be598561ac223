#include "TextFormat.h"

#include <array>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {
constexpr char16_t Bold = 0x02;
constexpr char16_t Colour = 0x03;
constexpr char16_t HexColour = 0x04;
constexpr char16_t Reset = 0x0F;
constexpr char16_t Monospace = 0x11;
constexpr char16_t Reverse = 0x16;
constexpr char16_t Italic = 0x1D;
constexpr char16_t Strike = 0x1E;
constexpr char16_t Underline = 0x1F;

constexpr quint32 CodeMask = (1u << Bold) | (1u << Colour) | (1u << HexColour) | (1u << Reset) |
                             (1u << Monospace) | (1u << Reverse) | (1u << Italic) | (1u << Strike) |
                             (1u << Underline);

constexpr bool isCode(char16_t c) {
    return c < 32 && (CodeMask >> c) & 1u;
}

constexpr int DefaultColourCode = 99;

// The numbered colours 0-98: the sixteen classic ones, then the 83 of the extended table.
constexpr std::array<quint32, 99> NumberedColours = {
    0xffffff, 0x000000, 0x00007f, 0x009300, 0xff0000, 0x7f0000, 0x9c009c, 0xfc7f00, 0xffff00,
    0x00fc00, 0x009393, 0x00ffff, 0x0000fc, 0xff00ff, 0x7f7f7f, 0xd2d2d2, 0x470000, 0x472100,
    0x474700, 0x324700, 0x004700, 0x00472c, 0x004747, 0x002747, 0x000047, 0x2e0047, 0x470047,
    0x47002a, 0x740000, 0x743a00, 0x747400, 0x517400, 0x007400, 0x007449, 0x007474, 0x004074,
    0x000074, 0x4b0074, 0x740074, 0x740045, 0xb50000, 0xb56300, 0xb5b500, 0x7db500, 0x00b500,
    0x00b571, 0x00b5b5, 0x0063b5, 0x0000b5, 0x7500b5, 0xb500b5, 0xb5006b, 0xff0000, 0xff8c00,
    0xffff00, 0xb2ff00, 0x00ff00, 0x00ffa0, 0x00ffff, 0x008cff, 0x0000ff, 0xa500ff, 0xff00ff,
    0xff0098, 0xff5959, 0xffb459, 0xffff71, 0xcfff60, 0x6fff6f, 0x65ffc9, 0x6dffff, 0x59b4ff,
    0x5959ff, 0xc459ff, 0xff66ff, 0xff59bc, 0xff9c9c, 0xffd39c, 0xffff9c, 0xe2ff9c, 0x9cff9c,
    0x9cffdb, 0x9cffff, 0x9cd3ff, 0x9c9cff, 0xdc9cff, 0xff9cff, 0xff94d3, 0x000000, 0x131313,
    0x282828, 0x363636, 0x4d4d4d, 0x656565, 0x818181, 0x9f9f9f, 0xbcbcbc, 0xe2e2e2, 0xffffff,
};

bool isDigit(QStringView text, qsizetype i) {
    return i < text.size() && text[i] >= u'0' && text[i] <= u'9';
}

// Up to two digits at i: the colour number (99 the default), i moved past them; NoColour
// and i unchanged when there is no digit.
int readColourNumber(QStringView text, qsizetype& i) {
    if (!isDigit(text, i)) return TextStyle::NoColour;
    int value = text[i++].unicode() - u'0';
    if (isDigit(text, i)) value = value * 10 + (text[i++].unicode() - u'0');
    return value == DefaultColourCode ? TextStyle::NoColour : value;
}

// Six hex digits at i: the colour, i moved past them; false and i unchanged otherwise.
bool readHexColour(QStringView text, qsizetype& i, int& colour) {
    if (i + 6 > text.size()) return false;
    bool ok = false;
    const uint value = text.sliced(i, 6).toUInt(&ok, 16);
    // toUInt accepts a sign or spaces; six real hex digits are wanted.
    for (qsizetype k = i; k < i + 6; ++k) {
        const char16_t c = text[k].unicode();
        const bool hex =
            (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        if (!hex) return false;
    }
    if (!ok) return false;
    colour = TextStyle::RgbColour | int(value);
    i += 6;
    return true;
}

// Applies the code at text[i] to style; returns the index of the code's last character.
qsizetype applyCode(QStringView text, qsizetype i, TextStyle& style) {
    switch (text[i].unicode()) {
    case Bold:
        style.flags ^= StyleBold;
        return i;
    case Italic:
        style.flags ^= StyleItalic;
        return i;
    case Underline:
        style.flags ^= StyleUnderline;
        return i;
    case Strike:
        style.flags ^= StyleStrike;
        return i;
    case Monospace:
        style.flags ^= StyleMonospace;
        return i;
    case Reverse:
        style.flags ^= StyleReverse;
        return i;
    case Reset:
        style = {};
        return i;
    case Colour: {
        qsizetype at = i + 1;
        if (!isDigit(text, at)) { // a bare colour code ends both colours
            style.fg = style.bg = TextStyle::NoColour;
            return i;
        }
        style.fg = readColourNumber(text, at);
        if (at < text.size() && text[at] == u',' && isDigit(text, at + 1)) {
            ++at;
            style.bg = readColourNumber(text, at);
        }
        return at - 1;
    }
    case HexColour: {
        qsizetype at = i + 1;
        int colour = 0;
        if (!readHexColour(text, at, colour)) {
            style.fg = style.bg = TextStyle::NoColour;
            return i;
        }
        style.fg = colour;
        qsizetype comma = at + 1;
        if (at < text.size() && text[at] == u',' && readHexColour(text, comma, colour)) {
            style.bg = colour;
            at = comma;
        }
        return at - 1;
    }
    default:
        return i;
    }
}
} // namespace

bool hasFormatting(QStringView text) {
    // Ordinary text has no character below U+0020 at all: the scan looks for any such
    // character in blocks (eight at a time with SSE2, else four in a 64-bit word) and checks
    // only the blocks that have one.
    const char16_t* p = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
#ifdef __SSE2__
    const __m128i below = _mm_set1_epi16(0x1f);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // A lane is zero after the saturating subtraction exactly when it was <= 0x1f.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_subs_epu16(x, below), zero)) == 0) continue;
        for (qsizetype k = i; k < i + 8; ++k)
            if (isCode(p[k])) return true;
    }
#endif
    constexpr quint64 Lanes = 0x0001000100010001ull;
    for (; i + 4 <= n; i += 4) {
        quint64 x;
        std::memcpy(&x, p + i, sizeof x);
        // (x - 0x20 in each lane) & ~x has a lane's top bit set when that lane is < 0x20.
        if (((x - Lanes * 0x20) & ~x & (Lanes * 0x8000)) == 0) continue;
        if (isCode(p[i]) || isCode(p[i + 1]) || isCode(p[i + 2]) || isCode(p[i + 3])) return true;
    }
    for (; i < n; ++i) {
        if (isCode(p[i])) return true;
    }
    return false;
}

FormattedText parseFormatting(QStringView text) {
    FormattedText out;
    out.text.reserve(text.size());
    TextStyle style;
    TextStyle runStyle;
    qsizetype runStart = 0;
    auto closeRun = [&] {
        const int end = int(out.text.size());
        if (end == runStart) return;
        if (!out.runs.empty() && out.runs.back().style == runStyle)
            out.runs.back().length += end - int(runStart);
        else
            out.runs.push_back({int(runStart), end - int(runStart), runStyle});
        runStart = end;
    };
    qsizetype plainFrom = 0; // the visible characters since the last code are copied at once
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isCode(text[i].unicode())) continue;
        out.text += text.sliced(plainFrom, i - plainFrom);
        i = applyCode(text, i, style);
        plainFrom = i + 1;
        if (style != runStyle) {
            closeRun();
            runStyle = style;
        }
    }
    out.text += text.sliced(plainFrom);
    closeRun();
    return out;
}

QString stripFormatting(QStringView text) {
    return parseFormatting(text).text;
}

quint32 formatColourRgb(int colour) {
    if (colour & TextStyle::RgbColour) return quint32(colour) & 0xffffffu;
    if (colour >= 0 && colour < int(NumberedColours.size())) return NumberedColours[size_t(colour)];
    return 0;
}

std::vector<StyledRun> overlayForeground(const std::vector<StyledRun>& runs, int start, int length,
                                         int fg) {
    const int end = start + length;
    std::vector<StyledRun> result;
    result.reserve(runs.size() + 2);
    for (const StyledRun& run : runs) {
        const int runEnd = run.start + run.length;
        // The run's pieces before, inside and after the span.
        const int cuts[] = {run.start, qBound(run.start, start, runEnd),
                            qBound(run.start, end, runEnd), runEnd};
        for (int piece = 0; piece < 3; ++piece) {
            if (cuts[piece + 1] <= cuts[piece]) continue;
            StyledRun part{cuts[piece], cuts[piece + 1] - cuts[piece], run.style};
            if (piece == 1 && part.style.fg == TextStyle::NoColour) part.style.fg = fg;
            result.push_back(part);
        }
    }
    return result;
}
