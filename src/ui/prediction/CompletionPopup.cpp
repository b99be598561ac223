/*
 * Draws the completion pop-up as a plain frame on the window. It has one label per word, a "yes"
 * button beside each word and a single "no" button beside the first row. setWords rebuilds the
 * labels, keeps exactly one yes button per word and measures the widest word. layoutRows then
 * positions every row, tints the highlighted one and resizes the frame, so words_, labels_ and
 * yesButtons_ always have the same length after setWords. paintEvent fills the highlighted row's
 * background, and placeOver positions the frame relative to a field in the window's coordinates.
 */
#include "prediction/CompletionPopup.h"

#include "resources/Bitmaps.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {
constexpr int Border = 1;
constexpr int TextMargin = 3;
} // namespace

CompletionPopup::CompletionPopup(QWidget* window) : QFrame(window) {
    setObjectName(QStringLiteral("111"));
    setWindowTitle(QStringLiteral("whisper"));
    setAccessibleName(QStringLiteral("whisper"));
    setAccessibleDescription(tr("Completions of the word being typed"));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(Border);
    setFocusPolicy(Qt::NoFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(Background));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    // The background is filled from the palette's Window colour set above.
    setAutoFillBackground(true);
    noButton_ = pictureButton(BmpNo, tr("Close"), tr("Close"));
    connect(noButton_, &QToolButton::clicked, this, &CompletionPopup::closeRequested);
}

QToolButton* CompletionPopup::pictureButton(int bitmap, const QString& name, const QString& tip) {
    auto* button = new QToolButton(this);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    // The bitmap is loaded at the widget's device pixel ratio.
    button->setIcon(QIcon(loadBitmap(bitmap, devicePixelRatioF())));
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(RowHeight, RowHeight);
    button->setAccessibleName(name);
    button->setToolTip(tip);
    return button;
}

void CompletionPopup::setWords(const QStringList& words) {
    words_ = words;
    highlighted_ = -1;
    // The labels are rebuilt on each call. The yes buttons are trimmed or added to match the word
    // count, so kept buttons keep their connections.
    qDeleteAll(labels_);
    labels_.clear();
    while (yesButtons_.size() > words_.size())
        delete yesButtons_.takeLast();
    while (yesButtons_.size() < words_.size()) {
        QToolButton* yes = pictureButton(BmpYes, QString(), tr("Use this word"));
        connect(yes, &QToolButton::clicked, this, [this, yes] {
            // The row is looked up at click time because buttons are reused as the word list
            // changes; a row past the words emits nothing.
            const qsizetype row = yesButtons_.indexOf(yes);
            if (row >= 0 && row < words_.size()) emit wordChosen(words_[row]);
        });
        yesButtons_ << yes;
    }
    wordWidth_ = 0;
    for (qsizetype row = 0; row < words_.size(); ++row) {
        auto* label = new QLabel(words_[row], this);
        label->setTextFormat(Qt::PlainText);
        label->setFocusPolicy(Qt::NoFocus);
        label->setMargin(0);
        label->setIndent(TextMargin);
        // A click on the word itself does nothing; it goes to the pop-up, not the window.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The column fits the widest word plus both margins: a word 30 pixels wide gives 36.
        wordWidth_ =
            qMax(wordWidth_, fontMetrics().horizontalAdvance(words_[row]) + 2 * TextMargin);
        // Reused buttons are renamed for their new word.
        yesButtons_[row]->setAccessibleName(tr("Use %1").arg(words_[row]));
        label->show();
        labels_ << label;
    }
    layoutRows();
}

void CompletionPopup::layoutRows() {
    for (int row = 0; row < labels_.size(); ++row) {
        // Rows start below the border: row 2 starts at y = 1 + 2 × 18 = 37.
        const int y = Border + row * RowHeight;
        labels_[row]->setGeometry(Border, y, wordWidth_, RowHeight);
        QPalette colours = labels_[row]->palette();
        // Only the highlighted row's text takes the HighlightedText colour; every other row is
        // black.
        colours.setColor(QPalette::WindowText, row == highlighted_
                                                   ? palette().color(QPalette::HighlightedText)
                                                   : QColor(Qt::black));
        labels_[row]->setPalette(colours);
        yesButtons_[row]->move(yesRect(row).topLeft());
        yesButtons_[row]->show();
    }
    noButton_->move(noRect().topLeft());
    // The no button sits right of row 0's yes button and is hidden when there are no words.
    noButton_->setVisible(!words_.isEmpty());
    // With 3 rows and a word column 36 wide, the size is 36 + 40 = 76 by 18 × 3 + 2 = 56.
    resize(wordWidth_ + 2 * PictureColumn, RowHeight * rowCount() + 2 * Border);
    update();
}

void CompletionPopup::setHighlighted(int row) {
    // An out-of-range row becomes -1: with 3 rows, 5 clears the highlight. An unchanged value
    // skips the relayout.
    row = row >= 0 && row < rowCount() ? row : -1;
    if (row == highlighted_) return;
    highlighted_ = row;
    layoutRows();
}

QRect CompletionPopup::yesRect(int row) const {
    return QRect(Border + wordWidth_, Border + row * RowHeight, RowHeight, RowHeight);
}

QRect CompletionPopup::noRect() const {
    // The no picture is row 0's yes rectangle moved one row height to the right.
    return yesRect(0).translated(RowHeight, 0);
}

void CompletionPopup::placeOver(const QWidget* field) {
    const QWidget* window = parentWidget();
    const QRect area = QRect(field->mapTo(window, QPoint(0, 0)), field->size());
    // The pop-up starts three tenths of the way along the field. It is clamped inside the window,
    // and at x = 0 when it is wider than the window. For example, a field at x = 10 that is 400
    // wide gives 10 + 120 = 130.
    int x = area.left() + 3 * area.width() / 10;
    x = qMax(0, qMin(x, window->width() - width()));
    int y = area.top() - height(); // growing upward from the field's top edge
    // When the space above is too small, the pop-up goes directly under the field's bottom edge.
    if (y < 0) y = area.bottom() + 1;
    move(x, y);
    // Raising keeps it above sibling widgets that were created later.
    raise();
}

void CompletionPopup::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // The highlight is painted on the frame itself, under the row's label.
    if (highlighted_ < 0) return;
    QPainter p(this);
    p.fillRect(QRect(Border, Border + highlighted_ * RowHeight, wordWidth_, RowHeight),
               palette().color(QPalette::Highlight));
}
