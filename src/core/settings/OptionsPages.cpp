/*
 * Moves the options dialog's values between the settings and OptionsValues, and serves the Info
 * page's lists, the picture and sound choosers and the server editor. readOptions and writeOptions
 * walk the pages in the same order, with the same setting names, tables, limits and ranges for
 * every value. writeOptions makes its writes inside a Settings::WriteBatch whose scope closes
 * before the servers file is rewritten.
 */
#include "settings/OptionsPages.h"

#include "Network.h"
#include "colours/NickColours.h"
#include "conversations/ErrorLog.h"
#include "conversations/OutputPipeline.h"
#include "settings/SpecialLists.h"

#include <QDir>
#include <QHash>
#include <algorithm>

// Each entry pairs a setting name with a label that QT_TRANSLATE_NOOP only marks for translation;
// it is translated where it is shown.
const std::array<OptionCheck, 7> generalChecks = {{
    {"short_jp", QT_TRANSLATE_NOOP("OptionsPages", "Short Joins/Parts")},
    {"show_adr", QT_TRANSLATE_NOOP("OptionsPages", "Show addresses")},
    {"rejoin", QT_TRANSLATE_NOOP("OptionsPages", "Rejoin after kick")},
    {"reconnect", QT_TRANSLATE_NOOP("OptionsPages", "Reconnect")},
    {"hideping", QT_TRANSLATE_NOOP("OptionsPages", "Hide Ping?Pong!")},
    {"skipmotd", QT_TRANSLATE_NOOP("OptionsPages", "Skip MOTD")},
    {"splashscr", QT_TRANSLATE_NOOP("OptionsPages", "Splash Screen at startup")},
}};
// Read like the general checks, but written through writeAddedCheck.
const std::array<OptionCheck, 5> addedChecks = {{
    {"plaintext", QT_TRANSLATE_NOOP("OptionsPages", "Plain text (no colours or styles)")},
    {"nodesknote", QT_TRANSLATE_NOOP("OptionsPages", "No desktop notifications")},
    {"traykeep",
     QT_TRANSLATE_NOOP("OptionsPages", "Keep running in the tray when the window closes")},
    {"idleaway", QT_TRANSLATE_NOOP("OptionsPages", "Set away when the desktop is idle")},
    {"nospell", QT_TRANSLATE_NOOP("OptionsPages", "No spell checking")},
}};
const std::array<OptionCheck, 4> logChecks = {{
    {"logchan", QT_TRANSLATE_NOOP("OptionsPages", "Log channels")},
    {"logpriv", QT_TRANSLATE_NOOP("OptionsPages", "Log priv")},
    {"logstat", QT_TRANSLATE_NOOP("OptionsPages", "Log status")},
    {"debug", QT_TRANSLATE_NOOP("OptionsPages", "Enable debugging mode")},
}};
const std::array<OptionCheck, 3> whisperChecks = {{
    {"whsp_enable", QT_TRANSLATE_NOOP("OptionsPages", "Enable whispers")},
    {"whspteach", QT_TRANSLATE_NOOP("OptionsPages", "Self-teaching")},
    {"whspback", QT_TRANSLATE_NOOP("OptionsPages", "Backup on startup")},
}};
// readOptions and writeOptions index OptionsValues::lists by position in this table, so its order
// must stay ignore, hlights, notify.
const std::array<SpecialListPage, 3> specialListPages = {{
    {QT_TRANSLATE_NOOP("OptionsPages", "Ignores"), "ignore", "en_ignore",
     QT_TRANSLATE_NOOP("OptionsPages", "Add to ignore list")},
    {QT_TRANSLATE_NOOP("OptionsPages", "Highlights"), "hlights", "en_hlights",
     QT_TRANSLATE_NOOP("OptionsPages", "Add to highlight list")},
    {QT_TRANSLATE_NOOP("OptionsPages", "Notify"), "notify", "en_notify",
     QT_TRANSLATE_NOOP("OptionsPages", "Add to notify list")},
}};
const char* const serverFieldsMissingText =
    QT_TRANSLATE_NOOP("OptionsPages", "You must fill in network,\r\nurl and port fields!");
const char* const fingerprintInvalidText = QT_TRANSLATE_NOOP(
    "OptionsPages",
    "The certificate fingerprint must be 64 hexadecimal digits\r\n(SHA-256), or empty.");
const char* const proxyIncompleteText =
    QT_TRANSLATE_NOOP("OptionsPages", "A proxy needs its host and a port\r\nfrom 1 to 65535.");

namespace {
QString name(const char* text) {
    return QString::fromLatin1(text);
}

QString readText(const Settings& settings, const OptionText& field) {
    QString text;
    // Room is twice the field limit; for nick, limit 60 gives 120 bytes of room, and writeText
    // stores at most 59 characters with the same room.
    settings.readString(name(field.name), text, field.limit * 2);
    return text;
}

void writeText(Settings& settings, const OptionText& field, const QString& text) {
    settings.writeString(name(field.name), text.left(field.limit - 1), field.limit * 2);
}

void readCheck(const Settings& settings, OptionsValues& values, const char* setting) {
    // Any stored number other than 1 reads as 0, so checks gets an entry for every check read.
    values.checks.insert(name(setting), settings.readNumber(name(setting)) == 1 ? 1 : 0);
}

void writeCheck(Settings& settings, const OptionsValues& values, const char* setting) {
    // values.check treats a name missing from checks as off, which writes 0.
    settings.writeNumber(name(setting), values.check(setting) ? 1 : 0);
}

void writeAddedCheck(Settings& settings, const OptionsValues& values, const char* setting) {
    // Writes only when the check is on or the setting already exists (readNumber other than -1),
    // so a file that never had the setting stays unchanged while the check is off.
    if (values.check(setting) || settings.readNumber(name(setting)) != -1)
        writeCheck(settings, values, setting);
}

// The files of the install directory matching any of the patterns, sorted by name.
QStringList filesIn(const Settings& settings, const QStringList& patterns) {
    QDir dir(settings.installDir());
    // Sorted by name ignoring case; an install directory that cannot be listed gives an empty
    // list.
    return dir.entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}
} // namespace

OptionsValues readOptions(const Settings& settings, ErrorLog& log) {
    OptionsValues values;
    // Connection
    if (std::optional<ServerList> list = readServersFile(settings, log)) values.servers = *list;
    const qint32 position = settings.readNumber(QStringLiteral("server"));
    // The servers are read first because the stored position is kept only when it falls inside the
    // list just read; otherwise serverPosition stays -1.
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
    // idletime is kept in seconds and shown in minutes, rounded up and capped at 999: 61 seconds
    // gives (61 + 59) / 60 = 2 minutes; 0 or less keeps the 10-minute default.
    if (const qint32 idle = settings.readNumber(QStringLiteral("idletime")); idle > 0)
        values.idleMinutes = int(std::min<qint64>((qint64(idle) + 59) / 60, IdleMinutesMax));
    values.awaymsg = settings.readAddedString(QStringLiteral("awaymsg"), 500);
    values.spellLanguage = settings.readAddedString(QStringLiteral("spelllang"), 40);
    // Colors
    values.colours = SettingsDefaults::defaultColours();
    settings.readColours(values.colours);
    values.nickColours = int(nickColouringOf(settings.readNumber(QStringLiteral("nickcolours"))));
    readCheck(settings, values, "bmp");
    settings.readString(QStringLiteral("bmpfile"), values.bmpfile, 500);
    // Clamped to 0..BlendMax (10).
    values.bmpblend = qBound(0, settings.readNumber(QStringLiteral("bmpblend")), BlendMax);
    // Sounds
    readCheck(settings, values, "snd_enable");
    // Each slot of sounds is paired with the event at the same position in soundEvents.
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
    readCheck(settings, values, "hlight_words");
    // On unless switched off: profiles from before the switch highlight the own nick too.
    values.checks.insert(QStringLiteral("hlownnick"),
                         settings.readNumber(QStringLiteral("hlownnick")) != 0 ? 1 : 0);
    // Files
    for (const OptionCheck& check : logChecks)
        readCheck(settings, values, check.name);
    values.logpath = readText(settings, OptionTexts::logpath);
    for (const OptionCheck& check : whisperChecks)
        readCheck(settings, values, check.name);
    // Clamped to 1..WhispersMax, so a stored 0 or negative number becomes 1.
    values.whspmax = qBound(1, settings.readNumber(QStringLiteral("whspmax")), WhispersMax);
    // History
    values.checks.insert(QStringLiteral("historyfile"),
                         settings.readNumber(QStringLiteral("historyfile")) == 0 ? 0 : 1);
    const qint32 lines = settings.readNumber(QStringLiteral("historylines"));
    // A negative number keeps the 10000 default; any other is clamped to 200..10000000.
    if (lines >= 0)
        values.historyLines = qBound(HistoryLinesRange.first, lines, HistoryLinesRange.second);
    values.historyDays =
        qBound(0, settings.readNumber(QStringLiteral("historydays")), HistoryDaysMax);
    const qint32 scrollback = settings.readNumber(QStringLiteral("scrollbacklines"));
    // Negatives are skipped above, so only the upper bound is applied here, and likewise for
    // historyFetch.
    if (scrollback >= 0) values.scrollbackLines = qMin(scrollback, MostScrollbackLines);
    const qint32 fetch = settings.readNumber(QStringLiteral("historyfetch"));
    if (fetch >= 0) values.historyFetch = qMin(fetch, HistoryFetchMax);
    return values;
}

QStringList writeOptions(Settings& settings, ErrorLog& log, const OptionsValues& values) {
    {
        // Every settings write happens inside this block; the batch ends at the closing brace,
        // before writeServersFile runs.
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
        // Idle time and away text are written together, and only once away is on or idletime
        // already exists; minutes return to seconds after clamping to 1..999, so 2 minutes stores
        // 120.
        if (values.check("idleaway") || settings.readNumber(QStringLiteral("idletime")) != -1) {
            settings.writeNumber(QStringLiteral("idletime"),
                                 qBound(1, values.idleMinutes, IdleMinutesMax) * 60);
            // left(249) with 500 bytes of room follows writeText's limit - 1 and limit * 2 rule
            // for a 250-character field.
            settings.writeString(QStringLiteral("awaymsg"), values.awaymsg.left(249), 500);
        }
        // Written once a language is chosen or the key exists, so clearing the language later
        // stores empty text instead of keeping the old one.
        if (!values.spellLanguage.isEmpty() ||
            settings.hasValue(Settings::SettingsKey, QStringLiteral("spelllang")))
            settings.writeString(QStringLiteral("spelllang"), values.spellLanguage.left(19), 40);
        // Colors
        settings.writeColours(values.colours);
        settings.writeNumber(QStringLiteral("nickcolours"),
                             int(nickColouringOf(values.nickColours)));
        writeCheck(settings, values, "bmp");
        // The picture name is stored as given, cut to 249 characters.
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
        // hlight_words is read like a plain check but written like an added one, so it is stored
        // only once it has been on.
        writeAddedCheck(settings, values, "hlight_words");
        // Always written, so the explicit 0 or 1 replaces an absent value that reads as on.
        writeCheck(settings, values, "hlownnick");
        // Files
        for (const OptionCheck& check : logChecks)
            writeCheck(settings, values, check.name);
        writeText(settings, OptionTexts::logpath, values.logpath);
        for (const OptionCheck& check : whisperChecks)
            writeCheck(settings, values, check.name);
        settings.writeNumber(QStringLiteral("whspmax"), qBound(1, values.whspmax, WhispersMax));
        // History
        writeCheck(settings, values, "historyfile");
        settings.writeNumber(
            QStringLiteral("historylines"),
            qBound(HistoryLinesRange.first, values.historyLines, HistoryLinesRange.second));
        settings.writeNumber(QStringLiteral("historydays"),
                             qBound(0, values.historyDays, HistoryDaysMax));
        settings.writeNumber(QStringLiteral("scrollbacklines"),
                             qBound(0, values.scrollbackLines, MostScrollbackLines));
        settings.writeNumber(QStringLiteral("historyfetch"),
                             qBound(0, values.historyFetch, HistoryFetchMax));
    }
    return writeServersFile(settings, log, values.servers);
}

void saveOptions(Network& network, const OptionsValues& values) {
    const QStringList unsealed = writeOptions(network.env.settings, network.env.errorLog, values);
    // Only a non-empty list of unsealed servers leads to a line in the status tab.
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
        // The + 1 counts the trailing space; the first item that would pass SpecialListMaxChars
        // ends the list, and no later item is added, however short.
        if (text.size() + item.size() + 1 > SpecialListMaxChars) break;
        text += item + QLatin1Char(' ');
    }
    return text;
}

bool listHolds(const QStringList& items, const QString& name) {
    // Whole names match, ignoring case; "Bob" is held by a list with "bob".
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
    // With no files there is nothing to select; an empty stored name selects the first file.
    if (files.isEmpty()) return -1;
    if (stored.isEmpty()) return 0;
    for (int i = 0; i < files.size(); ++i) {
        // The stored name is a prefix, taken in sorted order: "sky" selects "Sky.png", or
        // "skyline.bmp" if that sorts first.
        if (files[i].startsWith(stored, Qt::CaseInsensitive)) return i;
    }
    return -1;
}

QStringList networkNames(const ServerList& servers) {
    QStringList names;
    QHash<QString, bool> seen;
    for (const ServerEntry& entry : servers) {
        // Case folding groups spellings: "Libera" followed by "libera" keeps only "Libera"; the
        // names are then sorted ignoring case.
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
        // Unlike networkNames, the comparison is exact and case-sensitive; positions come in list
        // order.
        if (servers[i].network == network) positions.push_back(int(i));
    }
    return positions;
}

bool completeServerEntry(ServerEntry& entry) {
    // When the check fails the entry is left exactly as it was.
    if (entry.network.isEmpty() || entry.server.isEmpty() || entry.ports.isEmpty() ||
        !proxyEntryComplete(entry.proxy))
        return false;
    // Cut to limit - 1, as the edit fields keep: a 70-character network name keeps 59.
    entry.network.truncate(ServerEditLimits::network - 1);
    entry.server.truncate(ServerEditLimits::server - 1);
    entry.ports.truncate(ServerEditLimits::ports - 1);
    entry.password.truncate(ServerEditLimits::password - 1);
    entry.saslAccount.truncate(ServerEditLimits::saslAccount - 1);
    entry.saslPassword.truncate(ServerEditLimits::saslPassword - 1);
    entry.fingerprint = normalFingerprint(entry.fingerprint);
    ProxySettings& proxy = entry.proxy;
    // With no proxy chosen every proxy field is reset before the cuts, so an old host, user or
    // password is not stored.
    if (proxy.kind == ProxyKind::None) proxy = {};
    proxy.host.truncate(ServerEditLimits::proxyHost - 1);
    proxy.user.truncate(ServerEditLimits::proxyUser - 1);
    proxy.password.truncate(ServerEditLimits::proxyPassword - 1);
    return true;
}

bool proxyEntryComplete(const ProxySettings& proxy) {
    // A host of spaces only counts as missing, and the port must lie within 1..65535.
    return proxy.kind == ProxyKind::None ||
           (!proxy.host.trimmed().isEmpty() && proxy.port >= 1 && proxy.port <= 65535);
}
