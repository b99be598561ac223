#pragma once
// The colour a shown line keeps, in 32 bits so that the history stores it with the line:
// either a fixed colour 0xBBGGRR, or (bit 31 set) a colour class of the table, drawn in that
// class's current colour so that another table recolours the lines already shown. A class
// line may name its speaker: characters [start, start + length) of its visible text, which
// nick colouring draws in the nick's own colour. Bit 30 marks a line from before (asEarlier).
#include "settings/Settings.h"

#include <QtGlobal>

namespace line_colour_bits {
constexpr quint32 ClassFlag = 0x80000000u;
constexpr quint32 EarlierFlag = 0x40000000u;
constexpr quint32 ClassMask = 0xFFu;
constexpr int StartShift = 8;
constexpr int LengthShift = 16;
constexpr quint32 SpanMask = 0xFFu; // start and length each fit in 8 bits
} // namespace line_colour_bits

// A line in colour class colourClass (ClassNormal, ...).
constexpr quint32 inClass(int colourClass) {
    return line_colour_bits::ClassFlag | (quint32(colourClass) & line_colour_bits::ClassMask);
}

// The class of a line colour; -1 for a fixed colour.
constexpr int classOfLine(quint32 lineColour) {
    return (lineColour & line_colour_bits::ClassFlag)
               ? int(lineColour & line_colour_bits::ClassMask)
               : -1;
}

// The same line colour marking a line from before this moment (a bouncer's playback, the
// server's history, a log read back), which is drawn dimmed.
constexpr quint32 asEarlier(quint32 lineColour) {
    return lineColour | line_colour_bits::EarlierFlag;
}
constexpr bool isEarlier(quint32 lineColour) {
    return (lineColour & line_colour_bits::EarlierFlag) != 0;
}

struct SpeakerSpan {
    int start = 0;
    int length = 0; // 0: the line names no speaker
};

// A class line naming its speaker at [start, start + length); a fixed colour, or a span that
// does not fit, leaves the line as it is.
constexpr quint32 withSpeaker(quint32 lineColour, qsizetype start, qsizetype length) {
    using namespace line_colour_bits;
    if (!(lineColour & ClassFlag) || start < 0 || length <= 0 || start > qsizetype(SpanMask) ||
        length > qsizetype(SpanMask))
        return lineColour;
    return (lineColour & (ClassFlag | EarlierFlag | ClassMask)) | (quint32(start) << StartShift) |
           (quint32(length) << LengthShift);
}

constexpr SpeakerSpan speakerOf(quint32 lineColour) {
    using namespace line_colour_bits;
    if (!(lineColour & ClassFlag)) return {};
    return {int((lineColour >> StartShift) & SpanMask),
            int((lineColour >> LengthShift) & SpanMask)};
}

// The same line colour moved right by shift characters (a time stamp put before the text).
constexpr quint32 shiftSpeaker(quint32 lineColour, qsizetype shift) {
    const SpeakerSpan span = speakerOf(lineColour);
    if (span.length == 0) return lineColour;
    return withSpeaker(inClass(classOfLine(lineColour)) |
                           (lineColour & line_colour_bits::EarlierFlag),
                       span.start + shift, span.length);
}

// The colour to draw: a class's current colour in table; a fixed colour as it is, unless it
// is unreadable on the table's text background (a stored line from another table, a client
// notice on a dark table), when the normal text colour stands in.
quint32 resolveLineColour(const ColourTable& table, quint32 lineColour);
