#pragma once
// Colours are stored as 0x00BBGGRR (red in the low byte); Qt wants them the other way round.
#include <QColor>

inline QColor toQColor(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}
