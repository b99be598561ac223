// The word prediction pop-up over the main window's input box: when it opens, what it
// offers, taking a word with the mouse and the keyboard, closing it.
#include "support/WindowFixture.h"

#include "prediction/CompletionPopup.h"
#include "prediction/Dictionary.h"
#include "prediction/WordCompletion.h"
#include "resources/Bitmaps.h"
#include "shell/ConversationPanes.h"
#include "shell/InputBoxWidget.h"
#include "shell/NickListWidget.h"
#include "shell/WidgetDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// A main window whose dictionary holds the seed words, with prediction on.
struct PredictionFixture : WindowFixture {
    // Turns prediction on with the given row count (5 by default), goes online, and makes "#chat"
    // the current conversation. Keyboard focus is set last, so typed keys reach the input box.
    explicit PredictionFixture(int whspmax = 5) {
        set("whsp_enable", 1);
        set("whspmax", whspmax);
        goOnline();
        conversations().setCurrentIndex(openChannel(QStringLiteral("#chat")));
        keyboardFocus();
    }
    InputBoxWidget& box() { return *window->inputBox(); }
    // Null while the pop-up is closed. Tests compare it with nullptr to check that it closed.
    CompletionPopup* popup() { return window->completions()->popup(); }
    // What the pop-up offers, top row first; empty while it is closed.
    QStringList offered() { return popup() ? popup()->words() : QStringList(); }
    // Keys go where the window system would send them: to the focus widget.
    void type(const QString& text) {
        // Keys go to whatever has focus, so a pop-up that took focus would make these tests fail.
        // settle() after each step lets the pop-up update before anything is checked.
        QTest::keyClicks(QApplication::focusWidget(), text);
        settle();
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    }
    // `at` is in pop-up coordinates. The deepest child under the point gets the click, or the
    // pop-up itself when there is none, with the point mapped into that widget.
    void clickAt(QPoint at) {
        QWidget* target = popup()->childAt(at);
        if (!target) target = popup();
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(popup(), at));
        settle();
    }
    int caret() { return box().lineEdit()->cursorPosition(); }
};

} // namespace

class TestPrediction : public QObject {
    Q_OBJECT
  private slots:
    void seededWordsByCount_data();
    void seededWordsByCount();
    void refreshRules_data();
    void refreshRules();
    void countAndSwitchReadAtEachChange();
    void popupSitsAboveTheBoxAndGrowsUpward();
    void yesReplacesTheLastWord_data();
    void yesReplacesTheLastWord();
    void noAndTheWordItself();
    void keyboard_data();
    void keyboard();
    void closedPopupLeavesTheBoxKeysAlone();
    void tabCompletesANickBeforeAWord_data();
    void tabCompletesANickBeforeAWord();
    void focusLeavingTheBoxCloses();
    void sentWordsAreOfferedNewestFirst();
    void yesAndNoPictures();
    void promptFieldsOfferOneCompletion();
};

// Rows run top first. A higher count adds rows above, so the bottom row, next to the box, stays
// "/whois". Counts above 5 act as 5 and counts below 1 act as 1.
void TestPrediction::seededWordsByCount_data() {
    QTest::addColumn<int>("whspmax");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("/w, 1") << 1 << "/w" << QStringList{"/whois"};
    QTest::newRow("/w, 2") << 2 << "/w" << QStringList{"/whowas", "/whois"};
    QTest::newRow("/w, 3") << 3 << "/w" << QStringList{"/who", "/whowas", "/whois"};
    // Typing "/who" with 3 rows offers only two: a word equal to what is typed is not offered,
    // only longer ones.
    QTest::newRow("/who, 3") << 3 << "/who" << QStringList{"/whowas", "/whois"};
    QTest::newRow("/, 5") << 5 << "/" << QStringList{"/list", "/invite", "/msg", "/part", "/join"};
    QTest::newRow("above 5 counts as 5")
        << 9 << "/" << QStringList{"/list", "/invite", "/msg", "/part", "/join"};
    QTest::newRow("below 1 counts as 1") << 0 << "/w" << QStringList{"/whois"};
}

void TestPrediction::seededWordsByCount() {
    QFETCH(int, whspmax);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    PredictionFixture f(whspmax);
    f.type(typed);
    QCOMPARE(f.offered(), expected);
    QVERIFY(f.popup()->isVisible());
    QVERIFY(f.box().hasFocus()); // the pop-up never takes the keyboard
}

void TestPrediction::refreshRules_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected"); // empty: closed
    QTest::newRow("one character with words")
        << "/" << QStringList{"/list", "/invite", "/msg", "/part", "/join"};
    QTest::newRow("last word after a space")
        << "hi /wh" << QStringList{"/who", "/whowas", "/whois"};
    QTest::newRow("ends with a space") << "/w " << QStringList{};
    QTest::newRow("first character never learned") << "zz" << QStringList{};
    QTest::newRow("start not in the dictionary") << "/wx" << QStringList{};
    QTest::newRow("stored, nothing longer") << "/kick" << QStringList{};
    QTest::newRow("case counts") << "/W" << QStringList{};
    // The typed word is 2002 characters, longer than any stored word, so nothing matches.
    QTest::newRow("longer than any stored word")
        << "/w" + QString(2000, QLatin1Char('w')) << QStringList{};
}

void TestPrediction::refreshRules() {
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    PredictionFixture f;
    // Each case starts from an open pop-up. Two backspaces empty the field and close it. "/w" is
    // typed again and selected, so the case's text replaces it and must close or refill the
    // pop-up.
    f.type(QStringLiteral("/w")); // open first: each rule must close it, or refill it
    QVERIFY(f.popup());
    f.key(Qt::Key_Backspace);
    f.key(Qt::Key_Backspace);
    QCOMPARE(f.offered(), QStringList()); // the empty field
    f.type(QStringLiteral("/w"));
    f.box().lineEdit()->selectAll();
    f.type(typed);
    QCOMPARE(f.offered(), expected);
}

// Settings are read on each change of the text, not when they are set. With prediction off, "o"
// makes "/who" and nothing shows. Backspace gives "/wh", still closed. After turning it on, a
// second backspace gives "/w" and 3 rows.
void TestPrediction::countAndSwitchReadAtEachChange() {
    PredictionFixture f(1);
    f.type(QStringLiteral("/w"));
    QCOMPARE(f.offered(), QStringList{"/whois"});
    f.set("whspmax", 3);
    f.type(QStringLiteral("h"));
    QCOMPARE(f.offered(), (QStringList{"/who", "/whowas", "/whois"}));
    f.set("whsp_enable", 0);
    f.type(QStringLiteral("o"));
    QCOMPARE(f.offered(), QStringList()); // off: a change shows nothing
    f.key(Qt::Key_Backspace);
    QCOMPARE(f.offered(), QStringList());
    f.set("whsp_enable", 1);
    f.key(Qt::Key_Backspace);
    QCOMPARE(f.offered().size(), 3);
}

void TestPrediction::popupSitsAboveTheBoxAndGrowsUpward() {
    PredictionFixture f(1);
    const QRect box(f.box().mapTo(f.window.get(), QPoint(0, 0)), f.box().size());
    f.type(QStringLiteral("/w"));
    QRect shown = f.popup()->geometry();
    // Three rows make 3 × 18 + 2 = 56, as checked below.
    QCOMPARE(shown.height(), 20); // 18 a row, and the border
    QCOMPARE(shown.bottom() + 1, box.top());
    // The pop-up starts 3/10 of the box width from the box's left edge. With a 400-pixel box that
    // is 120 pixels in.
    QCOMPARE(shown.left(), box.left() + 3 * box.width() / 10);
    // One pixel left of the yes mark, halfway down the first 18-pixel row, the background reads
    // light yellow.
    const QPoint besideTheWord(f.popup()->yesRect(0).left() - 1, 9);
    QCOMPARE(f.popup()->grab().toImage().pixelColor(besideTheWord), QColor(255, 255, 224));
    f.set("whspmax", 3);
    f.type(QStringLiteral("h"));
    shown = f.popup()->geometry();
    QCOMPARE(shown.height(), 56);
    QCOMPARE(shown.bottom() + 1, box.top());
    QVERIFY(shown.width() >
            f.popup()->fontMetrics().horizontalAdvance(QStringLiteral("/whowas")) + 36);
}

// Rows are /who, /whowas, /whois, top first. The chosen word replaces the last word of the text
// and is followed by a space.
void TestPrediction::yesReplacesTheLastWord_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("result");
    QTest::newRow("after other words") << "hi /wh" << 2 << "hi /whois ";
    QTest::newRow("the whole text") << "/wh" << 0 << "/who ";
    QTest::newRow("after two spaces") << "a  /wh" << 1 << "a  /whowas ";
}

void TestPrediction::yesReplacesTheLastWord() {
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(QString, result);
    PredictionFixture f(3);
    f.type(typed);
    QCOMPARE(f.offered().size(), 3);
    // The caret is put near the start, yet the last word of the text is still what gets replaced.
    f.box().lineEdit()->setCursorPosition(1); // the caret plays no part
    f.clickAt(f.popup()->yesRect(row).center());
    QCOMPARE(f.box().typedText(), result);
    QCOMPARE(f.caret(), int(result.size()));
    QCOMPARE(f.popup(), nullptr);
    QCOMPARE(QApplication::focusWidget(), &f.box());
    // A single undo brings the typed text back, so the replacement is one undo step.
    f.box().lineEdit()->undo(); // the typed word comes back
    QCOMPARE(f.box().typedText(), typed);
}

void TestPrediction::noAndTheWordItself() {
    PredictionFixture f(3);
    f.type(QStringLiteral("/wh"));
    // x = 8 lands on the word rather than its yes mark, so the click changes nothing and the
    // pop-up stays open.
    f.clickAt(QPoint(8, f.popup()->yesRect(1).center().y())); // the word: nothing happens
    QCOMPARE(f.offered().size(), 3);
    QCOMPARE(f.box().typedText(), QStringLiteral("/wh"));
    f.clickAt(f.popup()->noRect().center());
    QCOMPARE(f.popup(), nullptr);
    QCOMPARE(f.box().typedText(), QStringLiteral("/wh"));
    QCOMPARE(QApplication::focusWidget(), &f.box());
}

void TestPrediction::keyboard_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("open"); // the pop-up after the keys
    // Rows top down: /who, /whowas, /whois; the bottom one is next to the box.
    QTest::newRow("tab takes the first") << QList<int>{Qt::Key_Tab} << "say /who " << false;
    QTest::newRow("right at the end takes the first")
        << QList<int>{Qt::Key_Right} << "say /who " << false;
    QTest::newRow("up enters at the bottom row")
        << QList<int>{Qt::Key_Up, Qt::Key_Return} << "say /whois " << false;
    QTest::newRow("up twice") << QList<int>{Qt::Key_Up, Qt::Key_Up, Qt::Key_Enter} << "say /whowas "
                              << false;
    QTest::newRow("down enters at the top row")
        << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << "say /whowas " << false;
    QTest::newRow("tab takes the highlighted")
        << QList<int>{Qt::Key_Up, Qt::Key_Tab} << "say /whois " << false;
    QTest::newRow("down past the bottom leaves the rows")
        << QList<int>{Qt::Key_Up, Qt::Key_Down, Qt::Key_Tab} << "say /who " << false;
    QTest::newRow("escape closes") << QList<int>{Qt::Key_Escape} << "say /wh" << false;
    QTest::newRow("right inside the text moves the caret")
        << QList<int>{Qt::Key_Left, Qt::Key_Right} << "say /wh" << true;
}

void TestPrediction::keyboard() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, result);
    QFETCH(bool, open);
    PredictionFixture f(3);
    f.type(QStringLiteral("say /wh"));
    QCOMPARE(f.offered().size(), 3);
    for (int key : keys)
        f.key(Qt::Key(key));
    QCOMPARE(f.box().typedText(), result);
    QCOMPARE(f.popup() != nullptr, open);
    QVERIFY(f.transport.sent.isEmpty()); // nothing was sent
    QCOMPARE(QApplication::focusWidget(), &f.box());
}

// A word that starts a nick of the conversation is the nick's on Tab, even with a learned
// word offered; Right and a highlighted row with Enter still take the offered word.
void TestPrediction::tabCompletesANickBeforeAWord_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("result");
    // At the start of the line the nick is followed by ": ". Inside the line it is followed by a
    // space only.
    QTest::newRow("tab: the nick") << "ma" << QList<int>{Qt::Key_Tab} << "marina: ";
    QTest::newRow("tab in the line") << "so ma" << QList<int>{Qt::Key_Tab} << "so marina ";
    QTest::newRow("right: the word") << "ma" << QList<int>{Qt::Key_Right} << "maybe ";
    QTest::newRow("highlight and enter: the word")
        << "ma" << QList<int>{Qt::Key_Up, Qt::Key_Return} << "maybe ";
    QTest::newRow("no nick starts so: tab takes the word")
        << "may" << QList<int>{Qt::Key_Tab} << "maybe ";
}

void TestPrediction::tabCompletesANickBeforeAWord() {
    QFETCH(QString, typed);
    QFETCH(QList<int>, keys);
    QFETCH(QString, result);
    PredictionFixture f(3);
    // Teaching is turned on, so the sent "maybe" line is learned. Then "#nicks" with marina and
    // bob becomes the current conversation.
    f.set("whspteach", 1);
    f.type(QStringLiteral("maybe"));
    f.key(Qt::Key_Return); // learned
    f.conversations().setCurrentIndex(
        f.openChannel(QStringLiteral("#nicks"), {QStringLiteral("marina"), QStringLiteral("bob")}));
    f.type(typed);
    QCOMPARE(f.offered(), QStringList{"maybe"});
    for (int key : keys)
        f.key(Qt::Key(key));
    QCOMPARE(f.box().typedText(), result);
    QCOMPARE(f.popup(), nullptr);
    QCOMPARE(f.transport.sent.size(), 1); // only the line that taught the word
    QCOMPARE(QApplication::focusWidget(), &f.box());
}

// Closed, Enter sends and Up and Down walk the history; a line from the history opens no
// pop-up, so the next Up goes on walking.
void TestPrediction::closedPopupLeavesTheBoxKeysAlone() {
    PredictionFixture f(3);
    f.type(QStringLiteral("hey /wh"));
    f.key(Qt::Key_Escape);
    f.type(QStringLiteral("o"));
    // "hey /who" is typed, and "/who" itself is not offered, so two rows remain: /whowas and
    // /whois.
    QCOMPARE(f.offered().size(), 2); // typing opens it again
    f.key(Qt::Key_Return);           // no highlight: the line goes
    QCOMPARE(f.transport.sent, QStringList{"PRIVMSG #chat :hey /who"});
    QCOMPARE(f.popup(), nullptr);
    f.type(QStringLiteral("hello /wh"));
    f.key(Qt::Key_Tab);
    // Tab made the text "hello /who " and Return sends it. The sent line carries no trailing
    // space.
    f.key(Qt::Key_Return);
    QCOMPARE(f.transport.sent.value(1), QStringLiteral("PRIVMSG #chat :hello /who"));
    f.key(Qt::Key_Up);
    QCOMPARE(f.box().typedText(), QStringLiteral("hello /who")); // filed without the trailing space
    QCOMPARE(f.popup(), nullptr);
    f.key(Qt::Key_Up);
    QCOMPARE(f.box().typedText(), QStringLiteral("hey /who"));
    QCOMPARE(f.popup(), nullptr);
    f.key(Qt::Key_Down);
    QCOMPARE(f.box().typedText(), QStringLiteral("hello /who")); // filed without the trailing space
}

void TestPrediction::focusLeavingTheBoxCloses() {
    PredictionFixture f(3);
    f.type(QStringLiteral("/wh"));
    QVERIFY(f.popup());
    // Focus moves to the current conversation's nick list, as a mouse click would move it.
    f.window->panes()->nickList(f.conversations().currentIndex())->setFocus(Qt::MouseFocusReason);
    f.settle();
    QCOMPARE(f.popup(), nullptr);
    QCOMPARE(f.box().typedText(), QStringLiteral("/wh"));
}

void TestPrediction::sentWordsAreOfferedNewestFirst() {
    PredictionFixture f(3);
    f.set("whspteach", 1);
    // With teaching on, each sent line's words are learned. "kelpies" is sent later, so it comes
    // before "kelpiness".
    f.type(QStringLiteral("kelpiness rocks"));
    f.key(Qt::Key_Return);
    f.type(QStringLiteral("kel"));
    QCOMPARE(f.offered(), QStringList{"kelpiness"});
    f.key(Qt::Key_Escape);
    f.type(QStringLiteral("pies"));
    f.key(Qt::Key_Return);
    f.type(QStringLiteral("ke"));
    QCOMPARE(f.offered(), (QStringList{"kelpies", "kelpiness"}));
    // The dictionary file gone while the program runs: nothing to offer, nothing breaks.
    QVERIFY(QFile::remove(dictionaryPlaceOf(*f.network).filePath(DictFormat::FileName)));
    f.type(QStringLiteral("l"));
    QCOMPARE(f.popup(), nullptr);
}

// A tick on green ("yes") and a cross on orange ("no"), 16 x 16, sharp on scaled screens.
void TestPrediction::yesAndNoPictures() {
    // Each picture is drawn at 16 × 16 device-independent pixels, so at scale 2 the pixmap is 32 ×
    // 32. The sample point and row band are scaled the same way.
    for (qreal scale : {1.0, 2.0}) {
        for (int id : {BmpYes, BmpNo}) {
            const QPixmap pixmap = loadBitmap(id, scale);
            QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(16, 16));
            QCOMPARE(pixmap.size(), QSize(16, 16) * scale);
            const QImage image = pixmap.toImage();
            // The point (2, 12) lies in the coloured body. For "no", red leads green by more than
            // 40 and green still exceeds blue, which is orange rather than pure red.
            const QColor body = image.pixelColor(QPoint(2, 12) * scale);
            if (id == BmpYes)
                QVERIFY(body.green() > body.red() + 40 && body.green() > body.blue() + 40);
            else
                QVERIFY(body.red() > body.green() + 40 && body.green() > body.blue());
            // Counts near-white pixels in rows 9 to 13 (18 to 27 at scale 2) across the full
            // width. At least 3 per scale unit must be found.
            int light = 0; // the mark, below the shine of the top half
            for (int y = 9 * scale; y < 14 * scale; ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    light += c.red() > 220 && c.green() > 220 && c.blue() > 200;
                }
            // The picture's id in the failure message tells which picture failed.
            QVERIFY2(light >= 3 * scale, qPrintable(QString::number(id)));
        }
    }
}

// A prompt's field offers completions too, one row at a time, as dialog fields do.
void TestPrediction::promptFieldsOfferOneCompletion() {
    PredictionFixture f;
    WidgetDialogs dialogs(f.window.get(), f.network.get());
    QStringList offered;
    // The zero-delay timer runs once askText's modal loop has started. It types into the prompt's
    // line edit, records the pop-up's words, then rejects so askText returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // If no modal dialog is active when the timer fires, nothing is recorded, and the size
        // check below fails.
        if (!dialog) return;
        auto* field = dialog->findChild<QLineEdit*>();
        dialog->activateWindow();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("/w"));
        WindowFixture::settle();
        if (auto* completion = field->findChild<WordCompletion*>())
            if (completion->popup()) offered = completion->popup()->words();
        dialog->reject();
    });
    QString answer;
    Prompt prompt;
    prompt.caption = QStringLiteral("Join");
    prompt.label = QStringLiteral("Channel:");
    dialogs.askText(prompt, answer);
    // The fixture allows 5 rows, yet the prompt field offers exactly one.
    QCOMPARE(offered.size(), 1);
    QVERIFY(offered.first().startsWith(QStringLiteral("/w")));
}

QTEST_MAIN(TestPrediction)
#include "tst_prediction.moc"
