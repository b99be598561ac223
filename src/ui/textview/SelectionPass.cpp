#include "textview/SelectionPass.h"

#include "textview/TextView.h"

namespace {

struct Pass {
    const TextView& view;
    SelectionResult result;
    bool inside = false; // the walk is between the two endpoints

    void highlight(int line, int first, int count) {
        if (count > 0) result.ranges.push_back({line, first, count});
    }
    void recordStart(int line, int index) {
        result.selLine = line;
        result.selStart = index;
    }

    // A line holding one endpoint: the run of highlight starts or ends at it.
    int oneEndpoint(int line, int length, int index) {
        if (!inside) { // the lower endpoint: the selection runs from here toward older text
            highlight(line, 0, index);
            inside = true;
            return index;
        }
        highlight(line, index, length - index); // the upper endpoint closes the run
        inside = false;
        recordStart(line, index);
        return length - index;
    }

    // The highlight of one line on screen; returns how many of its characters it covers.
    int line(const TextView::VisibleLine& visible, QPoint a, QPoint c) {
        const int top = visible.top;
        const int bottom = visible.top + visible.height;
        auto within = [&](QPoint p) { return top < p.y() && p.y() < bottom; };
        auto indexAt = [&](QPoint p) { return view.hitTest(visible.line, p.x(), p.y() - top); };
        const int length = int(view.lineText(visible.line).size());
        const bool aIn = within(a);
        const bool cIn = within(c);
        if (aIn && cIn) {
            const int ia = indexAt(a);
            const int ic = indexAt(c);
            if (ia != ic) {
                highlight(visible.line, qMin(ia, ic), qAbs(ia - ic));
                recordStart(visible.line, qMin(ia, ic));
            }
            return qAbs(ia - ic);
        }
        if (cIn) return oneEndpoint(visible.line, length, indexAt(c));
        if (aIn) return oneEndpoint(visible.line, length, indexAt(a));
        if (!inside) return 0;
        highlight(visible.line, 0, length);
        return length;
    }
};

} // namespace

SelectionResult highlightLines(const TextView& view, QPoint anchor, QPoint current) {
    Pass pass{view, {}};
    const std::vector<TextView::VisibleLine> lines = view.visibleLines();
    for (const TextView::VisibleLine& visible : lines)
        pass.result.count += pass.line(visible, anchor, current);
    // The run reached the top of the view without its upper endpoint.
    if (pass.inside && !lines.empty()) pass.recordStart(lines.back().line, 0);
    return pass.result;
}

QString selectedText(const TextView& view, int line, int start, int count) {
    QString text;
    text.reserve(qMax(0, count));
    for (int l = line; l >= 0 && l < view.lineCount() && text.size() < count; ++l) {
        const QStringView whole = view.lineText(l);
        const int from = l == line ? start : 0;
        if (from < whole.size()) text += whole.mid(from, count - text.size());
    }
    return text;
}
