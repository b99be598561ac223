// The main window as assistive technology sees it through Qt's accessibility interfaces:
// the tab strip, a text view's text, a nick list, the named controls, and the events sent
// as tabs come and go and lines arrive.
#include "support/WindowFixture.h"

#include "conversations/OutputPipeline.h"
#include "shell/AboutBox.h"
#include "shell/BitmapButton.h"
#include "shell/ConversationPanes.h"
#include "shell/InputBoxWidget.h"
#include "shell/NickListWidget.h"
#include "shell/SplashBox.h"
#include "shell/TabStrip.h"
#include "textview/TextViewWidget.h"

#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// What the update handler was told, copied while the event is alive.
struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
    // The change position, filled only for text insertions; -1 for every other event.
    int position = -1;
    QString text;
};
// Holds every event listen records, in arrival order. It is a namespace global because the update
// handler is a plain function with no place for state. init and the tests clear it before each
// step they check.
std::vector<Heard> heard;

// Installed as Qt's accessibility update handler, so it receives every update the widgets send. A
// text insertion is copied with its position and text and tagged EditableText. Any other event is
// kept only when it names no object, with role and name read from its interface, if it has one,
// while the event still exists.
void listen(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TextInserted) {
        const auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
        heard.push_back({event->type(),
                         QAccessible::EditableText,
                         {},
                         insert->changePosition(),
                         insert->textInserted()});
        return;
    }
    // Page tabs have no object of their own. Events about widgets are left alone: some come
    // from widgets being destroyed.
    if (event->object()) return;
    Heard entry{event->type(), QAccessible::NoRole, {}, -1, {}};
    if (QAccessibleInterface* target = event->accessibleInterface()) {
        entry.role = target->role();
        entry.name = target->text(QAccessible::Name);
    }
    heard.push_back(entry);
}

// Returns the recorded events of one type in their order, so a test can check both how many came
// and which came first.
std::vector<Heard> heardOf(QAccessible::Event type) {
    std::vector<Heard> found;
    std::copy_if(heard.begin(), heard.end(), std::back_inserter(found),
                 [type](const Heard& entry) { return entry.type == type; });
    return found;
}

// Screen readers listen only while something has switched accessibility on.
void setListening(bool on) {
    // Toggles the platform's active flag. appendedLinesAreAnnouncedOnce turns it off to check that
    // nothing is announced then, and init turns it back on.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

// Collects the Name text of the direct children with the given role, in child order, skipping null
// children.
QStringList childNames(QAccessibleInterface* parent, QAccessible::Role role) {
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child && child->role() == role) names << child->text(QAccessible::Name);
    }
    return names;
}

QAccessibleInterface* accessible(QObject* object) {
    // qFatal ends the whole run, since every caller dereferences the result straight away.
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    if (!found) qFatal("no accessible interface");
    return found;
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void init();
    void tabStripListsConversations();
    void textViewReadsItsLines_data();
    void textViewReadsItsLines();
    void appendedLinesAreAnnouncedOnce();
    void textViewOfClosedTabIsEmpty_data();
    void textViewOfClosedTabIsEmpty();
    void nickListListsNicks();
    void controlsHaveNames_data();
    void controlsHaveNames();
    void splitterValueIsTheNickListWidth();
};

void TestAccessibility::initTestCase() {
    // Skips every test when the platform has no accessibility. Otherwise the handler is installed
    // once and serves all tests.
    if (!QGuiApplicationPrivate::platformIntegration()->accessibility())
        QSKIP("this platform has no accessibility");
    QAccessible::installUpdateHandler(listen);
}

// Runs before every test and every data row, so each one starts listening with an empty record.
void TestAccessibility::init() {
    setListening(true);
    heard.clear();
}

void TestAccessibility::tabStripListsConversations() {
    WindowFixture f;
    f.openChannel(QStringLiteral("#kelpy"));
    f.openChannel(QStringLiteral("#two"));
    // The status tab comes first, named Status, then the channels in the order they were opened.
    QAccessibleInterface* tabs = accessible(f.window->tabStrip());
    QCOMPARE(tabs->role(), QAccessible::PageTabList);
    QCOMPARE(
        childNames(tabs, QAccessible::PageTab),
        QStringList({QStringLiteral("Status"), QStringLiteral("#kelpy"), QStringLiteral("#two")}));
    QVERIFY(tabs->child(0)->state().selected);
    QVERIFY(!tabs->child(2)->state().selected);

    // Pressing a tab selects it, and both tabs say their selection changed.
    heard.clear();
    QAccessibleInterface* two = tabs->child(2);
    two->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(f.conversations().currentIndex(), 2);
    QVERIFY(two->state().selected);
    QVERIFY(!tabs->child(0)->state().selected);
    QStringList selectionNames;
    // Two Selection events are expected: the tab losing the selection comes before the one gaining
    // it.
    for (const Heard& entry : heardOf(QAccessible::Selection))
        selectionNames << entry.name;
    QCOMPARE(selectionNames, QStringList({QStringLiteral("Status"), QStringLiteral("#two")}));

    // Closing a tab takes its object away; the tab right of it keeps its own.
    heard.clear();
    // #kelpy sits at index 1, so #two moves from 2 to 1, and the checks below require the very
    // same interface pointer for it.
    f.conversations().removeConversation(QStringLiteral("#kelpy"));
    QCOMPARE(tabs->childCount(), 2);
    QCOMPARE(childNames(tabs, QAccessible::PageTab),
             QStringList({QStringLiteral("Status"), QStringLiteral("#two")}));
    QCOMPARE(tabs->child(1), two);
    QCOMPARE(tabs->indexOfChild(two), 1);
    const std::vector<Heard> gone = heardOf(QAccessible::ObjectDestroyed);
    // listen drops events that name a widget, so the one destroyed event left is the page tab's.
    QCOMPARE(gone.size(), size_t(1));
    QCOMPARE(gone.front().role, QAccessible::PageTab);

    heard.clear();
    f.openChannel(QStringLiteral("#three"));
    const std::vector<Heard> created = heardOf(QAccessible::ObjectCreated);
    QCOMPARE(created.size(), size_t(1));
    QCOMPARE(created.front().name, QStringLiteral("#three"));
}

// The view holds "line 1", an empty line and "hello world": the text is
// "line 1\n\nhello world", with the empty line at 7 and the last line from 8 to 19.
void TestAccessibility::textViewReadsItsLines_data() {
    // Each row asks for the text around an offset at one boundary type and gives the expected text
    // and its start; the end is start plus length. Here h is at 8, the space at 13 and world runs
    // from 14 to 18, so offset 16 falls in world.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("boundary");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("start");
    QTest::newRow("first line") << 0 << int(QAccessible::LineBoundary) << "line 1\n" << 0;
    QTest::newRow("a separator ends its line") << 6 << int(QAccessible::LineBoundary) << "line 1\n"
                                               << 0;
    QTest::newRow("empty line") << 7 << int(QAccessible::LineBoundary) << "\n" << 7;
    // Offset 19 equals the character count, one past the last character, yet it still reads the
    // last line, which has no trailing newline.
    QTest::newRow("the end is on the last line")
        << 19 << int(QAccessible::LineBoundary) << "hello world" << 8;
    QTest::newRow("word") << 16 << int(QAccessible::WordBoundary) << "world" << 14;
    QTest::newRow("character") << 8 << int(QAccessible::CharBoundary) << "h" << 8;
    QTest::newRow("separator alone") << 6 << int(QAccessible::CharBoundary) << "\n" << 6;
    // With NoBoundary the offset does not matter: the whole text is returned from 0.
    QTest::newRow("whole text") << 3 << int(QAccessible::NoBoundary) << "line 1\n\nhello world"
                                << 0;
}

void TestAccessibility::textViewReadsItsLines() {
    QFETCH(int, offset);
    QFETCH(int, boundary);
    QFETCH(QString, expected);
    QFETCH(int, start);
    WindowFixture f;
    const int index = f.openChannel(QStringLiteral("#kelpy"));
    // The empty string still makes a line, which gives the text its double newline.
    for (const char* line : {"line 1", "", "hello world"})
        showLine(*f.network, QStringLiteral("#kelpy"), QString::fromLatin1(line), 0);
    QAccessibleInterface* view = accessible(f.window->panes()->textView(index));
    QCOMPARE(view->role(), QAccessible::EditableText);
    QVERIFY(view->state().readOnly);
    QCOMPARE(view->text(QAccessible::Name), QStringLiteral("Conversation #kelpy"));
    QAccessibleTextInterface* text = view->textInterface();
    QVERIFY(text);
    // The count is 6 + 1 + 0 + 1 + 11, since each line but the last is followed by a newline.
    QCOMPARE(text->characterCount(), 19);
    // text(4, 10) takes offsets 4 to 9: the space, the 1, two newlines, then h and e.
    QCOMPARE(text->text(4, 10), QStringLiteral(" 1\n\nhe"));

    int from = -1;
    int to = -1;
    const auto type = QAccessible::TextBoundaryType(boundary);
    QCOMPARE(text->textAtOffset(offset, type, &from, &to), expected);
    QCOMPARE(from, start);
    // to is one past the last character; for example, world starting at 14 ends at 19.
    QCOMPARE(to, start + int(expected.size()));
}

// However many lines arrive in one turn of the event loop, one insertion reports them, at the
// end of the text; with nobody listening nothing is reported.
void TestAccessibility::appendedLinesAreAnnouncedOnce() {
    WindowFixture f;
    const int index = f.openChannel(QStringLiteral("#kelpy"));
    f.addLines(QStringLiteral("#kelpy"), 2);
    // Settling here lets the first two lines be announced before the record is cleared.
    f.settle();
    QAccessibleTextInterface* text =
        accessible(f.window->panes()->textView(index))->textInterface();
    const int before = text->characterCount();

    heard.clear();
    f.addLines(QStringLiteral("#kelpy"), 2, QStringLiteral("more"));
    f.settle();
    const std::vector<Heard> inserted = heardOf(QAccessible::TextInserted);
    QCOMPARE(inserted.size(), size_t(1));
    QCOMPARE(inserted.front().position, before);
    // The inserted text starts with the newline that now ends the old last line, since a last line
    // carries none.
    QCOMPARE(inserted.front().text, QStringLiteral("\nmore 1\nmore 2"));
    int from = -1;
    int to = -1;
    QCOMPARE(text->textAtOffset(text->characterCount(), QAccessible::LineBoundary, &from, &to),
             QStringLiteral("more 2"));

    // With listening off the lines still reach the text, as the last check shows, but no insertion
    // is reported.
    setListening(false);
    heard.clear();
    f.addLines(QStringLiteral("#kelpy"), 1, QStringLiteral("unheard"));
    f.settle();
    QVERIFY(heardOf(QAccessible::TextInserted).empty());
    QCOMPARE(text->textAtOffset(text->characterCount(), QAccessible::LineBoundary, &from, &to),
             QStringLiteral("unheard 1"));
}

void TestAccessibility::textViewOfClosedTabIsEmpty_data() {
    QTest::addColumn<int>("boundary");
    QTest::newRow("character") << int(QAccessible::CharBoundary);
    QTest::newRow("word") << int(QAccessible::WordBoundary);
    QTest::newRow("sentence") << int(QAccessible::SentenceBoundary);
    QTest::newRow("line") << int(QAccessible::LineBoundary);
    QTest::newRow("paragraph") << int(QAccessible::ParagraphBoundary);
    QTest::newRow("whole text") << int(QAccessible::NoBoundary);
}

// A screen reader may still hold the text of a tab that was just closed: its view is detached
// from the conversation's lines and is about to go. Every question about it is answered as
// for an empty text.
void TestAccessibility::textViewOfClosedTabIsEmpty() {
    QFETCH(int, boundary);
    const auto type = QAccessible::TextBoundaryType(boundary);
    WindowFixture f;
    const int index = f.openChannel(QStringLiteral("#kelpy"));
    f.addLines(QStringLiteral("#kelpy"), 3);
    f.settle();
    TextViewWidget* widget = f.window->panes()->textView(index);
    QAccessibleTextInterface* text = accessible(widget)->textInterface();
    QVERIFY(text->characterCount() > 0);
    heard.clear();
    // This line is added just before the tab closes, so its announcement is still pending when the
    // view is detached. The settle at the end checks that it stays silent.
    f.addLines(QStringLiteral("#kelpy"), 1, QStringLiteral("unannounced"));
    f.conversations().removeConversation(QStringLiteral("#kelpy"));
    // The widget outlives its conversation with no model attached, which is the state every check
    // below questions.
    QVERIFY(!widget->attachedModel());

    QCOMPARE(text->characterCount(), 0);
    QCOMPARE(text->cursorPosition(), 0);
    QCOMPARE(text->text(0, 10), QString());
    // from and to start at 1, so the -1 checks show that the calls wrote them.
    int from = 1;
    int to = 1;
    // Offsets 1 and 5 lie past the empty text and must be answered just as 0 is.
    for (const int offset : {0, 1, 5}) {
        QCOMPARE(text->textAtOffset(offset, type, &from, &to), QString());
        QCOMPARE(text->textBeforeOffset(offset, type, &from, &to), QString());
        QCOMPARE(from, -1);
        QCOMPARE(text->textAfterOffset(offset, type, &from, &to), QString());
        QCOMPARE(from, -1);
        QCOMPARE(text->attributes(offset, &from, &to), QString());
        QCOMPARE(text->characterRect(offset), QRect());
    }
    QCOMPARE(text->selectionCount(), 0);
    text->selection(0, &from, &to);
    QCOMPARE(from, 0);
    QCOMPARE(to, 0);
    QCOMPARE(text->offsetAtPoint(widget->viewport()->mapToGlobal(QPoint(5, 5))), -1);
    text->scrollToSubstring(0, 3);
    f.settle(); // the pending announcement of the last line finds nothing to say
    QVERIFY(heardOf(QAccessible::TextInserted).empty());
}

void TestAccessibility::nickListListsNicks() {
    WindowFixture f;
    // The nicks are given unordered. The list shows ops, then voiced, then the rest, as the
    // comparison below expects.
    const int index =
        f.openChannel(QStringLiteral("#kelpy"),
                      {QStringLiteral("dave"), QStringLiteral("@bob"), QStringLiteral("+carol")});
    f.settle();
    NickListWidget* nicks = f.window->panes()->nickList(index);
    QAccessibleInterface* list = accessible(nicks);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Nicks in #kelpy"));
    QCOMPARE(
        childNames(list, QAccessible::ListItem),
        QStringList({QStringLiteral("@bob"), QStringLiteral("+carol"), QStringLiteral("dave")}));
    nicks->setCurrentIndex(nicks->rows().index(1));
    QVERIFY(list->child(1)->state().selected);
    QVERIFY(!list->child(0)->state().selected);

    // An away user's row says so, with the message and the account the server named.
    f.network->receiveBytes(":carol!c@h AWAY :at lunch\r\n@account=carolacct :carol!c@h "
                            "PRIVMSG #kelpy :brb\r\n");
    f.settle();
    // The description joins the away message and the account with a semicolon, and @bob, with
    // neither, has an empty one. The tooltip puts the nick, account and away message on separate
    // lines.
    QCOMPARE(list->child(1)->text(QAccessible::Description),
             QStringLiteral("away: at lunch; account carolacct"));
    QCOMPARE(list->child(0)->text(QAccessible::Description), QString());
    QCOMPARE(nicks->rows().index(1).data(Qt::ToolTipRole).toString(),
             QStringLiteral("carol\nAccount: carolacct\nAway: at lunch"));
}

void TestAccessibility::controlsHaveNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // The input box is a combo box and its line edit is the field; both carry the name Message.
    QTest::newRow("input box") << "input box" << int(QAccessible::ComboBox) << "Message";
    QTest::newRow("input field") << "input field" << int(QAccessible::EditableText) << "Message";
    QTest::newRow("full screen") << "full screen" << int(QAccessible::Button) << "Full screen";
    QTest::newRow("splitter") << "splitter" << int(QAccessible::Separator) << "Nick list width";
    QTest::newRow("about box") << "about box" << int(QAccessible::Dialog) << "About Kelpy";
    QTest::newRow("splash") << "splash" << int(QAccessible::Dialog) << "Welcome to Kelpy";
}

void TestAccessibility::controlsHaveNames() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    WindowFixture f;
    // Both dialogs get the window but are not shown, and they are declared after f so they are
    // destroyed before it.
    SplashBox splash(f.window.get());
    AboutBox about(f.window.get());
    const QHash<QString, QWidget*> controls = {
        {QStringLiteral("input box"), f.window->inputBox()},
        {QStringLiteral("input field"), f.window->inputBox()->lineEdit()},
        {QStringLiteral("full screen"), f.window->resizeButton()},
        {QStringLiteral("splitter"), f.window->panes()->splitter()},
        {QStringLiteral("about box"), &about},
        {QStringLiteral("splash"), &splash},
    };
    // For an unknown control, value gives nullptr, and accessible then ends the run.
    QAccessibleInterface* found = accessible(controls.value(control));
    QCOMPARE(int(found->role()), role);
    QCOMPARE(found->text(QAccessible::Name), name);
}

void TestAccessibility::splitterValueIsTheNickListWidth() {
    WindowFixture f;
    const int index = f.openChannel(QStringLiteral("#kelpy"));
    // Making the channel current shows its nick list, whose width the splitter's value reports.
    f.conversations().setCurrentIndex(index);
    f.settle();
    QAccessibleValueInterface* width = accessible(f.window->panes()->splitter())->valueInterface();
    QVERIFY(width);
    NickListWidget* nicks = f.window->panes()->nickList(index);
    QCOMPARE(width->currentValue().toInt(), nicks->width());
    // Setting the value resizes the nick list to that width. The lowest value allowed is the
    // panes' MinPaneWidth.
    width->setCurrentValue(80.0);
    QCOMPARE(nicks->width(), 80);
    QCOMPARE(width->currentValue().toInt(), 80);
    QCOMPARE(width->minimumValue().toInt(), ConversationPanes::MinPaneWidth);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
