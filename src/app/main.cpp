#include <QApplication>

#include "Client.h"
#include "connection/Connection.h"
#include "settings/FirstStart.h"
#include "shell/MainWindow.h"
#include "shell/SingleInstance.h"
#include "shell/WidgetDialogs.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillbury"));
    QApplication::setApplicationName(QStringLiteral("Kelpy"));

    // One running copy: a second start brings the first one's window to the front.
    SingleInstance instance(SingleInstance::defaultServerName());
    if (!instance.claim()) return 0;

    Settings settings(Settings::defaultFilePath());
    installFirstStart(settings, defaultInstallDir(), QStringLiteral(KELPY_ASSETS_DIR));
    SystemClock clock;
    SystemRandom random;
    Client client(settings, clock, random);
    settings.writeDefaultsIfNew(random);

    Connection connection(client);
    MainWindow window(client, connection);
    WidgetDialogs dialogs(&window);
    client.dialogs = &dialogs;
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window,
                     &MainWindow::raiseToFront);
    window.show();
    const int code = app.exec();
    client.dialogs = nullptr;
    return code;
}
