/*
 * Offers the welcome only while a start nick is stored, is non-empty and equals the current nick.
 */
#include "Welcome.h"

#include "Settings.h"

namespace {
const QString StartNick = QStringLiteral("startnick");
constexpr int NickRoomBytes = 120;
} // namespace

bool welcomeDue(const Settings& settings) {
    QString started;
    QString nick;
    if (!settings.readString(StartNick, started, NickRoomBytes) || started.isEmpty()) return false;
    // A nick that cannot be read counts as changed, so the welcome is not offered.
    return settings.readString(QStringLiteral("nick"), nick, NickRoomBytes) && nick == started;
}

void endWelcome(Settings& settings) {
    if (settings.hasValue(Settings::SettingsKey, StartNick))
        settings.removeValue(Settings::SettingsKey, StartNick);
}
