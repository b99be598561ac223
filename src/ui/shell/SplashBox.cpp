/*
 * Builds the start-up splash dialog and writes the welcome banner into a conversation. The splash
 * is a frameless modal dialog painted from the title bitmap with two translated white lines. It is
 * placed over its owner's window when shown and closed with done(0) by a click, by any key but a
 * lone modifier, or by a single-shot timer after ShownFor milliseconds. showWelcomeBanner walks a
 * fixed table of text and colour pairs and hands each line to showLine.
 */
#include "shell/SplashBox.h"

#include "colours/ColourClasses.h"
#include "conversations/OutputPipeline.h"
#include "resources/Bitmaps.h"
#include "shell/AboutBox.h"
#include "textview/FontMeasurer.h"
#include "textview/TextPainter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace {
// The two white lines under the title picture.
QString versionLine() {
    // The version comes from the KELPY_VERSION build macro.
    return QCoreApplication::translate("SplashBox", "Quillbury Kelpy version %1")
        .arg(QStringLiteral(KELPY_VERSION));
}
QString continueLine() {
    return QCoreApplication::translate("SplashBox", "Click or press a key to continue");
}
} // namespace

SplashBox::SplashBox(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("125"));
    setFixedSize(BoxWidth, BoxHeight);
    setModal(true);
    setCursor(Qt::PointingHandCursor);
    // A picture to the eye; to a screen reader, the box and its two lines.
    setAccessibleName(tr("Welcome to Kelpy"));
    setAccessibleDescription(versionLine() + QLatin1Char(' ') + continueLine());
}

QPoint SplashBox::placeOver(const QRect& ownerFrame) {
    // Example: an owner frame at (100, 50), 640 by 480, gives x = 100 + 400/2 = 300 and y = 50 +
    // 329/2 + 22 = 50 + 164 + 22 = 236.
    return {ownerFrame.left() + (ownerFrame.width() - BoxWidth) / 2,
            ownerFrame.top() + (ownerFrame.height() - BoxHeight) / 2 + 22};
}

void SplashBox::showEvent(QShowEvent* event) {
    // The owner's top-level window frame is used, so the box centres on the whole window even when
    // the owner is a child widget.
    if (parentWidget()) move(placeOver(parentWidget()->window()->frameGeometry()));
    QDialog::showEvent(event);
    // The timer starts on each show; with the dialog as context, it does nothing once the dialog
    // is gone.
    QTimer::singleShot(ShownFor, this, [this] { done(0); });
}

void SplashBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The title bitmap is loaded at the device pixel ratio and drawn at the top-left corner.
    painter.drawPixmap(0, 0, loadBitmap(BmpTitle, devicePixelRatioF()));
    const FontMeasurer measurer(FontMeasurer::cellFont(12), 12);
    painter.setPen(Qt::white);
    paintText(painter, measurer, versionLine(), TextRect{5, 100, width(), height()});
    paintText(painter, measurer, continueLine(), TextRect{5, 130, width(), height()});
}

void SplashBox::mousePressEvent(QMouseEvent*) {
    done(0);
}

// Any key but a lone modifier (Alt+Tab to another window goes on its way).
void SplashBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        // Modifiers go on to QDialog's own handling instead of closing the box.
        QDialog::keyPressEvent(event);
        break;
    default:
        done(0);
    }
}

int showWelcomeBanner(Network& network, const QString& name) {
    struct BannerLine {
        const char* text;
        quint32 colour;
    };
    // QT_TRANSLATE_NOOP only marks the strings; they are translated when the loop reads them.
    static constexpr BannerLine lines[] = {
        {"===================", rgbColour(255, 0, 64)},
        {QT_TRANSLATE_NOOP("SplashBox", "Welcome to Kelpy, version %1"), rgbColour(192, 0, 128)},
        {nullptr, rgbColour(160, 0, 160)}, // what the program is, as the about box says
        {"-------------------", rgbColour(128, 0, 192)},
    };
    for (const BannerLine& line : lines) {
        // The nullptr entry takes the about box's description instead of a table string.
        QString text = line.text ? QCoreApplication::translate("SplashBox", line.text)
                                 : AboutBox::description();
        // Only texts containing %1 get the version, so texts without it are left as they are.
        if (text.contains(QStringLiteral("%1"))) text = text.arg(QStringLiteral(KELPY_VERSION));
        showLine(network, name, text, line.colour);
    }
    return 1;
}
