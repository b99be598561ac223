// The colour maths: the picture blend, the picker's hue grid and shade ramp, and the contrast
// of the offered colour presets.
#include "colours/Blend.h"
#include "colours/ColourClasses.h"
#include "colours/ColourSchemes.h"
#include "colours/LineColour.h"
#include "colours/NickColours.h"
#include "colours/PickerColours.h"
#include "protocol/ServerSupport.h"

#include <QTest>
#include <vector>

// QFETCH needs these types registered as metatypes before they can serve as data columns.
Q_DECLARE_METATYPE(std::vector<int>)
Q_DECLARE_METATYPE(CaseMapping)
Q_DECLARE_METATYPE(NickColouring)

namespace {
// Reads red from the lowest byte, green from bits 8 to 15 and blue from bits 16 to 23.
QString rgb(quint32 c) {
    return QStringLiteral("(%1, %2, %3)").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
}
} // namespace

class TestColours : public QObject {
    Q_OBJECT
  private slots:
    void blendMovesEachByteTowardWhite_data();
    void blendMovesEachByteTowardWhite();
    void gridRowsFadeFromPureHuesToGrey();
    void pickerStartsOnColumn16Row9();
    void gridPointsMapToTheirCells();
    void rampRowsLightenAndDarkenTheBase();
    void contrastMatchesKnownPairs();
    void readablePresetsMeetTheMinimumForEveryLine_data();
    void readablePresetsMeetTheMinimumForEveryLine();
    void nickNamesFoldByTheServersMapping_data();
    void nickNamesFoldByTheServersMapping();
    void nickHashIsTheSameOnEveryRun();
    void nickPalettesAreReadableOnEveryPreset_data();
    void nickPalettesAreReadableOnEveryPreset();
    void lineColoursKeepTheirClassAndSpeaker();
    void fixedColoursGiveWayWhenUnreadable();
};

// k is in tenths of the way to 255 and is clamped to the range 0 to 10.
void TestColours::blendMovesEachByteTowardWhite_data() {
    QTest::addColumn<int>("k");
    QTest::addColumn<std::vector<int>>("expected"); // for bytes 0, 1, 100, 128, 254, 255
    QTest::newRow("k 0 leaves bytes as they are")
        << 0 << std::vector<int>{0, 1, 100, 128, 254, 255};
    // 0 + 255*6/10 = 153; 1 + 254*6/10 = 153.4 -> 153; 100 + 93; 128 + 76.2 -> 204; 254 + 0.6 ->
    // 254
    QTest::newRow("k 6, the default") << 6 << std::vector<int>{153, 153, 193, 204, 254, 255};
    QTest::newRow("k 10 turns all white") << 10 << std::vector<int>{255, 255, 255, 255, 255, 255};
    QTest::newRow("k above 10 counts as 10")
        << 15 << std::vector<int>{255, 255, 255, 255, 255, 255};
    // A negative k clamps to 0 and leaves every byte unchanged.
    QTest::newRow("k below 0 counts as 0") << -3 << std::vector<int>{0, 1, 100, 128, 254, 255};
}

void TestColours::blendMovesEachByteTowardWhite() {
    QFETCH(int, k);
    QFETCH(std::vector<int>, expected);
    uchar bytes[] = {0, 1, 100, 128, 254, 255};
    // Blends the six bytes in place.
    blendBytes(bytes, 6, k);
    const std::vector<int> got(std::begin(bytes), std::end(bytes));
    QCOMPARE(got, expected);
    // The formula is checked for all 256 byte values, but only inside the clamp range where it
    // applies directly. For example, c 100 at k 6 gives 100 + 155*6/10 = 193 under integer
    // division.
    if (k >= 0 && k <= 10) {
        for (int c = 0; c < 256; ++c)
            QCOMPARE(int(blendByte(quint8(c), k)), c + (255 - c) * k / 10);
    }
}

void TestColours::gridRowsFadeFromPureHuesToGrey() {
    const QStringList topRow = {"(255, 0, 0)",   "(255, 64, 0)",  "(255, 128, 0)", "(255, 192, 0)",
                                "(255, 255, 0)", "(192, 255, 0)", "(128, 255, 0)", "(64, 255, 0)",
                                "(0, 255, 0)",   "(0, 255, 64)",  "(0, 255, 128)", "(0, 255, 192)",
                                "(0, 255, 255)", "(0, 192, 255)", "(0, 128, 255)", "(0, 64, 255)",
                                "(0, 0, 255)",   "(64, 0, 255)",  "(128, 0, 255)", "(192, 0, 255)",
                                "(255, 0, 255)", "(255, 0, 192)", "(255, 0, 128)", "(255, 0, 64)"};
    QStringList got;
    // The top row lists 24 colours, so this comparison also pins Columns at 24.
    for (int column = 0; column < HueGrid::Columns; ++column)
        got << rgb(HueGrid::cellColour({column, 0}));
    QCOMPARE(got, topRow);
    // Row 9 is 10 %: every channel within 13 of middle grey.
    for (int column = 0; column < HueGrid::Columns; ++column) {
        const quint32 c = HueGrid::cellColour({column, 9});
        // Shifts 0, 8 and 16 select red, green and blue.
        for (int shift : {0, 8, 16})
            QVERIFY2(qAbs(int((c >> shift) & 0xFF) - 128) <= 13, qPrintable(rgb(c)));
    }
}

void TestColours::pickerStartsOnColumn16Row9() {
    // Column 16 is pure blue (0, 0, 255) in the top row. On row 9 it fades to (116, 116, 140),
    // still leaning blue.
    const HueGrid::Position start = HueGrid::cellAt(HueGrid::StartX, HueGrid::StartY);
    QCOMPARE(start.column, 16);
    QCOMPARE(start.row, 9);
    const quint32 cell = HueGrid::cellColour(start);
    QCOMPARE(rgb(cell), QStringLiteral("(116, 116, 140)"));
    // The ramp opens on row 7, the colour itself.
    QCOMPARE(ShadeRamp::shade(cell, ShadeRamp::StartY / ShadeRamp::RowHeight), cell);
}

void TestColours::gridPointsMapToTheirCells() {
    QCOMPARE(HueGrid::cellAt(0, 0), (HueGrid::Position{0, 0}));
    // (31, 7) lands in cell (3, 0) and (32, 8) in cell (4, 1), so each cell is 8 points wide and 8
    // tall. By the same rule, (191, 79) falls in cell (23, 9).
    QCOMPARE(HueGrid::cellAt(31, 7), (HueGrid::Position{3, 0}));
    QCOMPARE(HueGrid::cellAt(32, 8), (HueGrid::Position{4, 1}));
    QCOMPARE(HueGrid::cellAt(191, 79), (HueGrid::Position{23, 9}));
    // Points off the grid (a drag out of it) stay on its edge.
    QCOMPARE(HueGrid::cellAt(-5, 500), (HueGrid::Position{0, 9}));
    QCOMPARE(HueGrid::cellAt(900, -1), (HueGrid::Position{23, 0}));
}

void TestColours::rampRowsLightenAndDarkenTheBase() {
    // Row 0 traced for the channels 200, 100 and 0: 200+7*(55/8)=242, 100+7*(155/8)=233, and
    // 0+7*(255/8)=217.
    const quint32 base = rgbColour(200, 100, 0);
    QCOMPARE(ShadeRamp::shade(base, 7), base);
    // Row 0: x + 7 * ((255 - x) / 8).
    QCOMPARE(rgb(ShadeRamp::shade(base, 0)), QStringLiteral("(242, 233, 217)"));
    // Row 15: x - 8 * (x / 8), every channel below 8.
    const quint32 darkest = ShadeRamp::shade(base, 15);
    // Row 15 traced: 200-8*25=0, 100-8*12=4, and 0 stays 0.
    QCOMPARE(rgb(darkest), QStringLiteral("(0, 4, 0)"));
    // Rows outside 0 to 15 give 0 rather than clamping to an edge row.
    QCOMPARE(ShadeRamp::shade(base, 16), quint32(0));
    QCOMPARE(ShadeRamp::shade(base, -1), quint32(0));
}

void TestColours::contrastMatchesKnownPairs() {
    // Black on white is the top of the scale and a colour on itself the bottom.
    QCOMPARE(contrastRatio(rgbColour(0, 0, 0), rgbColour(255, 255, 255)), 21.0);
    QCOMPARE(contrastRatio(rgbColour(90, 90, 90), rgbColour(90, 90, 90)), 1.0);
    // The first-run table's green joins on cream: about 1.23:1, far from readable.
    const double green = contrastRatio(rgbColour(0, 255, 0), rgbColour(255, 241, 217));
    QVERIFY2(green > 1.2 && green < 1.26, qPrintable(QString::number(green)));
    // Symmetric.
    QCOMPARE(contrastRatio(rgbColour(10, 20, 30), rgbColour(200, 100, 50)),
             contrastRatio(rgbColour(200, 100, 50), rgbColour(10, 20, 30)));
}

void TestColours::readablePresetsMeetTheMinimumForEveryLine_data() {
    QTest::addColumn<int>("scheme");
    QTest::newRow("Readable light") << 1;
    QTest::newRow("Dark") << 2;
}

void TestColours::readablePresetsMeetTheMinimumForEveryLine() {
    QFETCH(int, scheme);
    // The first two presets must match the settings' built-in tables, which pins their order in
    // colourSchemes.
    QCOMPARE(QString::fromLatin1(colourSchemes()[0].name), QStringLiteral("Classic"));
    QVERIFY(colourSchemes()[0].colours == SettingsDefaults::classicColours());
    QVERIFY(colourSchemes()[1].colours == SettingsDefaults::defaultColours());
    const ColourTable& table = colourSchemes()[size_t(scheme)].colours;
    QStringList failing;
    int checked = 0;
    for (int slot = 0; slot < int(table.size()); ++slot) {
        const int background = backgroundSlotOf(slot);
        // A negative result marks a slot with no background to check against.
        if (background < 0) continue;
        ++checked;
        const double ratio = contrastRatio(table[size_t(slot)], table[size_t(background)]);
        // Failures are gathered so that one run reports every weak slot at once.
        if (ratio < ReadableContrast)
            failing << QStringLiteral("slot %1: %2").arg(slot).arg(ratio, 0, 'f', 2);
    }
    QCOMPARE(checked, 21); // the input text, three nick colours and 17 line classes
    QVERIFY2(failing.isEmpty(), qPrintable(failing.join(QStringLiteral(", "))));
}

void TestColours::nickNamesFoldByTheServersMapping_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<CaseMapping>("mapping");
    QTest::addColumn<bool>("same");
    // Ascii folds only letters. Rfc1459 also folds the brackets, the backslash and the tilde.
    // StrictRfc1459 folds the brackets but not the tilde, and no mapping folds letters outside
    // ASCII.
    QTest::newRow("letters, ascii") << "Alice"
                                    << "aLICE" << CaseMapping::Ascii << true;
    QTest::newRow("brackets, ascii") << "d[a]n\\"
                                     << "d{a}n|" << CaseMapping::Ascii << false;
    QTest::newRow("brackets, rfc1459") << "D[a]n\\"
                                       << "d{A}N|" << CaseMapping::Rfc1459 << true;
    QTest::newRow("tilde, rfc1459") << "x~"
                                    << "X^" << CaseMapping::Rfc1459 << true;
    QTest::newRow("tilde, strict") << "x~"
                                   << "x^" << CaseMapping::StrictRfc1459 << false;
    QTest::newRow("brackets, strict") << "[x]"
                                      << "{x}" << CaseMapping::StrictRfc1459 << true;
    QTest::newRow("other letters stay") << "Émile"
                                        << "émile" << CaseMapping::Rfc1459 << false;
    QTest::newRow("different nicks") << "bob"
                                     << "rob" << CaseMapping::Rfc1459 << false;
}

void TestColours::nickNamesFoldByTheServersMapping() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(CaseMapping, mapping);
    QFETCH(bool, same);
    QCOMPARE(foldName(a, mapping) == foldName(b, mapping), same);
    NickColours colours;
    colours.configure(NickColouring::Standard, rgbColour(255, 255, 255));
    // Only names that fold alike are checked for sharing a colour.
    if (same) QCOMPARE(colours.colourOf(a, mapping), colours.colourOf(b, mapping));
}

void TestColours::nickHashIsTheSameOnEveryRun() {
    // FNV-1a of "alice": a fixed number, not a hash seeded per run.
    QCOMPARE(nickHash(u"alice"), 2267157479u);
    // With no characters to fold in, the hash stays at its starting value.
    QCOMPARE(nickHash(u""), 2166136261u);
    ServerSupport support;
    // After the colon the text is trailing text rather than a token, so the mapping keeps its
    // default.
    support.readSupported(u"NICKLEN=30 :CASEMAPPING=ascii");
    QCOMPARE(support.caseMapping, CaseMapping::Rfc1459);
    support.readSupported(u"NICKLEN=30 CASEMAPPING=ascii :are supported");
    QCOMPARE(support.caseMapping, CaseMapping::Ascii);
    // The object keeps its mapping between calls, and each CASEMAPPING token read replaces it.
    support.readSupported(u"CASEMAPPING=strict-rfc1459");
    QCOMPARE(support.caseMapping, CaseMapping::StrictRfc1459);
    support.readSupported(u"CASEMAPPING=rfc7613");
    // "rfc7613" is read as Ascii.
    QCOMPARE(support.caseMapping, CaseMapping::Ascii);
}

void TestColours::nickPalettesAreReadableOnEveryPreset_data() {
    QTest::addColumn<int>("scheme");
    QTest::addColumn<int>("background"); // the slot the nicks are drawn on
    QTest::addColumn<NickColouring>("colouring");
    QTest::addColumn<int>("size");
    // Each preset is tried on both the text and the nick list backgrounds, with the 12-colour
    // standard palette and the 7-colour colour-blind safe one.
    for (int scheme = 0; scheme < int(colourSchemes().size()); ++scheme) {
        for (const int background : {int(SlotTextBackground), int(SlotNickListBackground)}) {
            const QByteArray where = QByteArray(colourSchemes()[size_t(scheme)].name) +
                                     (background == SlotTextBackground ? ", text" : ", nick list");
            QTest::newRow((where + ", standard").constData())
                << scheme << background << NickColouring::Standard << 12;
            QTest::newRow((where + ", colour-blind safe").constData())
                << scheme << background << NickColouring::ColourBlindSafe << 7;
        }
    }
    // The value -1 selects the mid grey built below instead of a preset slot.
    QTest::newRow("mid grey, the hardest background")
        << -1 << int(SlotTextBackground) << NickColouring::Standard << 12;
}

void TestColours::nickPalettesAreReadableOnEveryPreset() {
    QFETCH(int, scheme);
    QFETCH(int, background);
    QFETCH(NickColouring, colouring);
    QFETCH(int, size);
    const quint32 under = scheme < 0 ? rgbColour(118, 118, 118)
                                     : colourSchemes()[size_t(scheme)].colours[size_t(background)];
    const std::vector<quint32> palette = readableNickPalette(colouring, under);
    QCOMPARE(int(palette.size()), size);
    QStringList failing;
    for (quint32 colour : palette) {
        const double ratio = contrastRatio(colour, under);
        if (ratio < ReadableContrast) failing << rgb(colour) + QString::number(ratio, 'f', 2);
    }
    QVERIFY2(failing.isEmpty(), qPrintable(failing.join(QStringLiteral(", "))));
    // Distinctness is checked only on the presets, not on the grey row.
    if (scheme >= 0) {
        // Every colour stays apart from the others once made readable.
        for (size_t i = 0; i < palette.size(); ++i)
            for (size_t j = i + 1; j < palette.size(); ++j)
                QVERIFY2(palette[i] != palette[j], qPrintable(rgb(palette[i])));
    }
    // Turning nick colouring off yields no palette at all.
    QVERIFY(readableNickPalette(NickColouring::Off, under).empty());
}

void TestColours::lineColoursKeepTheirClassAndSpeaker() {
    const quint32 line = withSpeaker(inClass(ClassNormal), 1, 5);
    QCOMPARE(classOfLine(line), int(ClassNormal));
    QCOMPARE(speakerOf(line).start, 1);
    QCOMPARE(speakerOf(line).length, 5);
    // Shifting the line by 8 moves the speaker start from 1 to 9 and keeps the class.
    const quint32 stamped = shiftSpeaker(line, 8);
    QCOMPARE(speakerOf(stamped).start, 9);
    QCOMPARE(classOfLine(stamped), int(ClassNormal));
    // A span that does not fit, and a fixed colour, name no speaker.
    QCOMPARE(speakerOf(withSpeaker(inClass(ClassAction), 250, 30)).length, 30);
    QCOMPARE(speakerOf(withSpeaker(inClass(ClassAction), 256, 3)).length, 0);
    QCOMPARE(speakerOf(shiftSpeaker(withSpeaker(inClass(ClassAction), 250, 3), 10)).length, 0);
    // A plain RGB value carries no class, so withSpeaker returns it unchanged and classOfLine
    // gives -1.
    QCOMPARE(withSpeaker(rgbColour(1, 2, 3), 1, 3), rgbColour(1, 2, 3));
    QCOMPARE(classOfLine(rgbColour(255, 255, 255)), -1);
    // One stored line colour, drawn in each table's colour of its class.
    for (const ColourScheme& scheme : colourSchemes())
        QCOMPARE(resolveLineColour(scheme.colours, line), scheme.colours[ClassNormal]);
}

void TestColours::fixedColoursGiveWayWhenUnreadable() {
    // Index 1 is the readable light preset and index 2 the dark one, matching the data rows above.
    const ColourTable& light = colourSchemes()[1].colours;
    const ColourTable& dark = colourSchemes()[2].colours;
    // Navy client notices: kept on light backgrounds, the normal colour on dark ones.
    QCOMPARE(resolveLineColour(light, CommandNoticeColour), CommandNoticeColour);
    QCOMPARE(resolveLineColour(dark, CommandNoticeColour), dark[ClassNormal]);
    // Black text from a stored line never lands on the dark background.
    QCOMPARE(resolveLineColour(dark, rgbColour(0, 0, 0)), dark[ClassNormal]);
    QCOMPARE(resolveLineColour(light, rgbColour(0, 0, 0)), rgbColour(0, 0, 0));
}

QTEST_GUILESS_MAIN(TestColours)
#include "tst_colours.moc"
