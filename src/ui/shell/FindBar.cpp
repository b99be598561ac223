/*
 * Runs text search over the text view of the conversation shown. Each findNext asks the view's
 * model for the next match after the current one, wrapping round once. It keeps the result and the
 * view it belongs to, and restart clears both along with the highlight. Editing the field restarts
 * and searches again from the newest line. A tab switch is noticed at the next search, by
 * comparing the current view with searched_.
 */
#include "shell/FindBar.h"

#include "textview/TextViewWidget.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

FindBar::FindBar(std::function<TextViewWidget*()> currentView, QWidget* parent)
    : QWidget(parent), currentView_(std::move(currentView)), field_(new QLineEdit(this)),
      status_(new QLabel(this)) {
    setObjectName(QStringLiteral("findbar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 1, 2, 1);
    auto* caption = new QLabel(tr("&Find:"), this);
    caption->setBuddy(field_);
    field_->setAccessibleName(tr("Find"));
    field_->setClearButtonEnabled(true);
    // Enter, Shift+Enter and Escape in the field are handled in eventFilter.
    field_->installEventFilter(this);
    auto* previous = new QToolButton(this);
    previous->setText(tr("Previous"));
    previous->setToolTip(tr("Find an older line (Enter)"));
    auto* next = new QToolButton(this);
    next->setText(tr("Next"));
    next->setToolTip(tr("Find a newer line (Shift+Enter)"));
    auto* done = new QToolButton(this);
    done->setText(tr("Close"));
    done->setToolTip(tr("Close the find bar (Escape)"));
    row->addWidget(caption);
    row->addWidget(field_, 1);
    row->addWidget(previous);
    row->addWidget(next);
    row->addWidget(status_);
    row->addWidget(done);
    connect(previous, &QToolButton::clicked, this, [this] { findNext(true); });
    connect(next, &QToolButton::clicked, this, [this] { findNext(false); });
    connect(done, &QToolButton::clicked, this, &FindBar::close);
    // textEdited fires only for the user's own edits. Each edit starts over at the newest line, so
    // the newest match of the new text is highlighted.
    connect(field_, &QLineEdit::textEdited, this, [this] {
        restart();
        findNext(true);
    });
    hide();
}

void FindBar::open() {
    show();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void FindBar::close() {
    restart();
    hide();
    emit closed();
}

void FindBar::restart() {
    if (searched_) searched_->showMatch({});
    searched_ = nullptr;
    match_ = {};
    status_->clear();
}

void FindBar::findNext(bool backwards) {
    TextViewWidget* view = currentView_();
    if (view != searched_) restart(); // another tab: start again at its newest line
    // With no view, a detached view or an empty field, the search ends with nothing highlighted.
    if (!view || !view->attachedModel() || field_->text().isEmpty()) {
        restart();
        return;
    }
    const TextView& model = *view->attachedModel();
    // From the current match, one character on; the first search starts past the newest line.
    int line = model.lineCount();
    int index = 0;
    if (match_.line >= 0) {
        line = match_.line;
        index = backwards ? match_.start - 1 : match_.start + 1;
    } else if (!backwards) {
        line = 0;
    }
    TextMatch found = model.find(field_->text(), line, index, backwards);
    // Wrapping happens only when there was a previous match; a first search that finds nothing
    // reports it at once.
    if (found.line < 0 && match_.line >= 0) // wrap round once
        found = model.find(field_->text(), backwards ? model.lineCount() : 0, 0, backwards);
    searched_ = view;
    if (found.line < 0) {
        status_->setText(tr("Not found"));
        view->showMatch({});
        // Clearing the match makes the next search start fresh from the newest or the oldest line.
        match_ = {};
        return;
    }
    status_->clear();
    match_ = found;
    view->showMatch(found);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter searches backwards, toward older lines; with Shift it searches toward newer
            // ones.
            findNext(!(key->modifiers() & Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
