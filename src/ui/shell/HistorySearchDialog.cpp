/*
 * Runs the history search box. Each edit restarts a single-shot pause timer. When the timer fires,
 * search() parses the field into a query and passes it to the store, and the store's callback
 * fills the tree and the status line through showResult(). hits_ holds the hits in the same order
 * as the tree's rows, so a row's index picks its hit when one is chosen. searching_ and
 * chooseWhenFound_ let an Enter pressed during a search wait for the result. Closing through
 * done() stops the timer and cancels the store's search.
 */
#include "shell/HistorySearchDialog.h"

#include "history/HistoryQuery.h"
#include "history/HistoryStore.h"

#include <QDateTime>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// An empty name stands for the network's status conversation. The network is appended in brackets
// only when the hit has one, e.g. "#kde (libera)".
QString conversationCaption(const HistoryHit& hit) {
    const QString name = hit.name.isEmpty() ? HistorySearchDialog::tr("Status") : hit.name;
    return hit.network.isEmpty() ? name : name + QStringLiteral(" (") + hit.network + ')';
}
} // namespace

HistorySearchDialog::HistorySearchDialog(HistoryStore* store, QWidget* parent)
    : QDialog(parent), store_(store), field_(new QLineEdit(this)), status_(new QLabel(this)),
      results_(new QTreeWidget(this)), typingPause_(new QTimer(this)) {
    setObjectName(QStringLiteral("historysearch"));
    setWindowTitle(tr("Search history"));
    auto* column = new QVBoxLayout(this);
    auto* caption = new QLabel(tr("&Search all conversations:"), this);
    caption->setBuddy(field_);
    field_->setAccessibleName(tr("Search history"));
    field_->setClearButtonEnabled(true);
    // The filter lets Enter and Down in the field act on the results before the line edit uses
    // them.
    field_->installEventFilter(this);
    auto* hint = new QLabel(tr("Words and \"phrases\"; from:nick, in:#channel, network:name, "
                               "after:2026-12-01, before:2026-12-31"),
                            this);
    hint->setWordWrap(true);
    results_->setAccessibleName(tr("Lines found"));
    results_->setColumnCount(3);
    results_->setHeaderLabels({tr("Time"), tr("Conversation"), tr("Line")});
    results_->setRootIsDecorated(false);
    results_->setUniformRowHeights(true);
    results_->setAllColumnsShowFocus(true);
    results_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    results_->header()->setStretchLastSection(true);
    // Enter on a row chooses it here, not through the tree's own handling.
    results_->installEventFilter(this);
    column->addWidget(caption);
    column->addWidget(field_);
    column->addWidget(hint);
    column->addWidget(results_, 1);
    column->addWidget(status_);
    typingPause_->setSingleShot(true);
    typingPause_->setInterval(TypingPauseMs);
    connect(typingPause_, &QTimer::timeout, this, &HistorySearchDialog::search);
    // Each keystroke restarts the timer, so the search runs only once typing pauses for
    // TypingPauseMs.
    connect(field_, &QLineEdit::textChanged, typingPause_, qOverload<>(&QTimer::start));
    connect(results_, &QTreeWidget::itemActivated, this, &HistorySearchDialog::chooseCurrent);
    resize(760, 420);
}

void HistorySearchDialog::showSearch() {
    show();
    raise();
    activateWindow();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

QString HistorySearchDialog::statusText() const {
    return status_->text();
}

void HistorySearchDialog::search() {
    // The timer is stopped because Enter can call search() directly while a pause is still
    // pending, and the timeout would then search a second time.
    typingPause_->stop();
    const HistoryQuery query = parseHistoryQuery(field_->text());
    // An unparsable query, an empty field or a missing store clears the results and drops any
    // search under way, so a late answer cannot refill the list. The status then shows the parse
    // problem, which is empty for an empty field.
    if (!query.problem.isEmpty() || query.isEmpty() || !store_) {
        if (store_) store_->cancelSearch();
        searching_ = chooseWhenFound_ = false;
        hits_.clear();
        results_->clear();
        status_->setText(!store_ ? tr("The history is not stored, so it cannot be searched")
                                 : query.problem);
        return;
    }
    status_->setText(tr("Searching..."));
    searching_ = true;
    // The store answers later, on its own thread's schedule, and the dialog may be deleted by
    // then. The QPointer turns null in that case, and the answer is dropped.
    QPointer<HistorySearchDialog> self(this);
    store_->search(query, MostHits, [self](const HistorySearchResult& result) {
        if (self) self->showResult(result);
    });
}

// The tree is rebuilt from scratch, with one row per hit in the store's order, so row i always
// matches hits_[i].
void HistorySearchDialog::showResult(const HistorySearchResult& result) {
    searching_ = false;
    hits_ = result.hits;
    results_->clear();
    QList<QTreeWidgetItem*> rows;
    for (const HistoryHit& hit : hits_) {
        const QString time =
            QDateTime::fromMSecsSinceEpoch(hit.timeMs).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        rows.append(
            new QTreeWidgetItem({time, conversationCaption(hit), searchableText(hit.text)}));
    }
    results_->addTopLevelItems(rows);
    // The first row is made current, so Enter in the field chooses the newest line without the
    // user moving to the list.
    if (!rows.isEmpty()) results_->setCurrentItem(rows.first());
    QString text = result.problem;
    if (text.isEmpty())
        text = hits_.empty()              ? tr("Nothing found")
               : hits_.size() >= MostHits ? tr("The %1 newest lines found").arg(hits_.size())
               : hits_.size() == 1        ? tr("1 line found")
                                          : tr("%1 lines found").arg(hits_.size());
    if (result.olderLinesPending) text += tr(" (older lines are still being indexed)");
    status_->setText(text);
    // std::exchange returns the old flag and clears it in one step, so an Enter held over from the
    // search chooses once and no more.
    if (std::exchange(chooseWhenFound_, false)) chooseCurrent();
}

void HistorySearchDialog::chooseCurrent() {
    const int row = results_->indexOfTopLevelItem(results_->currentItem());
    // currentItem() may be null, giving -1, and the guard also covers a tree and hits_ that are
    // out of step.
    if (row < 0 || row >= int(hits_.size())) return;
    // The hit is copied out before the signal, so slots get a value that does not depend on hits_,
    // which the next search replaces.
    const HistoryHit hit = hits_[size_t(row)];
    emit lineChosen(hit);
}

// Escape, accept and reject all pass through here. A pending pause must not start a search after
// the box is closed, and a stale Enter must not choose a line when the box reopens.
void HistorySearchDialog::done(int result) {
    typingPause_->stop();
    if (store_) store_->cancelSearch();
    searching_ = chooseWhenFound_ = false;
    QDialog::done(result);
}

bool HistorySearchDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == field_ && enter) {
        // Enter shows the newest line found, once the search for the text typed has run.
        if (typingPause_->isActive()) search();
        // While a search is still running, choosing waits: showResult() sees chooseWhenFound_ and
        // chooses the first row then.
        if (searching_)
            chooseWhenFound_ = true;
        else
            chooseCurrent();
        return true;
    }
    // Down moves into the list only when it has rows; otherwise the line edit keeps the key.
    if (watched == field_ && key->key() == Qt::Key_Down && results_->topLevelItemCount() > 0) {
        results_->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (watched == results_ && enter) {
        chooseCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
