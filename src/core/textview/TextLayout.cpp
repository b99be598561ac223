#include "TextLayout.h"

#include "TextMeasurer.h"

#include <algorithm>

// The length of the row that starts rest, given that only fit characters fit (fit < size).
static int wrappedRowLength(QStringView rest, int fit) {
    for (int p = fit; p >= fit / 2; --p) {
        if (rest[p] == QLatin1Char(' '))
            return p + 1; // the space ends the row, even the one that did not fit
    }
    return std::max(fit, 1);
}

int layoutText(const TextMeasurer& measurer, QStringView text, int count, const TextRect& rect,
               QPoint param, int mode, std::vector<TextRun>* runs) {
    const bool draw = (mode & LayoutDraw) && runs;
    const bool range = (mode & LayoutRange) != 0;
    const bool hitTest = (mode & LayoutHitTest) != 0;
    const int first = range ? param.x() : 0;
    const int rowHeight = measurer.rowHeight();
    std::vector<int> extents; // only a range needs the characters' positions within a row
    std::vector<int>* wanted = draw && range ? &extents : nullptr;

    int remaining = range ? count + first : count;
    int rowStart = 0;
    int y = rect.top;
    int height = 0;
    int hit = 0;
    while (remaining > 0 && rowStart < text.size()) {
        const QStringView rest = text.mid(rowStart);
        const int fit = measurer.fit(rest, rect.right, wanted);
        const int rowLength = fit >= rest.size() ? int(rest.size()) : wrappedRowLength(rest, fit);

        if (hitTest && param.y() - y > 0 && param.y() - y < rowHeight)
            hit = rowStart + measurer.fit(rest.left(rowLength), param.x(), nullptr);

        if (draw && !range) {
            runs->push_back({rowStart, rowLength, rect.left, y});
        } else if (draw && rowStart + rowLength - first > 0) {
            const int end = rowStart + std::min(rowLength, remaining);
            const int start = std::max(first, rowStart);
            const size_t before =
                size_t(start - rowStart); // characters of the row left of the range
            const int x = before > 0 && before <= extents.size() ? extents[before - 1] : 0;
            if (end > start) runs->push_back({start, end - start, rect.left + x, y});
        }

        height += rowHeight;
        y += rowHeight;
        rowStart += rowLength;
        remaining -= rowLength;
    }
    return hitTest ? hit : height;
}

std::vector<TextRun> lineRows(const TextMeasurer& measurer, QStringView text, int width) {
    std::vector<TextRun> runs;
    layoutText(measurer, text, int(text.size()), TextRect{0, 0, width, 0}, QPoint(), LayoutDraw,
               &runs);
    return runs;
}
