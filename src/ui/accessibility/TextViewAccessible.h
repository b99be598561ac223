#pragma once
// A conversation's text view to assistive technology: read-only text whose content is the
// view's lines joined with "\n".
//
// A view may hold hundreds of thousands of lines, so the text is never built whole unless
// asked for whole: offsets go through a table of where each line starts, made on the first
// request and extended as lines arrive (lines are never changed or removed), and each answer
// copies only the lines it covers.
#include <QAccessibleWidget>
#include <vector>

class TextView;
class TextViewWidget;

class TextViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit TextViewAccessible(TextViewWidget* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    // The scroll bar and the viewport are the view's own business; the one child is the "new
    // lines below" button, while it shows.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // The view has no lasting selection: only a drag under way highlights text.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    // Nor a caret: its place is the end, where new lines arrive.
    int cursorPosition() const override { return characterCount(); }
    void setCursorPosition(int) override {}

    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;

    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    // A line's colour, over the whole line.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // Lines appended since the last report go out as one insertion at the next turn of the
    // event loop.
    void scheduleAnnouncement();

  private:
    TextViewWidget* view() const;
    // The "new lines below" button and the loading row, those that show.
    std::vector<QAccessibleInterface*> shownChildren() const;
    // The view's lines; null once its tab has closed, when the text reads as empty.
    TextView* lines() const;
    // Where a line starts in the text; line may be lineCount() (the end, past a separator).
    int lineStart(int line) const;
    int lineLength(int line) const;
    // The line holding offset; an offset on a separator belongs to the line before it.
    int lineAt(int offset) const;
    // Start and end of the piece around offset that textAtOffset answers with.
    void pieceAt(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                 int* endOffset) const;
    void announce();

    mutable std::vector<int> starts_;            // starts_[i]: where line i starts
    mutable const TextView* startsOf_ = nullptr; // the model the table was made for
    mutable quint64 startsGeneration_ = 0;       // its archived lines' texts then
    int announcedLines_ = 0;
    int prependedSeen_ = 0; // older lines put above are not new: they move the count

    bool announcementPending_ = false;
};
