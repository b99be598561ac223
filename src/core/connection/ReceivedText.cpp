#include "ReceivedText.h"

#include <QStringDecoder>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned bytes keep the
// C1 code point of the same value.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Appends the bytes read as UTF-8; false, with the text as it was, when they are not valid
// UTF-8. Decoded straight into the text's own buffer: a line costs no allocation of its own.
bool appendUtf8(QByteArrayView bytes, QString& text) {
    // Stateless: a sequence cut at the end is an error, not something to wait for. A leading
    // byte-order mark is kept as a character, like every other byte the server sent.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const qsizetype start = text.size();
    text.resize(start + bytes.size()); // UTF-8 never takes fewer bytes than UTF-16 units
    const QChar* end = utf8.appendToBuffer(text.data() + start, bytes);
    text.truncate(utf8.hasError() ? start : end - text.constData());
    return !utf8.hasError();
}

// Appends whole lines, each as UTF-8 when valid and as Windows-1252 otherwise.
void appendLines(QByteArrayView bytes, QString& text) {
    if (appendUtf8(bytes, text)) return; // the usual case: everything at once
    // Some line is not UTF-8: each line on its own, so one old client's line does not turn
    // the others into Windows-1252.
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        const qsizetype end = lf < 0 ? bytes.size() : lf + 1;
        const QByteArrayView piece = bytes.sliced(start, end - start);
        if (!appendUtf8(piece, text)) text += ReceivedTextDecoder::fromWindows1252(piece);
        start = end;
    }
}

// The length of the longest prefix that does not end inside a UTF-8 sequence.
qsizetype withoutCutSequence(QByteArrayView bytes) {
    qsizetype n = bytes.size();
    for (int back = 1; back <= 3 && back <= n; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[n - back]);
        if ((byte & 0xC0) == 0x80) continue; // a continuation byte: look further back
        const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return length > back ? n - back : n;
    }
    return n;
}

} // namespace

QString ReceivedTextDecoder::fromWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = QChar(byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : byte);
    }
    return text;
}

QString ReceivedTextDecoder::decodeLines(QByteArrayView bytes) {
    QString text;
    appendLines(bytes, text);
    return text;
}

QString ReceivedTextDecoder::decode(QByteArrayView bytes) {
    QString text;
    if (skipping_) {
        const qsizetype lf = bytes.indexOf('\n');
        if (lf < 0) return text;
        skipping_ = false;
        bytes = bytes.sliced(lf); // the LF ends the line handed on before
    }
    const qsizetype lastLf = bytes.lastIndexOf('\n');
    if (lastLf < 0) {
        held_.append(bytes);
        if (held_.size() <= MaxHeldBytes) return text;
        const QByteArrayView cut = QByteArrayView(held_).first(MaxHeldBytes);
        appendLines(cut.first(withoutCutSequence(cut)), text);
        held_.clear();
        skipping_ = true;
        return text;
    }
    qsizetype from = 0;
    if (!held_.isEmpty()) {
        // Only the line that was waiting is put together; the rest is read where it lies.
        from = bytes.indexOf('\n') + 1;
        held_.append(bytes.first(from));
        appendLines(held_, text);
    }
    appendLines(bytes.sliced(from, lastLf + 1 - from), text);
    held_.resize(0); // keeps its room for the next tail
    held_.append(bytes.sliced(lastLf + 1));
    if (held_.size() > MaxHeldBytes) text += decode({}); // cut as above
    return text;
}

void ReceivedTextDecoder::reset() {
    held_.clear();
    skipping_ = false;
}
