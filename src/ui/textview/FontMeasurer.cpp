/*
 * Measures text for the text view by summing per-character advances from QFontMetricsF and
 * rounding, with the advances of characters below 256 cached in latin1Advance_. fit and extent
 * share advance, so the widths fit reports agree with what extent returns for the same prefix, and
 * a surrogate pair is measured as one glyph.
 */
#include "textview/FontMeasurer.h"

FontMeasurer::FontMeasurer(const QFont& font, int rowHeight)
    : font_(font), metrics_(font), rowHeight_(rowHeight) {
    latin1Advance_.fill(-1);
    // Centre the glyph cell in the row when the font's cell is a little smaller.
    const QFontMetrics whole(font);
    // E.g. row 15, font height 13, ascent 10: (15 - 13) / 2 + 10 = 11.
    baseline_ = (rowHeight_ - whole.height()) / 2 + whole.ascent();
}

QFont FontMeasurer::cellFont(int cellHeight) {
    QFont font;
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Shrinks a pixel at a time from cellHeight; when nothing fits down to 5, the font stays at 5
    // pixels.
    for (int pixels = cellHeight; pixels > 4; --pixels) {
        font.setPixelSize(pixels);
        if (QFontMetrics(font).height() <= cellHeight) break;
    }
    return font;
}

qreal FontMeasurer::advance(QStringView text, qsizetype i) const {
    const QChar c = text[i];
    if (c.unicode() < 256) {
        qreal& cached = latin1Advance_[c.unicode()];
        if (cached < 0) cached = metrics_.horizontalAdvance(c);
        return cached;
    }
    // A surrogate pair is one glyph: its width goes to the second half.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) return 0;
    if (c.isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate())
        return metrics_.horizontalAdvance(text.mid(i - 1, 2).toString());
    return metrics_.horizontalAdvance(c);
}

int FontMeasurer::fit(QStringView text, int maxExtent, std::vector<int>* extents) const {
    if (extents) extents->clear();
    qreal total = 0;
    qsizetype n = 0;
    for (; n < text.size(); ++n) {
        const qreal next = total + advance(text, n);
        const int rounded = qRound(next);
        // Rounding the running total, not each advance, keeps errors from adding up: advances 6.4
        // and 6.4 give 6, then 13.
        if (rounded > maxExtent) break;
        total = next;
        if (extents) extents->push_back(rounded);
    }
    // The number of characters that fit; 0 when even the first exceeds maxExtent.
    return int(n);
}

int FontMeasurer::extent(QStringView text) const {
    qreal total = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        total += advance(text, i);
    return qRound(total);
}
