#include "shell/SplashBox.h"

#include "colours/ColourClasses.h"
#include "conversations/OutputPipeline.h"
#include "resources/Bitmaps.h"
#include "textview/FontMeasurer.h"
#include "textview/TextPainter.h"

#include <QKeyEvent>
#include <QPainter>

namespace {
// The two white lines under the title picture.
const QString VersionLine = QStringLiteral("Quillbury Kelpy version 1.0");
const QString ContinueLine = QStringLiteral("Tap logo to continue...");
} // namespace

SplashBox::SplashBox(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("125"));
    setFixedSize(BoxWidth, BoxHeight);
    setModal(true);
    setCursor(Qt::PointingHandCursor);
    // A picture to the eye; to a screen reader, the box and its two lines.
    setAccessibleName(tr("About Kelpy"));
    setAccessibleDescription(VersionLine + QLatin1Char(' ') + ContinueLine);
}

QPoint SplashBox::placeOver(const QRect& ownerFrame) {
    return {ownerFrame.left() + (ownerFrame.width() - BoxWidth) / 2,
            ownerFrame.top() + (ownerFrame.height() - BoxHeight) / 2 + 22};
}

void SplashBox::showEvent(QShowEvent* event) {
    if (parentWidget()) move(placeOver(parentWidget()->window()->frameGeometry()));
    QDialog::showEvent(event);
}

void SplashBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, loadBitmap(BmpTitle, devicePixelRatioF()));
    const FontMeasurer measurer(FontMeasurer::cellFont(12), 12);
    painter.setPen(Qt::white);
    paintText(painter, measurer, VersionLine, TextRect{5, 100, width(), height()});
    paintText(painter, measurer, ContinueLine, TextRect{5, 130, width(), height()});
}

void SplashBox::mousePressEvent(QMouseEvent*) {
    done(0);
}

void SplashBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        done(0);
        break;
    default:
        QDialog::keyPressEvent(event);
    }
}

int showWelcomeBanner(Network& network, const QString& name) {
    struct BannerLine {
        const char* text;
        quint32 colour;
    };
    static constexpr BannerLine lines[] = {
        {"===================", rgbColour(255, 0, 64)},
        {"Welcome to Kelpy, version 1.0", rgbColour(192, 0, 128)},
        {"Internet Relay Chat client for Pocket PC", rgbColour(160, 0, 160)},
        {"-------------------", rgbColour(128, 0, 192)},
    };
    for (const BannerLine& line : lines)
        showLine(network, name, QString::fromLatin1(line.text), line.colour);
    return 1;
}
