#pragma once
// The Colors page's blend preview: a strip of the chosen picture (or of a warm gradient when
// there is none) lightened by the track bar's level, as the views would show it.
#include <QImage>
#include <QWidget>

class BlendPreview : public QWidget {
    Q_OBJECT
  public:
    static constexpr int StripWidth = 160;
    static constexpr int StripHeight = 32;

    explicit BlendPreview(QWidget* parent = nullptr);
    // The picture file shown; an empty path or a file that cannot be used shows the gradient.
    void setPictureFile(const QString& path);
    void setLevel(int level);
    // The strip as drawn now.
    const QImage& shown() const { return shown_; }
    QSize sizeHint() const override { return {StripWidth, StripHeight}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void blendStrip();

    QImage strip_; // unblended
    QImage shown_;
    int level_ = 0;
};

// The text of the blend label: "Blend: " and the level in percent.
QString blendLabelText(int level);
