/*
 * Connects a core TextView to a Qt scroll area. Model notifications go through scheduleRefresh or
 * refresh, which move line-numbered state, set the scroll bar from the model and repaint.
 * Scroll-bar actions, the wheel and page requests go to the model's scroll through applyScroll,
 * and the bar only follows when the model moved. Presses, moves and releases build a selection
 * with highlightLines, copy it with selectedText and hit-test links with linkAt. While
 * refreshPending_ is set the bar may be out of date, so each scroll entry point re-syncs it first;
 * after detach view_ is null and every handler returns early.
 */
#include "textview/TextViewWidget.h"

#include "accessibility/Accessibility.h"
#include "colours/QtColour.h"
#include "shell/BackgroundPicture.h"
#include "textview/FontMeasurer.h"
#include "textview/TextPainter.h"
#include "textview/TextView.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

namespace {
// Rows scrolled per wheel notch of 120 angle-delta units, multiplied by TextView::LineStep.
constexpr int WheelRows = 3;
}

TextViewWidget::TextViewWidget(TextView& view, const FontMeasurer& measurer, QWidget* parent)
    : QAbstractScrollArea(parent), view_(&view), measurer_(measurer), background_(Qt::white),
      newLinesButton_(new QToolButton(this)), loadingRow_(new QLabel(this)),
      prependedSeen_(view.prependedLines()) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    // The attribute is set because paintEvent fills the whole viewport with fillBackground before
    // drawing anything, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setMouseTracking(true); // links are underlined under the pointer
    verticalScrollBar()->setSingleStep(TextView::LineStep);
    // actionTriggered is used rather than valueChanged so that each user action goes through the
    // model's scroll, which may refuse it; applyScroll then sets the slider back.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &TextViewWidget::onScrollAction);
    longPress_.setSingleShot(true);
    longPress_.setInterval(LongPressMs);
    // endDrag clears anchor_, so the release that ends a long press neither copies a selection nor
    // opens a link.
    connect(&longPress_, &QTimer::timeout, this, [this] {
        const QPoint at = viewport()->mapToGlobal(pressPoint_);
        endDrag();
        emit contextMenuRequested(at);
    });
    newLinesButton_->setText(tr("New lines below"));
    newLinesButton_->setArrowType(Qt::DownArrow);
    newLinesButton_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    newLinesButton_->setFocusPolicy(Qt::NoFocus); // the keyboard stays in the input box
    newLinesButton_->setCursor(Qt::ArrowCursor);
    newLinesButton_->hide();
    connect(newLinesButton_, &QToolButton::clicked, this, &TextViewWidget::scrollToEnd);
    loadingRow_->setText(tr("Loading history…"));
    loadingRow_->setAlignment(Qt::AlignCenter);
    loadingRow_->setAutoFillBackground(true);
    loadingRow_->setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    loadingRow_->hide();
    // The model calls back on new lines; the destructor and detach clear this listener, so the
    // model is left with no callback into a destroyed widget.
    view.setLinesArrivedListener([this] { refresh(); });
}

TextViewWidget::~TextViewWidget() {
    if (view_) view_->setLinesArrivedListener(nullptr);
}

void TextViewWidget::setBackground(const QColor& colour) {
    background_ = colour;
    viewport()->update();
}

void TextViewWidget::setBackgroundPicture(const BackgroundPicture* picture) {
    picture_ = picture;
    viewport()->update();
}

// The announcement comes before the coalescing test, so every appended batch is announced even
// when a refresh is already pending. While hidden, refreshPending_ stays set until showEvent's
// refresh clears it.
void TextViewWidget::scheduleRefresh() {
    announceAppendedLines(*this);
    if (refreshPending_) return;
    refreshPending_ = true;
    if (!isVisible()) return; // a hidden view catches up when it is shown
    // The paint is asked for at once, so it comes with the next turn of the event loop even
    // while a flood of lines keeps the loop busy; the scroll bar follows a turn later.
    viewport()->update();
    QTimer::singleShot(0, this, &TextViewWidget::refresh);
}

// Prepended lines are followed before the bar is synced and the button and loading row are placed,
// so everything below works on the shifted numbering. Clearing refreshPending_ marks the bar as
// current.
void TextViewWidget::refresh() {
    if (!view_) return;
    refreshPending_ = false;
    followPrependedLines();
    syncScrollBar();
    updateNewLinesButton();
    updateLoadingRow();
    viewport()->update();
}

void TextViewWidget::followPrependedLines() {
    const int added = view_->prependedLines() - prependedSeen_;
    if (added == 0) return;
    prependedSeen_ = view_->prependedLines();
    for (int* line : {&match_.line, &hovered_.line, &pressedLink_.line, &selection_.selLine})
        if (*line >= 0) *line += added;
    for (HighlightRange& range : selection_.ranges)
        range.line += added;
}

void TextViewWidget::updateLoadingRow() {
    // The row is laid across the top of the viewport at its size-hint height and raised above it.
    const bool loading = view_ && view_->loadingOlder();
    if (loading) {
        const QRect area = viewport()->geometry();
        loadingRow_->setGeometry(area.left(), area.top(), area.width(),
                                 loadingRow_->sizeHint().height());
        loadingRow_->raise();
    }
    loadingRow_->setVisible(loading);
}

void TextViewWidget::scrollToEnd() {
    if (!view_) return;
    view_->scrollToEnd();
    refresh();
}

void TextViewWidget::scrollToTop() {
    if (!view_) return;
    // applyScroll reads the bar's value as the position before the scroll, so a stale bar is
    // synced first.
    if (refreshPending_) syncScrollBar();
    applyScroll(int(TextView::ScrollRequest::Top), 0);
}

void TextViewWidget::updateNewLinesButton() {
    const bool waiting = view_ && view_->unseenLines() > 0;
    if (waiting) {
        newLinesButton_->adjustSize();
        const QRect area = viewport()->geometry();
        const QSize size = newLinesButton_->size();
        // The button is centred horizontally, 4 pixels above the viewport's bottom edge.
        newLinesButton_->move(area.center().x() - size.width() / 2,
                              area.bottom() - size.height() - 4);
        newLinesButton_->raise();
    }
    newLinesButton_->setVisible(waiting);
}

void TextViewWidget::syncScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    // Signals are blocked so that setting the range and value from the model does not report these
    // changes as the user's. The page step is kept at least 1 because the model's height can be 0
    // before it is first sized.
    const QSignalBlocker quiet(bar);
    bar->setRange(0, qMax(0, view_->maxScrollPos()));
    bar->setPageStep(qMax(1, view_->height()));
    bar->setValue(qBound(0, view_->scrollPos(), bar->maximum()));
}

// The request travels as an int and is cast back to TextView::ScrollRequest. When the model's
// scroll reports a move, the slider takes the model's position; otherwise it is put back at its
// old value.
void TextViewWidget::applyScroll(int request, int track) {
    if (!view_) return;
    QScrollBar* bar = verticalScrollBar();
    const int before = bar->value();
    if (view_->scroll(TextView::ScrollRequest(request), before, track)) {
        bar->setSliderPosition(qBound(0, view_->scrollPos(), bar->maximum()));
        viewport()->update();
    } else {
        bar->setSliderPosition(before); // small moves are not shown, the bar stays
    }
    updateNewLinesButton();
}

void TextViewWidget::scrollPage(int step) {
    using R = TextView::ScrollRequest;
    if (refreshPending_) syncScrollBar(); // lines came since the bar was last set
    applyScroll(int(step < 0 ? R::PageUp : R::PageDown), 0);
}

void TextViewWidget::onScrollAction(int action) {
    using R = TextView::ScrollRequest;
    QScrollBar* bar = verticalScrollBar();
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        applyScroll(int(R::LineUp), 0);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        applyScroll(int(R::LineDown), 0);
        break;
    case QAbstractSlider::SliderPageStepSub:
        applyScroll(int(R::PageUp), 0);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        applyScroll(int(R::PageDown), 0);
        break;
    case QAbstractSlider::SliderToMinimum:
        applyScroll(int(R::Top), 0);
        break;
    case QAbstractSlider::SliderToMaximum:
        applyScroll(int(R::Bottom), 0);
        break;
    case QAbstractSlider::SliderMove:
        applyScroll(int(R::ThumbTrack), bar->sliderPosition());
        break;
    default:
        break;
    }
}

// Angle deltas add up until they reach a whole notch of 120. Example: three high-resolution deltas
// of 40 make one notch, and scrolling up one notch targets value − 3·LineStep. Integer division
// truncates toward zero, so a remainder of −50 stays as −50 for the next event.
void TextViewWidget::wheelEvent(QWheelEvent* event) {
    if (!view_) return;
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    if (notches == 0) return;
    if (refreshPending_) syncScrollBar(); // lines came since the bar was last set
    QScrollBar* bar = verticalScrollBar();
    const int target = bar->value() - notches * WheelRows * TextView::LineStep;
    if (view_->scroll(TextView::ScrollRequest::ThumbPosition, bar->value(), target))
        refresh();
    else
        updateNewLinesButton();
}

// The model is given the new size before refresh, so the scroll range is computed for it.
void TextViewWidget::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    fitModelToViewport();
    refresh();
}

void TextViewWidget::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    fitModelToViewport();
    refresh();
}

void TextViewWidget::fitModelToViewport() {
    if (!view_) return;
    // The text width leaves TextMargin on both sides and is at least 1.
    const int width = qMax(1, viewport()->width() - 2 * TextMargin);
    if (view_->width() != width || view_->height() != viewport()->height())
        view_->setSize(width, viewport()->height());
}

void TextViewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    fillBackground(painter, *viewport(), viewport()->rect(), background_, picture_);
    if (!view_) return;
    std::vector<TextView::VisibleLine> lines = view_->visibleLines();
    // The last visible entry is taken as the lowest line number on screen and the first as the
    // highest. The list is read again after loadLines, because loading can change what
    // visibleLines returns.
    if (!lines.empty() && lines.back().line < view_->firstInMemory()) {
        // Archived lines on screen are asked for, with a page above them for reading on.
        view_->loadLines(lines.back().line - TextView::PageLines, lines.front().line);
        lines = view_->visibleLines();
    }
    for (const TextView::VisibleLine& visible : lines) {
        // Lines not yet loaded are drawn as grey placeholders. The halo is used only while a
        // background picture is actually shown.
        if (view_->lineLoaded(visible.line))
            paintLine(painter, measurer_, *view_, visible.line, QPoint(TextMargin, visible.top),
                      background_, picture_ && picture_->shown());
        else
            paintPlaceholder(painter, visible);
    }
    // Marks are drawn over the painted lines, and the selection highlight is drawn last, over
    // everything else.
    paintMarks(painter, lines);
    if (selection_.ranges.empty()) return;
    const QColor highlight = palette().color(QPalette::Highlight);
    // Ranges whose line is not on screen are skipped. Each range is repainted in its line's colour
    // over the palette's Highlight fill.
    for (const HighlightRange& range : selection_.ranges) {
        const auto shown = std::find_if(lines.begin(), lines.end(),
                                        [&](const auto& v) { return v.line == range.line; });
        if (shown == lines.end()) continue;
        painter.setPen(toQColor(view_->lineColour(range.line)));
        paintRuns(painter, measurer_, view_->lineText(range.line),
                  view_->rangeRuns(range.line, range.first, range.count),
                  QPoint(TextMargin, shown->top), &highlight);
    }
}

void TextViewWidget::paintPlaceholder(QPainter& painter, const TextView::VisibleLine& line) {
    const int row = measurer_.rowHeight();
    const QColor shade(128, 128, 128, 60);
    const int width = viewport()->width() * 2 / 3;
    for (int y = line.top; y + row <= line.top + line.height; y += row)
        painter.fillRect(TextMargin, y + row / 4, width, row / 2, shade);
}

void TextViewWidget::paintMarks(QPainter& painter,
                                const std::vector<TextView::VisibleLine>& lines) {
    auto top = [&](int line) {
        const auto shown =
            std::find_if(lines.begin(), lines.end(), [&](const auto& v) { return v.line == line; });
        return shown == lines.end() ? -1 : shown->top;
    };
    // The bounds check keeps a match from an old or shorter model from reading outside lineCount.
    if (match_.line >= 0 && match_.line < view_->lineCount() && top(match_.line) >= 0) {
        const QColor fill = matchColour();
        painter.setPen(Qt::black);
        paintRuns(painter, measurer_, view_->lineText(match_.line),
                  view_->rangeRuns(match_.line, match_.start, match_.length),
                  QPoint(TextMargin, top(match_.line)), &fill);
    }
    // top() > 0 leaves out both a line that is off screen (-1) and one at the very top (0). The
    // marker is 2 pixels high, starting 1 pixel above the line's top.
    if (unreadLine_ >= 0 && top(unreadLine_) > 0) {
        // Across the view, just above the first line not yet read.
        painter.fillRect(0, top(unreadLine_) - 1, viewport()->width(), 2, unreadMarkerColour());
    }
    if (hovered_.line >= 0 && hovered_.line < view_->lineCount() && top(hovered_.line) >= 0) {
        painter.setPen(toQColor(view_->lineColour(hovered_.line)));
        underlineRuns(painter, measurer_, view_->lineText(hovered_.line),
                      view_->rangeRuns(hovered_.line, hovered_.link.start, hovered_.link.length),
                      QPoint(TextMargin, top(hovered_.line)));
    }
}

void TextViewWidget::setUnreadLine(int line) {
    // The description is rebuilt even when the line number is unchanged, and set only when its
    // text differs. It is empty when there is no valid marker.
    const bool shown = view_ && line >= 0 && line < view_->lineCount();
    const QString description =
        shown ? tr("Unread lines start at: %1").arg(view_->lineText(line)) : QString();
    if (description != accessibleDescription()) setAccessibleDescription(description);
    if (line == unreadLine_) return;
    unreadLine_ = line;
    viewport()->update();
}

void TextViewWidget::showMatch(const TextMatch& match) {
    match_ = match;
    if (view_ && match.line >= 0 && match.line < view_->lineCount()) {
        // The match's line in the middle of the view, unless it is on screen already.
        const int top = view_->lineTop(match.line);
        const int bottom = top + view_->lineHeight(match.line);
        const int shownTop = view_->scrollPos();
        if (top < shownTop || bottom > shownTop + view_->height()) {
            const int target =
                qBound(0, top - (view_->height() - view_->lineHeight(match.line)) / 2,
                       qMax(0, view_->maxScrollPos()));
            view_->scroll(TextView::ScrollRequest::ThumbPosition, view_->scrollPos(), target);
        }
    }
    refresh();
}

TextViewWidget::LineLink TextViewWidget::linkAt(QPoint viewportPoint) const {
    if (!view_) return {};
    const QPoint at = toText(viewportPoint);
    // Only the line containing the point's y is searched; the loop breaks after it whether or not
    // a link was hit. A hit means the point falls inside the measured cells of one of the link's
    // runs.
    for (const TextView::VisibleLine& visible : view_->visibleLines()) {
        if (at.y() < visible.top || at.y() >= visible.top + visible.height) continue;
        const QStringView text = view_->lineText(visible.line);
        for (const TextLink& link : findLinks(text)) {
            for (const TextRun& run : view_->rangeRuns(visible.line, link.start, link.length)) {
                const QRect cells(run.x, visible.top + run.y,
                                  measurer_.extent(text.mid(run.start, run.length)),
                                  measurer_.rowHeight());
                if (cells.contains(at))
                    return {visible.line, link, text.mid(link.start, link.length).toString()};
            }
        }
        break;
    }
    return {};
}

void TextViewWidget::hover(QPoint viewportPoint) {
    const LineLink link = linkAt(viewportPoint);
    // Two links count as the same when they have the same line and link start.
    const bool same = link.line == hovered_.line && link.link.start == hovered_.link.start;
    if (same) return;
    hovered_ = link;
    viewport()->setCursor(link.line >= 0 ? Qt::PointingHandCursor : Qt::IBeamCursor);
    viewport()->update();
}

void TextViewWidget::leaveEvent(QEvent* event) {
    QAbstractScrollArea::leaveEvent(event);
    if (hovered_.line >= 0) {
        hovered_ = {};
        viewport()->setCursor(Qt::IBeamCursor);
        viewport()->update();
    }
}

// A double click that is not on a channel link counts as a fresh press, so it starts a new drag.
void TextViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const LineLink link =
        event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : LineLink{};
    if (link.line >= 0 && link.link.kind == TextLink::Channel) {
        endDrag();
        emit channelRequested(link.text);
        return;
    }
    mousePressEvent(event);
}

// Only Address links get this menu. It returns true even when the menu is dismissed, so the caller
// does not go on to show the general context menu.
bool TextViewWidget::showLinkMenu(const LineLink& link, const QPoint& globalPos) {
    if (link.line < 0 || link.link.kind != TextLink::Address) return false;
    QMenu menu(this);
    QAction* copy = menu.addAction(tr("&Copy link address"));
    if (menu.exec(globalPos) == copy) {
        const QString address = linkAddress(link.text);
        QGuiApplication::clipboard()->setText(address, QClipboard::Clipboard);
        if (QGuiApplication::clipboard()->supportsSelection())
            QGuiApplication::clipboard()->setText(address, QClipboard::Selection);
    }
    return true;
}

// A press clears the previous selection and starts the long-press timer; other buttons, and a
// detached widget, are ignored.
void TextViewWidget::mousePressEvent(QMouseEvent* event) {
    if (!view_ || event->button() != Qt::LeftButton) return; // a closed tab's view takes nothing
    pressPoint_ = event->position().toPoint();
    pressedLink_ = linkAt(pressPoint_);
    anchor_ = toText(pressPoint_);
    selection_ = {};
    longPress_.start();
}

void TextViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!view_) return;
    // Hover underlining is tracked only while the left button is up.
    if (!(event->buttons() & Qt::LeftButton)) hover(event->position().toPoint());
    if (!(event->buttons() & Qt::LeftButton) || anchor_ == QPoint(-1, -1)) return;
    const QPoint at = event->position().toPoint();
    // Moving at least the platform's drag distance cancels the long press.
    if ((at - pressPoint_).manhattanLength() >= QApplication::startDragDistance())
        longPress_.stop();
    // The selection is recomputed from the anchor on every move, and its start is stored in the
    // model whenever one was recorded.
    selection_ = highlightLines(*view_, anchor_, toText(at));
    if (selection_.selLine >= 0) view_->setSelectionStart(selection_.selLine, selection_.selStart);
    viewport()->update();
}

void TextViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!view_) return;
    if (event->button() != Qt::LeftButton || anchor_ == QPoint(-1, -1)) return;
    QString clickedLink;
    // The copy starts at the selection start that mouseMoveEvent stored in the model.
    if (selection_.count > 0) {
        copyToClipboard(view_->selLine(), view_->selStart(), selection_.count);
    } else if (pressedLink_.line >= 0 && pressedLink_.link.kind == TextLink::Address) {
        // A click (no drag selected anything) on an address, released on the same one.
        const LineLink released = linkAt(event->position().toPoint());
        if (released.line == pressedLink_.line && released.link.start == pressedLink_.link.start)
            clickedLink = pressedLink_.text;
    }
    pressedLink_ = {};
    // The drag state is cleared before the signal is emitted.
    endDrag();
    // Last: opening it may ask a question first, in a dialog of its own.
    if (!clickedLink.isEmpty()) emit linkClicked(clickedLink);
}

// anchor_ at (-1, -1) makes later moves and releases ignore the button until the next press.
// refresh repaints without the highlight.
void TextViewWidget::endDrag() {
    longPress_.stop();
    anchor_ = QPoint(-1, -1);
    selection_ = {};
    refresh();
}

void TextViewWidget::detach() {
    // endDrag calls refresh while view_ is still set, so the model pointer is cleared last.
    endDrag();
    match_ = {};
    hovered_ = pressedLink_ = {};
    if (view_) view_->setLinesArrivedListener(nullptr);
    view_ = nullptr;
}

void TextViewWidget::contextMenuEvent(QContextMenuEvent* event) {
    // A link's own menu takes precedence; otherwise the general menu is requested at the same
    // position.
    if (showLinkMenu(linkAt(event->pos()), event->globalPos())) return;
    emit contextMenuRequested(event->globalPos());
}

void TextViewWidget::copyToClipboard(int line, int start, int count) {
    const QString text = selectedText(*view_, line, start, count);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    // The text also goes to the selection clipboard on platforms that have one.
    if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
    emit copied(text);
}
