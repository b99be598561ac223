#pragma once
// The layout engine for one line of the text view: wraps the line at word boundaries to a
// width and measures it, finds the character under a point, or lists the pieces to paint
// (the whole line, or a character range laid out exactly where the whole line puts it).
#include <QPoint>
#include <QStringView>
#include <vector>

class TextMeasurer;

enum LayoutMode : int {
    LayoutMeasure = 0,
    LayoutDraw = 1,    // fill the run list with the rows to paint
    LayoutHitTest = 2, // the result is the character index under the point
    LayoutRange = 4,   // with Draw: only the characters [first, first + count)
};

// A rectangle in view pixels. Only left, top and right take part in the layout: the wrap
// width is right (the extent allowed from a row's start), left is where rows are painted.
struct TextRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// One piece of a line to paint: characters [start, start + length) of the line's text,
// drawn with their left edge at x and their row's top at y.
struct TextRun {
    int start = 0;
    int length = 0;
    int x = 0;
    int y = 0;
};

// Lays out text (its first count characters) against rect.right.
// - Measure (0): returns the height: the number of wrapped rows times the row height.
// - HitTest (2): param is a point; returns the index of the character boundary under it
//   (0 when the point is on no row; a point exactly on a row's top edge is on no row).
// - Draw (1): appends one run per row to runs, returns the height.
// - Draw|Range (5): param.x() is the first character; count characters from it are drawn,
//   each run at its place in the full layout; returns the height of the rows walked.
// A row ends after the last space found going back from the first misfit to half of the
// fitting count, else breaks inside the word; it always takes at least one character, so a
// view narrower than one character still terminates. Empty text has no rows: height 0.
int layoutText(const TextMeasurer& measurer, QStringView text, int count, const TextRect& rect,
               QPoint param, int mode, std::vector<TextRun>* runs = nullptr);

// The wrapped rows of a line for a width: one run per row, x 0 and y the row's top.
std::vector<TextRun> lineRows(const TextMeasurer& measurer, QStringView text, int width);
