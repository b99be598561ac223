#pragma once
// The history search (Ctrl+Shift+F): a field for words, "phrases" and filters (from:,
// in:, network:, after:, before:) over every stored line of every conversation, and the
// newest lines found, each with its time and conversation. Typing searches again after a
// short pause, on the store's thread, so the window never waits; Escape closes the box and
// abandons a search under way. Choosing a line (Enter, double-click) shows it in its
// conversation.
#include "history/HistoryDatabase.h"

#include <QDialog>
#include <vector>

class HistoryStore;
class QLabel;
class QLineEdit;
class QTimer;
class QTreeWidget;

class HistorySearchDialog : public QDialog {
    Q_OBJECT
  public:
    // The newest lines shown for a search.
    static constexpr int MostHits = 200;
    // The pause after a key before the search runs again.
    static constexpr int TypingPauseMs = 150;

    // store may be null (no history is stored): searches then say so.
    HistorySearchDialog(HistoryStore* store, QWidget* parent = nullptr);

    // Shows the box with the field focused and its text selected.
    void showSearch();
    QLineEdit* field() const { return field_; }
    QTreeWidget* results() const { return results_; }
    QString statusText() const;

  signals:
    void lineChosen(const HistoryHit& hit);

  protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void search();
    void showResult(const HistorySearchResult& result);
    void chooseCurrent();

    HistoryStore* store_;
    QLineEdit* field_;
    QLabel* status_;
    QTreeWidget* results_;
    QTimer* typingPause_;
    std::vector<HistoryHit> hits_;
    bool searching_ = false;
    bool chooseWhenFound_ = false; // Enter came before the search for the text typed ended
};
