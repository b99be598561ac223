/*
 * Builds the colour picker: a hue grid whose chosen cell sets the shade ramp's base, a ramp whose
 * chosen row becomes the dialog's new colour, and a preview of the old and new colours. Control
 * runs from grid to ramp to dialog through signals. A grid selection calls setBase, which re-emits
 * the shade under the row the ramp keeps, and showNew stores that shade and refreshes the labels
 * and preview. The constructor makes these connections before the first selection, so the dialog
 * opens with its new colour filled in.
 */
#include "colours/ColourPicker.h"

#include "colours/QtColour.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
QColor inverted(quint32 colour) {
    // Only the low 24 bits are flipped: 0x0000FF becomes 0xFFFF00.
    return toQColor(~colour & 0xFFFFFF);
}

// A filled cell; the chosen one is framed in the given colour.
void paintCell(QPainter& painter, const QRect& rect, quint32 colour, const QColor* frame) {
    painter.fillRect(rect, toQColor(colour));
    // A null frame means an unchosen cell, which gets fill only.
    if (!frame) return;
    painter.setPen(*frame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

// The old colour over the new one, 48 x 48.
class OldNewPreview : public QWidget {
  public:
    // Holds references to the dialog's old_ and new_, so each paint shows their current values and
    // an update() is enough to show a change.
    OldNewPreview(const quint32& oldColour, const quint32& newColour, QWidget* parent)
        : QWidget(parent), old_(oldColour), new_(newColour) {
        setFixedSize(48, 48);
        setAccessibleName(QCoreApplication::translate("ColourPickerDialog", "Old and new colour"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(0, 0, 48, 24, toQColor(old_));
        painter.fillRect(0, 24, 48, 24, toQColor(new_));
    }

  private:
    const quint32& old_;
    const quint32& new_;
};
} // namespace

HueGridWidget::HueGridWidget(QWidget* parent) : QWidget(parent) {
    setFixedSize(HueGrid::Width, HueGrid::Height);
    setObjectName(QStringLiteral("1352"));
    setAccessibleName(tr("Hues"));
    setCursor(Qt::CrossCursor);
}

void HueGridWidget::selectAt(QPoint point) {
    // The selection comes from the press point, so presses alone choose a cell; there is no drag
    // handling.
    selected_ = HueGrid::cellAt(point.x(), point.y());
    update();
    emit colourChosen(HueGrid::cellColour(selected_));
}

void HueGridWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (int row = 0; row < HueGrid::Rows; ++row) {
        for (int column = 0; column < HueGrid::Columns; ++column) {
            const HueGrid::Position cell{column, row};
            const QRect rect(column * HueGrid::Cell, row * HueGrid::Cell, HueGrid::Cell,
                             HueGrid::Cell);
            // The chosen cell's frame is the inverse of its column's hue.
            const QColor frame = inverted(HueGrid::baseColour(column));
            paintCell(painter, rect, HueGrid::cellColour(cell),
                      cell == selected_ ? &frame : nullptr);
        }
    }
}

void HueGridWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) selectAt(event->position().toPoint());
}

ShadeRampWidget::ShadeRampWidget(QWidget* parent) : QWidget(parent) {
    setFixedSize(ShadeRamp::Width, ShadeRamp::Height);
    setObjectName(QStringLiteral("1353"));
    setAccessibleName(tr("Shades"));
    setCursor(Qt::CrossCursor);
}

void ShadeRampWidget::setBase(quint32 base) {
    base_ = base;
    update();
    // y_ is left as it was, so a new hue keeps the chosen row and re-emits that row's shade in the
    // new hue.
    emit shadeChosen(shade());
}

void ShadeRampWidget::selectAt(int y) {
    // The pixel y is stored; the row is y_ / RowHeight, so a y of two and a half row heights falls
    // in row 2.
    y_ = y;
    update();
    emit shadeChosen(shade());
}

void ShadeRampWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int chosenRow = y_ / ShadeRamp::RowHeight;
    for (int row = 0; row < ShadeRamp::Rows; ++row) {
        const QRect rect(0, row * ShadeRamp::RowHeight, ShadeRamp::Width, ShadeRamp::RowHeight);
        const quint32 colour = ShadeRamp::shade(base_, row);
        // Each row's frame is the inverse of that row's own colour.
        const QColor frame = inverted(colour);
        paintCell(painter, rect, colour, row == chosenRow ? &frame : nullptr);
    }
}

void ShadeRampWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) selectAt(int(event->position().y()));
}

ColourPickerDialog::ColourPickerDialog(quint32 oldColour, QWidget* parent)
    : QDialog(parent), old_(oldColour), grid_(new HueGridWidget(this)),
      ramp_(new ShadeRampWidget(this)), preview_(new OldNewPreview(old_, new_, this)),
      red_(new QLabel(this)), green_(new QLabel(this)), blue_(new QLabel(this)) {
    setWindowTitle(tr("Select color"));
    setObjectName(QStringLiteral("119"));
    preview_->setObjectName(QStringLiteral("1357"));
    red_->setObjectName(QStringLiteral("1354"));
    green_->setObjectName(QStringLiteral("1355"));
    blue_->setObjectName(QStringLiteral("1356"));

    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(grid_, 0, Qt::AlignTop);
    top->addWidget(ramp_, 0, Qt::AlignTop);
    column->addLayout(top);
    auto* bottom = new QHBoxLayout;
    auto* values = new QFormLayout;
    values->addRow(QStringLiteral("R:"), red_);
    values->addRow(QStringLiteral("G:"), green_);
    values->addRow(QStringLiteral("B:"), blue_);
    bottom->addLayout(values);
    auto* labels = new QVBoxLayout;
    labels->addWidget(new QLabel(tr("Old:"), this));
    labels->addWidget(new QLabel(tr("New:"), this));
    bottom->addLayout(labels);
    bottom->addWidget(preview_);
    bottom->addStretch(1);
    column->addLayout(bottom);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Accept"), QDialogButtonBox::AcceptRole);
    buttons->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);

    // These connections come before the initial selectAt. Without them, that first selection would
    // not reach the ramp or showNew, leaving the labels empty and new_ at 0.
    connect(grid_, &HueGridWidget::colourChosen, ramp_, &ShadeRampWidget::setBase);
    connect(ramp_, &ShadeRampWidget::shadeChosen, this, &ColourPickerDialog::showNew);
    // The start cell is fixed and ignores the old colour.
    grid_->selectAt(QPoint(HueGrid::StartX, HueGrid::StartY));
}

void ColourPickerDialog::showNew(quint32 colour) {
    new_ = colour;
    // Red is the low byte, green the next and blue bits 16 to 23, so 0xFF8040 shows R 64, G 128, B
    // 255.
    red_->setText(QString::number(colour & 0xFF));
    green_->setText(QString::number((colour >> 8) & 0xFF));
    blue_->setText(QString::number((colour >> 16) & 0xFF));
    // The preview reads new_ through its reference, so a repaint is all it needs.
    preview_->update();
}
