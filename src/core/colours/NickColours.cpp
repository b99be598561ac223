#include "colours/NickColours.h"

#include "colours/ColourClasses.h"
#include "colours/ColourSchemes.h"

#include <array>
#include <cmath>

namespace {
// Twelve hues around the wheel, strong enough to tell apart once made readable.
constexpr std::array<quint32, 12> standardHues = {
    rgbColour(230, 40, 40),  rgbColour(230, 120, 20), rgbColour(200, 170, 0),
    rgbColour(120, 190, 0),  rgbColour(20, 170, 60),  rgbColour(0, 175, 150),
    rgbColour(0, 160, 220),  rgbColour(40, 90, 230),  rgbColour(120, 60, 230),
    rgbColour(180, 50, 210), rgbColour(225, 40, 160), rgbColour(150, 110, 70),
};
// Okabe and Ito's set, told apart with any of the common colour-vision deficiencies (black
// left out: it is the text colour).
constexpr std::array<quint32, 7> colourBlindSafeHues = {
    rgbColour(230, 159, 0),   rgbColour(86, 180, 233), rgbColour(0, 158, 115),
    rgbColour(240, 228, 66),  rgbColour(0, 114, 178),  rgbColour(213, 94, 0),
    rgbColour(204, 121, 167),
};

quint32 mixTowards(quint32 colour, int target, double amount) {
    quint32 mixed = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int byte = int((colour >> shift) & 0xFF);
        mixed |= quint32(std::lround(byte + (target - byte) * amount)) << shift;
    }
    return mixed;
}

// The hue moved towards black or white, whichever contrasts more with the background, in
// small steps until it is readable; black or white themselves always are (at least 4.58:1).
quint32 readableOn(quint32 hue, quint32 background) {
    const int target =
        contrastRatio(0, background) >= contrastRatio(0xFFFFFF, background) ? 0 : 255;
    constexpr int Steps = 40;
    for (int step = 0; step <= Steps; ++step) {
        const quint32 candidate = mixTowards(hue, target, double(step) / Steps);
        if (contrastRatio(candidate, background) >= ReadableContrast) return candidate;
    }
    return target == 0 ? 0 : 0xFFFFFF;
}
} // namespace

NickColouring nickColouringOf(int settingValue) {
    if (settingValue == 0) return NickColouring::Off;
    if (settingValue == 2) return NickColouring::ColourBlindSafe;
    return NickColouring::Standard;
}

quint32 nickHash(QStringView foldedName) {
    quint32 hash = 2166136261u;
    for (QChar c : foldedName) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return hash;
}

std::vector<quint32> readableNickPalette(NickColouring colouring, quint32 background) {
    std::vector<quint32> palette;
    auto add = [&](const auto& hues) {
        for (quint32 hue : hues)
            palette.push_back(readableOn(hue, background & 0xFFFFFF));
    };
    if (colouring == NickColouring::Standard) add(standardHues);
    if (colouring == NickColouring::ColourBlindSafe) add(colourBlindSafeHues);
    return palette;
}

void NickColours::configure(NickColouring colouring, quint32 background) {
    palette_ = readableNickPalette(colouring, background);
}

quint32 NickColours::colourOf(QStringView nick, CaseMapping mapping) const {
    if (palette_.empty()) return 0;
    return palette_[nickHash(foldName(nick, mapping)) % palette_.size()];
}
