/*
 * Builds the three offered colour tables once, on first use, and measures how well text stands out
 * from the background it is drawn on. Only the dark table is written out here; the other two come
 * from the settings defaults. luminance turns a 0xBBGGRR colour into relative luminance,
 * contrastRatio compares two such values, and backgroundSlotOf pairs each coloured slot with its
 * background, so that a table's text colours can be held against ReadableContrast.
 */
#include "colours/ColourSchemes.h"

#include "colours/ColourClasses.h"

#include <QCoreApplication>
#include <cmath>

namespace {
// Slots in table order: input background and text, nick list background and its three nick
// colours, text background, then the 17 line classes from "Action" to "Info2".
ColourTable dark() {
    // These three are shared between line classes: green serves Invite, Join, Mode, Nick and
    // Info2, red serves Ping and Kick, and blue serves Quit and Info.
    const quint32 green = rgbColour(120, 220, 120);
    const quint32 red = rgbColour(255, 120, 120);
    const quint32 blue = rgbColour(140, 170, 255);
    return {rgbColour(32, 34, 40),
            rgbColour(230, 230, 230),
            rgbColour(28, 30, 38),
            rgbColour(255, 200, 120),
            rgbColour(140, 220, 140),
            rgbColour(220, 220, 220),
            rgbColour(24, 26, 32),
            rgbColour(215, 150, 255),
            red,
            green,
            green,
            rgbColour(110, 200, 200),
            rgbColour(130, 180, 255),
            rgbColour(200, 200, 200),
            green,
            rgbColour(220, 220, 220),
            rgbColour(255, 170, 120),
            rgbColour(255, 190, 80),
            rgbColour(255, 120, 255),
            green,
            red,
            blue,
            blue,
            green};
}

double luminance(quint32 colour) {
    const auto linear = [](int byte) {
        const double c = byte / 255.0;
        // The sRGB curve: bytes up to about 10 are scaled linearly, and larger ones go through the
        // 2.4 power, so byte 0 gives 0 and byte 255 gives 1.
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // Red is the low byte. The weights add up to 1, so white gives luminance 1 and black gives 0.
    return 0.2126 * linear(int(colour & 0xFF)) + 0.7152 * linear(int((colour >> 8) & 0xFF)) +
           0.0722 * linear(int((colour >> 16) & 0xFF));
}
} // namespace

const std::array<ColourScheme, 3>& colourSchemes() {
    // A function-local static, so it is built once on the first call. The names are untranslated
    // source strings marked for the ColourSchemes context.
    static const std::array<ColourScheme, 3> schemes = {{
        {QT_TRANSLATE_NOOP("ColourSchemes", "Classic"), SettingsDefaults::classicColours()},
        {QT_TRANSLATE_NOOP("ColourSchemes", "Readable light"), SettingsDefaults::defaultColours()},
        {QT_TRANSLATE_NOOP("ColourSchemes", "Dark"), dark()},
    }};
    return schemes;
}

int backgroundSlotOf(int slot) {
    if (slot == SlotInputText) return SlotInputBackground;
    if (slot >= SlotOperator && slot <= SlotUser) return SlotNickListBackground;
    if (slot >= ClassAction && slot <= ClassInfo2) return SlotTextBackground;
    // The background slots 0, 2 and 6, and any number outside 0..23, have no background of their
    // own.
    return -1;
}

double contrastRatio(quint32 a, quint32 b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    // Max over min makes the order of the arguments irrelevant; black on white gives (1 + 0.05) /
    // (0 + 0.05) = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}
