#include "Network.h"

Network::Network(Settings& settings_, Clock& clock_, RandomSource& random_)
    : settings(settings_), clock(clock_), random(random_), errorLog(settings_, clock_),
      colours(SettingsDefaults::defaultColours()) {
    settings.setErrorLog(&errorLog);
    settings.readColours(colours);
    conversations.playSound = [this](const QString& event) { playEventSound(*this, event); };
}

int SendLine(Network& network, const QString& text) {
    if (!text.isEmpty() && network.transport) network.transport->send(text);
    return 1;
}

void playEventSound(Network& network, const QString& event) {
    if (network.settings.readNumber(QStringLiteral("snd_enable")) == 0) return;
    QString path;
    network.settings.soundPath(event, path);
    if (path.isEmpty() || !network.sound) return;
    if (!network.sound->play(path))
        network.errorLog.logApiError(QStringLiteral("PlaySound2"), QStringLiteral("PlayWAV"));
}

void startSession(Network& network) {
    network.conn.ownNick.clear();
    network.conn.channelModes.reset();
    network.conn.caps = CapabilityNegotiation();
    network.conn.suppressReconnect = false;
    network.isonRequested = false; // its answer died with the last connection
    network.conn.ctcpReplies.reset();
    network.conn.namesChannel.clear();
    network.conn.banChannel.clear();
    network.conn.requestedNick.clear();
    network.conn.kickAfterBan = false;
    network.conn.pendingKick.reset();
    network.banListRequest.clear();
}
