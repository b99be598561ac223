#pragma once
// Formatting codes inside chat lines: bold U+0002, colour U+0003 (foreground and optional
// background, 0-98, 99 the default), hex colour U+0004 (RRGGBB[,RRGGBB]), monospace U+0011,
// reverse U+0016, italic U+001D, strikethrough U+001E, underline U+001F and reset U+000F.
//
// The text view keeps a line's visible text (the codes taken out) and, for a line that had
// codes, the runs of that text with their styles; everything that measures, wraps, hit-tests,
// selects or searches works on the visible text alone.
#include <QString>
#include <QStringView>
#include <vector>

enum TextStyleFlag : quint8 {
    StyleBold = 1,
    StyleItalic = 2,
    StyleUnderline = 4,
    StyleStrike = 8,
    StyleMonospace = 16,
    StyleReverse = 32,
};

struct TextStyle {
    // No colour: the line's own colour (foreground) or the view's background.
    static constexpr int NoColour = -1;
    // A colour given in hex is RgbColour | 0xRRGGBB; 0-98 are the numbered colours.
    static constexpr int RgbColour = 1 << 24;

    int fg = NoColour;
    int bg = NoColour;
    quint8 flags = 0;

    bool operator==(const TextStyle&) const = default;
};

// Characters [start, start + length) of the visible text, in one style.
struct StyledRun {
    int start = 0;
    int length = 0;
    TextStyle style;
};

struct FormattedText {
    QString text;                // the visible characters
    std::vector<StyledRun> runs; // cover text from start to end, neighbours differ in style
};

// True when text holds at least one formatting code (one quick pass, no allocation).
bool hasFormatting(QStringView text);
// The visible text and its styled runs. Malformed codes never fail: a colour code without
// digits resets the colours, digits beyond two are text, a comma not followed by a digit is
// text, a code at the end of the line does nothing.
FormattedText parseFormatting(QStringView text);
// The visible text alone (what logs keep).
QString stripFormatting(QStringView text);
// The runs with characters [start, start + length) in foreground fg, where a run has no
// foreground of its own; runs are split at the span's ends.
std::vector<StyledRun> overlayForeground(const std::vector<StyledRun>& runs, int start, int length,
                                         int fg);
// The colour of a style's fg or bg as 0xRRGGBB; only for values other than NoColour.
quint32 formatColourRgb(int colour);
