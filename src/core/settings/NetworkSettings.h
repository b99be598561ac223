#pragma once
// What the server editor sets for one network of the server list, over the options every
// network shares: a nick, an alternative nick and a real name of its own, and whether it
// connects when the program starts. Kept in the settings file under the network's name
// (ignoring case), so every server of the network has them.
#include <QString>
#include <QStringList>

#include "servers/ServerList.h"

class Settings;

struct NetworkSettings {
    QString nick;            // empty: the options' nick
    QString alternativeNick; // empty: the options' alternative nick
    QString realName;        // empty: the options' real name
    bool connectAtStart = false;

    bool operator==(const NetworkSettings&) const = default;
};

NetworkSettings readNetworkSettings(const Settings& settings, const QString& network);
// Stores them; a network with nothing set leaves no trace in the file.
void writeNetworkSettings(Settings& settings, const QString& network,
                          const NetworkSettings& values);
// The networks of the list marked "Connect at start", each once, in the list's order.
QStringList networksToConnectAtStart(const Settings& settings, const ServerList& servers);
// What a network's own setting overrides.
enum class NetworkOverride { Nick, AlternativeNick, RealName };
// The nick, alternative nick or real name for a network: its own when set, else the options'
// one (read with room for roomBytes, as the options keep it).
QString networkOrGlobal(const Settings& settings, const QString& network, NetworkOverride which,
                        int roomBytes);
