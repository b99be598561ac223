#pragma once
// The conversation text view: paints the lines of a core TextView over the background
// (colour slot 6), each in its own colour, with short conversations sitting at the bottom;
// a vertical scroll bar driven by the scroll model; a drag selects text and its release
// copies exactly the highlighted characters to the clipboard.
//
// Changes are coalesced: any number of appended lines costs one repaint at the next turn of
// the event loop, and a hidden view does not paint at all.
#include "textview/LinkFinder.h"
#include "textview/SelectionPass.h"
#include "textview/TextView.h"

#include <QAbstractScrollArea>
#include <QTimer>

class BackgroundPicture;
class FontMeasurer;
class QLabel;
class QToolButton;

class TextViewWidget : public QAbstractScrollArea {
    Q_OBJECT
  public:
    TextViewWidget(TextView& view, const FontMeasurer& measurer, QWidget* parent = nullptr);
    ~TextViewWidget() override;

    TextView& model() { return *view_; }
    // The model, or null once detached.
    TextView* attachedModel() const { return view_; }
    const FontMeasurer& measurer() const { return measurer_; }
    // The conversation is gone: the widget no longer reads its model and is about to go.
    void detach();
    void setBackground(const QColor& colour);
    // The picture shown instead of the background colour while it has one to show.
    void setBackgroundPicture(const BackgroundPicture* picture);
    // The model changed (a line was appended, the follow flag moved it): repaint soon.
    void scheduleRefresh();
    // Repaints now and sets the scroll bar from the scroll model.
    void refresh();
    // Scrolls a page up (-1) or down (+1), as the scroll bar's page step does.
    void scrollPage(int step);
    // Shows the newest line and follows new lines again.
    void scrollToEnd();
    // Shows the conversation's first line (its page is read from the history if need be).
    void scrollToTop();
    // The button over the bottom of the view that shows while new lines wait below.
    const QToolButton* newLinesButton() const { return newLinesButton_; }
    // The row over the top of the view that shows while older lines are being fetched.
    const QLabel* loadingRow() const { return loadingRow_; }
    // The highlight of the drag under way (empty when none).
    const SelectionResult& selection() const { return selection_; }
    // Highlights a find match and scrolls its line into view; an empty match (line -1)
    // takes the highlight away.
    void showMatch(const TextMatch& match);
    const TextMatch& shownMatch() const { return match_; }
    // The line the unread marker is drawn above; -1: no marker. Screen readers hear of it
    // in the view's description.
    void setUnreadLine(int line);
    int unreadLine() const { return unreadLine_; }

    // A link of a line on screen.
    struct LineLink {
        int line = -1; // -1: no link
        TextLink link;
        QString text;
    };
    // The link under a point of the viewport.
    LineLink linkAt(QPoint viewportPoint) const;
    // The colour behind a find match.
    static QColor matchColour() { return QColor(255, 215, 0); }
    // The unread marker's line.
    static QColor unreadMarkerColour() { return QColor(220, 40, 40); }

    // Space kept clear left and right of the text.
    static constexpr int TextMargin = 3;
    // How long the button must rest in place to count as a long press.
    static constexpr int LongPressMs = 700;

  signals:
    // Right-click or long press: screen position of the request.
    void contextMenuRequested(const QPoint& globalPos);
    // Text was copied to the clipboard at the end of a drag.
    void copied(const QString& text);
    // A channel name in the text was double-clicked.
    void channelRequested(const QString& channel);
    // An address in the text was clicked (its text as shown).
    void linkClicked(const QString& linkText);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int, int) override {}

  private:
    void onScrollAction(int action);
    void syncScrollBar();
    // Shows the "new lines below" button while lines wait below the view, at its bottom.
    void updateNewLinesButton();
    void updateLoadingRow();
    // Older lines were put above line 0: what the widget holds by line number moves too.
    void followPrependedLines();
    void applyScroll(int request, int track);
    void copyToClipboard(int line, int start, int count);
    void endDrag();
    void fitModelToViewport();
    // The find match and the link under the pointer, over the painted lines.
    void paintMarks(QPainter& painter, const std::vector<TextView::VisibleLine>& lines);
    // A line still being read from the history: a grey bar for each of its rows.
    void paintPlaceholder(QPainter& painter, const TextView::VisibleLine& line);
    void hover(QPoint viewportPoint);
    bool showLinkMenu(const LineLink& link, const QPoint& globalPos);
    // A point of the viewport in the coordinates of the laid-out text.
    static QPoint toText(QPoint viewportPoint) { return viewportPoint - QPoint(TextMargin, 0); }

    TextView* view_;
    const FontMeasurer& measurer_;
    QColor background_;
    const BackgroundPicture* picture_ = nullptr;
    bool refreshPending_ = false;
    QPoint anchor_{-1, -1};
    QPoint pressPoint_;
    SelectionResult selection_;
    TextMatch match_;
    int unreadLine_ = -1;
    LineLink hovered_;     // the link under the pointer
    LineLink pressedLink_; // the link the left button went down on
    QTimer longPress_;
    int wheelRemainder_ = 0;
    QToolButton* newLinesButton_;
    QLabel* loadingRow_;
    int prependedSeen_ = 0; // the model's prependedLines() as last followed
};
