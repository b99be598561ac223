#pragma once
// What the server sends becomes text one line at a time: a line that is valid UTF-8 is read
// as UTF-8, any other line as Windows-1252 (the Latin-1 superset older clients write in), so
// accents typed on an old client show as accents rather than replacement marks. A line cut
// across receive blocks, and so a character cut across them, is held back until its LF.
#include "protocol/Message.h"

#include <QByteArray>
#include <QString>

class ReceivedTextDecoder {
  public:
    // The most bytes of one unfinished line held back: enough for more than
    // LineAssembler::MaxTaggedLine units whatever the encoding, so line assembly cuts an
    // over-long line exactly as it would have, while memory stays bounded.
    static constexpr qsizetype MaxHeldBytes = 4 * (LineAssembler::MaxTaggedLine + 1);

    // The text of every line completed by these bytes, LFs included. An unfinished tail is
    // kept for the next call; a tail longer than MaxHeldBytes is handed on cut, and the rest
    // of that line up to its LF is dropped.
    QString decode(QByteArrayView bytes);
    // Forgets a held tail (a new connection).
    void reset();

    // One line (or several whole lines) read as UTF-8 when valid, otherwise as Windows-1252.
    static QString decodeLines(QByteArrayView bytes);
    static QString fromWindows1252(QByteArrayView bytes);

  private:
    QByteArray held_;
    bool skipping_ = false; // an over-long line was handed on; drop bytes up to its LF
};
