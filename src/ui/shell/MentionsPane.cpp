/*
 * Shows a MentionList as dock rows, one per mention, kept in step through the list's added
 * callback. The constructor builds a row for each entry already there and then hooks the callback.
 * The destructor clears the callback, so the list never calls into a destroyed pane. Activating a
 * row looks up the entry at the same index and emits mentionChosen.
 */
#include "shell/MentionsPane.h"

#include "conversations/Mentions.h"
#include "textview/TextFormat.h"

#include <QHeaderView>
#include <QTreeWidget>

MentionsPane::MentionsPane(MentionList& mentions, QWidget* parent)
    : QDockWidget(tr("Mentions"), parent), mentions_(mentions) {
    setObjectName(QStringLiteral("mentions"));
    rows_ = new QTreeWidget(this);
    rows_->setAccessibleName(tr("Mentions"));
    rows_->setHeaderLabels({tr("Time"), tr("Network"), tr("Conversation"), tr("Line")});
    rows_->setRootIsDecorated(false);
    rows_->setUniformRowHeights(true);
    // Time, network and conversation as narrow as they can be: the line gets the rest.
    for (int column = 0; column < 3; ++column)
        rows_->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    rows_->header()->setStretchLastSection(true);
    setWidget(rows_);
    // Each call appends entries[rowCount], so one call per existing entry builds rows 0 to n-1 in
    // order.
    for (size_t i = 0; i < mentions_.entries().size(); ++i)
        mentionAdded();
    mentions_.added = [this] { mentionAdded(); };
    connect(rows_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) {
        const int row = rows_->indexOfTopLevelItem(item);
        // Rows mirror entries index for index; the bound check covers a row with no matching
        // entry.
        if (row >= 0 && size_t(row) < mentions_.entries().size())
            emit mentionChosen(mentions_.entries()[size_t(row)]);
    });
}

MentionsPane::~MentionsPane() {
    mentions_.added = nullptr;
}

void MentionsPane::mentionAdded() {
    const auto& entries = mentions_.entries();
    // One row a mention, in the list's order: the oldest rows go as the list drops them.
    while (size_t(rows_->topLevelItemCount()) >= entries.size() && rows_->topLevelItemCount() > 0)
        delete rows_->takeTopLevelItem(0);
    // Example: with 3 rows, a list that dropped its oldest on gaining a new one still has size 3,
    // so one row goes, leaving 2, and entries[2] is the newest.
    const Mention& newest = entries[size_t(rows_->topLevelItemCount())];
    auto* row = new QTreeWidgetItem(
        QStringList{newest.time.toLocalTime().toString(QStringLiteral("HH:mm")), newest.networkName,
                    newest.conversation, stripFormatting(newest.text)});
    row->setToolTip(3, row->text(3));
    rows_->addTopLevelItem(row);
    if (rows_->isVisible()) rows_->scrollToItem(row);
}
