/*
 * Keeps every setting in memory as a map from "group/name" to a typed value, loaded from the INI
 * file by reload(). Reads are answered from that map, and readNumber keeps its answers in a cache
 * that every change empties. Each write goes into the map first and then through persist(): it is
 * written to disk at once, or, while a WriteBatch lives, queued and written in one flush() when
 * the outermost batch ends. Failures go to the error log, when one is set, as registry-style
 * result codes with labels. Most typed reads and writes refuse, with a reported "not found", while
 * keyExists_ is false.
 */
#include "Settings.h"

#include "Platform.h"
#include "colours/ColourClasses.h"
#include "conversations/ErrorLog.h"
#include "settings/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

const QString Settings::SettingsKey = QStringLiteral("SOFTWARE/Quillbury/Kelpy");
const QString Settings::SoundsKey = QStringLiteral("SOFTWARE/Quillbury/Kelpy/sounds");
const QString Settings::InstallerKey = QStringLiteral("SOFTWARE/Apps/Quillbury Kelpy");

namespace {
// Result codes handed to the registry error reporter, as the platform's would be.
constexpr int ErrorFileNotFound = 2;
// Reported by readText when the text does not fit the room the caller gave.
constexpr int ErrorMoreData = 234;
// Reported by flush when the store's status after sync is an error.
constexpr int ErrorWriteFault = 29;

// QSettings takes each '/' as a group level, so fullKey(SettingsKey, "nick") is the entry "nick"
// under the group "SOFTWARE/Quillbury/Kelpy".
QString fullKey(const QString& group, const QString& name) {
    return group + QLatin1Char('/') + name;
}

// An empty dir becomes "/", which is where installDir() and dictDir() get their "/" for a missing
// value.
QString withTrailingSlash(QString dir) {
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    return dir;
}
} // namespace

// The file is read at once, so keyExists_ and every read reflect the file as it was at
// construction.
Settings::Settings(const QString& filePath) : filePath_(filePath) {
    reload();
}

QString Settings::defaultFilePath() {
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return base + QStringLiteral("/Quillbury/Kelpy.ini");
}

// Both maps are emptied before the existence check, so a missing file leaves an empty store.
// Values come back as QSettings reads them from the INI file, which is why readNumber also accepts
// numbers stored as text.
void Settings::reload() {
    values_.clear();
    numbers_.clear();
    keyExists_ = QFileInfo::exists(filePath_);
    if (!keyExists_) return;
    QSettings store(filePath_, QSettings::IniFormat);
    const QStringList keys = store.allKeys();
    for (const QString& key : keys)
        values_.insert(key, store.value(key));
}

// With no error log set, failures pass silently.
void Settings::reportReg(int code, const QString& label, const QString& operation) const {
    if (errorLog_) errorLog_->logRegError(code, label, operation);
}

// Inside a batch it returns 1 without writing anything. The same key may be queued more than once;
// flush then writes its current value each time.
int Settings::persist(const QString& key, const QString& label, const QString& operation) {
    if (batchDepth_ > 0) {
        batchedKeys_.append(key);
        return 1;
    }
    return flush({key}, label, operation);
}

// Only the outermost batch, the one that brings the depth back to 0, writes. Nested batches add to
// the same list. The list is moved out and cleared first, so the queue is empty before flush runs.
// The flush result is not returned to anyone.
Settings::WriteBatch::~WriteBatch() {
    if (--settings_.batchDepth_ == 0 && !settings_.batchedKeys_.isEmpty()) {
        const QStringList keys = std::move(settings_.batchedKeys_);
        settings_.batchedKeys_.clear();
        settings_.flush(keys, QStringLiteral("RegCloseKey"), QStringLiteral("RegTworzRejestr"));
    }
}

// The order matters. The folder is made, and a missing file is created owner-only, before
// QSettings writes, so the settings never sit in a file others can read. Only the given keys are
// copied from values_ into the store.
int Settings::flush(const QStringList& keys, const QString& label, const QString& operation) {
    makePrivatePath(QFileInfo(filePath_).absolutePath());
    if (!QFileInfo::exists(filePath_)) {
        // Created private before the store writes it: it keeps the mode of the file it replaces.
        QFile created(filePath_);
        openPrivate(created, QIODevice::WriteOnly);
    }
    QSettings store(filePath_, QSettings::IniFormat);
    for (const QString& key : keys)
        store.setValue(key, values_.value(key));
    store.sync();
    // Owner-only is set again after the store has written, which also narrows a file that already
    // existed with a wider mode.
    QFile::setPermissions(filePath_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (store.status() != QSettings::NoError) {
        reportReg(ErrorWriteFault, label, operation);
        return 0;
    }
    // Only a successful flush sets keyExists_. The first generic writeValue of the install step is
    // therefore what lets the typed reads and writes work.
    keyExists_ = true;
    return 1;
}

// Returns an invalid QVariant when the key is absent.
QVariant Settings::rawValue(const QString& group, const QString& name) const {
    return values_.value(fullKey(group, name));
}

bool Settings::hasValue(const QString& group, const QString& name) const {
    return values_.contains(fullKey(group, name));
}

// The map changes before the write is attempted, so on a failed write memory and file differ until
// the next reload(). The whole number cache is emptied, not just this name.
int Settings::writeValue(const QString& group, const QString& name, const QVariant& value,
                         const QString& label, const QString& operation) {
    const QString key = fullKey(group, name);
    values_.insert(key, value);
    numbers_.clear();
    return persist(key, label, operation);
}

// Returns 0 when the key was not in memory. The removal goes straight to a QSettings store, not
// through persist, so it reaches the file at once, even inside a batch.
int Settings::removeValue(const QString& group, const QString& name) {
    const QString key = fullKey(group, name);
    if (!values_.remove(key)) return 0;
    numbers_.clear();
    QSettings store(filePath_, QSettings::IniFormat);
    store.remove(key);
    store.sync();
    return store.status() == QSettings::NoError ? 1 : 0;
}

// A cached result, -1 included, is returned without looking at values_. Text is parsed: "60" gives
// 60, while "abc" and any other type give -1. A stored -1 cannot be told apart from absence.
qint32 Settings::readNumber(const QString& name) const {
    if (!keyExists_) return -1;
    const auto known = numbers_.constFind(name);
    if (known != numbers_.cend()) return *known;
    qint32 value = -1;
    const auto it = values_.constFind(fullKey(SettingsKey, name));
    if (it != values_.cend() && it->typeId() == QMetaType::Int) {
        value = it->toInt();
    } else if (it != values_.cend() && it->typeId() == QMetaType::QString) {
        bool ok = false;
        value = it->toString().toInt(&ok);
        if (!ok) value = -1;
    }
    numbers_.insert(name, value);
    return value;
}

// Returns 1 even when refused or when the write fails; only the refusal is reported here.
int Settings::writeNumber(const QString& name, qint32 value) {
    if (!keyExists_) {
        reportReg(ErrorFileNotFound, QStringLiteral("RegOpenKeyEx"),
                  QStringLiteral("RegZapiszLONG"));
        return 1;
    }
    writeValue(SettingsKey, name, value, QStringLiteral("RegSetValueEx"),
               QStringLiteral("RegZapiszLONG"));
    return 1;
}

// A byte-array value such as "kolory" counts as not found. The text is cut at its first NUL. It
// needs (units + 1) × 2 bytes: 249 units need 500, so with roomBytes 500, 249 units fit and 250
// are refused.
bool Settings::readText(const QString& group, const QString& name, QString& buffer, int roomBytes,
                        const QString& operation) const {
    if (!keyExists_) {
        reportReg(ErrorFileNotFound, QStringLiteral("RegOpenKeyEx"), operation);
        return false;
    }
    const auto it = values_.constFind(fullKey(group, name));
    if (it == values_.cend() || it->typeId() == QMetaType::QByteArray) {
        reportReg(ErrorFileNotFound, QStringLiteral("RegQueryValueEx"), operation);
        return false;
    }
    QString text = it->toString();
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0) text.truncate(nul);
    if ((text.size() + 1) * 2 > roomBytes) {
        reportReg(ErrorMoreData, QStringLiteral("RegQueryValueEx"), operation);
        return false;
    }
    buffer = text;
    return true;
}

int Settings::readString(const QString& name, QString& buffer, int roomBytes) const {
    return readText(SettingsKey, name, buffer, roomBytes, QStringLiteral("RegCzytajMsg")) ? 1 : 0;
}

// hasValue() is checked first, so an absent value (or no file) is not reported. A value that is
// too long is reported by readString and leaves the result empty.
QString Settings::readAddedString(const QString& name, int roomBytes) const {
    QString text;
    if (hasValue(SettingsKey, name)) readString(name, text, roomBytes);
    return text;
}

// Like writeNumber, it returns 1 whether refused, written or failed.
int Settings::writeString(const QString& name, const QString& text, int sizeBytes) {
    if (!keyExists_) {
        reportReg(ErrorFileNotFound, QStringLiteral("RegOpenKeyEx"),
                  QStringLiteral("RegZapiszMsg"));
        return 1;
    }
    // The value is the text up to the room the caller gave, terminator included.
    const qsizetype maxUnits = qMax(0, sizeBytes / 2 - 1);
    writeValue(SettingsKey, name, text.left(maxUnits), QStringLiteral("RegSetValueEx"),
               QStringLiteral("RegZapiszMsg"));
    return 1;
}

// The value must be a byte array of exactly 4 bytes per slot, 96 for 24 slots; anything else is
// reported and the table is untouched. It returns 1 in every case.
int Settings::readColours(ColourTable& table) const {
    if (!keyExists_) {
        reportReg(ErrorFileNotFound, QStringLiteral("RegOpenKeyEx"),
                  QStringLiteral("RegCzytajKolory"));
        return 1;
    }
    const QVariant value = values_.value(fullKey(SettingsKey, QStringLiteral("kolory")));
    const QByteArray bytes = value.toByteArray();
    if (value.typeId() != QMetaType::QByteArray || bytes.size() != int(table.size() * 4)) {
        reportReg(ErrorFileNotFound, QStringLiteral("RegQueryValueEx"),
                  QStringLiteral("RegCzytajKolory"));
        return 1;
    }
    for (size_t i = 0; i < table.size(); ++i) {
        const auto* p = reinterpret_cast<const uchar*>(bytes.constData()) + i * 4;
        // Little-endian: the bytes 10 20 30 00 (hex) become 0x00302010.
        table[i] = quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
    }
    return 1;
}

// The inverse of readColours' decoding: the low byte of each entry comes first.
static QByteArray colourBytes(const ColourTable& table) {
    QByteArray bytes;
    bytes.reserve(int(table.size() * 4));
    for (quint32 c : table) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((c >> shift) & 0xff));
    }
    return bytes;
}

// Without the file it does nothing and reports nothing.
int Settings::writeColours(const ColourTable& table) {
    if (!keyExists_) return 1;
    writeValue(SettingsKey, QStringLiteral("kolory"), colourBytes(table),
               QStringLiteral("RegSetValueEx"), QStringLiteral("RegZapiszKolory"));
    return 1;
}

// Read from the installer group, not the settings group.
QString Settings::installDir() const {
    QString dir;
    const auto it = values_.constFind(fullKey(InstallerKey, QStringLiteral("InstallDir")));
    if (it != values_.cend()) dir = it->toString();
    return withTrailingSlash(dir);
}

// With neither "dictpath" nor an install folder, this is "/".
QString Settings::dictDir() const {
    QString dir;
    const auto it = values_.constFind(fullKey(SettingsKey, QStringLiteral("dictpath")));
    if (it != values_.cend()) dir = it->toString();
    if (dir.isEmpty())
        dir = installDir(); // no dictionary directory: keep the dictionary with the program
    return withTrailingSlash(dir);
}

// "server" is the first default written, so its presence is taken as "defaults already written".
void Settings::writeDefaultsIfNew(RandomSource& random) {
    if (!keyExists_) {
        reportReg(ErrorFileNotFound, QStringLiteral("RegOpenKeyEx"),
                  QStringLiteral("RegTworzKlucz"));
        return;
    }
    if (hasValue(SettingsKey, QStringLiteral("server"))) return;
    writeDefaults(random);
}

void Settings::writeDefaults(RandomSource& random) {
    // Every write below, the sound events included, is queued and reaches disk in one flush when
    // this batch is destroyed at the end of the function.
    WriteBatch batch(*this);
    const QString op = QStringLiteral("RegTworzRejestr");
    // rand() % 250 + 1 gives kelpy1 to kelpy250. nick and alternick are drawn separately, so they
    // may be equal.
    const QString nick = QStringLiteral("kelpy%1").arg(random.rand() % 250 + 1);
    const QString alternick = QStringLiteral("kelpy%1").arg(random.rand() % 250 + 1);
    const QString product = QString::fromLatin1(SettingsDefaults::defaultFullName);
    struct Default {
        const char* name;
        QVariant value;
        int label;
    };
    // The order of these arrays is the order the keys are queued, and so the order they are set in
    // the file.
    const Default before[] = {
        {"server", 0, 1},
        {"nick", nick, 2},
        {"alternick", alternick, 3},
        {"fullname", product, 4},
        {"email", QString::fromLatin1(SettingsDefaults::placeholderEmail), 5},
        {"short_jp", 0, 6},
        {"show_adr", 0, 7},
        {"rejoin", 0, 8},
        {"reconnect", 1, 9}, // a lost link is tried again, with growing waits
        {"hideping", 0, 10},
        {"skipmotd", 0, 11},
        {"splashscr", 1, 12},
        {"kolory", colourBytes(SettingsDefaults::defaultColours()), 13},
        {"bmp", 0, 14},
        {"bmpfile", QString(), 15},
        {"bmpblend", 6, 14},
        {"snd_enable", 1, 16},
    };
    // "startnick": the welcome is offered while the nick is still this one.
    const Default after[] = {
        {"tstamps", 0, 17},         {"partmsg", product, 18},
        {"quitmsg", product, 19},   {"en_ignore", 0, 20},
        {"en_hlights", 0, 21},      {"en_notify", 0, 22},
        {"not_whois", 0, 23},       {"ignore", QString(), 24},
        {"hlights", QString(), 25}, {"notify", QString(), 26},
        {"logchan", 0, 27},         {"logpriv", 0, 28},
        {"logstat", 0, 29},         {"logpath", installDir(), 30},
        {"debug", 0, 31},           {"whsp_enable", 1, 32},
        {"whspteach", 0, 33},       {"whspback", 0, 34},
        {"whspmax", 2, 35},         {"lagcheck", 60, 36},
        {"lagtimeout", 60, 37},     {"historylines", 10000, 38},
        {"historydays", 0, 39},     {"historyfile", 1, 40},
        {"nickcolours", 1, 41},     {"hlownnick", 1, 42},
        {"startnick", nick, 43},    {"scrollbacklines", 50, 44},
        {"historyfetch", 100, 45},
    };
    auto write = [&](const Default& d) {
        const QString label = d.label == 1 ? QStringLiteral("RegSetValueEx")
                                           : QStringLiteral("RegSetValueEx%1").arg(d.label);
        writeValue(SettingsKey, QString::fromLatin1(d.name), d.value, label, op);
    };
    for (const Default& d : before)
        write(d);
    // The sound events are queued between the two arrays, inside the same batch.
    writeDefaultSounds();
    for (const Default& d : after)
        write(d);
}

// Outside a batch, each of the 13 events is its own flush.
void Settings::writeDefaultSounds() {
    for (const auto& event : SettingsDefaults::soundEvents)
        writeValue(SoundsKey, QString::fromLatin1(event.name),
                   QString::fromLatin1(event.defaultFile), QStringLiteral("RegSetValueEx"),
                   QStringLiteral("RegTworzDzwieki"));
}

int Settings::readSound(const QString& event, QString& buffer, int roomBytes) const {
    return readText(SoundsKey, event, buffer, roomBytes, QStringLiteral("RegWczytajDzwiek")) ? 1
                                                                                             : 0;
}

// 249 units are kept because that is what the 500-byte read in soundPath accepts: (249 + 1) × 2 =
// 500. Unlike writeNumber, it returns the write's result.
int Settings::writeSound(const QString& event, const QString& fileName) {
    if (!keyExists_) return 0;
    return writeValue(SoundsKey, event, fileName.left(249), QStringLiteral("RegSetValueEx"),
                      QStringLiteral("RegZapiszDzwieki"));
}

// Returns 1 in every case. path stays as the caller set it when the read fails or the stored name
// is empty.
int Settings::soundPath(const QString& event, QString& path) const {
    QString file;
    if (!readSound(event, file, 500)) return 1;
    if (!file.isEmpty()) path = installDir() + file;
    return 1;
}

namespace SettingsDefaults {
const char* const placeholderEmail = "kelpy@example.invalid";
const char* const defaultFullName = "Quillbury Kelpy v1.0";

// Slots in table order: input background and text, nick list background and its three nick
// colours, text background, then the 17 line classes from "Action" to "Info2".
ColourTable defaultColours() {
    // These three are shared by several slots below.
    const quint32 green = rgbColour(0, 110, 0);
    const quint32 red = rgbColour(176, 0, 0);
    const quint32 navy = rgbColour(0, 0, 128);
    return {rgbColour(255, 255, 255),
            rgbColour(0, 0, 0),
            rgbColour(245, 248, 255),
            rgbColour(128, 0, 0),
            rgbColour(0, 90, 0),
            rgbColour(0, 0, 0),
            rgbColour(255, 253, 245),
            rgbColour(128, 0, 128),
            red,
            green,
            green,
            rgbColour(0, 100, 100),
            rgbColour(0, 80, 160),
            rgbColour(0, 0, 0),
            green,
            rgbColour(0, 0, 0),
            rgbColour(128, 0, 0),
            rgbColour(170, 80, 0),
            rgbColour(176, 0, 176),
            green,
            red,
            navy,
            navy,
            green};
}

ColourTable classicColours() {
    return {rgbColour(255, 233, 217), rgbColour(0, 0, 0),     rgbColour(241, 255, 217),
            rgbColour(0, 0, 0),       rgbColour(0, 0, 0),     rgbColour(0, 0, 0),
            rgbColour(255, 241, 217), rgbColour(128, 0, 128), rgbColour(255, 0, 0),
            rgbColour(0, 255, 0),     rgbColour(0, 255, 0),   rgbColour(0, 255, 0),
            rgbColour(0, 255, 0),     rgbColour(0, 0, 0),     rgbColour(0, 255, 0),
            rgbColour(0, 0, 0),       rgbColour(128, 0, 0),   rgbColour(255, 128, 0),
            rgbColour(255, 0, 255),   rgbColour(0, 255, 0),   rgbColour(0, 255, 0),
            rgbColour(0, 0, 128),     rgbColour(0, 0, 128),   rgbColour(0, 255, 0)};
}

// An empty default file leaves the event silent, because soundPath then keeps the caller's path.
const std::array<SoundEvent, 13> soundEvents = {{
    {"join", "join.wav", QT_TRANSLATE_NOOP("Settings", "Join")},
    {"part", "part.wav", QT_TRANSLATE_NOOP("Settings", "Part")},
    {"query", "", QT_TRANSLATE_NOOP("Settings", "Query")},
    {"invite", "", QT_TRANSLATE_NOOP("Settings", "Invite")},
    {"notice", "notice.wav", QT_TRANSLATE_NOOP("Settings", "Notice")},
    {"highlight", "highlight.wav", QT_TRANSLATE_NOOP("Settings", "Highlight")},
    {"quit", "quit.wav", QT_TRANSLATE_NOOP("Settings", "Quit")},
    {"ping", "ping.wav", QT_TRANSLATE_NOOP("Settings", "Ping")},
    {"kick", "kick.wav", QT_TRANSLATE_NOOP("Settings", "Kick")},
    {"op", "op.wav", QT_TRANSLATE_NOOP("Settings", "Op")},
    {"deop", "", QT_TRANSLATE_NOOP("Settings", "Deop")},
    {"voice", "", QT_TRANSLATE_NOOP("Settings", "Voice")},
    {"devoice", "", QT_TRANSLATE_NOOP("Settings", "Devoice")},
}};
} // namespace SettingsDefaults
