#pragma once
// What a drag from an anchor point to the current point highlights in a text view.
//
// The lines on screen are walked from the bottom of the view upward. Each drag endpoint that
// lies inside a line (strictly between its top and bottom edges) toggles between outside and
// inside the selection, so the highlight runs from the lower endpoint toward older text up
// to the upper endpoint, or to the top of the view when the upper endpoint is on no line
// (for instance after a drag out of the view).
#include <QPoint>
#include <QString>
#include <vector>

class TextView;

struct HighlightRange {
    int line = 0;
    int first = 0; // first highlighted character
    int count = 0;
};

struct SelectionResult {
    int count = 0;    // characters highlighted
    int selLine = -1; // where the selected text starts; -1 when nothing was recorded
    int selStart = 0;
    std::vector<HighlightRange> ranges;
};

// Points are in view coordinates.
SelectionResult highlightLines(const TextView& view, QPoint anchor, QPoint current);

// The text of count characters from character start of line onward, continuing at the
// start of each newer line, joined without separators; stops after the newest line.
QString selectedText(const TextView& view, int line, int start, int count);
