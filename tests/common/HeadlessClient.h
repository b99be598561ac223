#pragma once
// One network over its own environment: temporary settings and install directory, a fixed
// clock, a scripted random source and recording dialogs; no window, no shared files.
#include "Fakes.h"
#include "Network.h"
#include "servers/ServerList.h"
#include "textview/TextView.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

struct HeadlessClient {
    QTemporaryDir dir;
    FixedClock clock;
    ScriptedRandom random;
    RecordingDialogs dialogs;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Environment> environment;
    std::unique_ptr<Network> network;

    HeadlessClient() {
        QDir().mkpath(installDir());
        settings = std::make_unique<Settings>(dir.filePath(QStringLiteral("config/Kelpy.ini")));
        // The install directory first: the defaults put the logs there.
        settings->writeValue(Settings::InstallerKey, QStringLiteral("InstallDir"), installDir(),
                             QStringLiteral("RegSetValueEx"), QStringLiteral("test"));
        settings->writeDefaults(random);
        set("tstamps", 0);
        useClock(clock);
    }
    // Rebuilds the environment and the network on the given clock (before anything uses them).
    void useClock(Clock& withClock) {
        network.reset();
        environment = std::make_unique<Environment>(*settings, withClock, random);
        environment->dialogs = &dialogs;
        network = std::make_unique<Network>(*environment);
    }
    // The text of every line shown in the conversation at index.
    QStringList lines(int index = 0) const {
        QStringList texts;
        if (const TextView* view = network->conversations.textViewAt(index))
            for (int i = 0; i < view->lineCount(); ++i)
                texts << view->lineText(i).toString();
        return texts;
    }
    // A servers file naming one server, selected.
    void selectServer(const QString& host, int port) {
        QFile file(installDir() + QStringLiteral("servers.txt"));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(QStringLiteral("Test\t%1\t%2\t\r\n").arg(host).arg(port).toUtf8());
        set("server", 0);
    }
    // A servers file naming one server on the loopback address with the SASL account "acct"
    // (password "secret"), allowed without TLS, selected.
    void selectSaslServer(int port) {
        ServerEntry entry{"Test", "127.0.0.1", QString::number(port), ""};
        entry.saslAccount = QStringLiteral("acct");
        entry.saslPassword = QStringLiteral("secret");
        entry.allowPlainSasl = true;
        writeServersFile(*settings, network->env.errorLog, {entry});
        set("server", 0);
    }
    void setUser(const QString& nick, const QString& email, const QString& fullName) {
        set("nick", nick);
        set("email", email);
        set("fullname", fullName);
    }
    QString installDir() const { return dir.filePath(QStringLiteral("install/")); }
    void set(const char* name, const QVariant& value) {
        settings->writeValue(Settings::SettingsKey, QString::fromLatin1(name), value,
                             QStringLiteral("RegSetValueEx"), QStringLiteral("test"));
    }
};
