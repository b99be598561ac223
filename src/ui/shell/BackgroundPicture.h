#pragma once
// The background picture behind the text views, nick lists, input field and splitter. It is
// used at screen scale: its pixel (x, y) lies at screen position (x, y), and each control shows
// the part under itself, so the picture looks continuous across the window; a screen larger
// than the picture sees it repeated. It is lightened once, when it is loaded, by "bmpblend".
//
// Picture files are bad input like any other: a file too large, truncated, damaged or not a
// picture is refused before it takes unbounded memory, reported to the error log, and the
// controls show their colours instead.
#include <QObject>
#include <QPixmap>

class ErrorLog;
class QPainter;
class Settings;

class BackgroundPicture : public QObject {
    Q_OBJECT
  public:
    // Limits checked against the file's header before anything is decoded.
    static constexpr int MaxSide = 16384;
    static constexpr qint64 MaxPixels = 40'000'000;
    static constexpr qint64 MaxFileBytes = 128 * 1024 * 1024;
    static constexpr int AllocationLimitMb = 256;

    enum class LoadResult { Unchanged, Loaded, Failed };

    explicit BackgroundPicture(QObject* parent = nullptr);

    // Reads "bmp", "bmpfile" and "bmpblend" and loads the picture. An empty "bmpfile" keeps
    // the picture loaded before; a file that cannot be used leaves no picture.
    LoadResult load(const Settings& settings, ErrorLog& log);
    // Decodes a picture file and blends it by k (0..10): a null image, with the reason in
    // why, when the file is refused.
    static QImage readPicture(const QString& path, int blend, QString* why = nullptr);

    // A picture is loaded and "bmp" lets it show.
    bool shown() const { return enabled_ && !pixmap_.isNull(); }
    const QPixmap& pixmap() const { return pixmap_; }
    // Fills rect (in widget's coordinates) with the part of the picture under it on the
    // screen; false, drawing nothing, when no picture is shown.
    bool paint(QPainter& painter, const QWidget& widget, const QRect& rect) const;
    // When the window moves, its controls come to lie over another part of the picture.
    void followMoves(QWidget* window);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPixmap pixmap_;
    bool enabled_ = false;
};

// The background of a control: the picture when one is shown, otherwise the colour.
void fillBackground(QPainter& painter, const QWidget& widget, const QRect& rect,
                    const QColor& colour, const BackgroundPicture* picture);
