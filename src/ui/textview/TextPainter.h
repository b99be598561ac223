#pragma once
// Paints the pieces of a line that the layout engine produced, in the measurer's font.
#include "textview/TextLayout.h"

#include <QColor>
#include <QStringView>
#include <vector>

class FontMeasurer;
class QPainter;
class TextView;

// Each run's characters with their row's top at origin + (run.x, run.y), in the painter's
// current pen. With a highlight colour, the runs' cells are filled with it first.
void paintRuns(QPainter& painter, const FontMeasurer& measurer, QStringView text,
               const std::vector<TextRun>& runs, QPoint origin, const QColor* highlight = nullptr);

// Lays out text with the layout engine inside rect (wrapping at rect.right) and paints it.
void paintText(QPainter& painter, const FontMeasurer& measurer, QStringView text,
               const TextRect& rect);

// Paints every row of a line of the view with its top-left at origin: in the line's colour,
// or, for a line with formatting, each styled run in its colours and styles (the line's
// colour and the background standing in where a run has none). A style never moves a
// character: bold and italic glyphs are drawn in the cells the layout measured, a monospace
// piece is fitted to the width of its cells. With halo, the text gets an outline in white
// or black, whichever sets it off, so that it stays readable on a background picture.
void paintLine(QPainter& painter, const FontMeasurer& measurer, const TextView& view, int line,
               QPoint origin, const QColor& background, bool halo = false);
// The outline colour that sets text of this colour off.
QColor haloColourFor(const QColor& text);

// A line under each run's characters, in the painter's current pen (a link under the pointer).
void underlineRuns(QPainter& painter, const FontMeasurer& measurer, QStringView text,
                   const std::vector<TextRun>& runs, QPoint origin);
