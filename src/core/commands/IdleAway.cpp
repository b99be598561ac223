/*
 * Decides, each time the desktop's idle time is checked, whether a network should be marked away
 * or brought back, and sends the matching AWAY line. idleStep makes the decision from an
 * IdleAwayRule and has no side effects; applyIdleTime fills that rule from the settings and the
 * network's server state, then sends the line and records awayByIdle. That flag is what later lets
 * only an away set here be undone.
 */
#include "commands/IdleAway.h"

#include "Network.h"

IdleStep idleStep(const IdleAwayRule& rule) {
    if (!rule.signedOn) return IdleStep::None;
    // With the default limit of 600, 599 idle seconds count as active and 600 count as idle.
    const bool idle = rule.idleSeconds >= rule.limitSeconds;
    // Coming back is owed even when the option went off meanwhile.
    if (!idle) return rule.awayByIdle ? IdleStep::ComeBack : IdleStep::None;
    if (!rule.enabled || rule.away || rule.awayByIdle) return IdleStep::None;
    return IdleStep::GoAway;
}

QString awayMessage(const Settings& settings) {
    const QString message = settings.readAddedString(QStringLiteral("awaymsg"), 500).simplified();
    return message.isEmpty() ? IdleAwayDefaults::message() : message;
}

void applyIdleTime(Network& network, qint64 idleSeconds) {
    const Settings& settings = network.env.settings;
    // An "idletime" of 0 or below falls back to IdleAwayDefaults::LimitSeconds, 600 seconds.
    const qint64 limit = settings.readNumber(QStringLiteral("idletime"));
    IdleAwayRule rule{.enabled = settings.readNumber(QStringLiteral("idleaway")) == 1,
                      .idleSeconds = idleSeconds,
                      .limitSeconds = limit > 0 ? limit : IdleAwayDefaults::LimitSeconds,
                      .signedOn = network.link() == LinkState::Connected,
                      .away = network.server.away,
                      .awayByIdle = network.server.awayByIdle};
    switch (idleStep(rule)) {
    case IdleStep::GoAway:
        network.server.awayByIdle = true;
        SendLine(network, QStringLiteral("AWAY :") + awayMessage(settings));
        break;
    case IdleStep::ComeBack:
        network.server.awayByIdle = false;
        SendLine(network, QStringLiteral("AWAY"));
        break;
    case IdleStep::None:
        break;
    }
}
