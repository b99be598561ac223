#pragma once
// The line above a channel's text that shows its topic: the text can be selected and copied,
// its links clicked, and a user who may change the topic edits it in place after a double
// click (Enter sends it, Escape or leaving the field gives the edit up).
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QLineEdit;

class TopicLine : public QWidget {
    Q_OBJECT
  public:
    explicit TopicLine(const QString& channel, QWidget* parent = nullptr);

    // The topic as the server sent it, formatting codes included.
    void showTopic(const QString& topic);
    // Asked at each double click: whether the user may change the topic now.
    void setEditAllowed(std::function<bool()> allowed) { editAllowed_ = std::move(allowed); }
    void setColours(const QColor& text, const QColor& background);
    bool isEditing() const;
    // The edit field opens with the topic in it, all of it selected; false when not allowed.
    bool startEditing();
    QLabel* label() const { return label_; }
    QLineEdit* editor() const { return editor_; }
    // The height the line takes at a width: the topic wrapped to at most three lines.
    int heightFor(int width) const;

  signals:
    void topicEdited(const QString& topic);
    void linkClicked(const QString& linkText);
    void channelRequested(const QString& channel);
    // Editing ended either way: the input box may take the focus back.
    void editingFinished();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void stopEditing();
    void openLink(const QString& reference);

    QString channel_;
    QString topic_;
    QLabel* label_;
    QLineEdit* editor_;
    struct Link {
        QString text;
        bool channel = false;
    };
    std::vector<Link> links_; // the topic's links, referred to in the label by their index
    std::function<bool()> editAllowed_;
};
