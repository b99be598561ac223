// Loading the background picture: reading, checking and decoding a 1920 x 1080 file and
// lightening it at the default blend level, as the program does at start-up and after the
// options are saved. Range 0 is a BMP, 1 a PNG, 2 a JPEG. Reading needs no application object.
#include "shell/BackgroundPicture.h"

#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {
// A desktop-sized scene: a sky gradient with a few soft shapes.
QImage scene() {
    QImage image(1920, 1080, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 1080);
    sky.setColorAt(0, QColor(40, 50, 110));
    sky.setColorAt(1, QColor(250, 170, 110));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(QColor(60 + 15 * i, 70 + 9 * i, 90, 200));
        painter.drawEllipse(QPoint(160 * i, 900 - 20 * (i % 4)), 260, 140);
    }
    return image;
}
} // namespace

static void BM_LoadAndBlendPicture(benchmark::State& state) {
    static const char* formats[] = {"bmp", "png", "jpg"};
    const char* format = formats[state.range(0)];
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("picture.") + QLatin1String(format));
    if (!scene().save(path, format)) state.SkipWithError("cannot write the picture");
    for (auto _ : state) {
        QImage picture = BackgroundPicture::readPicture(path, 6);
        if (picture.isNull()) state.SkipWithError("picture refused");
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["file_kB"] = double(QFileInfo(path).size()) / 1024.0;
}
BENCHMARK(BM_LoadAndBlendPicture)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("bmp0_png1_jpg2")
    ->Unit(benchmark::kMillisecond);
