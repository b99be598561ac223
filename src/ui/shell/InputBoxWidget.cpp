#include "shell/InputBoxWidget.h"

#include <QKeyEvent>
#include <QLineEdit>

InputBoxWidget::InputBoxWidget(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    setObjectName(QStringLiteral("106"));
    lineEdit()->setObjectName(QStringLiteral("1001"));
    lineEdit()->installEventFilter(this);
    // Choosing an entry of the list puts that line back into the field for editing.
    connect(this, &QComboBox::activated, this, [this](int index) {
        historyPos_ = index;
        lineEdit()->setText(itemText(index));
        focusInput();
    });
}

QString InputBoxWidget::typedText() const {
    return lineEdit()->text();
}

void InputBoxWidget::clearText() {
    lineEdit()->clear();
    historyPos_ = -1;
}

QString InputBoxWidget::takeText() {
    const QString text = typedText();
    clearText();
    return text;
}

void InputBoxWidget::addHistory(const QString& line) {
    addItem(line);
    setCurrentIndex(-1);
    historyPos_ = -1;
}

void InputBoxWidget::setColours(const QColor& text, const QColor& background) {
    QPalette palette = lineEdit()->palette();
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Base, background);
    lineEdit()->setPalette(palette);
    QPalette own = this->palette();
    own.setColor(QPalette::Base, background);
    own.setColor(QPalette::Text, text);
    setPalette(own);
}

void InputBoxWidget::focusInput() {
    lineEdit()->setFocus(Qt::OtherFocusReason);
    lineEdit()->deselect();
    lineEdit()->setCursorPosition(lineEdit()->text().size());
}

void InputBoxWidget::insertAtCaret(const QString& text) {
    lineEdit()->insert(text);
    focusInput();
}

void InputBoxWidget::walkHistory(int step) {
    if (count() == 0) return;
    int pos = historyPos_ < 0 ? count() : historyPos_;
    pos += step;
    if (pos < 0) return;
    if (pos >= count()) {
        historyPos_ = -1;
        lineEdit()->clear();
        return;
    }
    historyPos_ = pos;
    lineEdit()->setText(itemText(pos));
}

bool InputBoxWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != lineEdit()) return QComboBox::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit enterPressed();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            if (key->modifiers() & Qt::AltModifier) break; // Alt+Down opens the list as usual
            walkHistory(key->key() == Qt::Key_Up ? -1 : 1);
            return true;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            emit pageRequested(key->key() == Qt::Key_PageUp ? -1 : 1);
            return true;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Arrows edit a line being typed; in an empty field they step through the tabs.
            arrowStepsTabs_ = lineEdit()->text().isEmpty();
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
        if (arrow && arrowStepsTabs_ && !key->isAutoRepeat() && key->modifiers() == Qt::NoModifier)
            emit tabStepRequested(key->key() == Qt::Key_Left ? -1 : 1);
        if (arrow) arrowStepsTabs_ = false;
    }
    return QComboBox::eventFilter(watched, event);
}
