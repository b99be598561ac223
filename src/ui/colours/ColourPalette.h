#pragma once
// The Colors page's colour boxes and the palette they open: a box shows one colour and, when
// clicked, asks for the palette; the palette offers 16 colour cells and "More colors", which
// leads to the colour picker.
#include <QAbstractButton>
#include <QFrame>

class ColourBox : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ColourBox(QWidget* parent = nullptr);
    void setColour(quint32 colour);
    quint32 colour() const { return colour_; }
    QSize sizeHint() const override { return {64, 22}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    quint32 colour_ = 0;
};

// A 16 x 16 swatch: the colour with a grey border.
QPixmap colourSwatch(quint32 colour);

class ColourPalette : public QFrame {
    Q_OBJECT
  public:
    explicit ColourPalette(QWidget* parent = nullptr);
    // Shows the palette just above the widget, left-aligned with it, or hides it if shown.
    void toggleAbove(const QWidget* anchor);

  signals:
    void colourChosen(quint32 colour);
    void moreRequested();
};
