#include "shell/InputBoxWidget.h"

#include "commands/ContextMenus.h"
#include "shell/BackgroundPicture.h"
#include "spelling/FieldSpellCheck.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

InputBoxWidget::InputBoxWidget(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    // No inline completion from the history: a typed "h" must stay "h", not become "hello".
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(12);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(8);
    setObjectName(QStringLiteral("106"));
    lineEdit()->setObjectName(QStringLiteral("1001"));
    // Named twice: screen readers meet the box, and the field inside it that has the focus.
    const QString description = tr("A line to send, or a command starting with /");
    setAccessibleName(tr("Message"));
    setAccessibleDescription(description);
    lineEdit()->setAccessibleName(tr("Message"));
    lineEdit()->setAccessibleDescription(description);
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
    QPalette own = this->palette();
    own.setColor(QPalette::Base, background);
    own.setColor(QPalette::Text, text);
    setPalette(own);
    // The box hands its palette on to the field, so the field's own comes after it. Over the
    // picture the field's fill is clear; the filter below paints the picture.
    QPalette field = own;
    if (picture_ && picture_->shown()) field.setColor(QPalette::Base, Qt::transparent);
    lineEdit()->setPalette(field);
}

void InputBoxWidget::setBackgroundPicture(const BackgroundPicture* picture) {
    picture_ = picture;
    lineEdit()->update();
}

void InputBoxWidget::focusInput() {
    lineEdit()->setFocus(Qt::OtherFocusReason);
    lineEdit()->deselect();
    lineEdit()->setCursorPosition(lineEdit()->text().size());
}

void InputBoxWidget::insertAtCaret(const QString& text) {
    lineEdit()->insert(text); // the caret stays just after the text
    lineEdit()->setFocus(Qt::OtherFocusReason);
}

void InputBoxWidget::showEditMenu(const QPoint& at) {
    QMenu* menu = buildEditMenu(*lineEdit(), this);
    if (spelling_)
        spelling_->addSuggestions(*menu,
                                  lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(at)));
    const int id = chooseFromMenu(*menu, at);
    delete menu;
    runEditCommand(*lineEdit(), id);
    lineEdit()->setFocus(Qt::OtherFocusReason);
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

// The keys are taken where they arrive: the combo box has the keyboard focus (its line edit
// hands the focus on to it) and passes what it does not use straight to the line edit, past
// any event filter. Keys sent to the line edit itself reach the same handling through the
// filter below.
void InputBoxWidget::keyPressEvent(QKeyEvent* event) {
    if (handleKeyPress(event)) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void InputBoxWidget::keyReleaseEvent(QKeyEvent* event) {
    handleKeyRelease(event);
    QComboBox::keyReleaseEvent(event);
}

bool InputBoxWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lineEdit()) {
        if (event->type() == QEvent::Paint && picture_ && picture_->shown()) {
            QPainter painter(lineEdit());
            picture_->paint(painter, *lineEdit(), lineEdit()->rect());
        }
        if (event->type() == QEvent::KeyPress && handleKeyPress(static_cast<QKeyEvent*>(event)))
            return true;
        if (event->type() == QEvent::KeyRelease) handleKeyRelease(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::ContextMenu) {
            showEditMenu(menuPoint(static_cast<QContextMenuEvent*>(event)));
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void InputBoxWidget::contextMenuEvent(QContextMenuEvent* event) {
    showEditMenu(menuPoint(event));
}

QPoint InputBoxWidget::menuPoint(const QContextMenuEvent* request) const {
    if (request->reason() == QContextMenuEvent::Keyboard)
        return lineEdit()->mapToGlobal(
            lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
    return request->globalPos();
}

bool InputBoxWidget::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
        handleKeyPress(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QComboBox::event(event);
}

bool InputBoxWidget::completesNickOnTab() const {
    const QString text = lineEdit()->text();
    const int caret = lineEdit()->cursorPosition();
    if (nickCompletion_.continues(text, caret)) return true;
    return nicks_ && NickCompletion::canStart(text, caret, nicks_());
}

void InputBoxWidget::completeNick() {
    if (!nicks_) return;
    QString text = lineEdit()->text();
    int caret = lineEdit()->cursorPosition();
    if (!nickCompletion_.complete(text, caret, nicks_)) return;
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(caret);
}

bool InputBoxWidget::handleKeyPress(QKeyEvent* key) {
    switch (key->key()) {
    case Qt::Key_Tab: {
        // With a word before the caret, or a completion to cycle on, Tab completes (or does
        // nothing when no nick matches); otherwise it moves the focus as ever.
        const QString text = lineEdit()->text();
        const int caret = lineEdit()->cursorPosition();
        const bool word = caret > 0 && text.at(caret - 1) != QLatin1Char(' ');
        if (key->modifiers() != Qt::NoModifier ||
            (!word && !nickCompletion_.continues(text, caret)))
            return false;
        completeNick();
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!key->isAutoRepeat()) emit enterPressed();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (key->modifiers() & Qt::AltModifier) return false; // Alt+Down opens the list as usual
        walkHistory(key->key() == Qt::Key_Up ? -1 : 1);
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (key->modifiers() & Qt::ControlModifier) return false; // Ctrl+PgUp/PgDn step the tabs
        emit pageRequested(key->key() == Qt::Key_PageUp ? -1 : 1);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (key->modifiers() != Qt::ControlModifier) return false; // the caret's own keys
        emit edgeRequested(key->key() == Qt::Key_Home ? -1 : 1);
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Arrows edit a line being typed; in an empty field they step through the tabs.
        arrowStepsTabs_ = lineEdit()->text().isEmpty() && key->modifiers() == Qt::NoModifier;
        return false;
    default:
        return false;
    }
}

void InputBoxWidget::handleKeyRelease(QKeyEvent* key) {
    const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right;
    if (!arrow || key->isAutoRepeat()) return;
    if (arrowStepsTabs_ && key->modifiers() == Qt::NoModifier)
        emit tabStepRequested(key->key() == Qt::Key_Left ? -1 : 1);
    arrowStepsTabs_ = false;
}
