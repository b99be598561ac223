#include <QApplication>
#include <QMainWindow>

#include "Client.h"
#include "settings/FirstStart.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillbury"));
    QApplication::setApplicationName(QStringLiteral("Kelpy"));

    Settings settings(Settings::defaultFilePath());
    installFirstStart(settings, defaultInstallDir(), QStringLiteral(KELPY_ASSETS_DIR));
    SystemClock clock;
    SystemRandom random;
    Client client(settings, clock, random);
    settings.RegTworzKlucz(random);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Kelpy"));
    window.resize(480, 640);
    window.show();
    return app.exec();
}
