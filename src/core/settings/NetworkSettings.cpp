/*
 * Reads and writes each network's own nick, alternative nick, real name and start flag under a
 * group derived from the network's name, and falls back to the global options where a network sets
 * none. Reading and writing both pass text through oneLine, so nothing stored or returned carries
 * control characters. networksToConnectAtStart and networkOrGlobal are built on
 * readNetworkSettings.
 */
#include "settings/NetworkSettings.h"

#include "settings/Settings.h"

namespace {
// The group of a network's settings: its name, case-folded and hex-encoded so that any
// character of it is safe as a key of the settings file.
QString groupOf(const QString& network) {
    // For "Libera" the fold gives "libera", whose UTF-8 hex is "6c6962657261", so the group is
    // SettingsKey + "/networks/n6c6962657261"; spellings that differ only in case share one group.
    return Settings::SettingsKey + QStringLiteral("/networks/n") +
           QString::fromLatin1(network.toCaseFolded().toUtf8().toHex());
}

const QString NickKey = QStringLiteral("nick");
const QString AlternativeNickKey = QStringLiteral("alternick");
const QString RealNameKey = QStringLiteral("fullname");
const QString ConnectAtStartKey = QStringLiteral("autoconnect");

// The settings hold one line of text each; a control character would reach the server.
QString oneLine(const QString& text) {
    QString clean;
    for (const QChar c : text)
        if (!c.isNull() && c.category() != QChar::Other_Control) clean += c;
    return clean.trimmed();
}
} // namespace

NetworkSettings readNetworkSettings(const Settings& settings, const QString& network) {
    NetworkSettings values;
    // An empty network name yields the defaults without reading the settings.
    if (network.isEmpty()) return values;
    const QString group = groupOf(network);
    values.nick = oneLine(settings.rawValue(group, NickKey).toString());
    values.alternativeNick = oneLine(settings.rawValue(group, AlternativeNickKey).toString());
    values.realName = oneLine(settings.rawValue(group, RealNameKey).toString());
    // Only the stored number 1 counts as on; absent or any other value reads as off.
    values.connectAtStart = settings.rawValue(group, ConnectAtStartKey).toInt() == 1;
    return values;
}

void writeNetworkSettings(Settings& settings, const QString& network,
                          const NetworkSettings& values) {
    if (network.isEmpty()) return;
    const QString group = groupOf(network);
    const auto store = [&](const QString& key, const QString& text) {
        // Empty text removes the key instead of storing an empty value, which is how a network
        // with nothing set leaves no entry.
        if (text.isEmpty())
            settings.removeValue(group, key);
        else
            settings.writeValue(group, key, text, QStringLiteral("RegSetValueEx"),
                                QStringLiteral("NetworkSettings"));
    };
    store(NickKey, oneLine(values.nick));
    store(AlternativeNickKey, oneLine(values.alternativeNick));
    store(RealNameKey, oneLine(values.realName));
    // Off is passed as empty text, so it removes the key rather than storing 0.
    store(ConnectAtStartKey, values.connectAtStart ? QStringLiteral("1") : QString());
}

QStringList networksToConnectAtStart(const Settings& settings, const ServerList& servers) {
    QStringList names;
    for (const ServerEntry& entry : servers) {
        // Entries without a network are skipped, and a name already taken in any case is skipped,
        // so each network appears once, in list order, under its first spelling.
        if (entry.network.isEmpty() || names.contains(entry.network, Qt::CaseInsensitive)) continue;
        if (readNetworkSettings(settings, entry.network).connectAtStart) names << entry.network;
    }
    return names;
}

QString networkOrGlobal(const Settings& settings, const QString& network, NetworkOverride which,
                        int roomBytes) {
    const NetworkSettings own = readNetworkSettings(settings, network);
    const QString& chosen = which == NetworkOverride::Nick              ? own.nick
                            : which == NetworkOverride::AlternativeNick ? own.alternativeNick
                                                                        : own.realName;
    // An empty own value falls back to the global key of the same role, read with roomBytes of
    // room.
    if (!chosen.isEmpty()) return chosen;
    const QString& key = which == NetworkOverride::Nick              ? NickKey
                         : which == NetworkOverride::AlternativeNick ? AlternativeNickKey
                                                                     : RealNameKey;
    QString global;
    settings.readString(key, global, roomBytes);
    return global;
}
