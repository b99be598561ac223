#pragma once
// Away while the desktop is idle: once nothing was typed or moved on the desktop for the
// "idletime" setting's seconds (with "idleaway" at 1), every signed-on network not already
// away is marked away with the "awaymsg" text; the first look after the user returns takes
// back only what was set this way. A network the user marked away by hand is left alone.
#include <QString>

struct Network;

enum class IdleStep { None, GoAway, ComeBack };

struct IdleAwayRule {
    bool enabled = false;
    qint64 idleSeconds = 0;  // how long the desktop has had no input
    qint64 limitSeconds = 0; // idle this long marks the user away
    bool signedOn = false;   // the server confirmed our nick
    bool away = false;       // the server says we are away
    bool awayByIdle = false; // we set that away ourselves
};

// What the idle watch does on one network now.
IdleStep idleStep(const IdleAwayRule& rule);

class Settings;

namespace IdleAwayDefaults {
constexpr qint64 LimitSeconds = 600;
inline QString message() {
    return QStringLiteral("Away from the keyboard");
}
} // namespace IdleAwayDefaults

// The "awaymsg" text on one line, or the default when there is none.
QString awayMessage(const Settings& settings);

// Reads the settings and takes the step for the network: AWAY with the message, or a bare
// AWAY to come back.
void applyIdleTime(Network& network, qint64 idleSeconds);
