#pragma once
// The start-up splash (the title picture with two white lines, closed by a click, a key, or
// by itself after two seconds) and the welcome banner.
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
    static constexpr int ShownFor = 2000; // milliseconds before it closes by itself

    explicit SplashBox(QWidget* owner);

    // Where the box goes over its owner: centred, 22 pixels below the middle.
    static QPoint placeOver(const QRect& ownerFrame);

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
