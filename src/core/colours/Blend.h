#pragma once
// Lightening the background picture: every stored colour byte c moves toward white by k tenths,
// c + trunc((255 - c) * k / 10), once when the picture is loaded.
#include <QtGlobal>

constexpr int BlendLevels = 10; // k runs from 0 (unchanged) to 10 (white)

constexpr quint8 blendByte(quint8 c, int k) {
    return quint8(c + (255 - c) * k / BlendLevels);
}

// Blends count bytes in place; k outside 0..10 is brought into that range.
void blendBytes(uchar* bytes, qsizetype count, int k);
