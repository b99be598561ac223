// The Colors page of the options dialog and the colour picker: the palette fills the chosen
// row's text or background colour, "More colors" goes through the picker, presets replace the
// table, the blend label follows the track bar, and what is chosen is what Done stores.
#include "HeadlessClient.h"

#include "colours/BlendPreview.h"
#include "colours/ColourClasses.h"
#include "colours/ColourPalette.h"
#include "colours/ColourPicker.h"
#include "colours/ColourSchemes.h"
#include "options/OptionsDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {
// Finds a control by object name and ends the whole run with qFatal when it is missing, so a
// renamed control fails loudly instead of being dereferenced as null.
template <typename T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("no control %s", name);
    return found;
}

struct ColourPageFixture : HeadlessClient {
    std::unique_ptr<OptionsDialog> dialog;
    // The dialog is opened on the Colors page, sized and shown, so the visibility and geometry
    // checks have real widgets to work with.
    ColourPageFixture() {
        dialog = std::make_unique<OptionsDialog>(*network);
        dialog->showPage(OptionsDialog::ColorsPage);
        dialog->resize(480, 640);
        dialog->show();
    }
    QWidget& d() { return *dialog; }
    void chooseRow(const char* list, int row) { child<QListWidget>(d(), list)->setCurrentRow(row); }
    void clickBox(const char* box) { QTest::mouseClick(child<QWidget>(d(), box), Qt::LeftButton); }
    // Palette cells are tool buttons named by their command number. For example, 605 gives red and
    // 609 gives navy in paletteCellsFillTheChosenRow.
    void clickCell(int command) {
        child<QToolButton>(d(), QByteArray::number(command).constData())->click();
    }
    bool paletteShown() { return child<ColourPalette>(d(), "1308")->isVisible(); }
    // Reads the table back from the settings rather than from the dialog, so it shows only what
    // accept has written.
    ColourTable stored() const {
        ColourTable table{};
        settings->readColours(table);
        return table;
    }
    quint32 textColour() { return child<ColourBox>(d(), "1305")->colour(); }
    quint32 backgroundColour() { return child<ColourBox>(d(), "1307")->colour(); }
};

QString rgb(quint32 c) {
    // The low byte is red, the next is green and the third is blue. For example, 0x8C7474 prints
    // "(116, 116, 140)", so a mismatch shows readable triples.
    return QStringLiteral("(%1, %2, %3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
}
} // namespace

class TestColourPage : public QObject {
    Q_OBJECT
  private slots:
    void pageOpensOnTheFirstTextColour();
    void paletteCellsFillTheChosenRow();
    void moreColorsGoesThroughThePicker();
    void pickerOpensOnItsStartCellAndFollowsPresses();
    void pickerColourRoundTripsThroughTheSettings();
    void presetsReplaceTheTable();
    void blendLabelAndPreviewFollowTheTrackBar();
    void pictureListOffersBmpPngAndJpegByName();
};

void TestColourPage::pageOpensOnTheFirstTextColour() {
    ColourPageFixture f;
    QCOMPARE(child<QListWidget>(f.d(), "1301")->currentRow(), 0);
    // Row 0 of the text list is the action class, and the text and background boxes open on its
    // defaults.
    QCOMPARE(f.textColour(), SettingsDefaults::defaultColours()[ClassAction]);
    QCOMPARE(f.backgroundColour(), SettingsDefaults::defaultColours()[SlotTextBackground]);
    QVERIFY(!f.paletteShown());
}

void TestColourPage::paletteCellsFillTheChosenRow() {
    ColourPageFixture f;
    f.chooseRow("1301", 8); // "Normal"
    QCOMPARE(child<QListWidget>(f.d(), "1301")->item(8)->text(), QStringLiteral("Normal"));
    f.clickBox("1305");
    QVERIFY(f.paletteShown());
    // Just above the box.
    QCOMPARE(child<ColourPalette>(f.d(), "1308")->geometry().bottom() + 1,
             child<QWidget>(f.d(), "1305")->y());
    // A cell click closes the palette and writes the colour into the chosen row's working entry.
    f.clickCell(605); // red
    QVERIFY(!f.paletteShown());
    QCOMPARE(f.dialog->workingColours()[ClassNormal], rgbColour(255, 0, 0));
    QCOMPARE(f.textColour(), rgbColour(255, 0, 0));
    // The row is drawn in its colour.
    QCOMPARE(child<QListWidget>(f.d(), "1301")->item(8)->foreground().color(), QColor(255, 0, 0));

    // A second click on the box hides the palette again; the nick list's background.
    f.chooseRow("1302", 0);
    QCOMPARE(child<QListWidget>(f.d(), "1301")->currentRow(), -1); // one row chosen at a time
    f.clickBox("1307");
    QVERIFY(f.paletteShown());
    f.clickBox("1307");
    QVERIFY(!f.paletteShown());
    f.clickBox("1307");
    f.clickCell(609); // navy
    QCOMPARE(f.dialog->workingColours()[SlotNickListBackground], rgbColour(0, 0, 128));
    QCOMPARE(child<QListWidget>(f.d(), "1302")->palette().color(QPalette::Base), QColor(0, 0, 128));

    QCOMPARE(f.stored()[ClassNormal], rgbColour(0, 0, 0)); // nothing stored before Done
    f.dialog->accept();
    QCOMPARE(f.stored()[ClassNormal], rgbColour(255, 0, 0));
    QCOMPARE(f.stored()[SlotNickListBackground], rgbColour(0, 0, 128));
    // Done also pushes the colour into the network's environment, not only into the settings.
    QCOMPARE(f.network->env.colour(ClassNormal), rgbColour(255, 0, 0));
}

void TestColourPage::moreColorsGoesThroughThePicker() {
    ColourPageFixture f;
    QList<quint32> opened;
    std::optional<quint32> answer = rgbColour(1, 2, 3);
    // The test replaces the picker with a lambda that records the colour it was opened with and
    // returns answer. An empty optional acts as Cancel and leaves the entry as it was.
    f.dialog->pickColour = [&](quint32 old) {
        opened << old;
        return answer;
    };
    f.chooseRow("1303", 0); // "Input color" over the input background
    f.clickBox("1307");
    child<QWidget>(f.d(), "1351")->setFocus();
    QTest::mouseClick(child<QWidget>(f.d(), "1351"), Qt::LeftButton);
    // The picker is opened with the slot's current working colour, here the input background's
    // default.
    QCOMPARE(opened, QList<quint32>{SettingsDefaults::defaultColours()[SlotInputBackground]});
    QCOMPARE(f.dialog->workingColours()[SlotInputBackground], rgbColour(1, 2, 3));
    QVERIFY(f.paletteShown()); // the palette stays as it was

    answer.reset(); // "Cancel"
    QTest::mouseClick(child<QWidget>(f.d(), "1351"), Qt::LeftButton);
    QCOMPARE(opened.size(), 2);
    // The second picker opens on the colour the first one set, and Cancel keeps that colour.
    QCOMPARE(opened.last(), rgbColour(1, 2, 3));
    QCOMPARE(f.dialog->workingColours()[SlotInputBackground], rgbColour(1, 2, 3));
}

void TestColourPage::pickerOpensOnItsStartCellAndFollowsPresses() {
    ColourPickerDialog picker(rgbColour(9, 9, 9));
    picker.show();
    // The picker does not start on the old colour (9, 9, 9) but on its start cell. The three
    // labels show that colour's red, green and blue parts.
    QCOMPARE(rgb(picker.newColour()), QStringLiteral("(116, 116, 140)"));
    QCOMPARE(child<QLabel>(picker, "1354")->text(), QStringLiteral("116"));
    QCOMPARE(child<QLabel>(picker, "1355")->text(), QStringLiteral("116"));
    QCOMPARE(child<QLabel>(picker, "1356")->text(), QStringLiteral("140"));
    QCOMPARE(picker.oldColour(), rgbColour(9, 9, 9));

    // A hue of the top row: the ramp keeps row 7, the colour itself.
    QTest::mouseClick(picker.grid(), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(rgb(picker.newColour()), QStringLiteral("(255, 0, 0)"));
    // The ramp's lightest and darkest rows.
    QTest::mouseClick(picker.ramp(), Qt::LeftButton, {}, QPoint(5, 2));
    QCOMPARE(rgb(picker.newColour()), QStringLiteral("(255, 217, 217)"));
    QTest::mouseClick(picker.ramp(), Qt::LeftButton, {}, QPoint(5, 127));
    QCOMPARE(rgb(picker.newColour()), QStringLiteral("(7, 0, 0)"));
    // A new hue keeps the ramp's row.
    QTest::mouseClick(picker.grid(), Qt::LeftButton, {}, QPoint(8 * 8 + 1, 1)); // green
    // Choosing the green cell keeps the darkest ramp row, giving (0, 7, 0) rather than pure green.
    QCOMPARE(rgb(picker.newColour()), QStringLiteral("(0, 7, 0)"));
}

void TestColourPage::pickerColourRoundTripsThroughTheSettings() {
    ColourPageFixture f;
    quint32 picked = 0;
    f.dialog->pickColour = [&picked](quint32 old) -> std::optional<quint32> {
        ColourPickerDialog picker(old);
        picker.show();
        // The grid is taken in 8-pixel cells, so this presses column 5, row 3. The ramp press
        // picks row 4, and picked must come back non-zero.
        QTest::mouseClick(picker.grid(), Qt::LeftButton, {}, QPoint(5 * 8 + 2, 3 * 8 + 2));
        QTest::mouseClick(picker.ramp(), Qt::LeftButton, {}, QPoint(4, 4 * 8 + 1));
        picked = picker.newColour();
        return picked;
    };
    f.chooseRow("1301", 10); // "Notify"
    f.clickBox("1305");
    QTest::mouseClick(child<QWidget>(f.d(), "1351"), Qt::LeftButton);
    f.dialog->accept();
    QVERIFY(picked != 0);
    QCOMPARE(rgb(f.stored()[ClassNotify]), rgb(picked));
    QCOMPARE(rgb(f.network->env.colour(ClassNotify)), rgb(picked));
    // Opened again, the page starts from the colour stored.
    OptionsDialog again(*f.network);
    // A fresh dialog reads the stored table, so it starts from the picked colour.
    QCOMPARE(rgb(again.workingColours()[ClassNotify]), rgb(picked));
}

void TestColourPage::presetsReplaceTheTable() {
    ColourPageFixture f;
    auto* presets = child<QComboBox>(f.d(), "Presets");
    QCOMPARE(presets->currentText(), QStringLiteral("Readable light")); // a new profile's
    // Choosing preset 2 shows "Dark", replaces the whole working table and recolours the lists'
    // backgrounds.
    f.dialog->chooseScheme(2);
    QCOMPARE(presets->currentText(), QStringLiteral("Dark"));
    QVERIFY(f.dialog->workingColours() == colourSchemes()[2].colours);
    QCOMPARE(child<QListWidget>(f.d(), "1301")->palette().color(QPalette::Base),
             QColor(24, 26, 32));
    // Edited, the table is no preset any more.
    f.clickBox("1305");
    f.clickCell(602);
    // One edited entry, white on the action row, drops the preset choice to -1. The stored table
    // is then preset 2 with only that entry changed.
    QCOMPARE(presets->currentIndex(), -1);
    f.dialog->accept();
    ColourTable expected = colourSchemes()[2].colours;
    expected[ClassAction] = rgbColour(255, 255, 255);
    QVERIFY(f.stored() == expected);
}

void TestColourPage::blendLabelAndPreviewFollowTheTrackBar() {
    ColourPageFixture f;
    auto* blend = child<QSlider>(f.d(), "1312");
    auto* label = child<QLabel>(f.d(), "1313");
    QCOMPARE(label->text(), QStringLiteral("Blend: 60%")); // the first-run level
    blend->setValue(0);
    // The label shows the track value times ten as a percentage: 0 gives 0%, 5 gives 50% and 10
    // gives 100%.
    QCOMPARE(label->text(), QStringLiteral("Blend: 0%"));
    auto* preview = child<BlendPreview>(f.d(), "BlendPreview");
    const QRgb unblended = preview->shown().pixel(5, 5);
    blend->setValue(10);
    QCOMPARE(label->text(), QStringLiteral("Blend: 100%"));
    QCOMPARE(preview->shown().pixel(5, 5), qRgb(255, 255, 255));
    blend->setValue(5);
    // At 5 the red part lies halfway between the unblended value and 255, using integer division.
    // For example, unblended 40 gives 40 + 215 * 5 / 10 = 147.
    QCOMPARE(qRed(preview->shown().pixel(5, 5)),
             qRed(unblended) + (255 - qRed(unblended)) * 5 / 10);
}

void TestColourPage::pictureListOffersBmpPngAndJpegByName() {
    HeadlessClient f;
    for (const char* name : {"b.PNG", "d.wav", "a.jpg", "c.bmp", "e.jpeg", "f.gif", "notes.txt"}) {
        QFile file(f.installDir() + QLatin1String(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QDir().mkpath(f.installDir() + QStringLiteral("folder.png"));
    // Only files with picture extensions bmp, png, jpg and jpeg are listed, matched regardless of
    // case and sorted by name. The gif, the text file and the folder named like a png are left
    // out, and soundFiles lists only the wav.
    QCOMPARE(pictureFiles(*f.settings), (QStringList{"a.jpg", "b.PNG", "c.bmp", "e.jpeg"}));
    QCOMPARE(soundFiles(*f.settings), QStringList{"d.wav"});
}

QTEST_MAIN(TestColourPage)
#include "tst_colourpage.moc"
