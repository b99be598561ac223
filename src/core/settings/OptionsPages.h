#pragma once
// The values the options dialog edits, read from the settings when it opens and written back
// when it is confirmed. Reading never fails as a whole: a value that cannot be read (missing,
// too long, not a number) keeps the control's initial state, and out-of-range numbers are
// brought into the range their control can show. Writing stores every value, changed or not,
// and rewrites the servers file.
#include "conversations/EarlierLines.h"
#include "servers/ServerList.h"
#include "settings/Settings.h"

#include <QString>
#include <QStringList>
#include <array>

class ErrorLog;
struct Network;

// A text field: its setting, and the field's character limit (the stored text holds at most
// limit - 1 characters).
struct OptionText {
    const char* name;
    int limit;
};
namespace OptionTexts {
constexpr OptionText nick{"nick", 60};
constexpr OptionText alternick{"alternick", 60};
constexpr OptionText fullname{"fullname", 250};
constexpr OptionText email{"email", 120};
constexpr OptionText partmsg{"partmsg", 250};
constexpr OptionText quitmsg{"quitmsg", 250};
constexpr OptionText logpath{"logpath", 250};
} // namespace OptionTexts

// A check box and the number it stands for.
struct OptionCheck {
    const char* name;
    const char* label;
};
// Options page, in its order.
extern const std::array<OptionCheck, 7> generalChecks;
// Options page, after those: formatting shown as plain text, desktop notifications off,
// running on in the tray when the window closes, away while idle, spell checking off.
// Absent means off, and OK writes them only once they have been on: a settings file that
// never had them keeps its bytes.
extern const std::array<OptionCheck, 5> addedChecks;
// Files page: the four log check boxes and the three whisper check boxes.
extern const std::array<OptionCheck, 4> logChecks;
extern const std::array<OptionCheck, 3> whisperChecks;
// Info page: the lists' own switches, and "/Whois" of the notify list.
struct SpecialListPage {
    const char* tab;      // "Ignores"
    const char* listName; // "ignore"
    const char* flagName; // "en_ignore"
    const char* promptCaption;
};
extern const std::array<SpecialListPage, 3> specialListPages;

constexpr int BlendMax = 10;
// History page: the lines a tab keeps in memory, and the days kept lines stay (0: forever).
constexpr std::pair<int, int> HistoryLinesRange{200, 10000000};
constexpr int HistoryDaysMax = 36500;
// The lines asked of a server that keeps history, at a time (0: none are asked for).
constexpr int HistoryFetchMax = 1000;
constexpr int WhispersMax = 5;
constexpr int IdleMinutesMax = 999;

struct OptionsValues {
    // Connection
    ServerList servers;
    int serverPosition = -1; // the chosen server's position in servers; -1: none or unreadable
    QString nick, alternick, fullname, email;
    // Check boxes of every page, by setting name: 0 or 1.
    QHash<QString, int> checks;
    // Colors
    ColourTable colours{};
    int nickColours = 1; // NickColouring: 0 off, 1 standard, 2 colour-blind safe
    QString bmpfile;     // the stored picture name, as read
    int bmpblend = 0;
    // Options: the idle minutes before away, the away text, the spelling dictionary's
    // language ("en_US"; empty: the user's locale). Stored only once away or a language was
    // chosen, like the added checks.
    int idleMinutes = 10;
    QString awaymsg;
    QString spellLanguage;
    // Sounds: the file of each event, in the event table's order.
    std::array<QString, 13> sounds;
    // Info
    QString partmsg, quitmsg;
    std::array<QStringList, 3> lists; // ignore, hlights, notify
    // Files
    QString logpath;
    int whspmax = 1;
    // History ("historyfile" is among the checks: on unless set to 0)
    int historyLines = 10000;
    int historyDays = 0;
    int scrollbackLines = DefaultScrollbackLines; // lines of the log shown on reopening
    int historyFetch = 100;

    bool check(const char* name) const { return checks.value(QString::fromLatin1(name)) == 1; }
};

OptionsValues readOptions(const Settings& settings, ErrorLog& log);
// Stores every value in page order, then rewrites the servers file. The picture name stored
// is the one given (the dialog resolves its selection first). Returns the servers whose
// password could not be sealed (writeServersFile).
QStringList writeOptions(Settings& settings, ErrorLog& log, const OptionsValues& values);
// writeOptions for the client, telling the user in the status tab, in one line, about
// passwords that could not be saved.
void saveOptions(Network& network, const OptionsValues& values);

// The items of a stored special list, empty items left out.
QStringList specialListItems(const QString& list);
// The list text of items, each followed by a space, stopping at the first item that would take
// the text beyond 1000 characters.
QString specialListText(const QStringList& items);
// Adding a name to a list: false when the list already holds it, ignoring case.
bool listHolds(const QStringList& items, const QString& name);

// The picture files offered, and which of them the stored name selects: the first whose
// name begins with it, ignoring case; the first file when the stored name is empty; -1 when
// none matches or there are no files.
QStringList pictureFiles(const Settings& settings);
QStringList soundFiles(const Settings& settings);
int pictureIndex(const QStringList& files, const QString& stored);

// The server editor's lists: the networks, one per spelling ignoring case (the first
// spelling seen), sorted; and the positions of the servers whose network is spelled exactly
// like the one given.
QStringList networkNames(const ServerList& servers);
std::vector<int> serversOfNetwork(const ServerList& servers, const QString& network);
// The server editor's field limits, in characters; a field keeps at most limit - 1.
namespace ServerEditLimits {
constexpr int network = 60;
constexpr int server = 120;
constexpr int ports = 60;
constexpr int password = 60;
constexpr int saslAccount = 60;
constexpr int saslPassword = 60;
constexpr int fingerprint = 100; // 64 hex digits and their colons, with room to paste
constexpr int proxyHost = 120;
constexpr int proxyUser = 60;
constexpr int proxyPassword = 60;
constexpr int certificateFile = 1000;
} // namespace ServerEditLimits
// The server editor's check: network, server and ports must be filled in, and a chosen
// proxy needs its host and port. On success the fields are cut to what the file keeps, and
// the proxy fields are emptied when no proxy is chosen.
bool completeServerEntry(ServerEntry& entry);
// No proxy, or one with a host and a port in range.
bool proxyEntryComplete(const ProxySettings& proxy);
extern const char* const serverFieldsMissingText;
// A fingerprint field that is neither empty nor a SHA-256 fingerprint gets this warning.
extern const char* const fingerprintInvalidText;
// A proxy chosen without its host or with a port outside 1-65535 gets this warning.
extern const char* const proxyIncompleteText;
