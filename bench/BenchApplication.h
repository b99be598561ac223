#pragma once
// The one QApplication of the benchmark program, made on first use and drawing off screen
// unless a display is chosen with QT_QPA_PLATFORM.
#include <QApplication>

inline QApplication& benchApplication() {
    static int argc = 1;
    static char name[] = "kelpy_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}
