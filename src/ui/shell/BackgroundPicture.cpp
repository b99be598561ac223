#include "shell/BackgroundPicture.h"

#include "colours/Blend.h"
#include "conversations/ErrorLog.h"
#include "settings/Settings.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <QWidget>
#include <QtEndian>
#include <cerrno>

namespace {
const QString LoadOperation = QStringLiteral("WczytajTlo");

// The decoders of some formats fill the missing end of a cut-off file with whatever memory
// held and report success; these checks find such files from their own structure.
bool looksComplete(const QString& path, const QByteArray& format, qint64 fileSize) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    if (format == "bmp") {
        // Uncompressed rows (compression 0, or 3 with bit fields) must all be in the file.
        const QByteArray head = file.read(34);
        if (head.size() < 34) return false;
        const auto u32 = [&head](int at) { return qFromLittleEndian<quint32>(head.data() + at); };
        const qint64 width = qint32(u32(18));
        const qint64 height = qAbs(qint64(qint32(u32(22))));
        const int bits = qFromLittleEndian<quint16>(head.data() + 28);
        const quint32 compression = u32(30);
        if (compression != 0 && compression != 3) return true;
        const qint64 stride = (width * bits + 31) / 32 * 4;
        return qint64(u32(10)) + stride * height <= fileSize;
    }
    if (format == "jpeg" || format == "jpg") {
        // A whole file ends with the end-of-image marker (some writers pad after it).
        file.seek(qMax<qint64>(0, fileSize - 64));
        return file.read(64).contains("\xFF\xD9");
    }
    return true;
}
} // namespace

BackgroundPicture::BackgroundPicture(QObject* parent) : QObject(parent) {}

QImage BackgroundPicture::readPicture(const QString& path, int blend, QString* why) {
    const auto refuse = [why](const QString& reason) {
        if (why) *why = reason;
        return QImage();
    };
    const QFileInfo info(path);
    if (!info.isFile()) return refuse(QStringLiteral("no such file"));
    if (info.size() > MaxFileBytes) return refuse(QStringLiteral("file too large"));

    QImageReader reader(path);
    reader.setAllocationLimit(AllocationLimitMb);
    if (!reader.canRead()) return refuse(QStringLiteral("not a picture"));
    // The header's size decides before any pixel memory is taken.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return refuse(QStringLiteral("no picture size"));
    if (size.width() > MaxSide || size.height() > MaxSide ||
        qint64(size.width()) * size.height() > MaxPixels)
        return refuse(QStringLiteral("picture too large"));
    if (!looksComplete(path, reader.format(), info.size()))
        return refuse(QStringLiteral("truncated picture"));
    QImage image;
    if (!reader.read(&image) || image.isNull()) return refuse(reader.errorString());
    if (image.size() != size) return refuse(QStringLiteral("damaged picture"));
    image.convertTo(QImage::Format_RGB32);
    // Every colour byte is lightened; the alpha bytes of this format are 255 and stay so.
    blendBytes(image.bits(), image.sizeInBytes(), blend);
    return image;
}

BackgroundPicture::LoadResult BackgroundPicture::load(const Settings& settings, ErrorLog& log) {
    enabled_ = settings.readNumber(QStringLiteral("bmp")) != 0; // absent counts as on
    QString file;
    settings.readString(QStringLiteral("bmpfile"), file, 500);
    if (file.isEmpty()) return LoadResult::Unchanged;
    const int blend = qBound(0, settings.readNumber(QStringLiteral("bmpblend")), BlendLevels);
    const QString path = settings.installDir() + file;
    QString why;
    QImage image = readPicture(path, blend, &why);
    if (image.isNull()) {
        pixmap_ = QPixmap();
        log.logApiError(QStringLiteral("SHLoadDIBitmap"), LoadOperation,
                        QFileInfo::exists(path) ? EINVAL : ENOENT);
        return LoadResult::Failed;
    }
    pixmap_ = QPixmap::fromImage(std::move(image));
    return LoadResult::Loaded;
}

bool BackgroundPicture::paint(QPainter& painter, const QWidget& widget, const QRect& rect) const {
    if (!shown()) return false;
    QPoint atScreen = widget.mapToGlobal(rect.topLeft());
    if (const QScreen* screen = widget.screen()) atScreen -= screen->geometry().topLeft();
    const int w = pixmap_.width();
    const int h = pixmap_.height();
    const QPoint offset(((atScreen.x() % w) + w) % w, ((atScreen.y() % h) + h) % h);
    const QRect source(offset, rect.size());
    if (pixmap_.rect().contains(source))
        painter.drawPixmap(rect.topLeft(), pixmap_, source); // the usual case: a plain copy
    else
        painter.drawTiledPixmap(rect, pixmap_, offset);
    return true;
}

void BackgroundPicture::followMoves(QWidget* window) {
    window->installEventFilter(this);
}

bool BackgroundPicture::eventFilter(QObject* watched, QEvent* event) {
    // Repainting the window alone leaves scroll areas' viewports as they were: every control
    // is asked.
    if (event->type() == QEvent::Move && shown()) {
        for (QWidget* control : static_cast<QWidget*>(watched)->findChildren<QWidget*>())
            control->update();
    }
    return QObject::eventFilter(watched, event);
}

void fillBackground(QPainter& painter, const QWidget& widget, const QRect& rect,
                    const QColor& colour, const BackgroundPicture* picture) {
    if (picture && picture->paint(painter, widget, rect)) return;
    painter.fillRect(rect, colour);
}
