#pragma once
// The text view model of one conversation: its append-only lines, their wrapped layout for
// the view's width, and the vertical scroll model. The widget paints what this lays out.
//
// Geometry is in view pixels. Text rows are numbered from 0 at the top of the oldest line to
// totalHeight() at the bottom of the newest; a line's height is its wrapped row count times
// the measurer's row height, and an empty line has height 0 (stored, never visible).
// Painting: visibleLines() gives each line on screen with its top edge in the view, rows()
// its wrapped rows; paint row r of line l at (run.x, top + run.y) in lineColour(l).
//
// With an archive attached the view keeps a window of its newest lines in memory and the
// older ones in the archive: their row counts stay (one byte a line, as laid out when they
// left, one row for lines stored before the view opened), so the scroll range covers the
// whole conversation, and their text comes back a page at a time when they are shown or
// searched. Until its page arrives a line is drawn as a placeholder (lineLoaded() false).
// Line numbers count from the oldest archived line and never change.
#include "LineArchive.h"
#include "TextFormat.h"
#include "TextLayout.h"
#include "colours/NickColours.h"
#include "settings/Settings.h"

#include <QString>
#include <QStringView>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class CaselessFinder;
class TextMeasurer;

// Shared by all views of one conversation set.
struct TextViewShared {
    // Follow flag: while > 0 every appended line and every resize scrolls each view that
    // shows its end to the new end; a view the user scrolled up in keeps its place. One value
    // for all views: switching it off in one conversation stops them all.
    int follow = 1;
    const TextMeasurer* measurer = nullptr;
    // Formatting is kept but not shown: lines are painted in their own colour alone.
    bool plainText = false;
    // The table a line's colour class is drawn from (null: lines keep their stored values),
    // and the server's case mapping, by which nicks are hashed for their colours.
    const ColourTable* colours = nullptr;
    const CaseMapping* caseMapping = nullptr;
    NickColours nickColours; // off until configured
};

// Where find() found the text: characters [start, start + length) of line; line -1 when
// there is no match.
struct TextMatch {
    int line = -1;
    int start = 0;
    int length = 0;
};

class TextView {
  public:
    // A line step of the scroll bar's arrows; moves of at most NoRedrawStep are not drawn.
    static constexpr int LineStep = 13;
    static constexpr int NoRedrawStep = 12;

    TextView(TextViewShared& shared, int width, int height);
    ~TextView();
    TextView(const TextView&) = delete;
    TextView& operator=(const TextView&) = delete;

    // Appends a line (the view keeps its own copy) and follows it when the follow flag is on.
    // Formatting codes are taken out: the view keeps the visible text and its styled runs.
    // colour is a line colour (LineColour.h): a class or a fixed colour, and the speaker.
    void addLine(QStringView text, quint32 colour);
    int lineCount() const { return first_ + int(lines_.size()); }
    // The memory the view keeps for each line that left for the archive (its height in rows):
    // what a day of lines costs the view once its window is full.
    size_t archivedLinesBytes() const {
        return archivedRows_.capacity() * sizeof(quint8) + blockRows_.capacity() * sizeof(int);
    }
    // The visible text of a line; empty for an archived line whose page has not arrived.
    QStringView lineText(int line) const;
    // False for an archived line whose page has not arrived (yet).
    bool lineLoaded(int line) const;

    // Keeps the newest windowLines lines in memory and the rest in archive; only on a view
    // without lines. The archive's earlier lines come before the view's own.
    void attachArchive(std::unique_ptr<LineArchive> archive, int windowLines);
    LineArchive* archive() const { return archive_.get(); }
    // The first line held in memory (0 without an archive).
    int firstInMemory() const { return first_; }
    // Asks the archive for the pages of lines [first, last] that are not in memory.
    void loadLines(int first, int last);
    // Counts the changes of archived lines' texts (a page arrived or was dropped, lines left
    // memory): what was read of them before may differ now.
    quint64 archiveGeneration() const { return archiveGeneration_; }
    // Called when archived lines arrived (the view may need repainting).
    void setLinesArrivedListener(std::function<void()> listener) {
        linesArrived_ = std::move(listener);
    }
    // Puts lines older than every line of the view before line 0 (the server's history of
    // the conversation), oldest first: every line number grows by their count, and the view
    // keeps showing what it showed. With an archive they must be its earliest lines already
    // (LineArchive::earlierLines() grew by their count).
    void prependLines(std::vector<ArchivedLine> older);
    // How many lines were put before line 0 so far: what holds a line number adds the growth.
    int prependedLines() const { return prependedLines_; }
    // Called when a scroll request reaches the top of the view (older lines may be fetched).
    void setTopReachedListener(std::function<void()> listener) {
        topReached_ = std::move(listener);
    }
    // Older lines are being fetched: the widget shows a loading row at the top.
    bool loadingOlder() const { return loadingOlder_; }
    void setLoadingOlder(bool loading);
    // Lines of one page asked of the archive; at most MaxPages pages are held.
    static constexpr int PageLines = 512;
    static constexpr int MaxPages = 16;
    // The styled runs of a line that had formatting codes; null for a line without any, and
    // for every line while the plain-text switch is on.
    const std::vector<StyledRun>* lineFormat(int line) const;
    // The runs a line is painted with: its formatting, and its speaker's nick in the nick's
    // colour while nick colouring is on (a line of the normal or action class only: a
    // highlight keeps its class's colour). Null when the line is drawn in its colour alone;
    // composed runs are built in scratch.
    const std::vector<StyledRun>* paintFormat(int line, std::vector<StyledRun>& scratch) const;
    // The colour to draw a line in (0xBBGGRR), resolved through the shared colour table.
    quint32 lineColour(int line) const;
    // The line colour as stored with the line: its class or fixed colour, and its speaker.
    quint32 storedLineColour(int line) const;
    // Height of a line for the current width, and the text row of its top edge.
    int lineHeight(int line) const;
    int lineTop(int line) const;

    // The view's client size; a new width re-lays out every line. Follows when on.
    void setSize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    // The text measurement changed (another font): re-lays out every line.
    void relayout();

    int scrollPos() const { return scrollPos_; }
    // Total height of all lines at the current width.
    int totalHeight() const { return totalHeight_; }
    // The largest scroll position: the end of the text on the view's bottom row. The scroll
    // bar shows range 0..totalHeight() with page height(), position scrollPos().
    int maxScrollPos() const { return totalHeight_ - height_ + 1; }

    int follow() const { return shared_.follow; }
    void setFollow(int on) { shared_.follow = on; }
    // Whether the user left the view at its end: only such a view follows new lines. A scroll
    // request that ends short of the end (the user reading back) clears it, one that reaches
    // the end sets it again.
    bool atEnd() const { return atEnd_; }
    // Lines appended below the view since the user scrolled away from the end (or while the
    // follow flag was off); 0 once the end is shown again.
    int unseenLines() const { return unseenLines_; }
    // Shows the end and follows new lines again.
    void scrollToEnd();
    // Follows again from the next new line on, wherever the view is now.
    void resumeFollowing() { atEnd_ = true; }

    enum class ScrollRequest {
        LineUp,
        LineDown,
        PageUp,
        PageDown,
        Top,
        Bottom,
        ThumbPosition,
        ThumbTrack,
        EndScroll
    };
    // A scroll bar request; barPosition is the bar's position, trackPosition the thumb's
    // while dragging. Returns true when the view (and its bar) must be redrawn: moves of more
    // than 12 pixels, and the top and bottom, are drawn and clamped to 0..maxScrollPos();
    // smaller moves only change scrollPos().
    bool scroll(ScrollRequest request, int barPosition, int trackPosition);

    // The line whose rows cover text row bottomRow and how many pixels of it lie below that
    // row. The newest line with overhang 0 when the text ends at or above the row; line
    // lineCount() (none) when the view is empty.
    struct BottomLine {
        int line = 0;
        int overhang = 0;
    };
    BottomLine findBottomLine(int bottomRow) const;

    // The lines to paint for the current scroll position, newest first, with their top edge
    // in view coordinates (text row t sits at view row t - min(scrollPos, maxScrollPos) + 1,
    // so a short conversation sits at the bottom of the view). Empty lines are skipped.
    struct VisibleLine {
        int line = 0;
        int top = 0;
        int height = 0;
    };
    std::vector<VisibleLine> visibleLines() const;

    // The wrapped rows of a line at the current width (x 0, y relative to the line's top).
    std::vector<TextRun> rows(int line) const;
    // The runs that paint characters [first, first + count) of a line where the full layout
    // puts them (the selection highlight).
    std::vector<TextRun> rangeRuns(int line, int first, int count) const;
    // The character boundary under a point given relative to the line's top-left corner.
    int hitTest(int line, int x, int y) const;

    // The first occurrence of needle (ignoring case) starting at or after character index of
    // line and going to newer lines, or (backwards) starting at or before it and going to
    // older lines. line may be lineCount() (backwards: from the newest line's end) and index
    // may lie outside the line. No wrapping round.
    TextMatch find(QStringView needle, int line, int index, bool backwards) const;

    // Where the current selection starts: a line and a character index in it.
    void setSelectionStart(int line, int index);
    int selLine() const { return selLine_; }
    int selStart() const { return selStart_; }

  private:
    // An archived line's row count is kept in one byte.
    static constexpr int MaxArchivedRows = 255;
    // Archived lines are summed in blocks of this many, for finding a row quickly.
    static constexpr int BlockLines = 256;
    struct Page {
        std::vector<QString> texts; // visible text
        std::vector<std::vector<StyledRun>> formats;
        std::vector<quint32> colours;
        bool loaded = false;
        quint64 lastUse = 0;
    };
    const Page* pageOf(int line) const;
    void installLines(int first, std::vector<ArchivedLine> lines);
    // Fills a page with lines[begin, begin + count) and returns their row counts.
    std::vector<int> fillPage(Page& page, std::vector<ArchivedLine>& lines, int begin, int count);
    void prependArchived(std::vector<ArchivedLine>& older);
    void prependInMemory(std::vector<ArchivedLine>& older);
    void sumAllBlocks();
    void dropFarPages(int keepFrom, int keepTo);
    void evictOldLines();
    void pushArchivedRows(int rows);
    // The archived lines [first, end) changed their rows by delta in all.
    void sumBlocksFrom(int first, int end, int delta);
    int archivedRowTop(int line) const;
    int archivedHeight() const { return archivedRowsTotal_ * rowHeight(); }
    int rowHeight() const;
    int rowsOf(int height) const;
    void updateTotalHeight();
    TextMatch findInMemory(QStringView needle, int line, int index, bool backwards) const;
    struct StoredLine {
        const char16_t* text; // inside one of the text chunks
        int length;
        quint32 colour;
    };
    const StoredLine& stored(int line) const { return lines_[size_t(line - first_)]; }
    void addVisibleLine(QStringView text, quint32 colour);
    // The last line, going from line from in direction step (+1 or -1), whose text lies
    // right next to its neighbour's in the same chunk (lines without text join any block).
    int blockEnd(int from, int step) const;
    // The first (or, newest, the last) match that lies within one line of lines
    // [first, last], which form one block.
    TextMatch findInBlock(const CaselessFinder& finder, int first, int last, bool newest) const;
    const char16_t* storeText(QStringView text);
    int measure(QStringView text) const;
    void remeasureAll();
    void followEnd();

    TextViewShared& shared_;
    int width_;
    int height_;
    int scrollPos_ = 0;
    bool atEnd_ = true;
    int unseenLines_ = 0;
    int totalHeight_ = 0;
    int selLine_ = 0;
    int selStart_ = 0;
    std::deque<StoredLine> lines_; // a deque: appending never moves what is stored
    // bottoms_[i]: the text row just below line first_ + i at the current width, counted from
    // the top of line first_ (running totals, so appending is O(1) and finding the line at a
    // row is a binary search).
    std::deque<int> bottoms_;
    std::unique_ptr<LineArchive> archive_;
    int windowLines_ = 0; // 0: every line stays in memory
    int first_ = 0;       // lines before it are in the archive only
    std::vector<quint8> archivedRows_;
    std::vector<int> blockRows_; // rows of the archived lines before each block
    int archivedRowsTotal_ = 0;
    std::map<int, Page> pages_; // by first line
    quint64 pageUses_ = 0;
    quint64 archiveGeneration_ = 0;
    std::function<void()> linesArrived_;
    std::function<void()> topReached_;
    int prependedLines_ = 0;
    bool loadingOlder_ = false;
    // The runs of the lines that had formatting codes, by line number in ascending order (a
    // line without codes costs nothing here).
    std::vector<std::pair<int, std::vector<StyledRun>>> formats_;
    // Line texts live in large chunks rather than one allocation per line.
    std::deque<std::unique_ptr<char16_t[]>> chunks_;
    std::deque<qsizetype> chunkSizes_;
    qsizetype chunkUsed_ = 0;
    qsizetype chunkSize_ = 0;
};
