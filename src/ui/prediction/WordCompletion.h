#pragma once
// Word prediction for one text field: on every edit the word being typed (the text after the
// last space) is looked up in the dictionary and its completions are offered in a pop-up
// above the field. A click on a row's "yes" picture, or the keyboard, puts the word in.
//
// Keys, while the pop-up is open only (closed, every key keeps its field's meaning):
// Up and Down move a highlight through the rows and back to the field; Right at the end of
// the text, and Tab unless the field wants it for itself (nick completion), take the
// highlighted word or else the first; Enter takes the highlighted word (with none, Enter goes
// to the field as ever); Escape closes the pop-up.
#include <QObject>
#include <QPointer>
#include <functional>

struct Network;
class CompletionPopup;
class QLineEdit;

class WordCompletion : public QObject {
    Q_OBJECT
  public:
    // maxRows 0: as many completions as the "whspmax" setting says (1 to 5), read at each
    // change.
    static constexpr int RowsFromSetting = 0;

    WordCompletion(QLineEdit* field, Network& network, int maxRows);
    ~WordCompletion() override;

    // The open pop-up, null while closed.
    CompletionPopup* popup() const;
    void close();
    // Replaces the word being typed by the word and one space, then closes.
    void take(const QString& word);
    // While this says true, Tab is left to the field, pop-up open or not.
    void setTabLeftToField(std::function<bool()> when) { tabLeftToField_ = std::move(when); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Looks the word being typed up again; opens, refills or closes the pop-up.
    void refresh();
    int rowsWanted() const;
    bool handleKey(class QKeyEvent* key);
    void stepHighlight(int step);
    // The widget the pop-up sits over: the drop-down around the field, or the field.
    QWidget* anchor() const;

    QLineEdit* field_;
    Network& network_;
    const int maxRows_;
    QPointer<CompletionPopup> popup_;
    std::function<bool()> tabLeftToField_;
};

// Gives the field a completion pop-up; one call for every field that offers completions.
// The object lives as long as the field.
WordCompletion* attachCompletions(QLineEdit* field, Network& network, int maxRows = 1);
