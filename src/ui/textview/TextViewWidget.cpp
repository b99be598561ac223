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
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int WheelRows = 3;
}

TextViewWidget::TextViewWidget(TextView& view, const FontMeasurer& measurer, QWidget* parent)
    : QAbstractScrollArea(parent), view_(&view), measurer_(measurer), background_(Qt::white) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(TextView::LineStep);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this,
            &TextViewWidget::onScrollAction);
    longPress_.setSingleShot(true);
    longPress_.setInterval(LongPressMs);
    connect(&longPress_, &QTimer::timeout, this, [this] {
        const QPoint at = viewport()->mapToGlobal(pressPoint_);
        endDrag();
        emit contextMenuRequested(at);
    });
}

void TextViewWidget::setBackground(const QColor& colour) {
    background_ = colour;
    viewport()->update();
}

void TextViewWidget::setBackgroundPicture(const BackgroundPicture* picture) {
    picture_ = picture;
    viewport()->update();
}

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

void TextViewWidget::refresh() {
    if (!view_) return;
    refreshPending_ = false;
    syncScrollBar();
    viewport()->update();
}

void TextViewWidget::syncScrollBar() {
    QScrollBar* bar = verticalScrollBar();
    const QSignalBlocker quiet(bar);
    bar->setRange(0, qMax(0, view_->maxScrollPos()));
    bar->setPageStep(qMax(1, view_->height()));
    bar->setValue(qBound(0, view_->scrollPos(), bar->maximum()));
}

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
}

void TextViewWidget::scrollPage(int step) {
    using R = TextView::ScrollRequest;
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

void TextViewWidget::wheelEvent(QWheelEvent* event) {
    if (!view_) return;
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    if (notches == 0) return;
    QScrollBar* bar = verticalScrollBar();
    const int target = bar->value() - notches * WheelRows * TextView::LineStep;
    if (view_->scroll(TextView::ScrollRequest::ThumbPosition, bar->value(), target)) refresh();
}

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
    const int width = qMax(1, viewport()->width() - 2 * TextMargin);
    if (view_->width() != width || view_->height() != viewport()->height())
        view_->setSize(width, viewport()->height());
}

void TextViewWidget::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    fillBackground(painter, *viewport(), viewport()->rect(), background_, picture_);
    if (!view_) return;
    const std::vector<TextView::VisibleLine> lines = view_->visibleLines();
    for (const TextView::VisibleLine& visible : lines) {
        painter.setPen(toQColor(view_->lineColour(visible.line)));
        paintRuns(painter, measurer_, view_->lineText(visible.line), view_->rows(visible.line),
                  QPoint(TextMargin, visible.top));
    }
    if (selection_.ranges.empty()) return;
    const QColor highlight = palette().color(QPalette::Highlight);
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

void TextViewWidget::mousePressEvent(QMouseEvent* event) {
    if (!view_ || event->button() != Qt::LeftButton) return; // a closed tab's view takes nothing
    pressPoint_ = event->position().toPoint();
    anchor_ = toText(pressPoint_);
    selection_ = {};
    longPress_.start();
}

void TextViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!view_) return;
    if (!(event->buttons() & Qt::LeftButton) || anchor_ == QPoint(-1, -1)) return;
    const QPoint at = event->position().toPoint();
    if ((at - pressPoint_).manhattanLength() >= QApplication::startDragDistance())
        longPress_.stop();
    selection_ = highlightLines(*view_, anchor_, toText(at));
    if (selection_.selLine >= 0) view_->setSelectionStart(selection_.selLine, selection_.selStart);
    viewport()->update();
}

void TextViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!view_) return;
    if (event->button() != Qt::LeftButton || anchor_ == QPoint(-1, -1)) return;
    if (selection_.count > 0)
        copyToClipboard(view_->selLine(), view_->selStart(), selection_.count);
    endDrag();
}

void TextViewWidget::endDrag() {
    longPress_.stop();
    anchor_ = QPoint(-1, -1);
    selection_ = {};
    refresh();
}

void TextViewWidget::detach() {
    endDrag();
    view_ = nullptr;
}

void TextViewWidget::contextMenuEvent(QContextMenuEvent* event) {
    emit contextMenuRequested(event->globalPos());
}

void TextViewWidget::copyToClipboard(int line, int start, int count) {
    const QString text = selectedText(*view_, line, start, count);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text, QClipboard::Clipboard);
    if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
    emit copied(text);
}
