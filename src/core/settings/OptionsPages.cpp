#include "settings/OptionsPages.h"

#include "Network.h"
#include "colours/NickColours.h"
#include "conversations/ErrorLog.h"
#include "conversations/OutputPipeline.h"
#include "settings/SpecialLists.h"

#include <QDir>
#include <QHash>

const std::array<OptionCheck, 7> generalChecks = {{
    {"short_jp", "Short Joins/Parts"},
    {"show_adr", "Show addresses"},
    {"rejoin", "Rejoin after kick"},
    {"reconnect", "Reconnect"},
    {"hideping", "Hide Ping?Pong!"},
    {"skipmotd", "Skip MOTD"},
    {"splashscr", "Splash Screen at startup"},
}};
const std::array<OptionCheck, 2> addedChecks = {{
    {"plaintext", "Plain text (no colours or styles)"},
    {"nodesknote", "No desktop notifications"},
}};
const std::array<OptionCheck, 4> logChecks = {{
    {"logchan", "Log channels"},
    {"logpriv", "Log priv"},
    {"logstat", "Log status"},
    {"debug", "Enable debugging mode"},
}};
const std::array<OptionCheck, 3> whisperChecks = {{
    {"whsp_enable", "Enable whispers"},
    {"whspteach", "Self-teaching"},
    {"whspback", "Backup on startup"},
}};
const std::array<SpecialListPage, 3> specialListPages = {{
    {"Ignores", "ignore", "en_ignore", "Add to ignore list"},
    {"Highlights", "hlights", "en_hlights", "Add to highlight list"},
    {"Notify", "notify", "en_notify", "Add to notify list"},
}};
const char* const serverFieldsMissingText = "You must fill in network,\r\nurl and port fields!";
const char* const fingerprintInvalidText =
    "The certificate fingerprint must be 64 hexadecimal digits\r\n(SHA-256), or empty.";
const char* const proxyIncompleteText = "A proxy needs its host and a port\r\nfrom 1 to 65535.";

namespace {
QString name(const char* text) {
    return QString::fromLatin1(text);
}

QString readText(const Settings& settings, const OptionText& field) {
    QString text;
    settings.readString(name(field.name), text, field.limit * 2);
    return text;
}

void writeText(Settings& settings, const OptionText& field, const QString& text) {
    settings.writeString(name(field.name), text.left(field.limit - 1), field.limit * 2);
}

void readCheck(const Settings& settings, OptionsValues& values, const char* setting) {
    values.checks.insert(name(setting), settings.readNumber(name(setting)) == 1 ? 1 : 0);
}

void writeCheck(Settings& settings, const OptionsValues& values, const char* setting) {
    settings.writeNumber(name(setting), values.check(setting) ? 1 : 0);
}

void writeAddedCheck(Settings& settings, const OptionsValues& values, const char* setting) {
    if (values.check(setting) || settings.readNumber(name(setting)) != -1)
        writeCheck(settings, values, setting);
}

// The files of the install directory matching any of the patterns, sorted by name.
QStringList filesIn(const Settings& settings, const QStringList& patterns) {
    QDir dir(settings.installDir());
    return dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}
} // namespace

OptionsValues readOptions(const Settings& settings, ErrorLog& log) {
    OptionsValues values;
    // Connection
    if (std::optional<ServerList> list = readServersFile(settings, log)) values.servers = *list;
    const qint32 position = settings.readNumber(QStringLiteral("server"));
    if (position >= 0 && position < qint64(values.servers.size())) values.serverPosition = position;
    values.nick = readText(settings, OptionTexts::nick);
    values.alternick = readText(settings, OptionTexts::alternick);
    values.fullname = readText(settings, OptionTexts::fullname);
    values.email = readText(settings, OptionTexts::email);
    // Options
    for (const OptionCheck& check : generalChecks)
        readCheck(settings, values, check.name);
    for (const OptionCheck& check : addedChecks)
        readCheck(settings, values, check.name);
    // Colors
    values.colours = SettingsDefaults::defaultColours();
    settings.readColours(values.colours);
    values.nickColours = int(nickColouringOf(settings.readNumber(QStringLiteral("nickcolours"))));
    readCheck(settings, values, "bmp");
    settings.readString(QStringLiteral("bmpfile"), values.bmpfile, 500);
    values.bmpblend = qBound(0, settings.readNumber(QStringLiteral("bmpblend")), BlendMax);
    // Sounds
    readCheck(settings, values, "snd_enable");
    for (size_t i = 0; i < values.sounds.size(); ++i)
        settings.readSound(name(SettingsDefaults::soundEvents[i].name), values.sounds[i], 500);
    // Info
    readCheck(settings, values, "tstamps");
    values.partmsg = readText(settings, OptionTexts::partmsg);
    values.quitmsg = readText(settings, OptionTexts::quitmsg);
    for (size_t i = 0; i < specialListPages.size(); ++i) {
        readCheck(settings, values, specialListPages[i].flagName);
        QString list;
        settings.readString(name(specialListPages[i].listName), list, SpecialListRoomBytes);
        values.lists[i] = specialListItems(list);
    }
    readCheck(settings, values, "not_whois");
    // On unless switched off: profiles from before the switch highlight the own nick too.
    values.checks.insert(QStringLiteral("hlownnick"),
                         settings.readNumber(QStringLiteral("hlownnick")) != 0 ? 1 : 0);
    // Files
    for (const OptionCheck& check : logChecks)
        readCheck(settings, values, check.name);
    values.logpath = readText(settings, OptionTexts::logpath);
    for (const OptionCheck& check : whisperChecks)
        readCheck(settings, values, check.name);
    values.whspmax = qBound(1, settings.readNumber(QStringLiteral("whspmax")), WhispersMax);
    return values;
}

QStringList writeOptions(Settings& settings, ErrorLog& log, const OptionsValues& values) {
    {
        Settings::WriteBatch batch(settings);
        // Connection
        if (values.serverPosition >= 0 && values.serverPosition < int(values.servers.size()))
            settings.writeNumber(QStringLiteral("server"), values.serverPosition);
        writeText(settings, OptionTexts::nick, values.nick);
        writeText(settings, OptionTexts::alternick, values.alternick);
        writeText(settings, OptionTexts::fullname, values.fullname);
        writeText(settings, OptionTexts::email, values.email);
        // Options
        for (const OptionCheck& check : generalChecks)
            writeCheck(settings, values, check.name);
        for (const OptionCheck& check : addedChecks)
            writeAddedCheck(settings, values, check.name);
        // Colors
        settings.writeColours(values.colours);
        settings.writeNumber(QStringLiteral("nickcolours"),
                             int(nickColouringOf(values.nickColours)));
        writeCheck(settings, values, "bmp");
        settings.writeString(QStringLiteral("bmpfile"), values.bmpfile.left(249), 500);
        settings.writeNumber(QStringLiteral("bmpblend"), qBound(0, values.bmpblend, BlendMax));
        // Sounds
        writeCheck(settings, values, "snd_enable");
        for (size_t i = 0; i < values.sounds.size(); ++i)
            settings.writeSound(name(SettingsDefaults::soundEvents[i].name), values.sounds[i]);
        // Info
        writeCheck(settings, values, "tstamps");
        writeText(settings, OptionTexts::partmsg, values.partmsg);
        writeText(settings, OptionTexts::quitmsg, values.quitmsg);
        for (size_t i = 0; i < specialListPages.size(); ++i) {
            writeCheck(settings, values, specialListPages[i].flagName);
            settings.writeString(name(specialListPages[i].listName),
                                 specialListText(values.lists[i]), SpecialListRoomBytes);
        }
        writeCheck(settings, values, "not_whois");
        writeCheck(settings, values, "hlownnick");
        // Files
        for (const OptionCheck& check : logChecks)
            writeCheck(settings, values, check.name);
        writeText(settings, OptionTexts::logpath, values.logpath);
        for (const OptionCheck& check : whisperChecks)
            writeCheck(settings, values, check.name);
        settings.writeNumber(QStringLiteral("whspmax"), qBound(1, values.whspmax, WhispersMax));
    }
    return writeServersFile(settings, log, values.servers);
}

void saveOptions(Network& network, const OptionsValues& values) {
    const QStringList unsealed = writeOptions(network.env.settings, network.env.errorLog, values);
    if (!unsealed.isEmpty())
        showLine(network, QString(), unsealedPasswordsText(network.env.settings, unsealed),
                 inClass(ClassInfo));
}

QStringList specialListItems(const QString& list) {
    QStringList items;
    // Text after the last space is no item.
    const qsizetype end = list.lastIndexOf(QLatin1Char(' '));
    if (end < 0) return items;
    for (const QString& item : list.first(end).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        items.append(item);
    return items;
}

QString specialListText(const QStringList& items) {
    QString text;
    for (const QString& item : items) {
        if (text.size() + item.size() + 1 > SpecialListMaxChars) break;
        text += item + QLatin1Char(' ');
    }
    return text;
}

bool listHolds(const QStringList& items, const QString& name) {
    return items.contains(name, Qt::CaseInsensitive);
}

QStringList pictureFiles(const Settings& settings) {
    // Desktop pictures are mostly PNG and JPEG, so those are offered beside "*.bmp".
    return filesIn(settings, {QStringLiteral("*.bmp"), QStringLiteral("*.png"),
                              QStringLiteral("*.jpg"), QStringLiteral("*.jpeg")});
}

QStringList soundFiles(const Settings& settings) {
    return filesIn(settings, {QStringLiteral("*.wav")});
}

int pictureIndex(const QStringList& files, const QString& stored) {
    if (files.isEmpty()) return -1;
    if (stored.isEmpty()) return 0;
    for (int i = 0; i < files.size(); ++i) {
        if (files[i].startsWith(stored, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

QStringList networkNames(const ServerList& servers) {
    QStringList names;
    QHash<QString, bool> seen;
    for (const ServerEntry& entry : servers) {
        const QString key = entry.network.toCaseFolded();
        if (seen.contains(key)) continue;
        seen.insert(key, true);
        names.append(entry.network);
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

std::vector<int> serversOfNetwork(const ServerList& servers, const QString& network) {
    std::vector<int> positions;
    for (size_t i = 0; i < servers.size(); ++i) {
        if (servers[i].network == network) positions.push_back(int(i));
    }
    return positions;
}

bool completeServerEntry(ServerEntry& entry) {
    if (entry.network.isEmpty() || entry.server.isEmpty() || entry.ports.isEmpty() ||
        !proxyEntryComplete(entry.proxy))
        return false;
    entry.network.truncate(ServerEditLimits::network - 1);
    entry.server.truncate(ServerEditLimits::server - 1);
    entry.ports.truncate(ServerEditLimits::ports - 1);
    entry.password.truncate(ServerEditLimits::password - 1);
    entry.saslAccount.truncate(ServerEditLimits::saslAccount - 1);
    entry.saslPassword.truncate(ServerEditLimits::saslPassword - 1);
    entry.fingerprint = normalFingerprint(entry.fingerprint);
    ProxySettings& proxy = entry.proxy;
    if (proxy.kind == ProxyKind::None) proxy = {};
    proxy.host.truncate(ServerEditLimits::proxyHost - 1);
    proxy.user.truncate(ServerEditLimits::proxyUser - 1);
    proxy.password.truncate(ServerEditLimits::proxyPassword - 1);
    return true;
}

bool proxyEntryComplete(const ProxySettings& proxy) {
    return proxy.kind == ProxyKind::None ||
           (!proxy.host.trimmed().isEmpty() && proxy.port >= 1 && proxy.port <= 65535);
}
