#include "prediction/WordCompletion.h"

#include "Network.h"
#include "prediction/CompletionPopup.h"
#include "prediction/Dictionary.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr int MostRows = 5;

// The word being typed starts after the text's last space (or is the whole text).
qsizetype wordStart(const QString& text) {
    return text.lastIndexOf(QLatin1Char(' ')) + 1;
}
} // namespace

WordCompletion::WordCompletion(QLineEdit* field, Network& network, int maxRows)
    : QObject(field), field_(field), network_(network), maxRows_(maxRows) {
    // The user's edits look the word up; a text the program puts in (a line from the
    // history, the emptied field after sending) only updates a pop-up already open, so the
    // history keys keep walking the history.
    connect(field_, &QLineEdit::textEdited, this, [this] {
        if (!popup_) refresh();
    });
    connect(field_, &QLineEdit::textChanged, this, [this] {
        if (popup_) refresh();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!popup_ || (old != field_ && old != anchor())) return;
        if (now == field_ || now == anchor() || (now && popup_->isAncestorOf(now))) return;
        close();
    });
    field_->installEventFilter(this);
    if (anchor() != field_) anchor()->installEventFilter(this);
}

WordCompletion::~WordCompletion() {
    delete popup_;
}

CompletionPopup* WordCompletion::popup() const {
    return popup_;
}

QWidget* WordCompletion::anchor() const {
    if (auto* box = qobject_cast<QComboBox*>(field_->parentWidget())) return box;
    return field_;
}

int WordCompletion::rowsWanted() const {
    if (maxRows_ != RowsFromSetting) return qBound(1, maxRows_, MostRows);
    return qBound(1, network_.env.settings.readNumber(QStringLiteral("whspmax")), MostRows);
}

void WordCompletion::refresh() {
    if (network_.env.settings.readNumber(QStringLiteral("whsp_enable")) == 0) {
        close();
        return;
    }
    const QString text = field_->text();
    const QStringView word = QStringView(text).mid(wordStart(text));
    if (word.isEmpty()) { // an empty field, or a text ending with a space
        close();
        return;
    }
    QStringList words;
    // The walk reads a few nodes and stops at the count; a file it cannot open leaves the
    // pop-up as it was.
    if (!findCompletions(dictionaryPlaceOf(network_), word, rowsWanted(), words)) return;
    if (words.isEmpty()) {
        close();
        return;
    }
    if (!popup_) {
        popup_ = new CompletionPopup(field_->window());
        connect(popup_, &CompletionPopup::wordChosen, this, &WordCompletion::take);
        connect(popup_, &CompletionPopup::closeRequested, this, [this] {
            close();
            field_->setFocus(Qt::OtherFocusReason);
            field_->setCursorPosition(int(field_->text().size()));
        });
    }
    popup_->setWords(words);
    popup_->placeOver(anchor());
    popup_->show();
}

void WordCompletion::close() {
    if (popup_) {
        popup_->hide();
        popup_->deleteLater();
    }
    popup_ = nullptr;
}

void WordCompletion::take(const QString& word) {
    const QString text = field_->text();
    if (!text.isEmpty()) {
        // Replaced as an edit of the user's, so Undo brings the typed word back.
        const qsizetype start = wordStart(text);
        field_->setSelection(int(start), int(text.size() - start));
        field_->insert(word + QLatin1Char(' '));
    }
    close();
    field_->setFocus(Qt::OtherFocusReason);
    field_->setCursorPosition(int(field_->text().size()));
}

void WordCompletion::stepHighlight(int step) {
    const int rows = popup_->rowCount();
    int row = popup_->highlighted();
    // The rows and the field (-1) form one ring: Up from the field enters at the bottom row,
    // the one next to the field.
    if (step < 0)
        row = row < 0 ? rows - 1 : row - 1;
    else
        row = row >= rows - 1 ? -1 : row + 1;
    popup_->setHighlighted(row);
}

bool WordCompletion::handleKey(QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (!popup_ || mods != Qt::NoModifier) return false;
    const int row = popup_->highlighted();
    const QString chosen = popup_->words().value(row < 0 ? 0 : row);
    switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        stepHighlight(key->key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_Tab:
        if (tabLeftToField_ && tabLeftToField_()) return false;
        take(chosen);
        return true;
    case Qt::Key_Right:
        if (field_->hasSelectedText() || field_->cursorPosition() != field_->text().size())
            return false;
        take(chosen);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (row < 0) return false; // no highlight: Enter means what it always means
        take(chosen);
        return true;
    case Qt::Key_Escape:
        close();
        return true;
    default:
        return false;
    }
}

bool WordCompletion::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (handleKey(static_cast<QKeyEvent*>(event))) return true;
        break;
    case QEvent::ShortcutOverride: {
        // Escape and Tab are the pop-up's while it is open, before any window shortcut.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (popup_ && (key == Qt::Key_Escape || key == Qt::Key_Tab)) event->accept();
        break;
    }
    case QEvent::Move:
    case QEvent::Resize:
        if (popup_ && watched == anchor()) popup_->placeOver(anchor());
        break;
    case QEvent::Hide:
        close();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

WordCompletion* attachCompletions(QLineEdit* field, Network& network, int maxRows) {
    return new WordCompletion(field, network, maxRows);
}
