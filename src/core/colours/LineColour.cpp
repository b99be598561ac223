#include "colours/LineColour.h"

#include "colours/ColourClasses.h"
#include "colours/ColourSchemes.h"

namespace {
// Below this a fixed colour counts as unreadable. Lower than ReadableContrast: fixed colours
// are chosen on purpose (the welcome banner's shades), only text that cannot be read gives way.
constexpr double UnreadableContrast = 3.0;
} // namespace

quint32 resolveLineColour(const ColourTable& table, quint32 lineColour) {
    const int colourClass = classOfLine(lineColour);
    if (colourClass >= 0)
        return colourClass < int(table.size()) ? table[size_t(colourClass)] : table[ClassNormal];
    const quint32 fixed = lineColour & 0xFFFFFFu;
    const quint32 background = table[SlotTextBackground];
    const quint32 normal = table[ClassNormal];
    if (contrastRatio(fixed, background) < UnreadableContrast &&
        contrastRatio(normal, background) > contrastRatio(fixed, background))
        return normal;
    return fixed;
}
