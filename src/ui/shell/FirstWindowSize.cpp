/*
 * Works out the first window size from the screen room. For 1920x1080 it gives 1280x720, which
 * both bounds leave unchanged.
 */
#include "shell/FirstWindowSize.h"

namespace {
const QSize SmallestUsable(640, 480);
}

QSize firstWindowSize(const QSize& room) {
    QSize size = room * 2 / 3;
    if (size.height() > size.width()) size.setHeight(size.width() * 3 / 4);
    return size.expandedTo(SmallestUsable).boundedTo(room * 0.9);
}
