#pragma once
// The one-line input box: an editable drop-down whose list is the history of typed lines.
// Up and Down in the field walk through the history; Enter is reported, not acted on here.
#include "commands/InputBox.h"
#include "commands/NickCompletion.h"

#include <QComboBox>
#include <functional>

class BackgroundPicture;
class FieldSpellCheck;

class InputBoxWidget : public QComboBox, public InputBox {
    Q_OBJECT
  public:
    explicit InputBoxWidget(QWidget* parent = nullptr);

    QString typedText() const;
    void clearText();
    // The typed text, leaving the field empty.
    QString takeText() override;
    // Files a line in the history (every line, duplicates and empty ones too).
    void addHistory(const QString& line) override;
    int historyCount() const { return count(); }
    // Text in `text` on `background` (colour slots 1 and 0).
    void setColours(const QColor& text, const QColor& background);
    // The field's text lies on the picture while it has one to show, on slot 0 otherwise.
    void setBackgroundPicture(const BackgroundPicture* picture);
    // Puts the focus into the field with the caret at the end of the text.
    void focusInput();
    // Inserts text at the caret, replacing any selection.
    void insertAtCaret(const QString& text);
    // The edit menu (Cut, Copy, Paste, Delete) at a screen point, acting on the field; over
    // a misspelt word the spelling suggestions come first.
    void showEditMenu(const QPoint& at);
    void setSpellCheck(FieldSpellCheck* spelling) { spelling_ = spelling; }
    FieldSpellCheck* spellCheck() const { return spelling_; }
    // Where Tab finds the nicks to complete, in the order it offers them.
    void setNickSource(std::function<QStringList()> nicks) { nicks_ = std::move(nicks); }
    // True when Tab here completes a nick: the word before the caret starts a nick of the
    // conversation, or Tab cycles on through a completion.
    bool completesNickOnTab() const;

  signals:
    void enterPressed();
    // Left or Right released in the empty field: step through the tabs.
    void tabStepRequested(int step);
    // Page Up (-1) or Page Down (+1): scroll the conversation shown.
    void pageRequested(int step);
    // Ctrl+Home (-1) or Ctrl+End (+1): the conversation's first or newest line.
    void edgeRequested(int step);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The Menu key reaches the box, which has the keyboard focus: the same menu.
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Tab would move the focus before keyPressEvent sees it; here it completes nicks first.
    bool event(QEvent* event) override;

  private:
    // True when the key was used here and must go no further.
    bool handleKeyPress(QKeyEvent* key);
    void handleKeyRelease(QKeyEvent* key);
    void walkHistory(int step);
    // Where a requested context menu opens: at the caret when asked from the keyboard, so
    // that it is about the word there.
    QPoint menuPoint(const QContextMenuEvent* request) const;
    // Tab: completes the word before the caret from the nick source, or cycles on.
    void completeNick();

    const BackgroundPicture* picture_ = nullptr;
    int historyPos_ = -1; // the history entry shown, -1 while typing a new line
    bool arrowStepsTabs_ = false;
    std::function<QStringList()> nicks_;
    NickCompletion nickCompletion_;
    FieldSpellCheck* spelling_ = nullptr;
};
