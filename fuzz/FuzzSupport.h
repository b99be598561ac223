#pragma once
// What the fuzz targets share: an invariant check that stops the run, a private temporary
// folder, writing a file's bytes, a fixed clock and random source, and reading the fuzzer's
// input piece by piece.
#include "Platform.h"

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <cstdlib>

namespace fuzz {

// A broken invariant is a finding: libFuzzer keeps the input that caused it.
inline void check(bool condition) {
    if (!condition) std::abort();
}

// One folder for the whole run, removed when the run ends.
inline const QTemporaryDir& folder() {
    static const QTemporaryDir dir;
    check(dir.isValid());
    return dir;
}

inline QString pathIn(const char* name) {
    return folder().filePath(QString::fromLatin1(name));
}

inline void writeFile(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    check(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    check(file.write(bytes.data(), bytes.size()) == bytes.size());
}

// The clock and random source of the targets that run the engine: fixed, so a run repeats.
struct FixedClock : Clock {
    QDateTime now() const override { return QDateTime(QDate(2026, 3, 5), QTime(14, 7)); }
};

struct FixedRandom : RandomSource {
    int rand() override { return 7; }
};

// The input, taken from the front: control bytes, pieces of text, then the rest.
class Input {
  public:
    Input(const uint8_t* data, size_t size)
        : bytes_(reinterpret_cast<const char*>(data), qsizetype(size)) {}

    bool empty() const { return bytes_.isEmpty(); }
    // The next byte, 0 when there is none.
    quint8 byte() {
        if (bytes_.isEmpty()) return 0;
        const quint8 b = quint8(bytes_.front());
        bytes_ = bytes_.sliced(1);
        return b;
    }
    // A piece whose length is the next byte, cut at what is left.
    QByteArrayView piece() {
        const qsizetype length = qMin<qsizetype>(byte(), bytes_.size());
        const QByteArrayView taken = bytes_.first(length);
        bytes_ = bytes_.sliced(length);
        return taken;
    }
    // A piece as text: UTF-8, with whatever is not valid in it replaced.
    QString text() { return QString::fromUtf8(piece()); }
    QByteArrayView rest() {
        const QByteArrayView taken = bytes_;
        bytes_ = {};
        return taken;
    }

  private:
    QByteArrayView bytes_;
};

} // namespace fuzz
