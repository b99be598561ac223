#pragma once
// A 20 x 20 button drawn from bitmaps: the orange frame, then the normal or pressed face
// (drawButton). Used for the full-screen switch and the splitter.
#include <QAbstractButton>
#include <functional>

class QPainter;

// Draws the frame bitmap and, over it, the pressed or the normal face into rect.
void drawButton(QPainter& painter, const QRect& rect, int frameId, int normalId, int pressedId,
                bool pressed);

class BitmapButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit BitmapButton(QWidget* parent = nullptr);
    void setFaces(int frameId, int normalId, int pressedId);
    // Paints what lies under the faces; without it the parent shows through.
    void setBackgroundPainter(std::function<void(QPainter&, const QRect&)> painter);
    QSize sizeHint() const override { return {20, 20}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int frameId_ = 0;
    int normalId_ = 0;
    int pressedId_ = 0;
    std::function<void(QPainter&, const QRect&)> background_;
};
