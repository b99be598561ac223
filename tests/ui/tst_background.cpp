// The background picture: reading and blending a file, refusing files that are missing,
// damaged, truncated, too large or no picture at all, the settings that choose it, and the
// controls showing the part of it under themselves.
#include "conversations/ErrorLog.h"
#include "shell/BackgroundPicture.h"
#include "shell/BitmapButton.h"
#include "shell/ConversationPanes.h"
#include "shell/InputBoxWidget.h"
#include "shell/NickListWidget.h"
#include "support/WindowFixture.h"
#include "textview/TextViewWidget.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QtEndian>

namespace {
// A picture whose every pixel tells where it lies: red = x % 256, green = y % 256, blue 40.
QImage positionPicture(int w, int h) {
    // Colours wrap every 256 pixels, so in a 300-wide picture x 260 has red 4. Blue 40 means no
    // pixel equals the black that pixelOf fills with.
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 40));
    return image;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory in the named format; the lossy jpg does not keep its pixels
    // exact.
    image.save(&buffer, format);
    return bytes;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed open is recorded as a test failure from within this helper.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A BMP header claiming width x height at 24 bits, followed by only a few pixel bytes.
QByteArray bmpHeader(int width, int height) {
    // The 54 bytes cover the 14-byte file header and the 40-byte info header: file size 118 at 2,
    // pixel offset 54 at 10, info size 40 at 14, width at 18, height at 22, one plane at 26 and 24
    // bits per pixel at 28. The 64 pixel bytes after it fall far short of the claimed size; 30000
    // x 30000 at 3 bytes needs 2.7 billion.
    QByteArray bytes(54, '\0');
    auto put32 = [&bytes](int at, quint32 v) { qToLittleEndian(v, bytes.data() + at); };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + 64);
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    qToLittleEndian(quint16(1), bytes.data() + 26);
    qToLittleEndian(quint16(24), bytes.data() + 28);
    return bytes + QByteArray(64, '\x7f');
}

quint32 crc32Of(const QByteArray& bytes) {
    // Bitwise CRC-32 as PNG chunks carry it. 0 - (crc & 1) is all ones only when the low bit is
    // set, so the constant is folded in just then, and the result is inverted at the end.
    quint32 crc = 0xFFFFFFFF;
    for (char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// A PNG whose header chunk claims width x height, with a tiny data chunk after it.
QByteArray pngHeader(int width, int height) {
    // Each chunk is the data length as 4 big-endian bytes, the 4-letter type, the data, then the
    // CRC of type plus data. A reader can therefore accept the header before it reaches the
    // pixels.
    auto chunk = [](const char* kind, const QByteArray& data) {
        QByteArray body = QByteArray(kind) + data;
        QByteArray out(4, '\0');
        qToBigEndian(quint32(data.size()), out.data());
        out += body;
        QByteArray crc(4, '\0');
        qToBigEndian(crc32Of(body), crc.data());
        return out + crc;
    };
    // Bytes 10 to 12, which hold compression, filter and interlace, stay 0.
    QByteArray ihdr(13, '\0');
    qToBigEndian(quint32(width), ihdr.data());
    qToBigEndian(quint32(height), ihdr.data() + 4);
    ihdr[8] = 8; // bit depth
    ihdr[9] = 2; // RGB
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) +
           chunk("IDAT", QByteArray::fromHex("789c636000000004000100")) + chunk("IEND", {});
}

// A log not yet written reads as empty. Its bytes pass through ErrorLog::scramble before being
// read as Latin-1.
QString errorLogText(const HeadlessClient& f) {
    QFile file(f.installDir() + QStringLiteral("errors.log"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromLatin1(ErrorLog::scramble(file.readAll()));
}

// The colour of a widget's pixel as painted now.
QRgb pixelOf(QWidget* widget, QPoint at) {
    QImage image(widget->size(), QImage::Format_RGB32);
    // The image is filled first, so whatever the widget leaves unpainted stays black.
    image.fill(Qt::black);
    widget->render(&image);
    return image.pixel(at);
}

// The picture's pixel at a widget's point, where the widget lies on the screen.
QRgb pictureAt(const QImage& picture, QWidget* widget, QPoint at) {
    // The picture is tiled from the screen's top-left: a point 300 pixels from the left of a
    // 256-wide picture reads column 44.
    QPoint screen = widget->mapToGlobal(at) - widget->screen()->geometry().topLeft();
    return picture.pixel(screen.x() % picture.width(), screen.y() % picture.height());
}
} // namespace

class TestBackground : public QObject {
    Q_OBJECT
  private slots:
    void blendIsAppliedOnceWhenRead_data();
    void blendIsAppliedOnceWhenRead();
    void badFilesAreRefused_data();
    void badFilesAreRefused();
    void settingsChooseAndKeepThePicture();
    void controlsShowThePartUnderThem();
    void controlsUseTheirColoursWithoutAPicture();
};

void TestBackground::blendIsAppliedOnceWhenRead_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("k");
    // Nine rows: three formats, each with k 0, 6 and 10.
    for (const char* format : {"bmp", "png", "jpg"}) {
        for (int k : {0, 6, 10})
            QTest::addRow("%s k %d", format, k) << QString::fromLatin1(format) << k;
    }
}

void TestBackground::blendIsAppliedOnceWhenRead() {
    QFETCH(QString, format);
    QFETCH(int, k);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.") + format);
    // Flat areas, so that the lossy format keeps the colours close.
    QImage source(64, 32, QImage::Format_RGB32);
    source.fill(qRgb(200, 100, 0));
    writeFile(path, encoded(source, qPrintable(format)));
    QString why;
    const QImage picture = BackgroundPicture::readPicture(path, k, &why);
    QVERIFY2(!picture.isNull(), qPrintable(why));
    QCOMPARE(picture.size(), QSize(64, 32));
    const QRgb got = picture.pixel(10, 10);
    // Only jpg, which is lossy, may differ by up to 3 per channel.
    const int tolerance = format == QStringLiteral("jpg") ? 3 : 0;
    // Each channel moves k tenths of the way to 255, using integer division. At k 6, 200 becomes
    // 233, 100 becomes 193 and 0 becomes 153; k 10 gives white and k 0 leaves the colour as it is.
    const auto blended = [k](int c) { return c + (255 - c) * k / 10; };
    QVERIFY2(qAbs(qRed(got) - blended(200)) <= tolerance, qPrintable(QString::number(qRed(got))));
    QVERIFY2(qAbs(qGreen(got) - blended(100)) <= tolerance,
             qPrintable(QString::number(qGreen(got))));
    QVERIFY2(qAbs(qBlue(got) - blended(0)) <= tolerance, qPrintable(QString::number(qBlue(got))));
}

void TestBackground::badFilesAreRefused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QImage picture = positionPicture(300, 200);
    const QByteArray bmp = encoded(picture, "bmp");
    const QByteArray png = encoded(picture, "png");
    // A null array means no file at all, while the empty row writes a file of zero bytes.
    QTest::newRow("missing") << QByteArray() << QStringLiteral("no such file");
    QTest::newRow("empty file") << QByteArray("") << QStringLiteral("not a picture");
    QTest::newRow("text") << QByteArray("hello, this is no picture\n").repeated(50)
                          << QStringLiteral("not a picture");
    // The BMP reader gives no size for a header this large; refused all the same.
    QTest::newRow("bmp 30000 x 30000") << bmpHeader(30000, 30000) << QString();
    QTest::newRow("png 30000 x 30000")
        << pngHeader(30000, 30000) << QStringLiteral("picture too large");
    QTest::newRow("bmp wider than allowed")
        << bmpHeader(BackgroundPicture::MaxSide + 1, 2) << QStringLiteral("picture too large");
    const QByteArray jpg = encoded(picture, "jpg");
    QTest::newRow("bmp truncated")
        << bmp.left(bmp.size() / 2) << QStringLiteral("truncated picture");
    // The first 54 bytes keep the headers of the real 300 x 200 picture but none of its pixels.
    QTest::newRow("bmp header only") << bmp.left(54) << QStringLiteral("truncated picture");
    QTest::newRow("jpg truncated")
        << jpg.left(jpg.size() / 2) << QStringLiteral("truncated picture");
    QTest::newRow("png truncated") << png.left(png.size() / 2) << QString();
    QByteArray garbled = png;
    // Every seventh byte from 100 on is flipped. The first 100 bytes, which include the signature
    // and header chunk, and the last 20 are left as they were.
    for (int i = 100; i < garbled.size() - 20; i += 7)
        garbled[i] = char(garbled[i] ^ 0x5A);
    QTest::newRow("png damaged") << garbled << QString();
}

void TestBackground::badFilesAreRefused() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Every row writes to the same name, bad.bmp, the png and jpg rows as well.
    const QString path = dir.filePath(QStringLiteral("bad.bmp"));
    if (!bytes.isNull()) writeFile(path, bytes);
    QString why;
    const QImage picture = BackgroundPicture::readPicture(path, 6, &why);
    QVERIFY(picture.isNull());
    QVERIFY(!why.isEmpty());
    // An empty expected reason accepts any reason that is not empty.
    if (!reason.isEmpty()) QCOMPARE(why, reason);
}

void TestBackground::settingsChooseAndKeepThePicture() {
    HeadlessClient f;
    f.set("debug", 1);
    // Pictures go in the install folder, and bmpfile names them relative to it.
    writeFile(f.installDir() + "one.png", encoded(positionPicture(40, 30), "png"));
    writeFile(f.installDir() + "broken.png", QByteArray("not a picture"));
    BackgroundPicture picture;

    // First-run settings: "bmpfile" empty, nothing loaded, nothing reported.
    QCOMPARE(picture.load(*f.settings, f.network->env.errorLog),
             BackgroundPicture::LoadResult::Unchanged);
    QVERIFY(!picture.shown());

    f.set("bmpfile", "one.png");
    f.set("bmpblend", 0);
    f.set("bmp", 1);
    QCOMPARE(picture.load(*f.settings, f.network->env.errorLog),
             BackgroundPicture::LoadResult::Loaded);
    QVERIFY(picture.shown());
    // With bmpblend 0 the pixel keeps its position colour: x 7, y 5, blue 40.
    QCOMPARE(picture.pixmap().toImage().pixel(7, 5), qRgb(7, 5, 40));

    // Cleared in the options: the picture stays until the program starts again.
    f.set("bmpfile", "");
    QCOMPARE(picture.load(*f.settings, f.network->env.errorLog),
             BackgroundPicture::LoadResult::Unchanged);
    QVERIFY(picture.shown());

    // "bmp" 0 hides it; absent counts as on.
    f.set("bmp", 0);
    picture.load(*f.settings, f.network->env.errorLog);
    QVERIFY(!picture.shown());
    f.settings->removeValue(Settings::SettingsKey, QStringLiteral("bmp"));
    picture.load(*f.settings, f.network->env.errorLog);
    QVERIFY(picture.shown());
    // Nothing so far has written to the error log, hiding the picture included.
    QVERIFY(errorLogText(f).isEmpty());

    // A file that cannot be used leaves no picture, and is reported.
    f.set("bmpfile", "broken.png");
    QCOMPARE(picture.load(*f.settings, f.network->env.errorLog),
             BackgroundPicture::LoadResult::Failed);
    QVERIFY(!picture.shown());
    QVERIFY(picture.pixmap().isNull());
    // Each failed load adds an entry carrying both names, and the missing gone.png brings the
    // count to 2.
    QVERIFY2(errorLogText(f).contains(QStringLiteral("SHLoadDIBitmap")),
             qPrintable(errorLogText(f)));
    QVERIFY(errorLogText(f).contains(QStringLiteral("WczytajTlo")));
    f.set("bmpfile", "gone.png");
    QCOMPARE(picture.load(*f.settings, f.network->env.errorLog),
             BackgroundPicture::LoadResult::Failed);
    QCOMPARE(errorLogText(f).count(QStringLiteral("SHLoadDIBitmap")), 2);
}

void TestBackground::controlsShowThePartUnderThem() {
    const QImage source = positionPicture(256, 256);
    WindowFixture f;
    writeFile(f.installDir() + "grid.bmp", encoded(source, "bmp"));
    f.set("bmpfile", "grid.bmp");
    f.set("bmpblend", 0);
    f.set("bmp", 1);
    // The fixture built its window before these settings existed, so a new window is made to read
    // them.
    f.window.reset();
    f.window = std::make_unique<MainWindow>(*f.network, *f.connection);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    const int channel = f.openChannel(QStringLiteral("#pics"), {QStringLiteral("@op")});
    // The channel is made current so that its text view and nick list are the ones on screen.
    f.conversations().setCurrentIndex(channel);
    WindowFixture::settle();

    TextViewWidget* text = f.window->panes()->textView(channel);
    NickListWidget* nicks = f.window->panes()->nickList(channel);
    QLineEdit* field = f.window->inputBox()->lineEdit();
    // Points away from text, rows and the caret.
    const QPoint inText(text->viewport()->width() / 2, text->viewport()->height() / 2);
    // Each control must paint the picture pixel that lies under it on the screen, so the picture
    // lines up across controls.
    QCOMPARE(pixelOf(text->viewport(), inText), pictureAt(source, text->viewport(), inText));
    const QPoint inList(nicks->viewport()->width() / 2, nicks->viewport()->height() - 3);
    QCOMPARE(pixelOf(nicks->viewport(), inList), pictureAt(source, nicks->viewport(), inList));
    const QPoint inField(field->width() - 4, field->height() / 2);
    QCOMPARE(pixelOf(field, inField), pictureAt(source, field, inField));
    BitmapButton* splitter = f.window->panes()->splitter();
    const QPoint corner(0, 0); // the faces leave the corner clear
    QCOMPARE(pixelOf(splitter, corner), pictureAt(source, splitter, corner));
}

void TestBackground::controlsUseTheirColoursWithoutAPicture() {
    WindowFixture f;
    // This header is refused, as in badFilesAreRefused, so the window starts with no picture.
    writeFile(f.installDir() + "broken.bmp", bmpHeader(30000, 30000));
    f.set("bmpfile", "broken.bmp");
    f.set("bmp", 1);
    f.window.reset();
    f.window = std::make_unique<MainWindow>(*f.network, *f.connection);
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    QVERIFY(!f.window->backgroundPicture().shown());
    TextViewWidget* text = f.window->panes()->textView(0);
    const QPoint inText(text->viewport()->width() / 2, text->viewport()->height() / 2);
    QCOMPARE(QColor(pixelOf(text->viewport(), inText)), QColor(255, 253, 245)); // slot 6
}

QTEST_MAIN(TestBackground)
#include "tst_background.moc"
