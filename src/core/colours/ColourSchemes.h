#pragma once
// Ready-made colour tables offered on the Colors page, and the contrast measure they are
// held to. "Readable light" is the table written at first start, "Classic" the table of the
// first versions; "Readable light" and "Dark" keep
// every text colour at a contrast of at least 4.5:1 against the background it is drawn on.
#include "settings/Settings.h"

#include <array>

struct ColourScheme {
    const char* name;
    ColourTable colours;
};
const std::array<ColourScheme, 3>& colourSchemes();

// Which background each coloured slot is drawn on: the input text on slot 0, the nick
// colours on slot 2, the line classes on slot 6. -1 for the background slots themselves.
int backgroundSlotOf(int slot);

// Contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) with L the relative luminance of
// sRGB; 1 for equal colours, 21 for black on white.
double contrastRatio(quint32 a, quint32 b);
constexpr double ReadableContrast = 4.5;
