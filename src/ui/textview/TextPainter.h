#pragma once
// Paints the pieces of a line that the layout engine produced, in the measurer's font.
#include "textview/TextLayout.h"

#include <QColor>
#include <QStringView>
#include <vector>

class FontMeasurer;
class QPainter;

// Each run's characters with their row's top at origin + (run.x, run.y), in the painter's
// current pen. With a highlight colour, the runs' cells are filled with it first.
void paintRuns(QPainter& painter, const FontMeasurer& measurer, QStringView text,
               const std::vector<TextRun>& runs, QPoint origin, const QColor* highlight = nullptr);

// Lays out text with the layout engine inside rect (wrapping at rect.right) and paints it.
void paintText(QPainter& painter, const FontMeasurer& measurer, QStringView text,
               const TextRect& rect);
