// The text view widget: what a drag highlights and copies to the clipboard.
#include "support/WindowFixture.h"

#include "history/HistoryStore.h"
#include "shell/ConversationPanes.h"
#include "textview/TextView.h"
#include "textview/TextViewWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Builds a window with one conversation, "bob", filled with lines, shows it, and records the
// visible lines. Its helpers turn a visible line and character index into a viewport point and
// drive a mouse drag there.
struct ViewUnderTest {
    // Declared first, so it is destroyed last, after the database file inside it is closed.
    QTemporaryDir historyDir;
    // Members are destroyed in reverse order, so declaring store before fixture keeps it alive
    // while the fixture tears the views down.
    std::unique_ptr<HistoryStore> store; // outlives the views
    WindowFixture fixture;
    TextViewWidget* widget = nullptr;
    // Index 0 is the bottom line on screen, and higher indexes go up toward older text.
    std::vector<TextView::VisibleLine> lines; // newest first

    // With a history store the view keeps a window of 200 lines.
    explicit ViewUnderTest(int lineCount = 60, bool stored = false) {
        if (stored) {
            // The history is attached and the line count set before any lines are added, so every
            // line added goes through the store.
            store = std::make_unique<HistoryStore>(historyDir.filePath("history.db"));
            fixture.environment->history = store.get();
            fixture.set("historylines", 200);
        }
        ConversationSet& set = fixture.conversations();
        const int query = set.addConversation(QStringLiteral("bob"));
        // Lines are added in batches of 100. The first batch reads "words on line", and each later
        // one carries the count added so far. For example, 2000 lines give 20 batches, the last
        // labelled 1900, while the default 60 lines give a single batch of 60.
        for (int added = 0; added < lineCount; added += 100) {
            fixture.addLines(QStringLiteral("bob"), qMin(100, lineCount - added),
                             added == 0 ? QStringLiteral("words on line")
                                        : QStringLiteral("words %1 on line").arg(added));
            if (store) store->flush(); // the window moves on once lines are written
        }
        set.setCurrentIndex(query);
        // Layout has to finish before the widget's visible lines mean anything.
        fixture.settle();
        widget = fixture.window->panes()->textView(query);
        lines = widget->model().visibleLines();
    }
    QString text(int visible) const {
        return widget->model().lineText(lines[size_t(visible)].line).toString();
    }
    // A point inside a visible line, just right of the boundary before character index.
    QPoint at(int visible, int index) const {
        const QString line = text(visible);
        // Measures the first index characters with the window's own measurer and adds 1 pixel.
        // Index 0 gives x = 1, just inside the line's first character.
        const int x = fixture.window->measurer().extent(QStringView(line).left(index)) + 1;
        // 6 pixels below the line's top, so the point lands inside the line and not on the
        // boundary with the line above.
        return {TextViewWidget::TextMargin + x, lines[size_t(visible)].top + 6};
    }
    void send(QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
        QWidget* viewport = widget->viewport();
        // Press and release report LeftButton as the button that changed, and a move reports none.
        // The buttons argument tells which buttons are held during the event.
        QMouseEvent event(type, point, viewport->mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    // Press, move through the points, release at the last; returns the clipboard's text.
    QString drag(QPoint from, const std::vector<QPoint>& moves) {
        // The clipboard is preset, so a drag that copies nothing can be told apart from one that
        // copies an empty string.
        QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        for (QPoint move : moves)
            send(QEvent::MouseMove, move, Qt::LeftButton);
        // A press with no moves releases where it pressed, which is a plain tap.
        send(QEvent::MouseButtonRelease, moves.empty() ? from : moves.back(), Qt::NoButton);
        return QGuiApplication::clipboard()->text();
    }
};

} // namespace

class TestTextViewWidget : public QObject {
    Q_OBJECT
  private slots:
    void dragCopiesHighlightedCharacters_data();
    void dragCopiesHighlightedCharacters();
    void dragOutOfTheBottomCopiesUpToTheTop();
    void dragAcrossTheWindowEdgeCopiesBothSides();
    void tapCopiesNothing();
    void shortConversationSitsAtTheBottom();
    void scrollBarFollowsNewLinesWhileFollowing();
};

void TestTextViewWidget::dragCopiesHighlightedCharacters_data() {
    QTest::addColumn<int>("fromLine"); // visible line index, 0 the newest on screen
    QTest::addColumn<int>("fromChar");
    QTest::addColumn<int>("toLine");
    QTest::addColumn<int>("toChar");
    QTest::newRow("one line, left to right") << 2 << 3 << 2 << 11;
    QTest::newRow("one line, right to left") << 2 << 11 << 2 << 3;
    QTest::newRow("three lines up") << 2 << 4 << 5 << 6;
    QTest::newRow("three lines down") << 5 << 6 << 2 << 4;
}

void TestTextViewWidget::dragCopiesHighlightedCharacters() {
    QFETCH(int, fromLine);
    QFETCH(int, fromChar);
    QFETCH(int, toLine);
    QFETCH(int, toChar);
    ViewUnderTest view;
    // Older text (higher visible index) comes first; lines join without a break.
    const int upper = qMax(fromLine, toLine);
    const int lower = qMin(fromLine, toLine);
    const int upperChar = fromLine == upper ? fromChar : toChar;
    const int lowerChar = fromLine == upper ? toChar : fromChar;
    QString expected;
    if (upper == lower) {
        // On a single line the direction does not matter. Both 3 to 11 and 11 to 3 give mid(3, 8).
        expected = view.text(upper).mid(qMin(fromChar, toChar), qAbs(fromChar - toChar));
    } else {
        expected = view.text(upper).mid(upperChar);
        for (int between = upper - 1; between > lower; --between)
            expected += view.text(between);
        expected += view.text(lower).left(lowerChar);
    }
    const QPoint from = view.at(fromLine, fromChar);
    const QPoint to = view.at(toLine, toChar);
    // The move through the midpoint makes the drag a real move before it reaches the end point.
    QCOMPARE(view.drag(from, {(from + to) / 2, to}), expected);
    QVERIFY(view.widget->selection().ranges.empty()); // the highlight ends with the drag
}

void TestTextViewWidget::dragOutOfTheBottomCopiesUpToTheTop() {
    ViewUnderTest view;
    // The last recorded line is the topmost one, even though only part of it shows.
    const int top = int(view.lines.size()) - 1; // partly shown at the top, still part of the run
    QString expected;
    for (int visible = top; visible > 1; --visible)
        expected += view.text(visible);
    expected += view.text(1).left(7);
    const QPoint below(view.at(1, 0).x() + 40, view.widget->viewport()->height() + 30);
    QCOMPARE(view.drag(view.at(1, 7), {view.at(0, 3), below}), expected);
}

void TestTextViewWidget::dragAcrossTheWindowEdgeCopiesBothSides() {
    // 2000 stored lines with a 200-line window, so most of the conversation is only in the
    // archive.
    ViewUnderTest view(2000, true);
    TextView& model = view.widget->model();
    const int edge = model.firstInMemory();
    QVERIFY(edge > 1000);
    QCOMPARE(view.widget->verticalScrollBar()->maximum(), model.maxScrollPos());
    // The total height is the line count times the newest line's height, so the scroll range
    // covers archived lines that are not loaded yet as if they were the same height.
    QCOMPARE(model.totalHeight(), model.lineCount() * model.lineHeight(model.lineCount() - 1));
    // The edge in the middle of the view: the older half is read back, drawn as
    // placeholders until it comes.
    const int target = model.lineTop(edge) - model.height() / 2;
    view.widget->verticalScrollBar()->setSliderPosition(target);
    // Setting the slider position alone does not scroll; the SliderMove action makes the widget
    // follow the new position.
    view.widget->verticalScrollBar()->triggerAction(QAbstractSlider::SliderMove);
    view.widget->viewport()->repaint();
    // The archived lines arrive through the event loop, so the test waits until a line three older
    // than the edge is loaded.
    QTRY_VERIFY(model.lineLoaded(edge - 3));
    // The visible lines are read again because scrolling changed them.
    view.lines = model.visibleLines();
    int below = 0; // the visible index of the first line in memory
    while (view.lines[size_t(below)].line != edge)
        ++below;
    const int above = below + 2; // two lines older, in the archive
    // With below on model line edge, above is edge-2. The expected text is edge-2 from character
    // 4, then edge-1 and edge, both archived and in memory, then the first 5 characters of edge+1.
    QString expected = view.text(above).mid(4) + view.text(above - 1) + view.text(below) +
                       view.text(below - 1).left(5);
    // Real text, not a placeholder, was loaded for the archived line.
    QVERIFY(model.lineText(edge - 2).startsWith(QStringLiteral("words ")));
    QCOMPARE(view.drag(view.at(above, 4), {view.at(below - 1, 5)}), expected);
}

void TestTextViewWidget::tapCopiesNothing() {
    ViewUnderTest view;
    // A press released in place, and a press with a move to the same point, both leave the
    // clipboard untouched.
    QCOMPARE(view.drag(view.at(3, 5), {}), QStringLiteral("untouched"));
    QCOMPARE(view.drag(view.at(3, 5), {view.at(3, 5)}), QStringLiteral("untouched"));
}

void TestTextViewWidget::shortConversationSitsAtTheBottom() {
    WindowFixture f;
    const int query = f.conversations().addConversation(QStringLiteral("amy"));
    f.addLines(QStringLiteral("amy"), 2);
    f.conversations().setCurrentIndex(query);
    f.settle();
    TextViewWidget* widget = f.window->panes()->textView(query);
    const auto lines = widget->model().visibleLines();
    QCOMPARE(int(lines.size()), 2);
    // The newest line's bottom meets the viewport's bottom, so two short lines sit at the foot of
    // the view.
    QCOMPARE(lines[0].top + lines[0].height, widget->viewport()->height());
    // Painted: the row of the newest line holds text, the top of the view only background.
    const QImage image = widget->viewport()->grab().toImage();
    // The background colour is sampled 2 pixels below the top, in the middle, where no text should
    // be.
    const QColor background = image.pixelColor(image.width() / 2, 2);
    auto rowHasInk = [&](int y) {
        for (int x = 0; x < image.width() / 2; ++x)
            if (image.pixelColor(x, y) != background) return true;
        return false;
    };
    bool inkInNewest = false;
    for (int y = lines[0].top; y < lines[0].top + lines[0].height; ++y)
        inkInNewest = inkInNewest || rowHasInk(y);
    QVERIFY(inkInNewest);
    // 5 pixels above the older line's top, in the empty space above both lines.
    QVERIFY(!rowHasInk(lines[1].top - 5));
    // Two lines fit in the view, so there is nothing to scroll.
    QCOMPARE(widget->verticalScrollBar()->maximum(), 0);
}

void TestTextViewWidget::scrollBarFollowsNewLinesWhileFollowing() {
    ViewUnderTest view;
    QScrollBar* bar = view.widget->verticalScrollBar();
    const TextView& model = view.widget->model();
    QCOMPARE(bar->maximum(), model.maxScrollPos());
    // A fresh view starts scrolled to the newest line.
    QCOMPARE(bar->value(), bar->maximum());

    // Scrolls to the oldest line.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QCOMPARE(model.scrollPos(), 0);
    view.fixture.conversations().setFollow(0);
    view.fixture.addLines(QStringLiteral("bob"), 5);
    view.fixture.settle();
    QCOMPARE(bar->value(), 0); // not following: the view stays where the user put it
    // The range still grows with the new lines while the position stays put.
    QCOMPARE(bar->maximum(), model.maxScrollPos());

    view.fixture.conversations().setFollow(1);
    view.fixture.addLines(QStringLiteral("bob"), 1);
    view.fixture.settle();
    QCOMPARE(bar->value(), model.maxScrollPos());
    // Following brings the newest line to the bottom of the view, at visible index 0.
    QCOMPARE(view.widget->model().visibleLines().front().line, model.lineCount() - 1);
}

QTEST_MAIN(TestTextViewWidget)
#include "tst_textviewwidget.moc"
