#pragma once
// "Select color": a hue grid, the shade ramp of the hue chosen there, and the old colour above
// the new one with the new colour's red, green and blue. A press in the grid picks a hue (the
// ramp keeps its row), a press in the ramp picks the shade; "Accept" hands the new colour back.
// The picker always opens on the grid cell in column 16, row 9, whatever the old colour is.
#include "colours/PickerColours.h"

#include <QDialog>
#include <QWidget>

class QLabel;

class HueGridWidget : public QWidget {
    Q_OBJECT
  public:
    explicit HueGridWidget(QWidget* parent = nullptr);
    HueGrid::Position selected() const { return selected_; }
    // Selects the cell under a point and announces its colour.
    void selectAt(QPoint point);
    QSize sizeHint() const override { return {HueGrid::Width, HueGrid::Height}; }

  signals:
    void colourChosen(quint32 colour);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    HueGrid::Position selected_;
};

class ShadeRampWidget : public QWidget {
    Q_OBJECT
  public:
    explicit ShadeRampWidget(QWidget* parent = nullptr);
    // A new base colour: redrawn, keeping the chosen row.
    void setBase(quint32 base);
    // Chooses the row under y.
    void selectAt(int y);
    quint32 shade() const { return ShadeRamp::shade(base_, y_ / ShadeRamp::RowHeight); }
    QSize sizeHint() const override { return {ShadeRamp::Width, ShadeRamp::Height}; }

  signals:
    void shadeChosen(quint32 colour);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    quint32 base_ = 0;
    int y_ = ShadeRamp::StartY;
};

class ColourPickerDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ColourPickerDialog(quint32 oldColour, QWidget* parent = nullptr);
    quint32 oldColour() const { return old_; }
    quint32 newColour() const { return new_; }
    HueGridWidget* grid() const { return grid_; }
    ShadeRampWidget* ramp() const { return ramp_; }

  private:
    void showNew(quint32 colour);

    quint32 old_;
    quint32 new_ = 0;
    HueGridWidget* grid_;
    ShadeRampWidget* ramp_;
    QWidget* preview_;
    QLabel* red_;
    QLabel* green_;
    QLabel* blue_;
};
