// The dictionary under an arbitrary dict.dat: the completion walk and learning must never
// crash, hang, write while reading, or let the file grow past what the words learned need.
//
// Input: a control byte (bits 0-2: completion count 1 to 8; bit 3: learn too), the length
// of the typed word (taken modulo 64), the word's bytes (each one character), then the
// bytes of dict.dat.
#include "FuzzSupport.h"
#include "prediction/DictionaryFile.h"

#include <QFile>
#include <QFileInfo>

using fuzz::check;

namespace {
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int count = 1 + (data[0] & 7);
    const bool learn = data[0] & 8;
    const size_t wordLength = qMin<size_t>(data[1] % 64, size - 2);
    QString word;
    for (size_t i = 0; i < wordLength; ++i)
        word += QChar(data[2 + i]);
    const QByteArray file(reinterpret_cast<const char*>(data) + 2 + wordLength,
                          qsizetype(size - 2 - wordLength));

    const DictionaryPlace place{fuzz::folder().path() + QLatin1Char('/'), nullptr, {}};
    const QString path = place.filePath(DictFormat::FileName);
    fuzz::writeFile(path, file);

    QStringList found;
    for (qsizetype typed = 1; typed <= word.size(); ++typed)
        findCompletions(place, QStringView(word).left(typed), count, found);
    check(found.size() <= count);
    check(contents(path) == file); // reading never writes

    if (learn) {
        // Two words of at most 63 characters: two runs at most, after a fresh seeded file
        // when the old one was set aside.
        learnWords(place, word + QStringLiteral(" x") + word);
        const qint64 limit = qMax<qint64>(file.size(), 1484) + 2 * 5 * 66;
        check(QFileInfo(path).size() <= limit);
        findCompletions(place, word, count, found);
    }
    return 0;
}
