#pragma once
// The find bar under the conversation (Ctrl+F): a field and Previous / Next buttons. It
// searches every stored line of the conversation shown, ignoring case. The first search
// starts at the newest line; Enter and Previous go to older lines, Shift+Enter and Next to
// newer ones; the match is scrolled into view and highlighted. Escape closes the bar.
#include "textview/TextView.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QToolButton;
class TextViewWidget;

class FindBar : public QWidget {
    Q_OBJECT
  public:
    // currentView gives the text view of the conversation shown (null when none).
    FindBar(std::function<TextViewWidget*()> currentView, QWidget* parent = nullptr);

    // Shows the bar with the field focused and its text selected.
    void open();
    // Hides the bar and takes the highlight off the view.
    void close();
    QLineEdit* field() const { return field_; }
    // Searches toward older lines (backwards) or newer ones from the current match.
    void findNext(bool backwards);

  signals:
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void restart();

    std::function<TextViewWidget*()> currentView_;
    QLineEdit* field_;
    QLabel* status_;
    TextViewWidget* searched_ = nullptr; // the view the match belongs to
    TextMatch match_;
};
