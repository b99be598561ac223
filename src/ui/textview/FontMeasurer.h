#pragma once
// Text measurement of the text view backed by a real font: the characters' advances,
// summed and rounded, so that what the layout measures is exactly where the painter puts the glyphs
// (kerning is switched off in the fonts handed in here).
#include "textview/TextMeasurer.h"

#include <QFont>
#include <QFontMetrics>
#include <array>

class FontMeasurer : public TextMeasurer {
  public:
    explicit FontMeasurer(const QFont& font, int rowHeight);

    // The view font: the default face at the largest size whose cell fits `cellHeight`
    // pixels (13 for the text view), without kerning.
    static QFont cellFont(int cellHeight);

    const QFont& font() const { return font_; }
    int rowHeight() const override { return rowHeight_; }
    int fit(QStringView text, int maxExtent, std::vector<int>* extents) const override;
    // The pixel width of a piece of text, measured the same way.
    int extent(QStringView text) const;
    // Where glyphs sit inside a row: the baseline's offset from the row's top.
    int baseline() const { return baseline_; }

  private:
    qreal advance(QStringView text, qsizetype i) const;

    QFont font_;
    QFontMetricsF metrics_;
    int rowHeight_;
    int baseline_;
    mutable std::array<qreal, 256> latin1Advance_{}; // negative: not measured yet
};
