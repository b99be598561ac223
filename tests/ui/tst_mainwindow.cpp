// The main window with real widgets: tabs, panes and splitter, input box, menu captions,
// help, banner.
#include "support/WindowFixture.h"

#include "colours/ColourClasses.h"
#include "colours/QtColour.h"
#include "conversations/OutputPipeline.h"
#include "history/HistoryQuery.h"
#include "history/HistoryStore.h"
#include "shell/AboutBox.h"
#include "shell/BitmapButton.h"
#include "shell/ConversationPanes.h"
#include "shell/FirstWindowSize.h"
#include "shell/InputBoxWidget.h"
#include "shell/NickListWidget.h"
#include "shell/SplashBox.h"
#include "shell/TabStrip.h"
#include "shell/TopicLine.h"
#include "shell/WindowTitle.h"
#include "textview/TextView.h"
#include "textview/TextViewWidget.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolTip>

namespace {

// Pixels of the tab's caption area drawn in (roughly) this colour.
int captionPixels(TabStrip& tabs, int index, QColor colour) {
    // Grabbing paints the whole strip offscreen, so the count reflects the colour actually drawn,
    // not a stored value.
    const QImage image = tabs.grab().toImage();
    // Eight pixels come off the left and right of the tab before counting. Intersecting with
    // image.rect() keeps every pixelColor read inside the image. An empty or out-of-range
    // rectangle makes both loops run zero times, so the function returns 0.
    const QRect area = tabs.tabRect(index).adjusted(8, 0, -8, 0) & image.rect();
    int found = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Each channel is tested on its own against a limit of 60. For red (255, 0, 0), a
            // pixel (200, 40, 40) counts because the differences are 55, 40 and 40. A pixel (180,
            // 0, 0) does not count, because its red differs by 75.
            if (qAbs(c.red() - colour.red()) < 60 && qAbs(c.green() - colour.green()) < 60 &&
                qAbs(c.blue() - colour.blue()) < 60)
                ++found;
        }
    return found;
}

void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    // The button that changed is Left for a press or release and none for a move, while buttons is
    // the set held after the event. A move therefore sends NoButton here but still carries
    // LeftButton as held, so the splitter sees a drag.
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    // sendEvent delivers the event at once, so the splitter has moved by the time the next move is
    // computed from its x.
    QApplication::sendEvent(widget, &event);
}

// The pixels of a row of the list within 60 (summed over red, green and blue) of colour.
int inkOf(const QImage& image, QRect rect, const QColor& colour) {
    // This test is stricter than captionPixels because the three differences are summed. Against
    // red, (200, 40, 40) gives 55 + 40 + 40 = 135 and is not counted, while (240, 10, 10) gives 35
    // and is.
    int ink = 0;
    // Clipping keeps every read inside the image. The empty QRect that rowOf returns for a missing
    // row clips to nothing, so the function returns 0.
    rect &= image.rect();
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor p = image.pixelColor(x, y);
            if (qAbs(p.red() - colour.red()) + qAbs(p.green() - colour.green()) +
                    qAbs(p.blue() - colour.blue()) <
                60)
                ++ink;
        }
    return ink;
}
} // namespace

// Each private slot is run by the QtTest harness as one test; a slot ending in _data fills rows
// for the slot of the same name, which reads them with QFETCH and runs once per row.
class TestMainWindow : public QObject {
    Q_OBJECT
  private slots:
    void historyLineReopensItsClosedConversation();
    void activityColoursTabUntilSelected_data();
    void activityColoursTabUntilSelected();
    void activityLevelsLookApart();
    void leavingTheWindowMarksWhereReadingStopped();
    void channelAndQueryPanesAndWidths();
    void splitterDragClampsAt30_data();
    void splitterDragClampsAt30();
    void nickRowsPaintedInTheirClassColour();
    void nickRowsPaintedInTheirNickColours();
    void enterSendsLineAndFillsHistory();
    void arrowsInEmptyFieldStepThroughTabs();
    void windowTitleNamesWhereTheUserIs_data();
    void windowTitleNamesWhereTheUserIs();
    void titleFollowsTheTabShown();
    void topicLineLinks();
    void topicLineEditedByOperators_data();
    void topicLineEditedByOperators();
    void closeCrossAndMiddleClickCloseTabs_data();
    void closeCrossAndMiddleClickCloseTabs();
    void fullScreenReturnsToThePreviousPlace_data();
    void fullScreenReturnsToThePreviousPlace();
    void connectCaptionFollowsConnection();
    void statusTabToolTipShowsTheLag();
    void missingHelpFileShowsMessage();
    void helpOpensInItsOwnWindow();
    void welcomeBannerLines_data();
    void welcomeBannerLines();
    void splashBoxSitsOverOwner();
    void splashClosesOnAClickAKeyOrByItself_data();
    void splashClosesOnAClickAKeyOrByItself();
    void aboutBoxNamesTheProgramAndLinksToHelp();
    void firstWindowIsLandscape_data();
    void firstWindowIsLandscape();
    void startupSplashComesBeforeTheBanner();
};

// The test runs once per row, with a line drawn in that row's colour.
void TestMainWindow::activityColoursTabUntilSelected_data() {
    QTest::addColumn<QColor>("colour");
    QTest::newRow("red line") << QColor(255, 0, 0);
    QTest::newRow("blue line") << QColor(0, 0, 255);
}

void TestMainWindow::activityColoursTabUntilSelected() {
    QFETCH(QColor, colour);
    WindowFixture f;
    // Tab 0 is the status tab, so #one and #two become tabs 1 and 2.
    f.openChannel(QStringLiteral("#one"));
    f.openChannel(QStringLiteral("#two"));
    TabStrip& tabs = *f.window->tabStrip();
    // Tab 2 starts with no pixels in the colour, so any coloured pixels found later come from the
    // line.
    QCOMPARE(captionPixels(tabs, 2, colour), 0);

    showLine(*f.network, QStringLiteral("#two"), QStringLiteral("hello"),
             rgbColour(colour.red(), colour.green(), colour.blue()));
    f.settle();
    // The line reaches only #two, which is not the tab shown, so its caption takes the colour and
    // tab 1 stays plain.
    QVERIFY(captionPixels(tabs, 2, colour) > 0);
    QCOMPARE(captionPixels(tabs, 1, colour), 0);

    // Clicking the middle of tab 2 selects it. Selecting clears the stored activity colour to 0,
    // the caption loses the colour, and keyboard focus goes to the input box's line edit.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
    f.settle();
    QCOMPARE(f.conversations().currentIndex(), 2);
    QCOMPARE(f.conversations().conversationAt(2)->activityColour, 0u);
    QCOMPARE(captionPixels(tabs, 2, colour), 0);
    QVERIFY(f.window->inputBox()->lineEdit()->hasFocus());
}

// The same caption in one colour: bold for messages, bold and underlined for a highlight.
void TestMainWindow::activityLevelsLookApart() {
    WindowFixture f;
    f.openChannel(QStringLiteral("#one"));
    f.openChannel(QStringLiteral("#two"));
    TabStrip& tabs = *f.window->tabStrip();
    const QColor red(255, 0, 0);
    // Tab 2 is first made current, then tab 1. This leaves #two unshown with no earlier activity,
    // so each call measures the effect of one new line of the given class.
    auto lookOf = [&](int colourClass) {
        f.conversations().setCurrentIndex(2); // seen: the tab is plain again
        f.conversations().setCurrentIndex(1);
        f.network->env.colours[size_t(colourClass)] = 0x0000FF; // each class drawn red
        showLine(*f.network, QStringLiteral("#two"), QStringLiteral("hello"), inClass(colourClass));
        f.settle();
        return captionPixels(tabs, 2, red);
    };
    // Join lines are expected to draw the least ink, plain messages more because of bold, and a
    // highlight the most because it adds an underline, so the three counts must strictly rise in
    // that order.
    const int events = lookOf(ClassJoin);
    const int messages = lookOf(ClassNormal);
    const int highlight = lookOf(ClassHlight);
    // On failure the message prints the three counts, such as "40 95 130", so the broken step can
    // be seen.
    QVERIFY2(events > 0 && events < messages && messages < highlight,
             qPrintable(QStringLiteral("%1 %2 %3").arg(events).arg(messages).arg(highlight)));
    f.conversations().setMuted(2, true);
    // A muted tab shows no colour, even for a highlight.
    QCOMPARE(lookOf(ClassHlight), 0);
}

// Another window taking the focus leaves the conversation shown: the lines that come
// meanwhile are below its unread marker.
void TestMainWindow::leavingTheWindowMarksWhereReadingStopped() {
    WindowFixture f;
    f.openChannel(QStringLiteral("#one"));
    f.conversations().setCurrentIndex(1);
    showLine(*f.network, QStringLiteral("#one"), QStringLiteral("read"), 0);
    // The main window has to be really active first; otherwise activating the other widget would
    // not take the focus away from it.
    f.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    // A bare top-level widget is enough to take activation away from the main window.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    showLine(*f.network, QStringLiteral("#one"), QStringLiteral("unread"), 0);
    f.settle();
    TextViewWidget* view = f.window->panes()->textView(1);
    // The marker sits on the last line, "unread", which came while the window was inactive; "read"
    // came before that and stays above the marker.
    QCOMPARE(view->unreadLine(), view->model().lineCount() - 1);
    // The accessible description names the text of the first unread line.
    QCOMPARE(view->accessibleDescription(), QStringLiteral("Unread lines start at: unread"));
}

void TestMainWindow::channelAndQueryPanesAndWidths() {
    WindowFixture f;
    ConversationPanes& panes = *f.window->panes();
    const int chat =
        f.openChannel(QStringLiteral("#chat"), {QStringLiteral("@op"), QStringLiteral("bob")});
    const int other = f.openChannel(QStringLiteral("#other"));
    // A name without a channel prefix opens a private tab, which has no nick list.
    const int query = f.conversations().addConversation(QStringLiteral("bob"));
    // The width is read once; later checks assume that switching tabs does not change it.
    const int w = panes.width();

    f.conversations().setCurrentIndex(chat);
    f.settle();
    QVERIFY(panes.splitter()->isVisible());
    QVERIFY(panes.nickList(chat)->isVisible());
    // Dragging to w - 150 leaves 150 pixels for the nick list; with w = 800 the text view gets
    // 650.
    panes.dragSplitterTo(w - 150);
    QCOMPARE(panes.nickList(chat)->width(), 150);
    QCOMPARE(panes.textView(chat)->width(), w - 150);

    f.conversations().setCurrentIndex(query);
    f.settle();
    // With no nick list to divide from, the splitter hides and the private text view fills the
    // whole panes. The channel's widgets are hidden while its tab is not shown.
    QVERIFY(!panes.splitter()->isVisible());
    QVERIFY(!panes.textView(chat)->isVisible());
    QVERIFY(!panes.nickList(chat)->isVisible());
    QCOMPARE(panes.textView(query)->geometry(), QRect(0, 0, w, panes.height()));

    f.conversations().setCurrentIndex(other);
    f.settle();
    // #other was never dragged, so it keeps the initial width. The dragged width belongs to #chat
    // only, not to every channel.
    QCOMPARE(panes.nickList(other)->width(), ConversationPanes::InitialNickListWidth);

    f.conversations().setCurrentIndex(chat);
    f.settle();
    QVERIFY(panes.splitter()->isVisible());
    // Returning to #chat restores its 150-pixel list at the right edge, at full height.
    QCOMPARE(panes.nickList(chat)->geometry(), QRect(w - 150, 0, 150, panes.height()));
    QCOMPARE(panes.textView(chat)->width(), w - 150);
    // The splitter sits 10 pixels left of the nick list's edge; with w = 800 its x is 640.
    QCOMPARE(panes.splitter()->x(), w - 150 - 10);
}

void TestMainWindow::splitterDragClampsAt30_data() {
    QTest::addColumn<int>("dragBy");
    // For "far left", 30 is the text view's minimum. For "far right", -30 means the panes' width
    // minus 30, so the nick list keeps 30. For "a little left", the nick list grows by 40 from its
    // initial width.
    QTest::addColumn<int>("textWidth"); // relative to the panes' width when negative
    QTest::newRow("far left") << -2000 << 30;
    QTest::newRow("far right") << 2000 << -30;
    QTest::newRow("a little left") << -40 << -(ConversationPanes::InitialNickListWidth + 40);
}

void TestMainWindow::splitterDragClampsAt30() {
    QFETCH(int, dragBy);
    QFETCH(int, textWidth);
    WindowFixture f;
    ConversationPanes& panes = *f.window->panes();
    const int chat = f.openChannel(QStringLiteral("#chat"), {QStringLiteral("amy")});
    f.conversations().setCurrentIndex(chat);
    f.settle();
    BitmapButton* splitter = panes.splitter();
    // The press lands at (7, 10) inside the splitter; start converts that point into the panes'
    // coordinates.
    const QPoint grab(7, 10);
    const int start = splitter->x() + grab.x(); // the pointer, in the panes' coordinates
    // Each move is given relative to the splitter, which follows the pointer.
    auto moveTo = [&](int x) {
        sendMouse(splitter, QEvent::MouseMove, QPoint(x - splitter->x(), 10), Qt::LeftButton);
    };
    sendMouse(splitter, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    // The drag is made in two moves, half the distance and then the full distance. The second move
    // is computed after the splitter has already shifted under the pointer.
    moveTo(start + dragBy / 2);
    moveTo(start + dragBy);
    // The release is made at the same final pointer position, again relative to wherever the
    // splitter now is.
    sendMouse(splitter, QEvent::MouseButtonRelease, QPoint(start + dragBy - splitter->x(), 10),
              Qt::NoButton);

    // With panes 800 wide, "far right" expects a text width of 770 and a list width of 30, while
    // "far left" expects 30 and 770.
    const int expected = textWidth > 0 ? textWidth : panes.width() + textWidth;
    QCOMPARE(panes.textView(chat)->width(), expected);
    QCOMPARE(panes.nickList(chat)->width(), panes.width() - expected);
    // The new width is also stored on the conversation, and that stored value is what the tab
    // restores later.
    QCOMPARE(f.conversations().conversationAt(chat)->nickListWidth, panes.width() - expected);
}

void TestMainWindow::nickRowsPaintedInTheirClassColour() {
    WindowFixture f;
    // With "nickcolours" set to 0, each row is expected in the slot colour of its rank, set just
    // below.
    f.settings->writeNumber(QStringLiteral("nickcolours"), 0);
    f.network->env.colours[SlotOperator] = rgbColour(220, 0, 0);
    f.network->env.colours[SlotVoice] = rgbColour(0, 160, 0);
    f.network->env.colours[SlotUser] = rgbColour(0, 0, 220);
    const int chat =
        f.openChannel(QStringLiteral("#chat"),
                      {QStringLiteral("plain"), QStringLiteral("+voiced"), QStringLiteral("@op")});
    f.conversations().setCurrentIndex(chat);
    f.settle();
    NickListWidget& list = *f.window->panes()->nickList(chat);
    // Only the viewport is grabbed, so the row rectangles from visualRect line up with the image.
    const QImage image = list.viewport()->grab().toImage();
    // The rows are expected in the order operator, voiced, plain, which is the list's sort order;
    // the check at the end confirms that row 0 is @op.
    const QColor expected[] = {QColor(220, 0, 0), QColor(0, 160, 0), QColor(0, 0, 220)};
    for (int row = 0; row < 3; ++row) {
        const QRect rect = list.visualRect(list.model()->index(row, 0)) & image.rect();
        QVERIFY(!rect.isEmpty());
        QMap<int, int> inkOfColour; // index into expected -> pixels
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                for (int c = 0; c < 3; ++c) {
                    const QColor p = image.pixelColor(x, y);
                    if (qAbs(p.red() - expected[c].red()) + qAbs(p.green() - expected[c].green()) +
                            qAbs(p.blue() - expected[c].blue()) <
                        60)
                        ++inkOfColour[c];
                }
        // The row's own colour must be present: green for row 1, which is "+voiced".
        QVERIFY2(inkOfColour.value(row) > 0, qPrintable(QStringLiteral("row %1").arg(row)));
        // No other rank's colour may appear in the row. A voiced row with red ink in it would make
        // the map hold two keys.
        QCOMPARE(inkOfColour.size(), 1);
    }
    QCOMPARE(list.model()->index(0, 0).data().toString(), QStringLiteral("@op"));
}

void TestMainWindow::nickRowsPaintedInTheirNickColours() {
    WindowFixture f;
    // Setting "nickcolours" to 2 is paired below with the colour-blind-safe palette, against the
    // nick list background.
    f.settings->writeNumber(QStringLiteral("nickcolours"), 2);
    f.goOnline();
    f.network->env.colours[SlotOperator] = rgbColour(220, 0, 0);
    f.network->env.colours[SlotUser] = rgbColour(0, 0, 220);
    const int chat =
        f.openChannel(QStringLiteral("#chat"),
                      {QStringLiteral("@Op"), QStringLiteral("me"), QStringLiteral("plain")});
    f.conversations().setCurrentIndex(chat);
    f.settle();
    NickListWidget& list = *f.window->panes()->nickList(chat);
    const QImage image = list.viewport()->grab().toImage();
    // This separate NickColours is configured like the list's, so it gives the colours the list is
    // expected to draw.
    NickColours nicks;
    nicks.configure(NickColouring::ColourBlindSafe, f.network->env.colour(SlotNickListBackground));
    auto rowOf = [&](const QString& text) {
        for (int row = 0; row < list.model()->rowCount(); ++row)
            if (list.model()->index(row, 0).data().toString() == text)
                return list.visualRect(list.model()->index(row, 0));
        // A name that is not found yields an empty rectangle, and inkOf then returns 0, which
        // fails the positive checks.
        return QRect();
    };
    // The colour is looked up for "op", lowercase and without the "@". The row "@Op" is therefore
    // expected to use its bare nick under RFC 1459 case mapping.
    const QColor opColour = toQColor(nicks.colourOf(u"op", CaseMapping::Rfc1459));
    const QColor plainColour = toQColor(nicks.colourOf(u"plain", CaseMapping::Rfc1459));
    QVERIFY(inkOf(image, rowOf(QStringLiteral("@Op")), opColour) > 0);
    // The operator slot colour must be absent from this row: the nick colour replaces the rank
    // colour on other users' rows.
    QCOMPARE(inkOf(image, rowOf(QStringLiteral("@Op")), QColor(220, 0, 0)), 0);
    QVERIFY(inkOf(image, rowOf(QStringLiteral("plain")), plainColour) > 0);
    // The own row keeps its rank's colour.
    QVERIFY(inkOf(image, rowOf(QStringLiteral("me")), QColor(0, 0, 220)) > 0);
}

void TestMainWindow::enterSendsLineAndFillsHistory() {
    WindowFixture f;
    f.goOnline();
    const int chat = f.openChannel(QStringLiteral("#chat"));
    f.conversations().setCurrentIndex(chat);
    InputBoxWidget& box = *f.window->inputBox();
    // The input box itself holds keyboard focus once the channel is current.
    QWidget* field = f.keyboardFocus();
    QCOMPARE(field, &box);

    QTest::keyClick(field, Qt::Key_Return); // an empty field does nothing
    QCOMPARE(box.historyCount(), 0);
    QTest::keyClicks(field, QStringLiteral("hello   "));
    // The typed text carries three trailing spaces; the check below shows they are dropped from
    // the sent line.
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClicks(field, QStringLiteral("/me waves"));
    // Keypad Enter sends the line just as Return does.
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);

    // Only the first sent line is checked; the history keeps the trimmed "hello" as item 0, oldest
    // first.
    QCOMPARE(f.transport.sent.value(0), QStringLiteral("PRIVMSG #chat :hello"));
    QCOMPARE(box.typedText(), QString());
    QCOMPARE(box.historyCount(), 2);
    QCOMPARE(box.itemText(0), QStringLiteral("hello"));
    QCOMPARE(box.itemText(1), QStringLiteral("/me waves"));
    const TextView& view = *f.conversations().textViewAt(chat);
    // The user's own line is echoed into the channel's view under the nick "me".
    QCOMPARE(view.lineText(0).toString(), QStringLiteral("<me> hello"));

    // Up walks back through the history, Down forward again to an empty field.
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(box.typedText(), QStringLiteral("/me waves"));
    QTest::keyClick(field, Qt::Key_Up);
    QCOMPARE(box.typedText(), QStringLiteral("hello"));
    QTest::keyClick(field, Qt::Key_Down);
    // The first Down returns to "/me waves"; the second moves past the newest item to an empty
    // field.
    QTest::keyClick(field, Qt::Key_Down);
    QCOMPARE(box.typedText(), QString());

    // No inline completion from the history: a typed "h" stays "h".
    QTest::keyClicks(field, QStringLiteral("h"));
    QCOMPARE(box.typedText(), QStringLiteral("h"));
    QTest::keyClick(field, Qt::Key_Return);
    // The last line sent carries the bare "h", so no history text was added to it.
    QCOMPARE(f.transport.sent.value(f.transport.sent.size() - 1),
             QStringLiteral("PRIVMSG #chat :h"));
}

void TestMainWindow::arrowsInEmptyFieldStepThroughTabs() {
    WindowFixture f;
    // This gives three tabs: status at 0, #a at 1 and bob at 2.
    f.openChannel(QStringLiteral("#a"));
    f.conversations().addConversation(QStringLiteral("bob"));
    QWidget* field = f.keyboardFocus();
    QCOMPARE(field, f.window->inputBox());
    QTest::keyClick(field, Qt::Key_Left); // nothing left of the status tab
    QCOMPARE(f.conversations().currentIndex(), 0);
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClick(field, Qt::Key_Right);
    // Each Right press in the empty field moves one tab, so two presses go from the status tab to
    // bob.
    QCOMPARE(f.conversations().currentIndex(), 2);
    QTest::keyClick(field, Qt::Key_Right); // nothing right of the last tab
    QCOMPARE(f.conversations().currentIndex(), 2);
    QTest::keyClicks(field, QStringLiteral("ab"));
    QTest::keyClick(field, Qt::Key_Left); // in typed text the arrow moves the caret only
    QCOMPARE(f.conversations().currentIndex(), 2);
    // With "ab" typed, Left moves the caret from 2 to 1 and leaves the tab alone.
    QCOMPARE(f.window->inputBox()->lineEdit()->cursorPosition(), 1);
    // bob is a private tab, so no splitter shows.
    QVERIFY(!f.window->panes()->splitter()->isVisible());
}

void TestMainWindow::windowTitleNamesWhereTheUserIs_data() {
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("title");
    // The parts are joined with " - " and the program's name is added last. Empty parts are
    // skipped, so a list with nothing left gives only the name.
    QTest::newRow("channel") << QStringList{"#chat"} << QStringLiteral("#chat - Kelpy");
    QTest::newRow("status") << QStringList{"Status"} << QStringLiteral("Status - Kelpy");
    QTest::newRow("with network") << QStringList{"#chat", "Libera.Chat"}
                                  << QStringLiteral("#chat - Libera.Chat - Kelpy");
    QTest::newRow("empty parts left out")
        << QStringList{"", "Libera.Chat", ""} << QStringLiteral("Libera.Chat - Kelpy");
    QTest::newRow("nothing") << QStringList{} << QStringLiteral("Kelpy");
}

void TestMainWindow::windowTitleNamesWhereTheUserIs() {
    QFETCH(QStringList, parts);
    QFETCH(QString, title);
    QCOMPARE(windowTitleOf(parts), title);
}

void TestMainWindow::titleFollowsTheTabShown() {
    WindowFixture f;
    // A new window shows the status tab, so its title starts with "Status".
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Status - Kelpy"));
    f.openChannel(QStringLiteral("#chat"));
    f.conversations().setCurrentIndex(1);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("#chat - Kelpy"));
    f.conversations().addConversation(QStringLiteral("bob"));
    f.conversations().setCurrentIndex(2);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("bob - Kelpy"));
    f.conversations().removeConversation(QStringLiteral("bob"));
    // The expected title is built from whatever tab became current after bob closed, so the test
    // does not fix which tab that is.
    QCOMPARE(f.window->windowTitle(),
             windowTitleOf({f.conversations().currentName()})); // the tab shown after it
    f.network->name = QStringLiteral("Libera.Chat");            // a connection chose the network
    f.conversations().setCurrentIndex(1);
    // Once the network has a name, it sits between the conversation's name and the program's name.
    QCOMPARE(f.window->windowTitle(), QStringLiteral("#chat - Libera.Chat - Kelpy"));
}

// The topic's links are links of the line: an address goes out as clicked, a channel name
// asks for its channel; the text shown has no formatting codes.
void TestMainWindow::topicLineLinks() {
    TopicLine line(QStringLiteral("#chat"));
    // The control characters around "Rules" do not appear in the shown text, as the accessible
    // name checked next shows.
    line.showTopic(QStringLiteral("\x02Rules\x02: https://kelpy.test/a?b=1&c=<2> then #help"));
    QCOMPARE(line.label()->accessibleName(),
             QStringLiteral("Rules: https://kelpy.test/a?b=1&c=<2> then #help"));
    // The label's rich text escapes "<" and ">", so "<2>" shows literally instead of being read as
    // a tag.
    QVERIFY2(line.label()->text().contains("&lt;2&gt;"), qPrintable(line.label()->text()));
    QSignalSpy addresses(&line, &TopicLine::linkClicked);
    QSignalSpy channels(&line, &TopicLine::channelRequested);
    // Only references of the form "topic-link:N" with a valid index act. Index 0 is the address
    // and index 1 is the channel, while index 2, the non-number and the foreign address emit
    // nothing.
    for (const char* reference :
         {"topic-link:0", "topic-link:1", "topic-link:2", "topic-link:x", "https://elsewhere.test"})
        emit line.label()->linkActivated(QString::fromLatin1(reference));
    QCOMPARE(addresses.size(), 1);
    // The address link ends before the "<", so the clicked value stops at "c=".
    QCOMPARE(addresses[0][0].toString(), QStringLiteral("https://kelpy.test/a?b=1&c="));
    QCOMPARE(channels.size(), 1);
    QCOMPARE(channels[0][0].toString(), QStringLiteral("#help"));
    line.showTopic(QString());
    // An empty topic is announced as "No topic".
    QCOMPARE(line.label()->accessibleName(), QStringLiteral("No topic"));
}

// A double click opens the line for editing only for a channel operator; Enter sends TOPIC,
// Escape sends nothing, and either way the line shows the topic again.
void TestMainWindow::topicLineEditedByOperators_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("sent");
    QTest::newRow("operator, Enter")
        << "@me" << int(Qt::Key_Return) << QStringList{"TOPIC #chat :old and new"};
    QTest::newRow("operator, Escape") << "@me" << int(Qt::Key_Escape) << QStringList{};
    // The voiced row never opens an editor, so its key is unused and nothing may be sent.
    QTest::newRow("voiced member") << "+me" << int(Qt::Key_Return) << QStringList{};
}

void TestMainWindow::topicLineEditedByOperators() {
    QFETCH(QString, member);
    QFETCH(int, key);
    QFETCH(QStringList, sent);
    WindowFixture f;
    f.goOnline();
    // The member nick "me" is the user's own nick, so its prefix decides whether the user may edit
    // the topic.
    const int tab = f.openChannel(QStringLiteral("#chat"), {member, QStringLiteral("bob")});
    f.conversations().setCurrentIndex(tab);
    f.conversations().setTopic(tab, QStringLiteral("old"));
    TopicLine* line = f.window->panes()->topicLine(tab);
    QVERIFY(line && line->isVisible());
    QCOMPARE(line->label()->accessibleName(), QStringLiteral("old"));
    // The topic line sits wholly above the channel's text view.
    QVERIFY(line->geometry().bottom() < f.window->panes()->textView(tab)->geometry().top());
    QTest::mouseDClick(line->label(), Qt::LeftButton, {}, QPoint(5, 5));
    const bool operatorEdits = member.startsWith(QLatin1Char('@'));
    QCOMPARE(line->isEditing(), operatorEdits);
    if (operatorEdits) {
        QCOMPARE(line->editor()->text(), QStringLiteral("old"));
        // End moves the caret past "old", so the typed text is appended to make "old and new".
        QTest::keyClick(line->editor(), Qt::Key_End);
        QTest::keyClicks(line->editor(), QStringLiteral(" and new"));
        QTest::keyClick(line->editor(), Qt::Key(key));
    }
    // Whether Enter, Escape or no edit at all, the line is no longer editing.
    QVERIFY(!line->isEditing());
    QCOMPARE(f.transport.sent, sent);
    QCOMPARE(line->label()->accessibleName(), QStringLiteral("old")); // until the server says
}

// A left click on the cross or a middle click on the tab does what "Close tab" does: a
// channel is left (its tab waits for the server), a private tab closes without a word sent.
void TestMainWindow::closeCrossAndMiddleClickCloseTabs_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("sent");
    QTest::addColumn<bool>("tabGoes");
    QTest::newRow("channel cross")
        << "#chat" << int(Qt::LeftButton) << "PART #chat :Quillbury Kelpy v1.0" << false;
    QTest::newRow("channel middle")
        << "#chat" << int(Qt::MiddleButton) << "PART #chat :Quillbury Kelpy v1.0" << false;
    QTest::newRow("private cross") << "bob" << int(Qt::LeftButton) << QString() << true;
    QTest::newRow("private middle") << "bob" << int(Qt::MiddleButton) << QString() << true;
}

void TestMainWindow::closeCrossAndMiddleClickCloseTabs() {
    QFETCH(QString, name);
    QFETCH(int, button);
    QFETCH(QString, sent);
    QFETCH(bool, tabGoes);
    WindowFixture f;
    f.goOnline();
    // The kind of tab is chosen from the name alone: "#chat" opens a channel and "bob" a private
    // tab.
    if (ConversationSet::isChannelName(name))
        f.openChannel(name);
    else
        f.conversations().addConversation(name);
    TabStrip& tabs = *f.window->tabStrip();
    const QPoint at =
        button == Qt::LeftButton ? tabs.closeButtonRect(1).center() : tabs.tabRect(1).center();
    const qsizetype before = f.transport.sent.size();
    // The status tab has no cross, and a middle click leaves it be.
    QVERIFY(tabs.closeButtonRect(0).isEmpty());
    QTest::mouseClick(&tabs, Qt::MiddleButton, {}, tabs.tabRect(0).center());
    // This left click lands near the status tab's right edge, at y = 8, where a cross would be,
    // and must do nothing.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, QPoint(tabs.tabRect(0).right() - 5, 8));
    QCOMPARE(f.conversations().count(), 2);
    QCOMPARE(f.transport.sent.size(), before);
    // A press that leaves the cross before its release closes nothing.
    QTest::mousePress(&tabs, Qt::MouseButton(button), {}, at);
    // The release is over the status tab's centre, away from where the press began.
    QTest::mouseRelease(&tabs, Qt::MouseButton(button), {}, tabs.tabRect(0).center());
    QCOMPARE(f.conversations().count(), 2);

    QTest::mouseClick(&tabs, Qt::MouseButton(button), {}, at);
    // mid(before) keeps only the lines sent by the close itself.
    QCOMPARE(f.transport.sent.mid(before), sent.isEmpty() ? QStringList() : QStringList{sent});
    QCOMPARE(f.conversations().count(), tabGoes ? 1 : 2);
    QCOMPARE(f.conversations().currentIndex(), 0); // closing never selected the tab
}

void TestMainWindow::fullScreenReturnsToThePreviousPlace_data() {
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal window") << false;
    QTest::newRow("maximised window") << true;
}

void TestMainWindow::fullScreenReturnsToThePreviousPlace() {
    QFETCH(bool, maximised);
    WindowFixture f;
    MainWindow& window = *f.window;
    // This geometry is the normal placement, which the maximised row expects back at the very end.
    window.setGeometry(40, 50, 500, 400);
    if (maximised) window.showMaximized();
    // QTRY is used because the window system applies maximising later, not during the call.
    QTRY_COMPARE(window.isMaximized(), maximised);
    const QRect before = window.geometry();
    QTest::keyClick(f.keyboardFocus(), Qt::Key_F11);
    QTRY_VERIFY(window.isFullScreen());
    // The window's own full-screen flag must agree with Qt's state, and the menu bar hides while
    // in full screen.
    QVERIFY(window.isFullScreenMode());
    QVERIFY(!window.menuBar()->isVisible());
    QTest::keyClick(f.keyboardFocus(), Qt::Key_F11);
    QTRY_VERIFY(!window.isFullScreen());
    // A second F11 returns both the maximised state and the exact geometry from before full
    // screen.
    QCOMPARE(window.isMaximized(), maximised);
    QTRY_COMPARE(window.geometry(), before);
    QVERIFY(window.menuBar()->isVisible());
    if (maximised) {
        window.showNormal(); // and the place it had before it was maximised
        QTRY_COMPARE(window.geometry(), QRect(40, 50, 500, 400));
    }
}

void TestMainWindow::connectCaptionFollowsConnection() {
    WindowFixture f;
    // The first QMenu child is taken as the File menu; value(0) gives nullptr if there is none, so
    // the next check fails instead of crashing.
    QMenu* file = f.window->menuBar()->findChildren<QMenu*>().value(0);
    QVERIFY(file);
    QCOMPARE(file->title(), QStringLiteral("&File"));
    QAction* connect = f.window->action(CmdConnect);
    QCOMPARE(connect->text(), QStringLiteral("&Connect"));
    // One action object changes its caption with the connection's menu calls, back and forth.
    f.connection->menuShowDisconnect();
    QCOMPARE(connect->text(), QStringLiteral("&Disconnect"));
    f.connection->menuShowConnect();
    QCOMPARE(connect->text(), QStringLiteral("&Connect"));
    QVERIFY(f.window->action(CmdExit));
    QVERIFY(f.window->action(CmdAbout));
}

// The lag the connection measured is the status tab's tool tip; an unknown lag shows none.
void TestMainWindow::statusTabToolTipShowsTheLag() {
    WindowFixture f;
    f.window->show();
    TabStrip* tabs = f.window->tabStrip();
    const auto hoverStatusTab = [&] {
        QToolTip::hideText(); // the last one goes away after a moment
        // If the previous tip does not hide within 2000 ms, the lambda returns "stuck", so the
        // comparison fails with a visible reason.
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000)) return QString("stuck");
        const QPoint at = tabs->tabRect(0).center();
        // A tool tip event is synthesised at the status tab's centre, instead of waiting for the
        // pointer to hover.
        QHelpEvent help(QEvent::ToolTip, at, tabs->mapToGlobal(at));
        QApplication::sendEvent(tabs, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(hoverStatusTab(), QString());
    emit f.connection->lagChanged(250);
    // A lag of 250 ms is shown in seconds as 0.25.
    QCOMPARE(hoverStatusTab(), QStringLiteral("Lag: 0.25 s"));
    // A lag of -1 clears the tip.
    emit f.connection->lagChanged(-1); // a new connection, not measured yet
    QCOMPARE(hoverStatusTab(), QString());
}

void TestMainWindow::missingHelpFileShowsMessage() {
    WindowFixture f;
    QString shown;
    // Triggering the action does not return while the box is open. The zero timer fires from the
    // box's own event loop, reads the box, and accepts it so that trigger returns.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
            // The informative text ends with the name of the file that could not be opened.
            QVERIFY(box->informativeText().endsWith(QStringLiteral("help.html")));
            box->accept();
        }
    });
    f.window->action(CmdHelpContents)->trigger();
    QCOMPARE(shown, QStringLiteral("ERROR!|Can't open help file :-("));
}

void TestMainWindow::helpOpensInItsOwnWindow() {
    WindowFixture f;
    // The help page is written under the fixture's install directory, where the help action looks
    // for it.
    QDir().mkpath(f.installDir() + QStringLiteral("help"));
    QFile page(f.installDir() + QStringLiteral("help/help.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Getting connected</h1></body></html>");
    page.close();
    f.window->action(CmdHelpContents)->trigger();
    // The help browser is created as a child of the main window, which is why findChild on the
    // window finds it.
    auto* browser = f.window->findChild<QTextBrowser*>();
    QVERIFY(browser);
    QTRY_VERIFY(browser->isVisible());
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Getting connected")));
}

void TestMainWindow::welcomeBannerLines_data() {
    QTest::addColumn<int>("tstamps");
    QTest::addColumn<QString>("prefix");
    QTest::newRow("plain") << 0 << QString();
    QTest::newRow("time stamps") << 1 << QStringLiteral("[14:07] ");
}

void TestMainWindow::welcomeBannerLines() {
    QFETCH(int, tstamps);
    QFETCH(QString, prefix);
    WindowFixture f; // "splashscr" 0: the banner comes without a box
    const TextView& status = *f.conversations().textViewAt(0);
    // The status view already holds four lines, so the banner's four lines land at indexes 4 to 7.
    QCOMPARE(status.lineCount(), 4);
    f.settings->writeNumber(QStringLiteral("tstamps"), tstamps);
    showWelcomeBanner(*f.network, QString());
    const QStringList texts = {QStringLiteral("==================="),
                               QStringLiteral("Welcome to Kelpy, version 1.0"),
                               QStringLiteral("Internet Relay Chat client for the Linux desktop"),
                               QStringLiteral("-------------------")};
    // The four colours step from red towards blue down the banner, from (255, 0, 64) to (128, 0,
    // 192).
    const quint32 colours[] = {rgbColour(255, 0, 64), rgbColour(192, 0, 128),
                               rgbColour(160, 0, 160), rgbColour(128, 0, 192)};
    for (int i = 0; i < 4; ++i) {
        // With time stamps on, each banner line starts with the stamp.
        QCOMPARE(status.lineText(4 + i).toString(), prefix + texts[i]);
        QCOMPARE(status.lineColour(4 + i), colours[i]);
    }
}

void TestMainWindow::splashBoxSitsOverOwner() {
    // For an owner 480 by 640 at (100, 50), the box's top left is at (220, 316).
    QCOMPARE(SplashBox::placeOver(QRect(100, 50, 480, 640)), QPoint(100 + 120, 50 + 244 + 22));
}

void TestMainWindow::splashClosesOnAClickAKeyOrByItself_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("letter key") << "a";
    QTest::newRow("escape") << "escape";
    QTest::newRow("nothing, two seconds") << "wait";
}

void TestMainWindow::splashClosesOnAClickAKeyOrByItself() {
    QFETCH(QString, how);
    WindowFixture f;
    // The splash is a dialog owned by the window; exec below blocks until it closes.
    SplashBox splash(f.window.get());
    QElapsedTimer shown;
    bool openAfterShift = false;
    // The zero timer fires inside exec's loop, so the clock starts and the input is sent while the
    // box is up.
    QTimer::singleShot(0, [&] {
        shown.start();
        QTest::keyClick(&splash, Qt::Key_Shift); // a lone modifier is no answer
        openAfterShift = splash.isVisible();
        if (how == QLatin1String("click"))
            QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(120, 40));
        else if (how == QLatin1String("a"))
            QTest::keyClick(&splash, Qt::Key_A);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(&splash, Qt::Key_Escape);
    });
    splash.exec();
    QVERIFY(openAfterShift);
    if (how == QLatin1String("wait"))
        QVERIFY(shown.elapsed() >= SplashBox::ShownFor * 9 / 10); // a coarse timer may be early
    else
        QVERIFY(shown.elapsed() < SplashBox::ShownFor);
    // The splash's timeout is 2000 ms, which sets the bounds used above.
    QCOMPARE(SplashBox::ShownFor, 2000);
}

void TestMainWindow::aboutBoxNamesTheProgramAndLinksToHelp() {
    WindowFixture f;
    QDir().mkpath(f.installDir() + QStringLiteral("help"));
    QFile page(f.installDir() + QStringLiteral("help/help.html"));
    QVERIFY(page.open(QIODevice::WriteOnly));
    page.write("<html><body><h1>Getting connected</h1></body></html>");
    page.close();
    QStringList texts;
    // The zero timer runs inside the modal box's loop, collects the title and every label's text,
    // and then activates the help link.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<AboutBox*>(QApplication::activeModalWidget());
        if (!box) return;
        texts.append(box->windowTitle());
        for (const QLabel* label : box->findChildren<QLabel*>())
            texts.append(label->text());
        QVERIFY(box->findChild<QDialogButtonBox*>());
        emit box->findChild<QLabel*>(QStringLiteral("helpLink"))->linkActivated("kelpy-help");
    });
    f.window->action(CmdAbout)->trigger();
    QCOMPARE(texts.value(0), QStringLiteral("About Kelpy"));
    // The labels after the title are expected to hold the name, the version from the build's
    // version macro, and the description.
    QCOMPARE(texts.mid(1, 3), (QStringList{"Kelpy", "Version " KELPY_VERSION,
                                           "Internet Relay Chat client for the Linux desktop"}));
    // The fifth text is the help link's label.
    QVERIFY(texts.value(4).contains(QStringLiteral("Kelpy help")));
    // Activating the help link closed the box, so no modal widget is left; the help window then
    // opens as in the help test.
    QVERIFY(!QApplication::activeModalWidget()); // the about box gave way to the help page
    auto* browser = f.window->findChild<QTextBrowser*>();
    QVERIFY(browser);
    QTRY_VERIFY(browser->isVisible());
    QVERIFY(browser->toPlainText().contains(QStringLiteral("Getting connected")));
}

void TestMainWindow::firstWindowIsLandscape_data() {
    QTest::addColumn<QSize>("room");
    QTest::addColumn<QSize>("size");
    // Every expected size is wider than it is tall. In the first two rows each side is two thirds
    // of the room, rounded: 1024 × 2/3 = 682.7 gives 683.
    QTest::newRow("large screen") << QSize(1920, 1050) << QSize(1280, 700);
    QTest::newRow("square-ish screen") << QSize(1280, 1024) << QSize(853, 683);
    QTest::newRow("tall screen") << QSize(1080, 1900) << QSize(720, 540);
    QTest::newRow("small screen") << QSize(800, 480) << QSize(640, 432);
}

void TestMainWindow::firstWindowIsLandscape() {
    QFETCH(QSize, room);
    QFETCH(QSize, size);
    QCOMPARE(firstWindowSize(room), size);
}

void TestMainWindow::startupSplashComesBeforeTheBanner() {
    int linesWhileShown = -1;
    // The watcher is started before the fixture exists, because building the fixture with the
    // splash turned on does not return while the box is open.
    QTimer watcher; // the box opens once the window runs its start-up display
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<SplashBox*>(QApplication::activeModalWidget());
        if (!box) return;
        watcher.stop();
        // The line count of the status view is read while the box is up.
        linesWhileShown =
            box->parentWidget()->findChild<ConversationPanes*>()->textView(0)->model().lineCount();
        // A click closes the box, so start-up can go on to the banner.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(10, 10));
    });
    watcher.start();
    WindowFixture f(1); // "splashscr" 1
    // The banner's four lines arrive after the box closes.
    QTRY_COMPARE(f.conversations().textViewAt(0)->lineCount(), 4);
    // The status view was still empty while the box showed, so the splash came first.
    QCOMPARE(linesWhileShown, 0);
    QCOMPARE(f.conversations().textViewAt(0)->lineCount(), 4);
}

void TestMainWindow::historyLineReopensItsClosedConversation() {
    // A line found by the history search, in a channel whose tab was closed: choosing it
    // opens the tab again (not joined), shows it and scrolls its view to the line.
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("history.db"))); // outlives the window
    WindowFixture f;
    // The window's history is pointed at the store before any channel is opened.
    f.environment->history = &store;
    f.set("historylines", 200);
    f.set("logchan", 1); // the channel's lines are kept after its tab closes
    const int tab = f.openChannel(QStringLiteral("#old"));
    f.addLines(QStringLiteral("#old"), 600, QStringLiteral("old line"));
    f.window->closeConversationTab(tab);
    // After closing, the conversation is gone from the set, which is the state the search result
    // must recover from.
    QCOMPARE(f.conversations().findConversation(QStringLiteral("#old")), -1);
    std::vector<HistoryHit> hits;
    // The quoted query searches for the phrase and allows at most 10 hits. The result arrives
    // through the callback, which may run later, hence the QTRY below.
    store.search(parseHistoryQuery(QStringLiteral("\"old line 17\"")), 10,
                 [&](const HistorySearchResult& result) { hits = result.hits; });
    QTRY_COMPARE(hits.size(), size_t(1));
    f.window->showHistoryLine(hits.front());
    const int reopened = f.conversations().findConversation(QStringLiteral("#old"));
    QVERIFY(reopened > 0);
    QCOMPARE(f.conversations().currentIndex(), reopened);
    // The reopened tab shows the channel's past lines only; it is not marked joined.
    QVERIFY(!f.conversations().conversationAt(reopened)->joined);
    TextViewWidget* view = f.window->panes()->textView(reopened);
    // The view records the match it was scrolled to; a negative line would mean no match was
    // shown.
    const int line = view->shownMatch().line;
    QVERIFY(line >= 0);
    TextView& model = *f.conversations().textViewAt(reopened);
    // The matched line is requested and may load later, hence the QTRY before its text is
    // compared.
    model.loadLines(line, line);
    QTRY_VERIFY(model.lineLoaded(line));
    QCOMPARE(model.lineText(line), QStringLiteral("old line 17"));
    bool onScreen = false;
    // The match passes only if one of the lines currently laid out on screen is the matched line.
    for (const TextView::VisibleLine& visible : view->model().visibleLines())
        onScreen = onScreen || visible.line == line;
    QVERIFY(onScreen);
}

// QTEST_MAIN supplies main, creating the QApplication that these widget tests need. The moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
