/*
 * Ties the client's settings to its own error log and loads the user's colours over the defaults.
 * The free functions around it send a line through the transport, play an event's sound when
 * sounds are on, and clear what one connection left behind before the next starts.
 */
#include "Client.h"

Client::Client(Settings& settings_, Clock& clock_, RandomSource& random_)
    : settings(settings_), clock(clock_), random(random_), errorLog(settings_, clock_),
      colours(SettingsDefaults::defaultColours()) {
    // Set before readColours, so whatever the settings log while the colours are read goes to this
    // client's log.
    settings.setErrorLog(&errorLog);
    settings.readColours(colours);
    conversations.playSound = [this](const QString& event) { playEventSound(*this, event); };
}

int SendLine(Client& client, const QString& text) {
    // The result is 1 even when nothing goes out, as with empty text or no transport.
    if (!text.isEmpty() && client.transport) client.transport->send(text);
    return 1;
}

void playEventSound(Client& client, const QString& event) {
    if (client.settings.readNumber(QStringLiteral("snd_enable")) == 0) return;
    QString path;
    client.settings.soundPath(event, path);
    // No sound file for the event, or no sound output, plays nothing and logs nothing.
    if (path.isEmpty() || !client.sound) return;
    if (!client.sound->play(path))
        client.errorLog.logApiError(QStringLiteral("PlaySound2"), QStringLiteral("PlayWAV"));
}

void startSession(Client& client) {
    client.conn.ownNick.clear();
    client.conn.channelModes.reset();
    client.conn.caps = CapabilityNegotiation();
    client.conn.suppressReconnect = false;
    client.isonRequested = false; // its answer died with the last connection
    client.conn.ctcpReplies.reset();
    client.conn.namesChannel.clear();
    client.conn.banChannel.clear();
    client.conn.requestedNick.clear();
    client.conn.kickAfterBan = false;
    client.conn.pendingKick.reset();
    client.banListRequest.clear();
}
