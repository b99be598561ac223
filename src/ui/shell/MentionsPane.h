#pragma once
// The mentions pane beside the conversations: every highlight and private message of every
// network, newest last, with its time, network and conversation. Enter or a double click on
// one asks the window to show it.
#include "conversations/Mentions.h"

#include <QDockWidget>

class QTreeWidget;

class MentionsPane : public QDockWidget {
    Q_OBJECT
  public:
    MentionsPane(MentionList& mentions, QWidget* parent = nullptr);
    ~MentionsPane() override;

    QTreeWidget* rows() const { return rows_; }

  signals:
    void mentionChosen(const Mention& mention);

  private:
    // The list gained its newest mention (and may have lost its oldest).
    void mentionAdded();

    MentionList& mentions_;
    QTreeWidget* rows_ = nullptr;
};
