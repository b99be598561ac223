#include "TextView.h"

#include "TextMeasurer.h"
#include "TextSearch.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr qsizetype TextChunkUnits = 32 * 1024;
}

TextView::TextView(TextViewShared& shared, int width, int height)
    : shared_(shared), width_(width), height_(height) {}

TextView::~TextView() = default;

const char16_t* TextView::storeText(QStringView text) {
    const qsizetype n = text.size();
    if (n == 0) return nullptr;
    if (chunks_.empty() || chunkSize_ - chunkUsed_ < n) {
        chunkSize_ = std::max(TextChunkUnits, n);
        chunks_.push_back(std::make_unique_for_overwrite<char16_t[]>(size_t(chunkSize_)));
        chunkUsed_ = 0;
    }
    char16_t* copy = chunks_.back().get() + chunkUsed_;
    std::memcpy(copy, text.utf16(), size_t(n) * sizeof(char16_t));
    chunkUsed_ += n;
    return copy;
}

int TextView::measure(QStringView text) const {
    return layoutText(*shared_.measurer, text, int(text.size()), TextRect{0, 0, width_, height_},
                      QPoint(), LayoutMeasure);
}

void TextView::addLine(QStringView text, quint32 colour) {
    if (hasFormatting(text)) {
        FormattedText formatted = parseFormatting(text);
        if (!formatted.runs.empty()) formats_.emplace_back(lineCount(), std::move(formatted.runs));
        addVisibleLine(formatted.text, colour);
        return;
    }
    addVisibleLine(text, colour);
}

void TextView::addVisibleLine(QStringView text, quint32 colour) {
    lines_.push_back({storeText(text), int(text.size()), colour});
    totalHeight_ += measure(text);
    bottoms_.push_back(totalHeight_);
    followEnd();
    if (scrollPos_ < maxScrollPos()) ++unseenLines_;
}

QStringView TextView::lineText(int line) const {
    const StoredLine& l = lines_[size_t(line)];
    return QStringView(l.text, l.length);
}

const std::vector<StyledRun>* TextView::lineFormat(int line) const {
    if (formats_.empty() || shared_.plainText) return nullptr;
    const auto found = std::lower_bound(formats_.begin(), formats_.end(), line,
                                        [](const auto& entry, int l) { return entry.first < l; });
    return found != formats_.end() && found->first == line ? &found->second : nullptr;
}

quint32 TextView::lineColour(int line) const {
    return lines_[size_t(line)].colour;
}

int TextView::lineTop(int line) const {
    return line > 0 ? bottoms_[size_t(line - 1)] : 0;
}

int TextView::lineHeight(int line) const {
    return bottoms_[size_t(line)] - lineTop(line);
}

void TextView::followEnd() {
    if (shared_.follow <= 0 || !atEnd_) return;
    scrollPos_ = maxScrollPos();
    unseenLines_ = 0;
}

void TextView::scrollToEnd() {
    scrollPos_ = maxScrollPos();
    atEnd_ = true;
    unseenLines_ = 0;
}

void TextView::remeasureAll() {
    totalHeight_ = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        totalHeight_ += measure(lineText(int(i)));
        bottoms_[i] = totalHeight_;
    }
}

void TextView::setSize(int width, int height) {
    const bool newWidth = width != width_;
    width_ = width;
    height_ = height;
    if (newWidth) remeasureAll();
    followEnd();
}

void TextView::relayout() {
    remeasureAll();
    followEnd();
}

bool TextView::scroll(ScrollRequest request, int barPosition, int trackPosition) {
    const int p = barPosition;
    scrollPos_ = p;
    int n = p;
    switch (request) {
    case ScrollRequest::LineUp:
        n = p - LineStep;
        break;
    case ScrollRequest::LineDown:
        n = p + LineStep;
        break;
    case ScrollRequest::PageUp:
        n = p - height_;
        break;
    case ScrollRequest::PageDown:
        n = p + height_;
        break;
    case ScrollRequest::Top:
        n = 0;
        break;
    case ScrollRequest::Bottom:
        n = maxScrollPos();
        break;
    case ScrollRequest::ThumbPosition:
    case ScrollRequest::ThumbTrack:
        n = trackPosition;
        break;
    case ScrollRequest::EndScroll:
        break;
    }
    const bool redraw =
        n - p > NoRedrawStep || n - p < -NoRedrawStep || n == 0 || n == maxScrollPos();
    if (redraw) {
        n = std::max(n, 0);
        n = std::min(n, maxScrollPos());
    }
    scrollPos_ = n;
    atEnd_ = n >= maxScrollPos();
    if (atEnd_) unseenLines_ = 0;
    return redraw;
}

TextView::BottomLine TextView::findBottomLine(int bottomRow) const {
    const int count = lineCount();
    if (count == 0) return {0, 0};
    if (totalHeight_ <= bottomRow) return {count - 1, 0};
    // The newest line whose top is at or above the row; the oldest when the row lies above
    // the text. A line's top is the bottom of the one before it.
    const auto tops = bottoms_.begin();
    const int line = int(std::upper_bound(tops, tops + (count - 1), bottomRow) - tops);
    return {line, bottoms_[size_t(line)] - bottomRow};
}

std::vector<TextView::VisibleLine> TextView::visibleLines() const {
    std::vector<VisibleLine> visible;
    if (lines_.empty()) return visible;
    const BottomLine bottom = findBottomLine(scrollPos_ + height_ - 1);
    int edge = height_ + bottom.overhang; // bottom edge of the current line in the view
    for (int line = bottom.line; line >= 0 && edge > 0; --line) {
        const int h = lineHeight(line);
        if (h > 0) visible.push_back({line, edge - h, h});
        edge -= h;
    }
    return visible;
}

std::vector<TextRun> TextView::rows(int line) const {
    return lineRows(*shared_.measurer, lineText(line), width_);
}

std::vector<TextRun> TextView::rangeRuns(int line, int first, int count) const {
    std::vector<TextRun> runs;
    const QStringView text = lineText(line);
    layoutText(*shared_.measurer, text, count, TextRect{0, 0, width_, height_}, QPoint(first, 0),
               LayoutDraw | LayoutRange, &runs);
    return runs;
}

int TextView::hitTest(int line, int x, int y) const {
    const QStringView text = lineText(line);
    return layoutText(*shared_.measurer, text, int(text.size()), TextRect{0, 0, width_, height_},
                      QPoint(x, y), LayoutHitTest);
}

void TextView::setSelectionStart(int line, int index) {
    selLine_ = line;
    selStart_ = index;
}

TextMatch TextView::find(QStringView needle, int line, int index, bool backwards) const {
    const int count = lineCount();
    if (needle.isEmpty() || count == 0) return {};
    const CaselessFinder finder(needle);
    const int length = int(needle.size());
    // The line the search starts in counts only from (or up to) index.
    if (line >= 0 && line < count) {
        const QStringView text = lineText(line);
        qsizetype found = -1;
        if (!backwards) {
            found = finder.indexIn(text, qMax(0, index));
        } else {
            const qsizetype last = qMin<qsizetype>(index, text.size() - length);
            for (qsizetype at = finder.indexIn(text, 0); at >= 0 && at <= last;
                 at = finder.indexIn(text, at + 1))
                found = at;
        }
        if (found >= 0) return {line, int(found), length};
    }
    // Then whole lines, a block of lines stored one after another at a time: one search runs
    // through a block, and a match is kept when it lies within one line.
    if (!backwards) {
        for (int first = qMax(0, line + 1); first < count;) {
            const int last = blockEnd(first, 1);
            const TextMatch found = findInBlock(finder, first, last, false);
            if (found.line >= 0) return found;
            first = last + 1;
        }
    } else {
        for (int last = qMin(line, count) - 1; last >= 0;) {
            const int first = blockEnd(last, -1);
            const TextMatch found = findInBlock(finder, first, last, true);
            if (found.line >= 0) return found;
            last = first - 1;
        }
    }
    return {};
}

int TextView::blockEnd(int from, int step) const {
    const int count = lineCount();
    const StoredLine* edge = &lines_[size_t(from)]; // the outermost line with text so far
    int end = from;
    for (int next = from + step; next >= 0 && next < count; next += step) {
        const StoredLine& l = lines_[size_t(next)];
        if (l.length > 0 && edge->length > 0) {
            const bool adjacent =
                step > 0 ? edge->text + edge->length == l.text : l.text + l.length == edge->text;
            if (!adjacent) break;
        }
        if (l.length > 0) edge = &l;
        end = next;
    }
    return end;
}

TextMatch TextView::findInBlock(const CaselessFinder& finder, int first, int last,
                                bool newest) const {
    const int length = int(finder.length());
    // The block's text runs from its first line with text to the end of its last one.
    int from = first;
    while (from <= last && lines_[size_t(from)].length == 0)
        ++from;
    int to = last;
    while (to >= from && lines_[size_t(to)].length == 0)
        --to;
    if (from > to) return {};
    const char16_t* begin = lines_[size_t(from)].text;
    const char16_t* end = lines_[size_t(to)].text + lines_[size_t(to)].length;
    const QStringView block(begin, end - begin);
    TextMatch best;
    int l = from;
    for (qsizetype at = finder.indexIn(block, 0); at >= 0; at = finder.indexIn(block, at + 1)) {
        const char16_t* p = begin + at;
        auto lineEnd = [&] { return lines_[size_t(l)].text + lines_[size_t(l)].length; };
        while (l < to && (lines_[size_t(l)].length == 0 || lineEnd() <= p))
            ++l;
        if (p + length > lineEnd()) continue; // runs on into the next line
        best = {l, int(p - lines_[size_t(l)].text), length};
        if (!newest) return best;
    }
    return best;
}
