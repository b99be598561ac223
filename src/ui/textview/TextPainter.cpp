#include "textview/TextPainter.h"

#include "textview/FontMeasurer.h"

#include <QPainter>

void paintRuns(QPainter& painter, const FontMeasurer& measurer, QStringView text,
               const std::vector<TextRun>& runs, QPoint origin, const QColor* highlight) {
    painter.setFont(measurer.font());
    for (const TextRun& run : runs) {
        const QStringView piece = text.mid(run.start, run.length);
        const QPoint rowTop = origin + QPoint(run.x, run.y);
        if (highlight)
            painter.fillRect(QRect(rowTop, QSize(measurer.extent(piece), measurer.rowHeight())),
                             *highlight);
        painter.drawText(rowTop + QPoint(0, measurer.baseline()), piece.toString());
    }
}

void paintText(QPainter& painter, const FontMeasurer& measurer, QStringView text,
               const TextRect& rect) {
    std::vector<TextRun> runs;
    layoutText(measurer, text, int(text.size()), rect, QPoint(), LayoutDraw, &runs);
    paintRuns(painter, measurer, text, runs, QPoint());
}
