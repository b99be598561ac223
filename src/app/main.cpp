#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <optional>

#include "HeapUse.h"
#include "Network.h"
#include "connection/Connection.h"
#include "conversations/OutputPipeline.h"
#include "history/HistoryStore.h"
#include "settings/FirstStart.h"
#include "shell/LinkWatcher.h"
#include "shell/MainWindow.h"
#include "shell/SingleInstance.h"
#include "shell/Translations.h"
#include "shell/WidgetDialogs.h"
#include "shell/WindowNetworks.h"
#include "sound/WaveSoundOutput.h"

namespace {
// The files a first start copies into the install directory: beside an installed program
// (<prefix>/bin/kelpy finds <prefix>/share/kelpy), else the source tree it was built from.
QString assetsDirectory() {
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/kelpy");
    if (QFileInfo(installed + QStringLiteral("/servers.txt")).isFile())
        return QDir::cleanPath(installed);
    return QStringLiteral(KELPY_ASSETS_DIR);
}

// Beside a built program (build/translations), then where an installed one keeps them.
QStringList translationFolders() {
    const QString programDir = QCoreApplication::applicationDirPath();
    return {programDir + QStringLiteral("/translations"),
            QDir::cleanPath(programDir + QStringLiteral("/../share/kelpy/translations"))};
}
} // namespace

int main(int argc, char** argv) {
    mapLargeBlocksApart();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quillbury"));
    QApplication::setApplicationName(QStringLiteral("Kelpy"));
    installTranslations(app, translationFolders());

    // One running copy per settings file: a second start brings the first one's window to
    // the front.
    const QString settingsFile = Settings::defaultFilePath();
    SingleInstance instance(SingleInstance::serverNameFor(settingsFile));
    if (!instance.claim()) return 0;

    Settings settings(settingsFile);
    installFirstStart(settings, defaultInstallDir(), assetsDirectory());
    SystemClock clock;
    SystemRandom random;
    Environment environment(settings, clock, random);
    settings.writeDefaultsIfNew(random);
    // Before the network: its views hand their lines to the store until they close.
    // Off ("historyfile" 0), the views keep every line in memory and nothing is stored.
    std::optional<HistoryStore> history;
    if (settings.readNumber(QStringLiteral("historyfile")) != 0) {
        history.emplace(settings.installDir() + QStringLiteral("history.db"));
        environment.history = &*history;
        history->forgetOlderThanDays(settings.readNumber(QStringLiteral("historydays")));
    }
    Network network(environment); // the first network; the window opens the others
    if (history)
        history->setNoticeSink([&network](const QString& text) {
            showLine(network, QString(), text, inClass(ClassInfo));
        });

    Connection connection(network);
    MainWindow window(network, connection);
    WidgetDialogs dialogs(&window, &network);
    environment.dialogs = &dialogs;
    WaveSoundOutput sounds;
    environment.sound = &sounds;
    QObject::connect(&instance, &SingleInstance::raiseRequested, &window,
                     &MainWindow::raiseToFront);
    // After a sleep or a change of network the link is checked at once.
    LinkWatcher linkWatcher;
    QObject::connect(&linkWatcher, &LinkWatcher::linkMayHaveChanged, &window.networks(),
                     &WindowNetworks::checkLinksNow);
    window.show();
    const int code = app.exec();
    environment.dialogs = nullptr;
    environment.sound = nullptr;
    if (history) history->setNoticeSink(nullptr);
    return code;
}
