/*
 * Holds an unblended strip (the picture's top-left corner, or a warm gradient) and a blended copy
 * that is the one painted. Every change of picture or level rebuilds that copy from the unblended
 * strip and schedules a repaint.
 */
#include "colours/BlendPreview.h"

#include "colours/Blend.h"
#include "shell/BackgroundPicture.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>

namespace {
// The gradient is made in RGB32, the same format picture strips are converted to, so blendBytes
// always gets one pixel layout.
QImage gradientStrip() {
    QImage strip(BlendPreview::StripWidth, BlendPreview::StripHeight, QImage::Format_RGB32);
    QPainter painter(&strip);
    QLinearGradient warm(0, 0, strip.width(), 0);
    warm.setColorAt(0, QColor(120, 30, 60));
    warm.setColorAt(0.5, QColor(230, 110, 40));
    warm.setColorAt(1, QColor(250, 210, 90));
    painter.fillRect(strip.rect(), warm);
    return strip;
}
} // namespace

// The level counts tenths, so level 5 reads "Blend: 50%".
QString blendLabelText(int level) {
    return QCoreApplication::translate("BlendPreview", "Blend: %1%").arg(level * 10);
}

BlendPreview::BlendPreview(QWidget* parent) : QWidget(parent), strip_(gradientStrip()) {
    setObjectName(QStringLiteral("BlendPreview"));
    setAccessibleName(tr("Blend preview"));
    setFixedSize(StripWidth, StripHeight);
    blendStrip();
}

void BlendPreview::setPictureFile(const QString& path) {
    // An empty path skips reading and falls back to the gradient, just as an unreadable file does.
    const QImage picture = path.isEmpty() ? QImage() : BackgroundPicture::readPicture(path, 0);
    // The picture's top-left corner, as the window's corner would show it.
    strip_ =
        picture.isNull()
            ? gradientStrip()
            : picture.copy(0, 0, StripWidth, StripHeight).convertToFormat(QImage::Format_RGB32);
    blendStrip();
}

void BlendPreview::setLevel(int level) {
    level_ = level;
    blendStrip();
}

void BlendPreview::blendStrip() {
    // Blending a fresh copy leaves strip_ untouched, so levels never stack: going to 3 and then to
    // 5 gives the level-5 result alone.
    shown_ = strip_.copy();
    blendBytes(shown_.bits(), shown_.sizeInBytes(), level_);
    update();
}

void BlendPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, shown_);
    painter.setPen(QColor(128, 128, 128));
    // Shrinking by one pixel keeps the one-pixel border inside the right and bottom edges.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
