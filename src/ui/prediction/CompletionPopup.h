#pragma once
// The completion pop-up: a small pale yellow list just above a text field, one row per
// completed word with its "yes" picture, the first row also with the "no" picture. It never
// takes the keyboard focus: the field keeps it while the user types and picks.
#include <QFrame>
#include <QStringList>

class QLabel;
class QToolButton;

class CompletionPopup : public QFrame {
    Q_OBJECT
  public:
    static constexpr int RowHeight = 18;
    static constexpr int PictureColumn = 20; // each picture's column
    static constexpr QRgb Background = 0xFFFFE0;

    // A child of the field's window, so nothing between them clips it.
    explicit CompletionPopup(QWidget* window);

    // Shows these words, in this order, from the top row down; the highlight goes.
    void setWords(const QStringList& words);
    QStringList words() const { return words_; }
    int rowCount() const { return int(words_.size()); }
    // The highlighted row, -1 for none.
    int highlighted() const { return highlighted_; }
    void setHighlighted(int row);
    // Places the pop-up above the field (below it when the window has no room above),
    // starting three tenths of the way along it, as wide as its longest word needs.
    void placeOver(const QWidget* field);
    // Where a row's "yes" and "no" pictures are, in the pop-up's coordinates (tests, clicks).
    QRect yesRect(int row) const;
    QRect noRect() const;

  signals:
    void wordChosen(const QString& word);
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void layoutRows();
    QToolButton* pictureButton(int bitmap, const QString& name, const QString& tip);

    QStringList words_;
    QList<QLabel*> labels_;
    QList<QToolButton*> yesButtons_;
    QToolButton* noButton_ = nullptr;
    int highlighted_ = -1;
    int wordWidth_ = 0;
};
