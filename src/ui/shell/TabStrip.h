#pragma once
// The row of conversation tabs, 17 pixels high. Every tab has the width of the "Status" tab;
// the current one is yellow, the others grey with their caption in the activity colour:
// bold for new messages, bold and underlined for a highlight or a private message.
// When the tabs do not fit, the row scrolls so that the current tab stays in view, and two
// small arrows at its right end step it left and right. Every tab but the status tab has a
// small cross at its right end that closes it; a middle click on such a tab closes it too.
// A channel the user is not in (kicked, or the link lost) has its caption in grey italics.
#include <QWidget>
#include <functional>

class WindowTabs;

class TabStrip : public QWidget {
    Q_OBJECT
  public:
    static constexpr int RowHeight = 17;

    explicit TabStrip(WindowTabs& tabs, QWidget* parent = nullptr);

    WindowTabs& conversations() const { return conversations_; }
    int tabWidth() const { return tabWidth_; }
    QRect tabRect(int index) const;
    int tabAt(const QPoint& point) const;
    // Steps to the previous (-1) or next (+1) tab; nothing happens at either end.
    void switchTabByArrow(int step);
    // Selects the tab at index as a click on it does.
    void selectTab(int index);
    // The tab's close cross; empty for the status tab, which cannot be closed.
    QRect closeButtonRect(int index) const;
    // Asks for the tab at index to close, as its cross does (never the status tab).
    void requestClose(int index);
    // Repaints after the set changed, scrolling the row so the current tab is in view.
    void refresh();
    // Where a tab's tool tip comes from (its network, the lag); empty text: none.
    void setToolTipSource(std::function<QString(int tab)> source) {
        toolTipSource_ = std::move(source);
    }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {tabWidth_, RowHeight}; }

  signals:
    // A tab was clicked (selected or not): the focus goes back to the input field.
    void tabClicked();
    // The tab's cross was clicked, or the tab middle-clicked: the window closes it.
    void closeRequested(int index);
    // The tab was right-clicked (or the menu key pressed over it): the window shows its menu.
    void contextMenuRequested(int index, const QPoint& globalPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void paintTab(QPainter& painter, int index) const;
    void paintCloseButton(QPainter& painter, int index) const;
    // The tab whose cross is at point, -1 for none.
    int closeButtonAt(const QPoint& point) const;
    void setHoveredClose(int index);
    void keepCurrentInView();
    bool overflows() const;
    int tabAreaWidth() const;
    int visibleTabs() const;
    void scrollRow(int steps);
    void paintScroller(QPainter& painter) const;

    WindowTabs& conversations_;
    QFont captionFont_;
    int tabWidth_ = 60;
    int firstShown_ = 0;    // the leftmost tab in view when the row scrolls
    int hoveredClose_ = -1; // the tab whose cross is under the pointer
    // The tab a close began on (its cross pressed, or the tab middle-pressed); the release
    // over the same place closes it.
    int closePressed_ = -1;
    std::function<QString(int tab)> toolTipSource_;
};
