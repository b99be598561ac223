#include "Client.h"

Client::Client(Settings& settings_, Clock& clock_, RandomSource& random_)
    : settings(settings_), clock(clock_), random(random_), errorLog(settings_, clock_),
      colours(SettingsDefaults::defaultColours()) {
    settings.setErrorLog(&errorLog);
    settings.RegCzytajKolory(colours);
    conversations.playSound = [this](const QString& event) { PlayWAV(*this, event); };
}

int SendLine(Client& client, const QString& text) {
    if (!text.isEmpty() && client.transport)
        client.transport->wys(text);
    return 1;
}

void PlayWAV(Client& client, const QString& event) {
    if (client.settings.RegCzytajLONG(QStringLiteral("snd_enable")) == 0)
        return;
    QString path;
    client.settings.RegWczytajDzwiek(event, path);
    if (path.isEmpty() || !client.sound)
        return;
    if (!client.sound->play(path))
        client.errorLog.LogApiError(QStringLiteral("PlaySound2"), QStringLiteral("PlayWAV"));
}
