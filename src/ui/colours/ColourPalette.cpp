/*
 * Provides a colour box button that paints its colour inside a border, a small swatch pixmap, and
 * a pop-up frame of swatch buttons. Each palette button emits colourChosen with its own cell's
 * colour, and "More colors" relays moreRequested. The frame starts hidden. toggleAbove places it
 * over an anchor widget within the same parent, and the next call hides it again.
 */
#include "colours/ColourPalette.h"

#include "colours/PickerColours.h"
#include "colours/QtColour.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

ColourBox::ColourBox(QWidget* parent) : QAbstractButton(parent) {
    // Strong focus lets the box take focus by tab or click, and the focus state picks its border
    // colour.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(48, 20);
}

void ColourBox::setColour(quint32 colour) {
    colour_ = colour;
    update();
}

void ColourBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(colour_));
    // The border is the highlight colour while focused, otherwise grey.
    painter.setPen(hasFocus() ? palette().color(QPalette::Highlight) : QColor(128, 128, 128));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

QPixmap colourSwatch(quint32 colour) {
    QPixmap swatch(16, 16);
    swatch.fill(toQColor(colour));
    QPainter painter(&swatch);
    painter.setPen(QColor(128, 128, 128));
    // With a one-pixel pen, the rectangle from 0 to 15 outlines the swatch's outermost pixels.
    painter.drawRect(0, 0, 15, 15);
    return swatch;
}

ColourPalette::ColourPalette(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("1308"));
    setAccessibleName(tr("Palette"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAutoFillBackground(true);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(0);
    for (size_t i = 0; i < paletteCells.size(); ++i) {
        const PaletteCell& cell = paletteCells[i];
        auto* button = new QToolButton(this);
        button->setObjectName(QString::number(601 + i));
        button->setIcon(colourSwatch(cell.colour));
        button->setIconSize(QSize(16, 16));
        button->setFixedSize(22, 22);
        button->setAutoRaise(true);
        const QString name = QCoreApplication::translate("PickerColours", cell.name);
        button->setToolTip(name);
        button->setAccessibleName(name);
        // The colour is captured by value, so each button emits its own cell's colour.
        connect(button, &QToolButton::clicked, this,
                [this, colour = cell.colour] { emit colourChosen(colour); });
        // Four cells per row: cell 6 lands in row 1, column 2, and 16 cells fill rows 0 to 3.
        grid->addWidget(button, int(i / 4), int(i % 4));
    }
    auto* more = new QPushButton(tr("More colors"), this);
    more->setObjectName(QStringLiteral("1351"));
    // With autoDefault off, the button does not become the dialog's default button.
    more->setAutoDefault(false);
    connect(more, &QPushButton::clicked, this, &ColourPalette::moreRequested);
    // "More colors" spans all four columns of the row below the cells.
    grid->addWidget(more, 4, 0, 1, 4);
    hide();
}

void ColourPalette::toggleAbove(const QWidget* anchor) {
    if (isVisible()) {
        hide();
        return;
    }
    // The size is settled first, because the vertical position uses height().
    adjustSize();
    // The anchor must lie inside the parent widget, because its corner is mapped into the parent's
    // coordinates.
    const QPoint at = anchor->mapTo(parentWidget(), QPoint(0, 0));
    // The top is clamped at 0, so near the parent's top edge the palette overlaps the anchor
    // rather than leaving the parent.
    move(at.x(), qMax(0, at.y() - height()));
    show();
    // Raising the frame keeps it drawn over the sibling widgets it covers.
    raise();
}
