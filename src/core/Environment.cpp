/*
 * Builds the environment every network shares and gives two helpers over it. The event-sound
 * player checks, in turn, the hold on replayed lines, the "snd_enable" setting, the event's sound
 * path and the sound output. The other helper looks up another live network by name.
 */
#include "Environment.h"

#include "Network.h"

Environment::Environment(Settings& settings_, Clock& clock_, RandomSource& random_)
    : settings(settings_), clock(clock_), random(random_), errorLog(settings_, clock_),
      colours(SettingsDefaults::defaultColours()) {
    // The error log is handed to the settings before readColours runs.
    settings.setErrorLog(&errorLog);
    settings.readColours(colours);
}

void playEventSound(Environment& env, const QString& event) {
    if (env.soundsHeld) return;
    if (env.settings.readNumber(QStringLiteral("snd_enable")) == 0) return;
    QString path;
    env.settings.soundPath(event, path);
    // An event with no sound file, or a missing sound output, plays nothing and logs nothing; only
    // a failed play is logged.
    if (path.isEmpty() || !env.sound) return;
    if (!env.sound->play(path))
        env.errorLog.logApiError(QStringLiteral("PlaySound2"), QStringLiteral("PlayWAV"));
}

Network* connectedNetworkNamed(const Environment& env, const QString& name, const Network* except) {
    if (name.isEmpty()) return nullptr;
    for (Network* network : env.networks)
        if (network != except && network->link() != LinkState::Disconnected &&
            network->name.compare(name, Qt::CaseInsensitive) == 0)
            return network;
    return nullptr;
}
