/*
 * Computes the picker's colours with integer arithmetic on 0xBBGGRR values. For the hue grid,
 * cellAt turns a pixel into a cell, baseColour turns the cell's column into a pure hue, and
 * cellColour fades that hue by the cell's row. ShadeRamp derives sixteen rows from a single base
 * colour. The red, green and blue helpers unpack channels, with red in the low byte.
 */
#include "colours/PickerColours.h"

#include "colours/ColourClasses.h"

#include <QCoreApplication>

// Each name is a source string marked for translation in the PickerColours context; the colours
// are fixed.
const std::array<PaletteCell, 16> paletteCells = {{
    {rgbColour(0, 0, 0), QT_TRANSLATE_NOOP("PickerColours", "Black")},
    {rgbColour(255, 255, 255), QT_TRANSLATE_NOOP("PickerColours", "White")},
    {rgbColour(0, 0, 255), QT_TRANSLATE_NOOP("PickerColours", "Blue")},
    {rgbColour(0, 255, 0), QT_TRANSLATE_NOOP("PickerColours", "Green")},
    {rgbColour(255, 0, 0), QT_TRANSLATE_NOOP("PickerColours", "Red")},
    {rgbColour(0, 255, 255), QT_TRANSLATE_NOOP("PickerColours", "Cyan")},
    {rgbColour(255, 255, 0), QT_TRANSLATE_NOOP("PickerColours", "Yellow")},
    {rgbColour(255, 0, 255), QT_TRANSLATE_NOOP("PickerColours", "Magenta")},
    {rgbColour(0, 0, 128), QT_TRANSLATE_NOOP("PickerColours", "Navy")},
    {rgbColour(0, 128, 0), QT_TRANSLATE_NOOP("PickerColours", "Dark green")},
    {rgbColour(128, 0, 0), QT_TRANSLATE_NOOP("PickerColours", "Maroon")},
    {rgbColour(0, 128, 128), QT_TRANSLATE_NOOP("PickerColours", "Teal")},
    {rgbColour(255, 128, 0), QT_TRANSLATE_NOOP("PickerColours", "Orange")},
    {rgbColour(128, 0, 128), QT_TRANSLATE_NOOP("PickerColours", "Purple")},
    {rgbColour(128, 128, 128), QT_TRANSLATE_NOOP("PickerColours", "Grey")},
    {rgbColour(192, 192, 192), QT_TRANSLATE_NOOP("PickerColours", "Silver")},
}};

namespace {
int red(quint32 c) {
    return int(c & 0xFF);
}
int green(quint32 c) {
    return int((c >> 8) & 0xFF);
}
int blue(quint32 c) {
    return int((c >> 16) & 0xFF);
}
} // namespace

namespace HueGrid {
quint32 baseColour(int column) {
    // The six groups of four columns walk the wheel: red to yellow, yellow to green, green to
    // cyan, cyan to blue, blue to magenta, magenta to red. Since up[0] is 0 and down[0] is 255,
    // every fourth column lands on a pure corner; for example, column 5 gives (192, 255, 0).
    static constexpr int up[4] = {0, 64, 128, 192};
    static constexpr int down[4] = {255, 192, 128, 64};
    // Columns out of range are clamped, so the default case is reached only for columns 20 to 23.
    column = qBound(0, column, Columns - 1);
    const int k = column % 4;
    switch (column / 4) {
    case 0:
        return rgbColour(255, up[k], 0);
    case 1:
        return rgbColour(down[k], 255, 0);
    case 2:
        return rgbColour(0, 255, up[k]);
    case 3:
        return rgbColour(0, down[k], 255);
    case 4:
        return rgbColour(up[k], 0, 255);
    default:
        return rgbColour(255, 0, down[k]);
    }
}

quint32 cellColour(Position cell) {
    const quint32 base = baseColour(cell.column);
    // Row 0 keeps the full hue and row 9 keeps a tenth of its distance from 128. In row 9, channel
    // 255 becomes 128 + 1270 / 100 = 140 and channel 0 becomes 128 - 12 = 116.
    const int percent = 100 - 10 * qBound(0, cell.row, Rows - 1);
    const auto fade = [percent](int x) { return (128 + percent * (x - 128) / 100) & 0xFF; };
    return rgbColour(fade(red(base)), fade(green(base)), fade(blue(base)));
}

Position cellAt(int x, int y) {
    x = qBound(0, x, Width - 1);
    y = qBound(0, y, Height - 1);
    // Because a cell is 8 pixels wide, this equals x / 8. Tracing StartX 129 and StartY 73: column
    // 4 * 4 + 0 = 16 and row 73 / 8 = 9.
    return {x / 32 * 4 + x % 32 / 8, y / Cell};
}
} // namespace HueGrid

namespace ShadeRamp {
quint32 shade(quint32 base, int row) {
    // Rows outside 0..15 give black.
    if (row < 0 || row >= Rows) return 0;
    if (row < 8) {
        const int j = 7 - row;
        // Rows 0 to 6 lighten in steps of an eighth of the gap to 255, rounded down, and row 7 (j
        // = 0) is the base itself. For a channel of 0, row 0 gives 7 * 31 = 217, not 255.
        const auto lighten = [j](int x) { return x + j * ((255 - x) / 8); };
        return rgbColour(lighten(red(base)), lighten(green(base)), lighten(blue(base)));
    }
    const int i = row - 8;
    // Rows 8 to 15 each remove one more eighth of the channel. In row 15, channel 255 becomes 255
    // - 8 * 31 = 7, which is nearly black.
    const auto darken = [i](int x) { return x - (i + 1) * (x / 8); };
    return rgbColour(darken(red(base)), darken(green(base)), darken(blue(base)));
}
} // namespace ShadeRamp
