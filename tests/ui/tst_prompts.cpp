// The prompt dialogs' enable rules, limits and keys, and the input field's edit menu.
#include "commands/ContextMenus.h"
#include "commands/MenuCommands.h"
#include "commands/PromptDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

// QTest runs each slot once for every row of the slot with the same name plus _data, and QFETCH
// reads that row's columns.
class TestPrompts : public QObject {
    Q_OBJECT
  private slots:
    void okFollowsTheText_data();
    void okFollowsTheText();
    void limits_data();
    void limits();
    void enterConfirmsEscapeCancels();
    void removeNeedsAChosenRow();
    void editMenuGreying();
};

// The texts typed into the fields, and whether OK is then enabled.
void TestPrompts::okFollowsTheText_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("enabled");
    // Each row gives a prompt id and the text for each field. A join needs at least one character,
    // as the "#" row shows. A topic needs both fields filled, and a quit is accepted empty.
    QTest::newRow("join opens disabled") << int(IdJoin) << ""
                                         << "" << false;
    QTest::newRow("join with a character") << int(IdJoin) << "#"
                                           << "" << true;
    QTest::newRow("quit empty") << int(IdQuit) << ""
                                << "" << true;
    QTest::newRow("topic, channel only") << int(IdTopic) << "#c"
                                         << "" << false;
    QTest::newRow("topic, topic only") << int(IdTopic) << ""
                                       << "hi" << false;
    QTest::newRow("topic, both") << int(IdTopic) << "#c"
                                 << "hi" << true;
}

void TestPrompts::okFollowsTheText() {
    QFETCH(int, type);
    QFETCH(QString, first);
    QFETCH(QString, second);
    PromptDialog dialog(promptFor(type));
    QCOMPARE(dialog.windowTitle(), promptFor(type).caption);
    QTest::keyClicks(dialog.firstField(), first);
    // Only prompts with two fields have a second field. For the others it is null, and the row's
    // second text goes unused.
    if (dialog.secondField()) QTest::keyClicks(dialog.secondField(), second);
    // QTEST compares the button state with the current row's "enabled" column.
    QTEST(dialog.okButton()->isEnabled(), "enabled");
    // Deleting the text again disables OK (except where empty is allowed).
    dialog.firstField()->clear();
    // Only the first field is cleared. In the "topic, both" row the second field still holds "hi",
    // yet OK turns off because the channel is empty. Quit stays on.
    QCOMPARE(dialog.okButton()->isEnabled(), type == IdQuit);
}

void TestPrompts::limits_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kept");
    QTest::newRow("favourite") << 40298 << 64;
    QTest::newRow("join") << int(IdJoin) << 250;
    QTest::newRow("kick, both fields") << int(IdKick) << 250;
}

void TestPrompts::limits() {
    QFETCH(int, type);
    QFETCH(int, kept);
    PromptDialog dialog(promptFor(type));
    // 300 characters is more than any row keeps, so the typed text stops at the field's limit. A
    // join keeps 250 of the 300.
    const QString text(300, QLatin1Char('a'));
    QTest::keyClicks(dialog.firstField(), text);
    QCOMPARE(dialog.firstText().size(), kept);
    // A kick has two fields, and both stop at the same count.
    if (dialog.secondField()) {
        QTest::keyClicks(dialog.secondField(), text);
        QCOMPARE(dialog.secondText().size(), kept);
    }
}

void TestPrompts::enterConfirmsEscapeCancels() {
    PromptDialog dialog(promptFor(IdJoin));
    dialog.show();
    QTest::keyClick(dialog.firstField(), Qt::Key_Return); // OK is disabled: nothing happens
    QVERIFY(dialog.isVisible());
    QTest::keyClicks(dialog.firstField(), QStringLiteral("#kelpy"));
    // Now that OK is enabled, Return accepts the dialog with the typed text.
    QTest::keyClick(dialog.firstField(), Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.firstText(), QStringLiteral("#kelpy"));

    PromptDialog other(promptFor(IdJoin));
    other.show();
    QTest::keyClicks(other.firstField(), QStringLiteral("#x"));
    // Escape rejects and hides the dialog even with text typed.
    QTest::keyClick(other.firstField(), Qt::Key_Escape);
    QCOMPARE(other.result(), int(QDialog::Rejected));
    QVERIFY(!other.isVisible());
}

void TestPrompts::removeNeedsAChosenRow() {
    QStringList bans;
    // 5000 entries check that a long list arrives whole and that no row is chosen at the start.
    for (int i = 0; i < 5000; ++i)
        bans << QStringLiteral("*!*@host%1").arg(i);
    RemovalDialog dialog(QStringLiteral("#c banlist"), QStringLiteral("Select ban to remove:"),
                         bans);
    QCOMPARE(dialog.list()->count(), 5000);
    QVERIFY(!dialog.removeButton()->isEnabled());
    // -1 stands for no chosen row, which goes with Remove being disabled.
    QCOMPARE(dialog.chosenRow(), -1);
    dialog.list()->setCurrentRow(42);
    QVERIFY(dialog.removeButton()->isEnabled());
    QCOMPARE(dialog.chosenRow(), 42);
}

void TestPrompts::editMenuGreying() {
    QLineEdit field;
    field.setText(QStringLiteral("hello world"));
    QApplication::clipboard()->clear();
    // A fresh menu is built on every call, so each check sees the field and clipboard as they are
    // now. An id missing from the menu counts as disabled.
    auto enabled = [&](int id) {
        std::unique_ptr<QMenu> menu(buildEditMenu(field, nullptr));
        for (QAction* item : menu->actions())
            if (item->data().toInt() == id) return item->isEnabled();
        return false;
    };
    // With no selection, cut, copy and delete are greyed, and paste is greyed because the
    // clipboard was emptied.
    QVERIFY(!enabled(IdCut));
    QVERIFY(!enabled(IdCopy));
    QVERIFY(!enabled(IdDelete));
    QVERIFY(!enabled(IdPaste));
    field.setSelection(0, 5);
    QVERIFY(enabled(IdCut) && enabled(IdCopy) && enabled(IdDelete));
    // Cutting the selection (0, 5) removes "hello" and places it on the clipboard, which is what
    // enables paste.
    runEditCommand(field, IdCut);
    QCOMPARE(field.text(), QStringLiteral(" world"));
    QVERIFY(enabled(IdPaste));
    // " world" is 6 characters long, so position 6 is its end and the paste appends there.
    field.setCursorPosition(6);
    runEditCommand(field, IdPaste);
    QCOMPARE(field.text(), QStringLiteral(" worldhello"));
}

// QTEST_MAIN creates the application that the widgets and the clipboard need.
QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
