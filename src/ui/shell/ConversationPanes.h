#pragma once
// The area below the tab row: every conversation's text view and, for channels, its nick
// list, of which only the current conversation's are shown. A channel's two panes are
// separated by the splitter button, dragged to set the channel's own nick-list width.
#include "conversations/ConversationSet.h"

#include <QWidget>
#include <vector>

struct Environment;
class WindowTabs;
class BackgroundPicture;
class BitmapButton;
class FontMeasurer;
class NickListWidget;
class TextViewWidget;
class TopicLine;

class ConversationPanes : public QWidget, public ConversationObserver {
    Q_OBJECT
  public:
    // Neither pane gets narrower than this while dragging.
    static constexpr int MinPaneWidth = 30;
    // The nick-list width a new channel starts with on this screen.
    static constexpr int InitialNickListWidth = 110;

    // The panes of every tab of the row; colours come from the environment.
    ConversationPanes(WindowTabs& tabs, const Environment& env, const FontMeasurer& measurer,
                      QWidget* parent = nullptr);
    ~ConversationPanes() override;

    TextViewWidget* textView(int index) const;
    NickListWidget* nickList(int index) const;
    // A channel's topic line; null for other conversations.
    TopicLine* topicLine(int index) const;
    BitmapButton* splitter() const { return splitter_; }

    // Shows the current conversation's panes at their widths.
    void showCurrentPanes();
    // The colour table changed.
    void applyColours();
    // The picture every pane shows behind its content while it has one to show.
    void setBackgroundPicture(const BackgroundPicture* picture);

    // Splitter drag, in this widget's coordinates: the boundary follows x, kept at least
    // MinPaneWidth from either edge; the current channel keeps the resulting width.
    void dragSplitterTo(int x);

    void conversationAdded(int index) override;
    void conversationRemoving(int index) override;
    void currentChanged(int index) override;
    void nickListChanged(int index) override;
    void lineAppended(int index) override;
    void readMarkerChanged(int index) override;
    void topicChanged(int index) override;

  signals:
    void focusInputRequested();
    void tabStepRequested(int step);
    // Right-click or long press in a text view or a nick list of conversation `index`.
    void textContextMenuRequested(int index, const QPoint& globalPos);
    void nickContextMenuRequested(int index, const QPoint& globalPos);
    // A channel name was double-clicked in a text view.
    void channelRequested(const QString& channel);
    // An address was clicked in a text view or a topic line.
    void linkClicked(const QString& linkText);
    // The user typed a new topic into the topic line of conversation `index`.
    void topicEdited(int index, const QString& topic);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Pane {
        TextViewWidget* text = nullptr;
        NickListWidget* nicks = nullptr;
        TopicLine* topic = nullptr;
    };
    void createPane(int index);
    TopicLine* createTopicLine(const Conversation& conversation);
    int indexOf(QObject* widget) const;
    void layoutCurrent();
    void paintSplitterBackground(QPainter& painter, const QRect& rect) const;

    WindowTabs& tabs_;
    const Environment& env_;
    const FontMeasurer& measurer_;
    std::vector<Pane> panes_;
    const BackgroundPicture* picture_ = nullptr;
    BitmapButton* splitter_;
    int shown_ = -1;      // the conversation whose panes are visible
    int grabOffset_ = -1; // x of the press inside the splitter, -1 when no drag
};
