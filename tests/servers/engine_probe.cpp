// The engine alone (a Network and its Connection, no window) signing on to a real server, as
// tests/servers/test_engine.py describes it through the environment:
//   KELPY_PROBE_DIR          settings and install folder (kept between runs: policies stay)
//   KELPY_PROBE_HOST, KELPY_PROBE_PORTS     the server entry ("+6697" for TLS)
//   KELPY_PROBE_ACCOUNT, KELPY_PROBE_PASSWORD, KELPY_PROBE_CERTIFICATE   its SASL settings
//   KELPY_PROBE_FINGERPRINT  a server certificate accepted although it does not verify
//   KELPY_PROBE_NICK         the nick (and user name)
//   KELPY_PROBE_UNTIL        the run ends well once a shown line contains this text
//   KELPY_PROBE_SECONDS      and badly after this many seconds (20 when unset)
// Every line shown is printed as "conversation|text" (the status tab has no name). Exit code
// 0 when the awaited text was shown, 2 when the time ran out, 3 when the setup was incomplete.
#include "Environment.h"
#include "Network.h"
#include "connection/Connection.h"
#include "conversations/ErrorLog.h"
#include "servers/ServerList.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>

namespace {

QString setting(const char* name) {
    return qEnvironmentVariable(name);
}

// Prints each line as it reaches a conversation and ends the run when the awaited one came.
struct LinePrinter : ConversationObserver {
    const ConversationSet* set = nullptr;
    QString until;
    bool seen = false;
    void lineAppended(int index) override {
        const TextView* view = set->textViewAt(index);
        const QString text = view->lineText(view->lineCount() - 1).toString();
        const QString name = index == 0 ? QString() : set->nameAt(index);
        std::printf("%s|%s\n", qPrintable(name), qPrintable(text));
        std::fflush(stdout);
        if (!seen && text.contains(until)) {
            seen = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
    }
};

void writeSettings(Settings& settings, const QString& folder, RandomSource& random) {
    const auto write = [&](const QString& group, const char* name, const QVariant& value) {
        settings.writeValue(group, QString::fromLatin1(name), value,
                            QStringLiteral("RegSetValueEx"), QStringLiteral("probe"));
    };
    write(Settings::InstallerKey, "InstallDir", folder + QStringLiteral("/install/"));
    settings.writeDefaults(random);
    const QString nick = setting("KELPY_PROBE_NICK");
    write(Settings::SettingsKey, "nick", nick);
    write(Settings::SettingsKey, "email", nick + QStringLiteral("@probe.test"));
    write(Settings::SettingsKey, "fullname", QStringLiteral("Kelpy engine probe"));
    write(Settings::SettingsKey, "server", 0);
    write(Settings::SettingsKey, "reconnect", 0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = setting("KELPY_PROBE_DIR");
    if (folder.isEmpty() || setting("KELPY_PROBE_NICK").isEmpty()) return 3;
    QDir().mkpath(folder + QStringLiteral("/install"));
    SystemClock clock;
    SystemRandom random;
    Settings settings(folder + QStringLiteral("/config/Kelpy.ini"));
    writeSettings(settings, folder, random);
    Environment environment(settings, clock, random);
    ServerEntry entry{QStringLiteral("Test"),         setting("KELPY_PROBE_HOST"),
                      setting("KELPY_PROBE_PORTS"),   QString(),
                      setting("KELPY_PROBE_ACCOUNT"), setting("KELPY_PROBE_PASSWORD")};
    entry.certificateFile = setting("KELPY_PROBE_CERTIFICATE");
    entry.fingerprint = normalFingerprint(setting("KELPY_PROBE_FINGERPRINT"));
    writeServersFile(settings, environment.errorLog, {entry});

    Network network(environment);
    Connection connection(network);
    LinePrinter printer;
    printer.set = &network.conversations;
    printer.until = setting("KELPY_PROBE_UNTIL");
    network.conversations.addObserver(&printer);
    bool ok = false;
    const int seconds = setting("KELPY_PROBE_SECONDS").toInt(&ok);
    QTimer::singleShot((ok ? seconds : 20) * 1000, &app, &QCoreApplication::quit);
    QTimer::singleShot(0, &connection, [&connection] { connection.openConnection(); });
    app.exec();
    connection.exitCommand();
    network.conversations.removeObserver(&printer);
    return printer.seen ? 0 : 2;
}
