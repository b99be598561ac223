#include "textview/TextPainter.h"

#include "colours/LineColour.h"
#include "colours/QtColour.h"
#include "textview/FontMeasurer.h"
#include "textview/TextView.h"

#include <QPainter>
#include <algorithm>
#include <climits>

namespace {
// How much of a line from before shows over the background.
constexpr qreal EarlierLineOpacity = 0.55;

// A text colour faded into the background by EarlierLineOpacity (a blend of the two: text
// drawn at part opacity would cost far more to paint).
QColor fadedInto(const QColor& text, const QColor& background) {
    auto mix = [](int a, int b) {
        return qRound(a * EarlierLineOpacity + b * (1 - EarlierLineOpacity));
    };
    return QColor(mix(text.red(), background.red()), mix(text.green(), background.green()),
                  mix(text.blue(), background.blue()));
}

QColor formatColour(int colour) {
    return QColor::fromRgb(QRgb(formatColourRgb(colour)));
}

// The view font with a run's bold, italic and monospace styles.
QFont styledFont(const QFont& base, quint8 flags) {
    QFont font = base;
    if (flags & StyleBold) font.setBold(true);
    if (flags & StyleItalic) font.setItalic(true);
    if (flags & StyleMonospace) {
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}

// One row of a formatted line: the styled pieces of characters [row.start, row.start +
// row.length), each at the place the layout gave its characters.
void paintStyledRow(QPainter& painter, const FontMeasurer& measurer, QStringView text,
                    const TextRun& row, const std::vector<StyledRun>& styles, QPoint rowTop,
                    const QColor& lineColour, const QColor& background, bool faded) {
    const QStringView rowText = text.mid(row.start, row.length);
    std::vector<int> extents; // extents[i]: the width of the row's characters 0..i
    measurer.fit(rowText, INT_MAX, &extents);
    auto xAt = [&](int i) {
        return i <= 0 ? 0 : extents[size_t(qMin(i, int(extents.size())) - 1)];
    };
    const int rowEnd = row.start + row.length;
    const auto first = std::upper_bound(
        styles.begin(), styles.end(), row.start,
        [](int start, const StyledRun& run) { return start < run.start + run.length; });
    const QFontMetrics metrics(measurer.font());
    const int baseline = rowTop.y() + measurer.baseline();
    for (auto run = first; run != styles.end() && run->start < rowEnd; ++run) {
        const int from = qMax(run->start, row.start) - row.start;
        const int to = qMin(run->start + run->length, rowEnd) - row.start;
        if (to <= from) continue;
        const TextStyle& style = run->style;
        QColor fg = style.fg != TextStyle::NoColour ? formatColour(style.fg) : lineColour;
        QColor bg = style.bg != TextStyle::NoColour ? formatColour(style.bg) : QColor();
        if (style.flags & StyleReverse) {
            const QColor swapped = fg;
            fg = bg.isValid() ? bg : background;
            bg = swapped;
        }
        if (faded) fg = fadedInto(fg, background);
        const int left = rowTop.x() + xAt(from);
        const int right = rowTop.x() + xAt(to);
        if (bg.isValid())
            painter.fillRect(QRect(left, rowTop.y(), right - left, measurer.rowHeight()), bg);
        painter.setPen(fg);
        const QStringView piece = rowText.mid(from, to - from);
        if (style.flags & StyleMonospace) {
            // Evenly spaced glyphs, the piece stretched or squeezed to the measured width.
            QFont font = styledFont(measurer.font(), style.flags);
            const qreal natural = QFontMetricsF(font).horizontalAdvance(piece.toString());
            if (natural > 0)
                font.setStretch(qBound(1, qRound(100.0 * (right - left) / natural), 4000));
            painter.setFont(font);
            painter.drawText(QPoint(left, baseline), piece.toString());
            painter.setFont(measurer.font());
        } else if (style.flags & (StyleBold | StyleItalic)) {
            painter.setFont(styledFont(measurer.font(), style.flags));
            for (int i = from; i < to; ++i) {
                // A surrogate pair is one glyph, drawn where its first half starts.
                const bool pair =
                    rowText[i].isHighSurrogate() && i + 1 < to && rowText[i + 1].isLowSurrogate();
                painter.drawText(QPoint(rowTop.x() + xAt(i), baseline),
                                 rowText.mid(i, pair ? 2 : 1).toString());
                if (pair) ++i;
            }
            painter.setFont(measurer.font());
        } else {
            painter.drawText(QPoint(left, baseline), piece.toString());
        }
        if (style.flags & StyleUnderline)
            painter.drawLine(left, baseline + metrics.underlinePos(), right - 1,
                             baseline + metrics.underlinePos());
        if (style.flags & StyleStrike)
            painter.drawLine(left, baseline - metrics.strikeOutPos(), right - 1,
                             baseline - metrics.strikeOutPos());
    }
}
} // namespace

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

QColor haloColourFor(const QColor& text) {
    // Dark text gets a white halo, light text a black one.
    return text.lightnessF() < 0.5 ? QColor(Qt::white) : QColor(Qt::black);
}

void paintLine(QPainter& painter, const FontMeasurer& measurer, const TextView& view, int line,
               QPoint origin, const QColor& background, bool halo) {
    // A line from before (playback, history, the log) is drawn faded into the background,
    // nick colours and formatting included.
    const bool faded = isEarlier(view.storedLineColour(line));
    QColor lineColour = toQColor(view.lineColour(line));
    if (faded) lineColour = fadedInto(lineColour, background);
    if (halo) {
        // The plain glyphs one pixel out on every side, under the text itself.
        painter.setPen(haloColourFor(lineColour));
        for (const QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
            paintRuns(painter, measurer, view.lineText(line), view.rows(line), origin + offset);
    }
    painter.setPen(lineColour);
    std::vector<StyledRun> composed;
    const std::vector<StyledRun>* styles = view.paintFormat(line, composed);
    if (!styles) {
        paintRuns(painter, measurer, view.lineText(line), view.rows(line), origin);
        return;
    }
    painter.setFont(measurer.font());
    for (const TextRun& row : view.rows(line))
        paintStyledRow(painter, measurer, view.lineText(line), row, *styles,
                       origin + QPoint(row.x, row.y), lineColour, background, faded);
}

void underlineRuns(QPainter& painter, const FontMeasurer& measurer, QStringView text,
                   const std::vector<TextRun>& runs, QPoint origin) {
    const int below = measurer.baseline() + QFontMetrics(measurer.font()).underlinePos();
    for (const TextRun& run : runs) {
        const QPoint start = origin + QPoint(run.x, run.y + below);
        const int width = measurer.extent(text.mid(run.start, run.length));
        if (width > 0) painter.drawLine(start, start + QPoint(width - 1, 0));
    }
}
