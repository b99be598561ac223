/*
 * Lightens a buffer of colour bytes in place through a 256-entry table of blendByte results, built
 * once per call.
 */
#include "colours/Blend.h"

#include <array>

void blendBytes(uchar* bytes, qsizetype count, int k) {
    k = qBound(0, k, BlendLevels);
    if (k == 0) return;
    std::array<uchar, 256> table;
    for (int c = 0; c < 256; ++c)
        table[size_t(c)] = blendByte(quint8(c), k);
    for (qsizetype i = 0; i < count; ++i)
        bytes[i] = table[bytes[i]];
}
