// The text view model: wrapping, hit-testing and ranges of one line, the running heights,
// the lines on screen for a scroll position and the scroll requests.
#include "conversations/ConversationSet.h"
#include "textview/TextLayout.h"
#include "textview/TextMeasurer.h"
#include "textview/TextView.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {
// Height in pixels of one wrapped row. Every expected height and scroll position below is a
// multiple of it, or is derived from it.
constexpr int Pitch = 10; // pixels per character of the fake font
constexpr int Row = 13;

// One fake font shared by every case. Each character takes Pitch pixels, so a width of 40 holds
// exactly four characters.
const FixedPitchMeasurer measurer(Pitch, Row);

// Turns the runs from lineRows into their lengths, so a wrapping case can state its rows as
// character counts. An empty text gives an empty list.
QList<int> rowLengths(const QString& text, int width) {
    QList<int> lengths;
    for (const TextRun& run : lineRows(measurer, text, width))
        lengths << run.length;
    return lengths;
}

// Formats each run as start+length@x,y, joined by single spaces. No runs gives an empty string,
// which the "empty range" case expects.
QString runsText(const std::vector<TextRun>& runs) {
    QStringList parts;
    for (const TextRun& r : runs)
        parts << QStringLiteral("%1+%2@%3,%4").arg(r.start).arg(r.length).arg(r.x).arg(r.y);
    return parts.join(QLatin1Char(' '));
}

// A view of the given client size on its own shared state.
struct ViewFixture {
    TextViewShared shared;
    TextView view;
    // A follow of 1 makes new lines keep the view at the end. The scrolling cases pass 0 so that
    // adding lines leaves the position where the test puts it.
    ViewFixture(int width, int height, int follow = 1)
        : view((shared.measurer = &measurer, shared), width, height) {
        shared.follow = follow;
    }
    // Each line is chars copies of 'x' in colour 0. With 5 characters (50 px) at width 100 or 130,
    // every such line is one row.
    void addLines(int n, int chars) {
        for (int i = 0; i < n; ++i)
            view.addLine(QString(chars, QLatin1Char('x')), 0);
    }
};
} // namespace

// Each slot with a _data partner runs once per row that the partner adds.
class TestTextView : public QObject {
    Q_OBJECT
  private slots:
    void wrapping_data();
    void wrapping();
    void hitTest_data();
    void hitTest();
    void rangeRuns_data();
    void rangeRuns();
    void runningHeightsFollowTheWidth();
    void emptyLinesAreStoredButTakeNoSpace();
    void followWithFewLinesSitsAtTheBottom();
    void followFlagIsSharedByAllViews();
    void readingBackKeepsTheViewStill();
    void scrollRequests_data();
    void scrollRequests();
    void bottomLineMatchesAWalkFromTheEnd();
    void visibleLinesStackUpFromTheBottom();
    void find_data();
    void find();
    void findNeverJoinsLines();
};

void TestTextView::wrapping_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("rows");
    QTest::newRow("fits exactly") << "abcd" << 40 << QList<int>{4};
    // Four characters fit. The fifth is a space, the first character that does not fit, and it
    // joins the row: 5 then 4.
    QTest::newRow("space at the first misfit ends the row")
        << "abcd efgh" << 40 << QList<int>{5, 4};
    // "ab c" fits. Its last space, at index 2, is at half of the four that fit, so the row ends
    // after it: "ab ", "cdef", "gh".
    QTest::newRow("space at half the fit is used") << "ab cdefgh" << 40 << QList<int>{3, 4, 2};
    // The only space, at index 1, is before half of the fit. The word is broken at the width
    // instead: 4, 4, 1.
    QTest::newRow("space before half breaks the word") << "a bcdefgh" << 40 << QList<int>{4, 4, 1};
    // "a b c" fills 50 px. The sixth character is a space and joins, giving 6, so the later space
    // is chosen over those at indexes 1 and 3.
    QTest::newRow("last space wins") << "a b c defg" << 50 << QList<int>{6, 4};
    // Three characters take 30 px. A fourth would need 40, more than 39.
    QTest::newRow("partial pixels do not fit") << "abcdef" << 39 << QList<int>{3, 3};
    // Even when no character fits, each row takes one, so wrapping always advances.
    QTest::newRow("narrower than a character") << "abc" << 5 << QList<int>{1, 1, 1};
    QTest::newRow("zero width, spaces") << " a " << 0 << QList<int>{1, 1, 1};
    // "a" fills the row. 'b' does not fit and starts a row, and the following space joins it as
    // the misfit: 1, 2, 1, 1.
    QTest::newRow("one character wide") << "ab cd" << 10 << QList<int>{1, 2, 1, 1};
    // The tab and the \x01 each take one Pitch, like any letter.
    QTest::newRow("control characters are characters") << "a\tb\x01" << 20 << QList<int>{2, 2};
    // No rows, so the measured height below is 0.
    QTest::newRow("empty") << "" << 40 << QList<int>{};
}

void TestTextView::wrapping() {
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QList<int>, rows);
    QCOMPARE(rowLengths(text, width), rows);
    // Measuring must agree with the row split: LayoutMeasure returns rows times Row.
    const int height = layoutText(measurer, text, int(text.size()), TextRect{0, 0, width, 0},
                                  QPoint(), LayoutMeasure);
    QCOMPARE(height, int(rows.size()) * Row);
}

void TestTextView::hitTest_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("index");
    // "abcd efgh" at 40 px: rows "abcd " (top 0) and "efgh" (top 13).
    QTest::newRow("inside first row") << QPoint(25, 5) << 2;
    // Past the row's right end the index is the row's end, 5, after the space.
    QTest::newRow("right of the row") << QPoint(400, 5) << 5;
    QTest::newRow("left of the row") << QPoint(-5, 5) << 0;
    // The second row starts at index 5. x 25 is its third column, so 5 + 2 = 7.
    QTest::newRow("second row") << QPoint(25, 14) << 7;
    // Right of the last row the index is the text's length, 9.
    QTest::newRow("end of the line") << QPoint(45, 25) << 9;
    // y 13 is the second row's top, yet the expected result is 0. A miss returns 0, the same as
    // the first character's index.
    QTest::newRow("top edge of a row is on no row") << QPoint(25, 13) << 0;
    QTest::newRow("below the line") << QPoint(25, 40) << 0;
}

void TestTextView::hitTest() {
    QFETCH(QPoint, point);
    QFETCH(int, index);
    const QString text = QStringLiteral("abcd efgh");
    QCOMPARE(
        layoutText(measurer, text, int(text.size()), TextRect{0, 0, 40, 0}, point, LayoutHitTest),
        index);
}

void TestTextView::rangeRuns_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("runs"); // start+length@x,y
    // "abcd efgh ij" at 50 px: rows "abcd " [0,5), "efgh " [5,10), "ij" [10,12)
    QTest::newRow("across two rows") << 2 << 5 << "2+3@20,0 5+2@0,13";
    // Index 6 is one column into the row starting at 5, so x = 10.
    QTest::newRow("inside one row") << 6 << 2 << "6+2@10,13";
    QTest::newRow("from a row start") << 5 << 7 << "5+5@0,13 10+2@0,26";
    QTest::newRow("whole line") << 0 << 12 << "0+5@0,0 5+5@0,13 10+2@0,26";
    // A zero count yields no runs at all.
    QTest::newRow("empty range") << 3 << 0 << "";
}

void TestTextView::rangeRuns() {
    QFETCH(int, first);
    QFETCH(int, count);
    QFETCH(QString, runs);
    ViewFixture f(50, 100);
    f.view.addLine(QStringLiteral("abcd efgh ij"), 0);
    QCOMPARE(runsText(f.view.rangeRuns(0, first, count)), runs);
}

// Heights are kept per line for the current width; a new width lays everything out again
// exactly as measuring each line afresh would.
void TestTextView::runningHeightsFollowTheWidth() {
    ViewFixture f(100, 50);
    // A fixed seed makes the 300 lines the same on every run.
    QRandomGenerator random(3);
    for (int i = 0; i < 300; ++i) {
        QString text;
        // Up to 11 words, so some lines are empty and take no rows.
        const int words = int(random.bounded(12));
        for (int w = 0; w < words; ++w)
            text += QString(int(random.bounded(1, 14)), QLatin1Char('w')) + QLatin1Char(' ');
        f.view.addLine(text, 0);
    }
    // Width 3 is narrower than one character, so each character then takes a row of its own.
    for (int width : {100, 37, 250, 3}) {
        f.view.setSize(width, 50);
        int total = 0;
        for (int i = 0; i < f.view.lineCount(); ++i) {
            const QStringView text = f.view.lineText(i);
            // Flags 0 is used here as plain measuring. Its result is what the view's stored height
            // must equal.
            const int h = layoutText(measurer, text, int(text.size()), TextRect{0, 0, width, 50},
                                     QPoint(), 0);
            // A line's top is the sum of the heights of every earlier line.
            QCOMPARE(f.view.lineTop(i), total);
            QCOMPARE(f.view.lineHeight(i), h);
            total += h;
        }
        QCOMPARE(f.view.totalHeight(), total);
        // With follow on, the position is total - 50 + 1. By the rule text row t shows at t - pos
        // + 1, the last text row, total - 1, shows at view row 49, the bottom of the 50-px view.
        QCOMPARE(f.view.scrollPos(), total - 50 + 1);
    }
}

void TestTextView::emptyLinesAreStoredButTakeNoSpace() {
    ViewFixture f(100, 50);
    f.view.addLine(QStringLiteral("one"), 1);
    f.view.addLine(QString(), 2);
    f.view.addLine(QStringLiteral("three"), 3);
    QCOMPARE(f.view.lineCount(), 3);
    // Only "one" and "three" take a row each.
    QCOMPARE(f.view.totalHeight(), 2 * Row);
    QCOMPARE(f.view.lineHeight(1), 0);
    // The empty line still keeps its colour.
    QCOMPARE(f.view.lineColour(1), 2u);
    QList<int> shown;
    for (const auto& v : f.view.visibleLines())
        shown << v.line;
    QCOMPARE(shown, (QList<int>{2, 0}));
}

void TestTextView::followWithFewLinesSitsAtTheBottom() {
    ViewFixture f(100, 100);
    f.addLines(2, 3);
    QCOMPARE(f.view.scrollPos(), 2 * Row - 100 + 1); // negative
    const auto visible = f.view.visibleLines();
    QCOMPARE(int(visible.size()), 2);
    QCOMPARE(visible[0].line, 1);
    QCOMPARE(visible[0].top + visible[0].height, 100);
    QCOMPARE(visible[1].top, 100 - 2 * Row);
}

void TestTextView::followFlagIsSharedByAllViews() {
    ConversationSet set;
    set.setTextMeasurer(&measurer);
    set.setViewSize(100, 40);
    // addConversation returns the new conversation's index, and textViewAt gives that
    // conversation's view.
    TextView& a = *set.textViewAt(set.addConversation(QStringLiteral("#a")));
    TextView& b = *set.textViewAt(set.addConversation(QStringLiteral("#b")));
    for (int i = 0; i < 10; ++i) {
        a.addLine(QStringLiteral("line"), 0);
        b.addLine(QStringLiteral("line"), 0);
    }
    // Ten rows of 13 px is 130, so the end position is 130 - 40 + 1 = 91.
    QCOMPARE(b.scrollPos(), 10 * Row - 40 + 1);
    a.setFollow(0); // "Scroll" "Off" in one conversation
    // The flag set on one view is the set's own flag.
    QCOMPARE(set.follow(), 0);
    b.addLine(QStringLiteral("more"), 0);
    // With follow off, the extra line leaves b at 91.
    QCOMPARE(b.scrollPos(), 10 * Row - 40 + 1);
    set.setFollow(1);
    b.addLine(QStringLiteral("more"), 0);
    // Twelve lines, 156 px: 156 - 39 = 117.
    QCOMPARE(b.scrollPos(), 12 * Row - 40 + 1);
    // A view made later shares the flag and the size.
    set.setFollow(0);
    TextView& c = *set.textViewAt(set.addConversation(QStringLiteral("#c")));
    QCOMPARE(c.follow(), 0);
    QCOMPARE(c.width(), 100);

    // Another font lays every view out again: "line" is 4 characters of 30 px in 100 px.
    const FixedPitchMeasurer wide(30, Row);
    set.setTextMeasurer(&wide);
    QCOMPARE(a.lineHeight(0), 2 * Row);
    // Twelve lines at two rows each.
    QCOMPARE(b.totalHeight(), 24 * Row);
    set.setTextMeasurer(nullptr); // back to the built-in measurer
    QCOMPARE(a.lineHeight(0), Row);
}

void TestTextView::readingBackKeepsTheViewStill() {
    using R = TextView::ScrollRequest;
    ViewFixture f(100, 130); // 10 rows on screen
    f.addLines(100, 5);
    // 100 lines of 13 px in 130 px: 1300 - 130 + 1 = 1171.
    const int end = f.view.maxScrollPos();
    QVERIFY(f.view.atEnd());

    // Page Up: new lines keep the view where the user is reading and wait below.
    QVERIFY(f.view.scroll(R::PageUp, end, 0));
    const int reading = f.view.scrollPos();
    // Page Up moves by one view height, 130.
    QCOMPARE(reading, end - 130);
    QVERIFY(!f.view.atEnd());
    f.addLines(3, 5);
    QCOMPARE(f.view.scrollPos(), reading);
    // unseenLines counts only lines added while away from the end.
    QCOMPARE(f.view.unseenLines(), 3);
    f.view.setSize(100, 130); // a resize leaves the place alone too
    QCOMPARE(f.view.scrollPos(), reading);

    // Scrolling back down to the end follows again.
    QVERIFY(f.view.scroll(R::Bottom, reading, 0));
    QVERIFY(f.view.atEnd());
    QCOMPARE(f.view.unseenLines(), 0);
    f.addLines(1, 5);
    QCOMPARE(f.view.scrollPos(), f.view.maxScrollPos());

    // A drag to the end counts as the end; the "new lines below" button's jump does too.
    f.view.scroll(R::ThumbPosition, f.view.scrollPos(), 0);
    f.addLines(2, 5);
    QCOMPARE(f.view.unseenLines(), 2);
    f.view.scroll(R::ThumbPosition, 0, f.view.maxScrollPos());
    QVERIFY(f.view.atEnd());
    f.view.scroll(R::Top, f.view.scrollPos(), 0);
    f.addLines(1, 5);
    // scrollToEnd both moves to the end and clears the unseen count.
    f.view.scrollToEnd();
    QCOMPARE(f.view.scrollPos(), f.view.maxScrollPos());
    QCOMPARE(f.view.unseenLines(), 0);

    // Scroll Off is a hard switch: even a view at the end stays, and what comes waits below.
    f.view.setFollow(0);
    const int still = f.view.scrollPos();
    f.addLines(2, 5);
    QCOMPARE(f.view.scrollPos(), still);
    QCOMPARE(f.view.unseenLines(), 2);
    f.view.setFollow(1);
    f.addLines(1, 5);
    QCOMPARE(f.view.scrollPos(), f.view.maxScrollPos());
    QCOMPARE(f.view.unseenLines(), 0);
}

void TestTextView::scrollRequests_data() {
    using R = TextView::ScrollRequest;
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("track");
    QTest::addColumn<bool>("redraw");
    QTest::addColumn<int>("scrollPos");
    // 100 rows of 13 px in a 130-px view: positions 0..1171.
    QTest::newRow("line down redraws") << int(R::LineDown) << 500 << 0 << true << 513;
    // 5 - 13 clamps to 0, and a redraw is still asked for.
    QTest::newRow("line up at the top clamps") << int(R::LineUp) << 5 << 0 << true << 0;
    // The move is kept, but a drag shorter than one Row (12 px here) does not ask for a redraw.
    QTest::newRow("drag of 12 is not drawn") << int(R::ThumbTrack) << 500 << 512 << false << 512;
    QTest::newRow("drag of -12 is not drawn") << int(R::ThumbTrack) << 500 << 488 << false << 488;
    // A distance of 13, one full row, is drawn.
    QTest::newRow("drag of 13 is drawn") << int(R::ThumbPosition) << 500 << 487 << true << 487;
    // 1100 + 130 would pass 1171, so the position clamps there.
    QTest::newRow("page down clamps at the end") << int(R::PageDown) << 1100 << 0 << true << 1171;
    // 500 - 130 = 370.
    QTest::newRow("page up") << int(R::PageUp) << 500 << 0 << true << 370;
    // Top and Bottom ask for a redraw even when the view is already there.
    QTest::newRow("top when there") << int(R::Top) << 0 << 0 << true << 0;
    QTest::newRow("bottom when there") << int(R::Bottom) << 1171 << 0 << true << 1171;
    // EndScroll keeps the bar position and asks for no redraw.
    QTest::newRow("end of scroll") << int(R::EndScroll) << 500 << 0 << false << 500;
}

void TestTextView::scrollRequests() {
    QFETCH(int, request);
    QFETCH(int, bar);
    QFETCH(int, track);
    QFETCH(bool, redraw);
    QFETCH(int, scrollPos);
    ViewFixture f(100, 130, 0);
    f.addLines(100, 5);
    // 1300 - 130 + 1, the same end as in readingBackKeepsTheViewStill.
    QCOMPARE(f.view.maxScrollPos(), 1171);
    QCOMPARE(f.view.scroll(TextView::ScrollRequest(request), bar, track), redraw);
    QCOMPARE(f.view.scrollPos(), scrollPos);
}

// The line at a text row, found by binary search over the running heights, must be what
// walking from the newest line back finds, empty lines and rows outside the text included.
void TestTextView::bottomLineMatchesAWalkFromTheEnd() {
    ViewFixture f(30, 50);
    QRandomGenerator random(11);
    for (int i = 0; i < 60; ++i)
        f.view.addLine(QString(int(random.bounded(8)), QLatin1Char('y')), 0); // 0..3 rows
    const int total = f.view.totalHeight();
    // Rows run from above the text to past its end. Both out-of-range cases are compared too.
    for (int row = -30; row <= total + 5; ++row) {
        int line = f.view.lineCount();
        int overhang = 0;
        int g = total;
        if (g <= row) {
            line = f.view.lineCount() - 1;
        } else {
            for (int i = f.view.lineCount() - 1; i >= 0; --i) {
                line = i;
                overhang = g - row;
                // An empty line leaves g unchanged, so the walk passes it and settles on an older
                // line.
                g -= f.view.lineHeight(i);
                if (g <= row) break;
            }
        }
        const TextView::BottomLine found = f.view.findBottomLine(row);
        QCOMPARE(found.line, line);
        QCOMPARE(found.overhang, overhang);
    }
    TextViewShared shared{1, &measurer};
    TextView empty(shared, 30, 50);
    QCOMPARE(empty.findBottomLine(49).line, 0);
    QVERIFY(empty.visibleLines().empty());
}

// Text row t shows at view row t - min(scrollPos, maxScrollPos) + 1.
void TestTextView::visibleLinesStackUpFromTheBottom() {
    ViewFixture f(40, 60, 0);
    for (int i = 0; i < 20; ++i)
        f.view.addLine(QString(i % 3 * 4, QLatin1Char('z')), 0); // 0, 1 or 2 rows
    // The last position is past the end. The min below clamps it, so it is shown as the end.
    for (int pos : {0, 7, 100, f.view.maxScrollPos(), f.view.maxScrollPos() + 50}) {
        f.view.scroll(TextView::ScrollRequest::ThumbPosition, 1000000, pos); // far move: drawn
        const int e = std::min(f.view.scrollPos(), f.view.maxScrollPos());
        const auto visible = f.view.visibleLines();
        QVERIFY(!visible.empty());
        for (const auto& v : visible) {
            QCOMPARE(v.top, f.view.lineTop(v.line) - e + 1);
            // Every listed line overlaps the 60-px view.
            QVERIFY(v.top < 60 && v.top + v.height > 0);
        }
        // Lines are listed newest first.
        for (size_t i = 1; i < visible.size(); ++i)
            QVERIFY(visible[i].line < visible[i - 1].line);
    }
}

void TestTextView::find_data() {
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("found"); // "line:start", or "-"
    // Lines: "Hello World", "", "say hello again hello", "abc", "def", "Kelpy ŻÓŁW 42"
    QTest::newRow("forward from the start") << "hello" << 0 << 0 << false << "0:0";
    QTest::newRow("forward past the first") << "hello" << 0 << 1 << false << "2:4";
    QTest::newRow("forward within a line") << "hello" << 2 << 5 << false << "2:16";
    // No match starts at 17 or later, and the search does not wrap around.
    QTest::newRow("forward past the last") << "hello" << 2 << 17 << false << "-";
    QTest::newRow("backward from the end, any case") << "HELLO" << 5 << 0 << true << "2:16";
    // Backwards from 15, the match at 16 is not taken, only the one at 4.
    QTest::newRow("backward within a line") << "hello" << 2 << 15 << true << "2:4";
    QTest::newRow("backward to an older line") << "hello" << 2 << 3 << true << "0:0";
    QTest::newRow("backward before the first") << "hello" << 0 << -1 << true << "-";
    // "abc" and "def" are separate lines, so "cd" is never found across them.
    QTest::newRow("across two lines is no match") << "cd" << 5 << 0 << true << "-";
    QTest::newRow("across two lines, forward") << "cd" << 0 << 0 << false << "-";
    QTest::newRow("empty needle") << "" << 5 << 0 << true << "-";
    QTest::newRow("absent") << "xyz" << 0 << 0 << false << "-";
    QTest::newRow("k has other forms") << "kELPY" << 0 << 0 << false << "5:0";
    QTest::newRow("non-ASCII") << "żółw" << 6 << 0 << true << "5:6";
    QTest::newRow("digits") << "42" << 6 << 0 << true << "5:11";
}

void TestTextView::find() {
    QFETCH(QString, needle);
    QFETCH(int, line);
    QFETCH(int, index);
    QFETCH(bool, backwards);
    QFETCH(QString, found);
    ViewFixture f(100, 100);
    for (const char* text :
         {"Hello World", "", "say hello again hello", "abc", "def", "Kelpy ŻÓŁW 42"})
        f.view.addLine(QString::fromUtf8(text), 0);
    const TextMatch match = f.view.find(needle, line, index, backwards);
    // A negative line means no match.
    QCOMPARE(match.line < 0 ? QStringLiteral("-")
                            : QStringLiteral("%1:%2").arg(match.line).arg(match.start),
             found);
    if (match.line >= 0) QCOMPARE(match.length, int(needle.size()));
}

void TestTextView::findNeverJoinsLines() {
    // Lines of 1,000 characters fill the text chunks; "needle" is split over the end of one
    // line and the start of the next inside a chunk and across chunks, and whole only once.
    ViewFixture f(100, 100);
    for (int i = 0; i < 100; ++i) {
        QString text(1000, QLatin1Char('a'));
        if (i == 30 || i == 31) text.replace(997, 3, QStringLiteral("nee"));
        if (i == 31 || i == 32) text.replace(0, 3, QStringLiteral("dle"));
        // The only whole match, in mixed case.
        if (i == 90) text.replace(500, 6, QStringLiteral("NeEdLe"));
        f.view.addLine(text, 0);
    }
    const TextMatch backward = f.view.find(u"needle", 100, 0, true);
    QCOMPARE(backward.line, 90);
    QCOMPARE(backward.start, 500);
    QCOMPARE(f.view.find(u"needle", 89, 0, true).line, -1);
    QCOMPARE(f.view.find(u"needle", 0, 0, false).line, 90);
}

QTEST_GUILESS_MAIN(TestTextView)
#include "tst_textview.moc"
