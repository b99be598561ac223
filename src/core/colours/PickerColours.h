#pragma once
// The colours of the colour picker and the options page's palette: the 16 palette cells, the
// hue grid (24 hues in columns, fading toward middle grey row by row) and the shade ramp (a
// base colour lightened above it and darkened below it). Colours are 0x00BBGGRR.
#include <QtGlobal>
#include <array>

struct PaletteCell {
    quint32 colour;
    const char* name; // as screen readers announce the cell
};
extern const std::array<PaletteCell, 16> paletteCells;

namespace HueGrid {
constexpr int Columns = 24;
constexpr int Rows = 10;
constexpr int Cell = 8; // pixels a side
constexpr int Width = Columns * Cell;
constexpr int Height = Rows * Cell;
// The cell selected when the picker opens: column 16, row 9.
constexpr int StartX = 129;
constexpr int StartY = 73;

struct Position {
    int column = 0;
    int row = 0;
    friend bool operator==(const Position&, const Position&) = default;
};
// The pure hue of a column.
quint32 baseColour(int column);
// The cell's colour: each channel of the column's hue brought toward 128 by the row.
quint32 cellColour(Position cell);
// The cell under a point of the grid, kept inside the grid.
Position cellAt(int x, int y);
} // namespace HueGrid

namespace ShadeRamp {
constexpr int Rows = 16;
constexpr int RowHeight = 8;
constexpr int Width = 24;
constexpr int Height = Rows * RowHeight;
constexpr int StartY = 63; // row 7: the base colour itself
// Row 0 is the lightest, row 7 the base, row 15 nearly black; outside 0..15, black.
quint32 shade(quint32 base, int row);
} // namespace ShadeRamp
