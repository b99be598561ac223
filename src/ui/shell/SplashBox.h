#pragma once
// The splash and about box (the title picture with two white lines, closed by a click, or
// by Escape, Enter or Space from the keyboard) and the welcome banner.
#include <QDialog>

struct Network;

// The four coloured welcome lines, written into the conversation called name (the empty
// name is the status conversation).
int showWelcomeBanner(Network& network, const QString& name);

class SplashBox : public QDialog {
    Q_OBJECT
  public:
    static constexpr int BoxWidth = 240;
    static constexpr int BoxHeight = 151;

    explicit SplashBox(QWidget* owner);

    // Where the box goes over its owner: centred, 22 pixels below the middle.
    static QPoint placeOver(const QRect& ownerFrame);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
