#pragma once
// Text measurement for the text view's layout. The engine never touches fonts: the text view
// widget backs this with QFontMetrics of the view font, the engine and its tests use the
// fixed-pitch measurer below.
#include <QStringView>
#include <vector>

class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    // Height of one row of text, in pixels.
    virtual int rowHeight() const = 0;
    // How many leading characters of text fit in maxExtent pixels: the largest n whose
    // cumulative extent is <= maxExtent (0 when maxExtent is negative). When extents is not
    // null it receives the cumulative extent of each fitting character: extents[i] is the
    // width of text[0..i]. An implementation may stop measuring at the first misfit.
    virtual int fit(QStringView text, int maxExtent, std::vector<int>* extents) const = 0;
};

// Every character is charWidth pixels wide. The engine's default until the widget installs
// the real font's measurer, and the tests' measurer.
class FixedPitchMeasurer : public TextMeasurer {
  public:
    explicit FixedPitchMeasurer(int charWidth = 6, int rowHeight = 13)
        : charWidth_(charWidth > 0 ? charWidth : 1), rowHeight_(rowHeight) {}
    int rowHeight() const override { return rowHeight_; }
    int fit(QStringView text, int maxExtent, std::vector<int>* extents) const override;

  private:
    int charWidth_;
    int rowHeight_;
};
