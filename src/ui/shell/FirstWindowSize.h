#pragma once
// The size of the main window when no size was saved yet.
#include <QSize>

// About two thirds of the room on the screen, never taller than wide (a tall screen gets a
// 4:3 window), at least a usable size, and never more than nine tenths of the room.
QSize firstWindowSize(const QSize& room);
