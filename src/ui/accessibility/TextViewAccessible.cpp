/*
 * Presents a text view's lines as one read-only text: offsets run through all lines in order, with
 * one separator character after each line but the last, which text() yields as a newline. starts_
 * caches each line's starting offset, grows only as far as a query needs, and is rebuilt when the
 * model or its archive generation changes; offset queries go through lineStart and lineAt.
 * Character, word and sentence pieces come from pieceAt, which searches one line with
 * QTextBoundaryFinder. Appended lines are gathered by scheduleAnnouncement and sent by announce as
 * one insertion event.
 */
#include "accessibility/TextViewAccessible.h"

#include "colours/QtColour.h"
#include "textview/FontMeasurer.h"
#include "textview/TextView.h"
#include "textview/TextViewWidget.h"

#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTextBoundaryFinder>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace {

// Line and paragraph boundaries never reach here; any other type falls to grapheme clusters, so a
// character is what is seen as one.
QTextBoundaryFinder::BoundaryType finderType(QAccessible::TextBoundaryType type) {
    switch (type) {
    case QAccessible::WordBoundary:
        return QTextBoundaryFinder::Word;
    case QAccessible::SentenceBoundary:
        return QTextBoundaryFinder::Sentence;
    default:
        return QTextBoundaryFinder::Grapheme;
    }
}

} // namespace

TextViewAccessible::TextViewAccessible(TextViewWidget* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {
    // Lines already there when assistive technology first looks are read, not announced.
    if (const TextView* model = lines()) {
        announcedLines_ = model->lineCount();
        prependedSeen_ = model->prependedLines();
    }
}

std::vector<QAccessibleInterface*> TextViewAccessible::shownChildren() const {
    std::vector<QAccessibleInterface*> shown;
    for (const QWidget* child : {static_cast<const QWidget*>(view()->newLinesButton()),
                                 static_cast<const QWidget*>(view()->loadingRow())}) {
        // Only visible children count, so indices shift: with the loading row alone shown, it is
        // child 0.
        if (child->isVisible())
            shown.push_back(QAccessible::queryAccessibleInterface(const_cast<QWidget*>(child)));
    }
    return shown;
}

int TextViewAccessible::childCount() const {
    return int(shownChildren().size());
}

QAccessibleInterface* TextViewAccessible::child(int index) const {
    const std::vector<QAccessibleInterface*> shown = shownChildren();
    return index >= 0 && index < int(shown.size()) ? shown[size_t(index)] : nullptr;
}

int TextViewAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const std::vector<QAccessibleInterface*> shown = shownChildren();
    for (size_t i = 0; i < shown.size(); ++i)
        if (child && child->object() == shown[i]->object()) return int(i);
    return -1;
}

QAccessibleInterface* TextViewAccessible::childAt(int x, int y) const {
    for (QAccessibleInterface* shown : shownChildren())
        if (shown->rect().contains(x, y)) return shown;
    return nullptr;
}

TextViewWidget* TextViewAccessible::view() const {
    return static_cast<TextViewWidget*>(widget());
}

TextView* TextViewAccessible::lines() const {
    const TextViewWidget* widget = view();
    // Null when the widget has no model attached; every query below then answers empty.
    return widget ? widget->attachedModel() : nullptr;
}

void* TextViewAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextViewAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

// An archived line whose page has not arrived has length 0 until it does, which moves every later
// offset.
int TextViewAccessible::lineLength(int line) const {
    const TextView* model = lines();
    return model ? int(model->lineText(line).size()) : 0;
}

int TextViewAccessible::lineStart(int line) const {
    const TextView* model = lines();
    // The cached starts describe one model at one archive generation; a change in either makes
    // them stale.
    if (model != startsOf_ || (model && model->archiveGeneration() != startsGeneration_)) {
        starts_.clear();
        startsOf_ = model;
        startsGeneration_ = model ? model->archiveGeneration() : 0;
    }
    if (!model) return 0;
    // Lines are only ever appended: the table is extended, and redone only when archived
    // lines (read back from the history, or gone from memory) change their texts.
    const int wanted = std::min(line + 1, model->lineCount());
    while (int(starts_.size()) < wanted) {
        const int i = int(starts_.size());
        // Each line starts one past the previous line's end, after the separator: lines "hi" and
        // "there" start at 0 and 3, and the text has 8 characters.
        starts_.push_back(i == 0 ? 0 : starts_.back() + lineLength(i - 1) + 1);
    }
    // A line past the last one starts one past the end, as though a separator followed.
    return line < int(starts_.size()) ? starts_[size_t(line)] : characterCount() + 1;
}

int TextViewAccessible::characterCount() const {
    const TextView* model = lines();
    const int count = model ? model->lineCount() : 0;
    if (count == 0) return 0;
    return lineStart(count - 1) + lineLength(count - 1);
}

int TextViewAccessible::lineAt(int offset) const {
    const TextView* model = lines();
    if (!model || model->lineCount() == 0) return 0;
    // Fills the table for every line so the binary search sees all starts.
    lineStart(model->lineCount() - 1);
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return std::max(0, int(after - starts_.begin()) - 1);
}

QString TextViewAccessible::text(int startOffset, int endOffset) const {
    const TextView* model = lines();
    const int count = characterCount();
    const int start = qBound(0, startOffset, count);
    // Offsets are clamped to the text, and an end before the start yields an empty string.
    const int end = qBound(start, endOffset, count);
    if (!model || start == end) return {};
    QString out;
    out.reserve(end - start);
    const int first = lineAt(start);
    for (int line = first; line < model->lineCount(); ++line) {
        const int from = lineStart(line);
        if (line > first) {
            // Stops when the separator before this line already lies past the range.
            if (from - 1 >= end) break;
            out += QLatin1Char('\n'); // the separator just before this line
        }
        const int length = lineLength(line);
        const int a = std::max(start, from) - from;
        const int b = std::min(end, from + length) - from;
        if (b > a) out += model->lineText(line).mid(a, b - a);
        if (from + length >= end) break;
    }
    return out;
}

void TextViewAccessible::pieceAt(int offset, QAccessible::TextBoundaryType boundaryType,
                                 int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    // A closed tab's view has no lines: its text is empty.
    const TextView* model = lines();
    const int count = characterCount();
    // offset may equal the character count: the end of the text is a valid position.
    if (offset < 0 || offset > count) return;
    if (boundaryType == QAccessible::NoBoundary || !model || model->lineCount() == 0) {
        *startOffset = 0;
        *endOffset = count;
        return;
    }
    const int line = lineAt(offset);
    const int from = lineStart(line);
    const int length = lineLength(line);
    if (boundaryType == QAccessible::LineBoundary ||
        boundaryType == QAccessible::ParagraphBoundary) {
        // A line with the separator after it, the end of the text with the last line.
        *startOffset = from;
        *endOffset = line + 1 < model->lineCount() ? lineStart(line + 1) : count;
        return;
    }
    // At the very end the piece is empty, starting and ending at the count.
    if (offset == count) {
        *startOffset = *endOffset = count;
        return;
    }
    const int local = offset - from;
    if (local >= length) { // the separator stands alone
        *startOffset = offset;
        *endOffset = offset + 1;
        return;
    }
    // Characters, words and sentences never cross a line: only this line is looked at.
    QTextBoundaryFinder finder(finderType(boundaryType), model->lineText(line).toString());
    finder.setPosition(local);
    // A position already on a boundary starts the piece there; otherwise the piece starts at the
    // boundary before it.
    const qsizetype before = finder.isAtBoundary() ? local : finder.toPreviousBoundary();
    finder.setPosition(local);
    // No next boundary (-1) makes the piece run to the line's end.
    const qsizetype after = finder.toNextBoundary();
    *startOffset = from + int(std::max<qsizetype>(before, 0));
    *endOffset = from + (after < 0 ? length : int(after));
}

QString TextViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    pieceAt(offset, boundaryType, startOffset, endOffset);
    return *startOffset < 0 ? QString() : text(*startOffset, *endOffset);
}

QString TextViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    int start = -1;
    int end = -1;
    pieceAt(offset, boundaryType, &start, &end);
    // Nothing comes before a piece that starts the text, nor when pieceAt found nothing (-1).
    if (start <= 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // The piece holding the character just before this one's start.
    return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
}

QString TextViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const {
    int start = -1;
    int end = -1;
    pieceAt(offset, boundaryType, &start, &end);
    // Nothing follows a piece that ends at the end of the text.
    if (start < 0 || end >= characterCount()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return textAtOffset(end, boundaryType, startOffset, endOffset);
}

int TextViewAccessible::selectionCount() const {
    // The view has at most one selection, reported only while it covers characters.
    return lines() && view()->selection().count > 0 ? 1 : 0;
}

void TextViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || selectionCount() == 0) return;
    int start = characterCount();
    // Starting from the count and 0, a selection without ranges leaves start not below end, and 0
    // and 0 are reported.
    int end = 0;
    for (const HighlightRange& range : view()->selection().ranges) {
        // Each highlight range is a line and characters in it, turned here into text offsets; the
        // selection spans from the smallest start to the largest end.
        const int from = lineStart(range.line) + range.first;
        start = std::min(start, from);
        end = std::max(end, from + range.count);
    }
    if (start < end) {
        *startOffset = start;
        *endOffset = end;
    }
}

QRect TextViewAccessible::characterRect(int offset) const {
    const TextView* model = lines();
    if (!model || offset < 0 || offset >= characterCount()) return {};
    const int line = lineAt(offset);
    const int local = offset - lineStart(line);
    if (local >= lineLength(line)) return {}; // a separator takes no room
    // Only lines on screen have a rectangle; visibleLines gives each one's top in viewport
    // coordinates.
    for (const TextView::VisibleLine& visible : model->visibleLines()) {
        if (visible.line != line) continue;
        const std::vector<TextRun> runs = model->rangeRuns(line, local, 1);
        if (runs.empty()) return {};
        const FontMeasurer& measurer = view()->measurer();
        // Placed where the full layout puts the character, right of the text margin, one character
        // wide by the measurer and one row high.
        const QRect box(TextViewWidget::TextMargin + runs.front().x, visible.top + runs.front().y,
                        measurer.extent(model->lineText(line).mid(local, 1)), measurer.rowHeight());
        return {view()->viewport()->mapToGlobal(box.topLeft()), box.size()};
    }
    return {}; // scrolled out of view
}

int TextViewAccessible::offsetAtPoint(const QPoint& point) const {
    const TextView* model = lines();
    if (!model) return -1;
    const QPoint at = view()->viewport()->mapFromGlobal(point);
    for (const TextView::VisibleLine& visible : model->visibleLines()) {
        // The point is now in viewport coordinates: the line covering its y is hit-tested with the
        // point taken relative to the line's top-left text corner.
        if (at.y() < visible.top || at.y() >= visible.top + visible.height) continue;
        return lineStart(visible.line) + model->hitTest(visible.line,
                                                        at.x() - TextViewWidget::TextMargin,
                                                        at.y() - visible.top);
    }
    return -1;
}

// Only the start matters: its line is scrolled to unless wholly inside the viewport, and the
// widget is refreshed only when scroll answers that the move must be drawn.
void TextViewAccessible::scrollToSubstring(int startIndex, int) {
    TextView* model = lines();
    if (!model || model->lineCount() == 0) return;
    const int line = lineAt(qBound(0, startIndex, characterCount()));
    const int viewHeight = view()->viewport()->height();
    for (const TextView::VisibleLine& visible : model->visibleLines()) {
        if (visible.line == line && visible.top >= 0 && visible.top + visible.height <= viewHeight)
            return; // in full view already
    }
    // As the wheel scrolls: the line comes to the top of the view.
    if (model->scroll(TextView::ScrollRequest::ThumbPosition, view()->verticalScrollBar()->value(),
                      model->lineTop(line)))
        view()->refresh();
}

QString TextViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    const TextView* model = lines();
    if (!model || offset < 0 || offset >= characterCount()) return {};
    const int line = lineAt(offset);
    const int from = lineStart(line);
    const int length = lineLength(line);
    // A separator gets a one-character range and no attributes.
    if (offset >= from + length) { // a separator: no colour of its own
        *startOffset = offset;
        *endOffset = offset + 1;
        return {};
    }
    *startOffset = from;
    *endOffset = from + length;
    // By default the range is the whole line in its line colour.
    QColor colour = toQColor(model->lineColour(line));
    // A run with a colour of its own (a formatting code, a speaker's nick) is reported alone.
    std::vector<StyledRun> composed;
    // paintFormat gives formatting and nick runs, or null when the line is drawn in its colour
    // alone; composed holds any runs it builds and stays alive while runs is read.
    if (const std::vector<StyledRun>* runs = model->paintFormat(line, composed)) {
        const int at = offset - from;
        const auto run = std::find_if(runs->begin(), runs->end(), [at](const StyledRun& r) {
            return at >= r.start && at < r.start + r.length;
        });
        if (run != runs->end()) {
            *startOffset = from + run->start;
            *endOffset = from + run->start + run->length;
            // A run without a foreground colour keeps the line colour but still narrows the range.
            if (run->style.fg != TextStyle::NoColour)
                colour = QColor::fromRgb(QRgb(formatColourRgb(run->style.fg)));
        }
    }
    // Reported as a CSS-style attribute, for example color:rgb(255,0,0); for a red run.
    return QStringLiteral("color:rgb(%1,%2,%3);")
        .arg(colour.red())
        .arg(colour.green())
        .arg(colour.blue());
}

void TextViewAccessible::scheduleAnnouncement() {
    // One announcement is pending at a time: lines appended before it runs are reported together.
    if (announcementPending_ || !view()) return;
    announcementPending_ = true;
    // The interface lives as long as its widget, but is looked up again all the same.
    QTimer::singleShot(0, view(), [view = QPointer<TextViewWidget>(view())] {
        if (auto* text =
                dynamic_cast<TextViewAccessible*>(QAccessible::queryAccessibleInterface(view)))
            text->announce();
    });
}

void TextViewAccessible::announce() {
    announcementPending_ = false;
    const TextView* model = lines();
    // announcedLines_ is left as it is, so lines skipped now are reported with the next
    // announcement.
    if (!model || !QAccessible::isActive()) return;
    // Prepending shifts every line number, so the count already announced grows by the lines
    // prepended since: 100 announced and 50 prepended make 150, and the history is not read out as
    // new.
    announcedLines_ +=
        model->prependedLines() - std::exchange(prependedSeen_, model->prependedLines());
    const int count = model->lineCount();
    if (count <= announcedLines_) return;
    const int first = announcedLines_;
    announcedLines_ = count;
    // From the separator before the first new line, unless the view was empty.
    const int position = first == 0 ? 0 : lineStart(first) - 1;
    // With "hi" announced and "there" appended, first is 1, the position 2, and the inserted text
    // a newline followed by "there".
    QAccessibleTextInsertEvent event(view(), position, text(position, characterCount()));
    QAccessible::updateAccessibility(&event);
}
