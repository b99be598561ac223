// What the main window adds for everyday chat: formatted lines drawn in their colours and
// copied as visible text, links opened by a click but not by a drag, channel names joined by
// a double-click, Tab completing nicks, the find bar, and who gets a notification.
#include "support/WindowFixture.h"

#include "conversations/OutputPipeline.h"
#include "prediction/CompletionPopup.h"
#include "prediction/WordCompletion.h"
#include "shell/AttentionWatcher.h"
#include "shell/ConversationPanes.h"
#include "shell/FindBar.h"
#include "shell/InputBoxWidget.h"
#include "textview/FontMeasurer.h"
#include "textview/TextView.h"
#include "textview/TextViewWidget.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

namespace {

// Records the addresses QDesktopServices would hand to the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    QStringList opened;
  public slots:
    void open(const QUrl& url) { opened << url.toString(); }
};

struct ChatWindow : WindowFixture {
    int channel = -1;
    UrlRecorder urls;

    ChatWindow() {
        set("whsp_enable", 0);
        goOnline();
        channel = openChannel(QStringLiteral("#x"), {"me", "@Alice", "alan", "bob"});
        // #x must be current and settled before view() is used, because view() looks up the pane
        // by the stored conversation index.
        conversations().setCurrentIndex(channel);
        settle();
        // The handlers are registered only once the window is up. The destructor removes the same
        // three schemes, so a later fixture never reaches a recorder that has already been
        // destroyed.
        for (const char* scheme : Schemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");
    }
    ~ChatWindow() {
        for (const char* scheme : Schemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Shared by the constructor and the destructor, so registering and unregistering always cover
    // the same schemes.
    static constexpr const char* Schemes[] = {"http", "mailto", "ftp"};
    TextViewWidget& view() { return *window->panes()->textView(channel); }
    void say(const QString& text, quint32 colour = 0) {
        showLine(*network, QStringLiteral("#x"), text, colour);
        settle();
    }
    // The point just right of the boundary before character index of the newest line.
    QPoint at(int index) {
        const TextView& model = view().model();
        const std::vector<TextView::VisibleLine> lines = model.visibleLines();
        const QStringView text = model.lineText(lines.front().line);
        // Adding one pixel to the width of the first index characters lands inside character index
        // rather than on its left edge. For example, at(6) on "<bob> bold and red end" falls on
        // the "b" of "bold".
        const int x = window->measurer().extent(text.left(index)) + 1;
        // TextMargin shifts x past the view's left margin, and top + 6 puts y a few pixels inside
        // the line's row.
        return {TextViewWidget::TextMargin + x, lines.front().top + 6};
    }
    void mouse(QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
        QWidget* viewport = view().viewport();
        // A move names no button in the button field, while a press or release names the left
        // button. The buttons argument is the held state, so a drag is a move with LeftButton
        // held.
        QMouseEvent event(type, point, viewport->mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          Qt::NoModifier);
        // sendEvent delivers the event at once, and settle then lets whatever it triggered run
        // before the next step.
        QApplication::sendEvent(viewport, &event);
        settle();
    }
    void click(QPoint point) {
        mouse(QEvent::MouseButtonPress, point, Qt::LeftButton);
        // The release passes NoButton as the held state because the button has just gone up.
        mouse(QEvent::MouseButtonRelease, point, Qt::NoButton);
    }
    QImage shot() {
        // Renders the viewport offscreen into RGB32, so colours can be counted without grabbing
        // the screen.
        QImage image(view().viewport()->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        view().viewport()->render(&painter);
        return image;
    }
    static int count(const QImage& image, QRgb colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += (image.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
        return n;
    }
    QString input() const { return window->inputBox()->lineEdit()->text(); }
    void tab() {
        // Tab goes to whatever holds the focus, as a real key press would, and
        // tabCompletesAndCycles checks that the focus stays in the input box afterwards.
        QTest::keyClick(keyboardFocus(), Qt::Key_Tab);
        settle();
    }
};

} // namespace

class TestChatView : public QObject {
    Q_OBJECT
  private slots:
    void colouredRunsArePaintedUnlessPlainText();
    void dragAcrossFormattingCopiesVisibleText();
    void clickOpensLinkDragDoesNot();
    void otherLinksAskFirst_data();
    void otherLinksAskFirst();
    void doubleClickOnChannelJoins();
    void tabCompletesAndCycles();
    void tabBelongsToOpenPopup();
    void findBarHighlightsAndScrolls();
    void highlightsAndPrivateMessagesWantAttention();
};

void TestChatView::colouredRunsArePaintedUnlessPlainText() {
    ChatWindow w;
    // The coloured run between the colour control and the reset must paint more than 100 red
    // pixels. After the plain-text setting and applyColours, it must paint none.
    w.say(QStringLiteral("\u000300,04 RED RED RED \u000f plain"));
    const QRgb red = qRgb(255, 0, 0);
    QVERIFY(ChatWindow::count(w.shot(), red) > 100);
    w.set("plaintext", 1);
    w.window->applyColours();
    w.settle();
    QCOMPARE(ChatWindow::count(w.shot(), red), 0);
}

void TestChatView::dragAcrossFormattingCopiesVisibleText() {
    ChatWindow w;
    w.say(QStringLiteral("<bob> \u0002bold\u0002 and \u00034,5red\u000f end"));
    // lineText holds only the visible characters with the control bytes removed, so the indices
    // given to at() count visible characters.
    QCOMPARE(w.view().model().lineText(w.view().model().lineCount() - 1),
             u"<bob> bold and red end");
    // Clearing the clipboard first keeps stale text from satisfying the check.
    QGuiApplication::clipboard()->clear();
    // The drag runs from index 6, the "b" of "bold", through 14 to 18, just after "red". That
    // copies the 12 characters "bold and red" on release.
    w.mouse(QEvent::MouseButtonPress, w.at(6), Qt::LeftButton);
    w.mouse(QEvent::MouseMove, w.at(14), Qt::LeftButton);
    w.mouse(QEvent::MouseMove, w.at(18), Qt::LeftButton);
    w.mouse(QEvent::MouseButtonRelease, w.at(18), Qt::NoButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"bold and red");
}

void TestChatView::clickOpensLinkDragDoesNot() {
    ChatWindow w;
    w.say(QStringLiteral("<bob> see http://x.org/a, then"));
    // Index 3 is in the nick, so the click must open nothing.
    w.click(w.at(3)); // on "bob": nothing
    QVERIFY(w.urls.opened.isEmpty());
    // Index 12 is the second "t" of "http", since "<bob> see " takes indices 0 to 9. A hover there
    // with no button held must show the hand cursor.
    w.mouse(QEvent::MouseMove, w.at(12), Qt::NoButton);
    QVERIFY(w.view().viewport()->cursor().shape() == Qt::PointingHandCursor);
    w.click(w.at(12));
    QCOMPARE(w.urls.opened, QStringList{"http://x.org/a"});
    QVERIFY(w.dialogs.questions.isEmpty()); // a web address opens without a question
    // A drag that starts on the link selects and opens nothing.
    w.mouse(QEvent::MouseButtonPress, w.at(12), Qt::LeftButton);
    w.mouse(QEvent::MouseMove, w.at(20), Qt::LeftButton);
    w.mouse(QEvent::MouseMove, w.at(24), Qt::LeftButton);
    w.mouse(QEvent::MouseButtonRelease, w.at(24), Qt::NoButton);
    // The drag from 12 to 24 copies the characters up to the comma, cut mid-word, so a drag
    // selects by character even when it starts on a link. The open count staying at 1 shows the
    // press opened nothing.
    QCOMPARE(QGuiApplication::clipboard()->text(), u"tp://x.org/a");
    QCOMPARE(w.urls.opened.size(), 1);
}

// A link that starts a program other than the browser opens only once the user says yes to a
// question naming it; a mail link loses the fields that could attach files.
void TestChatView::otherLinksAskFirst_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    // The subject survives and the attach field is dropped from what the user is asked about and
    // what is opened.
    QTest::newRow("mail") << "mailto:bob@x.org?subject=hi&attach=/home/me/.ssh/id_rsa"
                          << "mailto:bob@x.org?subject=hi";
    QTest::newRow("ftp") << "ftp://x.org/file"
                         << "ftp://x.org/file";
}

void TestChatView::otherLinksAskFirst() {
    QFETCH(QString, link);
    QFETCH(QString, opened);
    ChatWindow w;
    w.say(QStringLiteral("<bob> ") + link);
    w.dialogs.confirmAnswer = false;
    // Index 10 is the first character after "<bob> ", which is the start of the link.
    w.click(w.at(10));
    QCOMPARE(w.dialogs.questions.size(), 1);
    QVERIFY2(w.dialogs.questions.front().startsWith(QStringLiteral("Open link|")),
             qPrintable(w.dialogs.questions.front()));
    // The question must end with the address that will actually be opened, so the user is shown
    // the address with the dropped fields already removed.
    QVERIFY2(w.dialogs.questions.front().endsWith(QLatin1Char('\n') + opened),
             qPrintable(w.dialogs.questions.front()));
    QVERIFY(w.urls.opened.isEmpty()); // the answer was no
    w.dialogs.confirmAnswer = true;
    w.click(w.at(10));
    // Each click asks again, so a yes only opens this one time.
    QCOMPARE(w.dialogs.questions.size(), 2);
    QCOMPARE(w.urls.opened, QStringList{opened});
}

void TestChatView::doubleClickOnChannelJoins() {
    ChatWindow w;
    w.say(QStringLiteral("<bob> come to #other, or #x"));
    // Index 16 falls inside "#other", which starts at index 14. The join is sent in lower case.
    w.mouse(QEvent::MouseButtonDblClick, w.at(16), Qt::LeftButton);
    QCOMPARE(w.transport.sent, QStringList{"join #other"});
    // A channel already open is shown, not joined again.
    const int status = 0;
    w.conversations().setCurrentIndex(status);
    w.settle();
    w.conversations().setCurrentIndex(w.channel);
    w.settle();
    // A double click near the trailing "#x", which is already open, must send nothing and leave #x
    // as the current conversation.
    w.mouse(QEvent::MouseButtonDblClick, w.at(26), Qt::LeftButton);
    QCOMPARE(w.transport.sent.size(), 1);
    QCOMPARE(w.conversations().currentIndex(), w.channel);
}

void TestChatView::tabCompletesAndCycles() {
    ChatWindow w;
    // Making alan a recent speaker ranks him ahead of Alice for "a". Tab then cycles alan, Alice,
    // alan, wrapping after the two matches.
    w.network->conversations.conversationAt(w.channel)->recentSpeakers = {"alan"};
    QTest::keyClicks(w.keyboardFocus(), QStringLiteral("a"));
    w.tab();
    QCOMPARE(w.input(), u"alan: ");
    w.tab();
    QCOMPARE(w.input(), u"Alice: ");
    w.tab();
    QCOMPARE(w.input(), u"alan: ");
    QTest::keyClicks(w.keyboardFocus(), QStringLiteral("hi B"));
    w.tab();
    // Matching is case-insensitive and uses the nick list's spelling. Away from the start of the
    // line the suffix is a space, not ": ".
    QCOMPARE(w.input(), u"alan: hi bob ");
    QVERIFY(w.window->inputBox()->lineEdit()->hasFocus()); // Tab did not move the focus
}

void TestChatView::tabBelongsToOpenPopup() {
    ChatWindow w;
    w.set("whsp_enable", 1);
    QWidget* box = w.keyboardFocus();
    // "/jo" already opens the popup, and Tab completes from it to "/join ".
    QTest::keyClicks(box, QStringLiteral("/jo")); // the command words are known from the start
    w.settle();
    QVERIFY(w.window->completions()->popup());
    w.tab();
    QCOMPARE(w.input(), u"/join ");
}

void TestChatView::findBarHighlightsAndScrolls() {
    ChatWindow w;
    w.say(QStringLiteral("<bob> the needle is here"));
    // The 300 filler lines push the needle line off the bottom, so the view starts scrolled to the
    // end.
    w.addLines(QStringLiteral("#x"), 300, QStringLiteral("hay"));
    w.settle();
    TextView& model = w.view().model();
    const int scrolledToEnd = model.scrollPos();
    QTest::keySequence(w.keyboardFocus(), QKeySequence::Find);
    w.settle();
    FindBar* bar = w.window->findBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->field()->hasFocus());
    QTest::keyClicks(bar->field(), QStringLiteral("NEEDLE"));
    w.settle();
    const TextMatch match = w.view().shownMatch();
    QCOMPARE(match.line, 0);
    // The search ignores case, and start 10 is where "needle" begins after "<bob> the ".
    QCOMPARE(match.start, 10);
    QVERIFY(model.scrollPos() < scrolledToEnd);
    QVERIFY(ChatWindow::count(w.shot(), TextViewWidget::matchColour().rgb()) > 10);
    // Enter goes on to older lines and wraps round to the same, only match.
    QTest::keyClick(bar->field(), Qt::Key_Return);
    QCOMPARE(w.view().shownMatch().line, 0);
    QTest::keyClick(bar->field(), Qt::Key_Escape);
    w.settle();
    QVERIFY(!bar->isVisible());
    // Escape hides the bar and clears the shown match, which is reported as line -1.
    QCOMPARE(w.view().shownMatch().line, -1);
}

void TestChatView::highlightsAndPrivateMessagesWantAttention() {
    ChatWindow w;
    AttentionWatcher& attention = *w.window->attention();
    w.say(QStringLiteral("<bob> hello"), inClass(ClassNormal));
    QVERIFY(!attention.wantsAttention(w.channel));
    w.say(QStringLiteral("<bob> me: look"), inClass(ClassHlight));
    QVERIFY(attention.wantsAttention(w.channel));
    // A private conversation wants attention for an ordinary line, and stops wanting it after a
    // quit line.
    const int query = w.conversations().addConversation(QStringLiteral("zed"));
    showLine(*w.network, QStringLiteral("zed"), QStringLiteral("<zed> psst"), inClass(ClassNormal));
    QVERIFY(attention.wantsAttention(query));
    showLine(*w.network, QStringLiteral("zed"), QStringLiteral("*** zed has quit"),
             inClass(ClassQuit));
    QVERIFY(!attention.wantsAttention(query));
    // With the window in the background and no notification service, a line notifies
    // nothing and fails nowhere.
    w.window->hide();
    // Nothing is checked here: the test passes if the line is shown without failing.
    w.say(QStringLiteral("<bob> me: again"), inClass(ClassHlight));
}

QTEST_MAIN(TestChatView)
#include "tst_chatview.moc"
