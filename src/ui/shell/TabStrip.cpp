/*
 * Draws the conversations of a WindowTabs as one row of equal-width tabs. Each tab is built from a
 * three-piece bitmap, with a caption styled by the conversation's activity and a close cross on
 * every tab but the first. When the tabs are wider than the strip, a two-arrow scroller takes the
 * right end; firstShown_ is the first tab drawn and is bounded by scrollRow and keepCurrentInView.
 * Clicks select tabs; a press then release over the same cross, or a middle click on a tab, asks
 * to close it. The wheel and the arrows scroll the row. The cross under the pointer is lit, and
 * requests leave as signals.
 */
#include "shell/TabStrip.h"

#include "WindowTabs.h"
#include "accessibility/Accessibility.h"
#include "colours/QtColour.h"
#include "resources/Bitmaps.h"

#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QToolTip>
#include <QWheelEvent>
#include <utility>

namespace {
constexpr int EdgeWidth = 8; // columns 0-7 and 12-19 of the tab bitmaps
// Space on each side of the "Status" caption when the tab width is worked out.
constexpr int CaptionPadding = 6;
constexpr int ScrollerWidth = 24; // two small arrows at the right end when the tabs overflow
constexpr int CloseButtonSize = 11;
constexpr int CloseButtonMargin = 4; // between the cross and the tab's right end
constexpr int CloseButtonSpace = CloseButtonSize + CloseButtonMargin;
} // namespace

TabStrip::TabStrip(WindowTabs& conversations, QWidget* parent)
    : QWidget(parent), conversations_(conversations) {
    setObjectName(QStringLiteral("110"));
    captionFont_ = font();
    captionFont_.setPixelSize(11);
    // The size the first tab gets from its "Status" caption, plus 20 and room for the close
    // cross, fixed for all tabs.
    tabWidth_ = QFontMetrics(captionFont_).horizontalAdvance(QStringLiteral("Status")) +
                2 * CaptionPadding + 20 + CloseButtonSpace;
    setFixedHeight(RowHeight);
    setMouseTracking(true); // the cross under the pointer is lit
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Opaque painting: paintEvent fills the whole rect itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize TabStrip::sizeHint() const {
    // Room for four tabs.
    return {tabWidth_ * 4, RowHeight};
}

bool TabStrip::overflows() const {
    // True when all tabs together are wider than the strip.
    return conversations_.count() * tabWidth_ > width();
}

int TabStrip::tabAreaWidth() const {
    return overflows() ? width() - ScrollerWidth : width();
}

int TabStrip::visibleTabs() const {
    // At least one, so a strip narrower than a tab still shows one tab and scrolls one at a time.
    return qMax(1, tabAreaWidth() / tabWidth_);
}

void TabStrip::scrollRow(int steps) {
    // Example: with 10 tabs and 4 visible, firstShown_ stays within 0 to 6, so the last tab can
    // reach the right end but not pass it.
    firstShown_ = qBound(0, firstShown_ + steps, qMax(0, conversations_.count() - visibleTabs()));
    update();
}

QRect TabStrip::tabRect(int index) const {
    // Tabs before firstShown_ get a negative x and fall left of the strip.
    return QRect((index - firstShown_) * tabWidth_, 0, tabWidth_, RowHeight);
}

int TabStrip::tabAt(const QPoint& point) const {
    // The scroller and anything outside the row give -1.
    if (point.x() < 0 || point.x() >= tabAreaWidth() || point.y() < 0 || point.y() >= RowHeight)
        return -1;
    const int index = firstShown_ + point.x() / tabWidth_;
    // A point in empty space past the last tab also gives -1.
    return index < conversations_.count() ? index : -1;
}

void TabStrip::keepCurrentInView() {
    const int current = conversations_.currentIndex();
    const int shown = visibleTabs();
    // Example: 4 visible, firstShown_ 2 and current 8 make firstShown_ 8 - 4 + 1 = 5, so tab 8
    // becomes the rightmost shown.
    if (current < firstShown_)
        firstShown_ = current;
    else if (current >= firstShown_ + shown)
        firstShown_ = current - shown + 1;
    // The clamp also pulls firstShown_ back after tabs close or the strip widens.
    firstShown_ = qBound(0, firstShown_, qMax(0, conversations_.count() - shown));
}

void TabStrip::refresh() {
    keepCurrentInView();
    update();
    announceTabChanges(*this);
}

void TabStrip::switchTabByArrow(int step) {
    const int target = conversations_.currentIndex() + step;
    // No wrapping: a step past either end does nothing.
    if (target < 0 || target >= conversations_.count()) return;
    conversations_.setCurrentIndex(target);
}

void TabStrip::paintTab(QPainter& painter, int index) const {
    Conversation* conversation = conversations_.conversationAt(index);
    if (!conversation) return;
    const bool current = index == conversations_.currentIndex();
    if (current) {
        // Painting the current tab clears its activity, so its marks are gone once it has been
        // drawn as current.
        conversation->activityColour = 0;
        conversation->activity = Activity::None;
    }
    const qreal scale = painter.device()->devicePixelRatioF();
    const QPixmap bitmap = loadBitmap(current ? BmpTabCurrent : BmpTabOther, scale);
    const QRect tab = tabRect(index);
    const int h = tab.height();
    // Source pieces are in the bitmap's device pixels.
    auto piece = [scale](int x, int w, int h) {
        return QRectF(x * scale, 0, w * scale, h * scale);
    };
    // The left edge comes from bitmap columns 0-7.
    painter.drawPixmap(QRectF(tab.left(), 0, EdgeWidth, h), bitmap, piece(0, EdgeWidth, h));
    // The middle stretches bitmap columns 8-11 across the tab between its edges.
    painter.drawPixmap(QRectF(tab.left() + EdgeWidth, 0, tab.width() - 2 * EdgeWidth, h), bitmap,
                       piece(EdgeWidth, 4, h));
    // The right edge comes from columns 12-19; tab.right() is the last pixel, hence the +1.
    painter.drawPixmap(QRectF(tab.right() + 1 - EdgeWidth, 0, EdgeWidth, h), bitmap,
                       piece(20 - EdgeWidth, EdgeWidth, h));
    // A conversation that has a nick list but is not joined is drawn grey and italic.
    const bool notJoined = conversation->nickList && !conversation->joined;
    painter.setPen(notJoined ? QColor(128, 128, 128) : toQColor(conversation->activityColour));
    // The first tab has no cross, so its caption gets the full width.
    const int closeSpace = index > 0 ? CloseButtonSpace : 0;
    const QRect caption = tab.adjusted(3, 2, -3 - closeSpace, 0);
    painter.save();
    // Events only colour the caption; messages make it bold; a highlight or a private
    // message also underlines it.
    QFont captionFont = painter.font();
    captionFont.setItalic(notJoined);
    captionFont.setBold(conversation->activity >= Activity::Messages);
    captionFont.setUnderline(conversation->activity == Activity::Highlight);
    painter.setFont(captionFont);
    // Clipping keeps a long caption off the cross and the next tab.
    painter.setClipRect(caption);
    painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop, conversations_.captionAt(index));
    painter.restore();
    if (index > 0) paintCloseButton(painter, index);
}

QRect TabStrip::closeButtonRect(int index) const {
    // Tab 0 and out-of-range indices have no cross; the empty rect contains no point.
    if (index <= 0 || index >= conversations_.count()) return {};
    const QRect tab = tabRect(index);
    return {tab.right() + 1 - CloseButtonSpace, (RowHeight - CloseButtonSize) / 2 + 1,
            CloseButtonSize, CloseButtonSize};
}

int TabStrip::closeButtonAt(const QPoint& point) const {
    const int index = tabAt(point);
    // index > 0 keeps the first tab without a cross here too.
    return index > 0 && closeButtonRect(index).contains(point) ? index : -1;
}

// A small cross, on a darker round patch while the pointer is over it.
void TabStrip::paintCloseButton(QPainter& painter, int index) const {
    const QRectF box = QRectF(closeButtonRect(index));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (index == hoveredClose_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 70));
        painter.drawRoundedRect(box, 2, 2);
    }
    painter.setPen(QPen(QColor(60, 60, 60), 1.5, Qt::SolidLine, Qt::RoundCap));
    const QRectF cross = box.adjusted(3, 3, -3, -3);
    painter.drawLine(cross.topLeft(), cross.bottomRight());
    painter.drawLine(cross.topRight(), cross.bottomLeft());
    painter.restore();
}

void TabStrip::setHoveredClose(int index) {
    // An unchanged hover is ignored, so moving within one cross does not repaint on each event.
    if (index == hoveredClose_) return;
    hoveredClose_ = index;
    update();
}

void TabStrip::requestClose(int index) {
    // Tab 0 and out-of-range indices never emit closeRequested.
    if (index > 0 && index < conversations_.count()) emit closeRequested(index);
}

void TabStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Needed because the widget paints opaquely, with nothing under it.
    painter.fillRect(rect(), palette().window());
    painter.setFont(captionFont_);
    painter.save();
    // Clipped so a partly shown last tab does not draw over the scroller.
    painter.setClipRect(0, 0, tabAreaWidth(), RowHeight);
    // One tab more than fits, so a partly shown tab at the right end is drawn too.
    const int last = qMin(conversations_.count(), firstShown_ + visibleTabs() + 1);
    for (int index = firstShown_; index < last; ++index)
        paintTab(painter, index);
    painter.restore();
    if (overflows()) paintScroller(painter);
}

// Two arrows stepping the row left and right, greyed at either end.
void TabStrip::paintScroller(QPainter& painter) const {
    painter.setRenderHint(QPainter::Antialiasing);
    const int x = tabAreaWidth();
    const QColor enabled = palette().color(QPalette::WindowText);
    const QColor disabled = palette().color(QPalette::Disabled, QPalette::WindowText);
    const bool canLeft = firstShown_ > 0;
    // Right is possible while tabs remain past the visible ones.
    const bool canRight = firstShown_ + visibleTabs() < conversations_.count();
    const qreal mid = RowHeight / 2.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(canLeft ? enabled : disabled);
    painter.drawPolygon(
        QPolygonF({QPointF(x + 3, mid), QPointF(x + 9, mid - 4.5), QPointF(x + 9, mid + 4.5)}));
    painter.setBrush(canRight ? enabled : disabled);
    painter.drawPolygon(
        QPolygonF({QPointF(x + 21, mid), QPointF(x + 15, mid - 4.5), QPointF(x + 15, mid + 4.5)}));
}

void TabStrip::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (overflows() && at.x() >= tabAreaWidth()) {
        // The scroller's left half steps back one tab and the right half forward, whatever the
        // button.
        scrollRow(at.x() < tabAreaWidth() + ScrollerWidth / 2 ? -1 : 1);
        return;
    }
    const int index = tabAt(at);
    // A press on a cross, or a middle press on any tab but the first, is only recorded; the close
    // waits for the release.
    if (event->button() == Qt::LeftButton && closeButtonAt(at) >= 0)
        closePressed_ = index;
    else if (event->button() == Qt::MiddleButton && index > 0)
        closePressed_ = index;
    else if (index >= 0 && event->button() == Qt::LeftButton)
        selectTab(index);
}

// A close happens as a button's click does: on the release over the place pressed.
void TabStrip::mouseReleaseEvent(QMouseEvent* event) {
    // Cleared at once, so any release ends a pending close whether or not it counts.
    const int pressed = std::exchange(closePressed_, -1);
    if (pressed < 0) return;
    const QPoint at = event->position().toPoint();
    const bool over =
        event->button() == Qt::MiddleButton ? tabAt(at) == pressed : closeButtonAt(at) == pressed;
    if (over) requestClose(pressed);
}

void TabStrip::mouseMoveEvent(QMouseEvent* event) {
    // Runs with no button held too, as mouse tracking is on.
    setHoveredClose(closeButtonAt(event->position().toPoint()));
}

void TabStrip::leaveEvent(QEvent*) {
    setHoveredClose(-1);
}

// Tool tips: "Close tab" over a cross, the connection's lag over the status tab.
bool TabStrip::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const int tab = tabAt(help->pos());
    // toolTipSource_ is a per-tab callback; with none set, or off any tab, there is no tab text.
    const QString text = tab >= 0 && toolTipSource_ ? toolTipSource_(tab) : QString();
    if (closeButtonAt(help->pos()) >= 0)
        QToolTip::showText(help->globalPos(), tr("Close tab"), this);
    else if (!text.isEmpty())
        QToolTip::showText(help->globalPos(), text, this, tabRect(tab));
    else
        QToolTip::hideText();
    // Tooltip events are always taken here, so the base class never shows its own.
    return true;
}

void TabStrip::selectTab(int index) {
    if (index < 0 || index >= conversations_.count()) return;
    if (index != conversations_.currentIndex()) conversations_.setCurrentIndex(index);
    // tabClicked is emitted even when the tab was already current.
    emit tabClicked();
}

void TabStrip::wheelEvent(QWheelEvent* event) {
    // 120 units per notch; a delta under one notch gives 0 and scrolls nothing.
    const int steps = event->angleDelta().y() / 120;
    // Wheel up, a positive delta, moves the row left towards earlier tabs.
    if (steps != 0) scrollRow(-steps);
}

void TabStrip::contextMenuEvent(QContextMenuEvent* event) {
    const int index = tabAt(event->pos());
    if (index >= 0) emit contextMenuRequested(index, event->globalPos());
}

void TabStrip::resizeEvent(QResizeEvent*) {
    // A width change changes visibleTabs, so firstShown_ is checked again.
    keepCurrentInView();
}
