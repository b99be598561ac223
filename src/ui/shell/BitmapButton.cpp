/*
 * Paints small fixed-size bitmap buttons. drawButton draws a frame bitmap and, over it, either the
 * pressed or the normal face, loaded at the paint device's pixel ratio. BitmapButton calls
 * drawButton from paintEvent after an optional background painter, so the faces set by setFaces
 * always draw over whatever that painter fills.
 */
#include "shell/BitmapButton.h"

#include "resources/Bitmaps.h"

#include <QPainter>

void drawButton(QPainter& painter, const QRect& rect, int frameId, int normalId, int pressedId,
                bool pressed) {
    const qreal scale = painter.device()->devicePixelRatioF();
    painter.drawPixmap(rect, loadBitmap(frameId, scale));
    painter.drawPixmap(rect, loadBitmap(pressed ? pressedId : normalId, scale));
}

BitmapButton::BitmapButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(20, 20);
    // With no focus, a click on the button leaves keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void BitmapButton::setFaces(int frameId, int normalId, int pressedId) {
    frameId_ = frameId;
    normalId_ = normalId;
    pressedId_ = pressedId;
    update();
}

void BitmapButton::setBackgroundPainter(std::function<void(QPainter&, const QRect&)> painter) {
    background_ = std::move(painter);
    update();
}

void BitmapButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_) background_(painter, rect());
    drawButton(painter, rect(), frameId_, normalId_, pressedId_, isDown());
}
