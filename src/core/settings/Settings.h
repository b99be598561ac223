#pragma once
// The settings store: every persistent setting as a typed value under one key.
// Backed by an INI file read once into memory; every write reaches the disk before
// the call returns, and the file is readable by its owner only.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

class ErrorLog;
class RandomSource;

using ColourTable = std::array<quint32, 24>; // 0x00BBGGRR, slots of the colour classes

class Settings {
  public:
    // Key paths, as groups of the INI file.
    static const QString SettingsKey;  // "SOFTWARE/Quillbury/Kelpy"
    static const QString SoundsKey;    // SettingsKey + "/sounds"
    static const QString InstallerKey; // "SOFTWARE/Apps/Quillbury Kelpy"

    explicit Settings(const QString& filePath);
    // The settings file of this user: <config>/Quillbury/Kelpy.ini
    static QString defaultFilePath();

    void setErrorLog(ErrorLog* log) { errorLog_ = log; }
    const QString& filePath() const { return filePath_; }
    // The settings key exists once the first-start install has created it.
    bool keyExists() const { return keyExists_; }

    // Number read, or -1 when the key or value is absent or not a number. Reports nothing.
    qint32 readNumber(const QString& name) const;
    int writeNumber(const QString& name, qint32 value);
    // Reads a text into buffer when it fits roomBytes (UTF-16 units and terminator,
    // 2 bytes each). 1 when read; on failure 0, and the buffer keeps what the caller put there.
    int readString(const QString& name, QString& buffer, int roomBytes) const;
    int writeString(const QString& name, const QString& text, int sizeBytes);
    // A text setting added later, absent in most files: empty when absent, reporting nothing
    // then; a value present but too long is reported as readString does.
    QString readAddedString(const QString& name, int roomBytes) const;
    // Reads "kolory" into the table; the table is unchanged when the value is missing.
    int readColours(ColourTable& table) const;
    int writeColours(const ColourTable& table);
    // Directories, ending with "/". "/" alone when the value cannot be read.
    QString installDir() const;
    QString dictDir() const;

    // First start: writes every default when "server" is absent.
    void writeDefaultsIfNew(RandomSource& random);
    void writeDefaults(RandomSource& random);
    void writeDefaultSounds();

    // Sound-event subkey: the stored file name of an event.
    int readSound(const QString& event, QString& buffer, int roomBytes) const;
    int writeSound(const QString& event, const QString& fileName);
    // The install directory followed by the event's file, left unchanged when silent.
    int soundPath(const QString& event, QString& path) const;

    // Generic access by full key path ("group/name"), used by the install step and tests.
    QVariant rawValue(const QString& group, const QString& name) const;
    bool hasValue(const QString& group, const QString& name) const;
    int writeValue(const QString& group, const QString& name, const QVariant& value,
                   const QString& label, const QString& operation);
    int removeValue(const QString& group, const QString& name);
    // Re-reads the file (after another program changed it).
    void reload();

    // Collects the writes made while it lives and puts them on disk in one go when it ends,
    // so that writing all defaults costs one file write rather than fifty.
    class WriteBatch {
      public:
        explicit WriteBatch(Settings& settings) : settings_(settings) { ++settings_.batchDepth_; }
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

      private:
        Settings& settings_;
    };

  private:
    int flush(const QStringList& keys, const QString& label, const QString& operation);
    bool readText(const QString& group, const QString& name, QString& buffer, int roomBytes,
                  const QString& operation) const;
    int persist(const QString& key, const QString& label, const QString& operation);
    void reportReg(int code, const QString& label, const QString& operation) const;

    QString filePath_;
    QHash<QString, QVariant> values_; // "group/name" -> value
    // Numbers already read, by name: the lines of a burst read the same few switches
    // thousands of times a second. Emptied by every change to values_.
    mutable QHash<QString, qint32> numbers_;
    bool keyExists_ = false;
    ErrorLog* errorLog_ = nullptr;
    int batchDepth_ = 0;
    QStringList batchedKeys_;
};

// The defaults written at first start, in the order they are written.
namespace SettingsDefaults {
extern const char* const placeholderEmail;
extern const char* const defaultFullName;
// The table new profiles start with (the "Readable light" preset, every text colour at least
// 4.5:1 on its background) and the "Classic" one of the first versions.
ColourTable defaultColours();
ColourTable classicColours();
// The 13 sound events in table order, with their default files.
struct SoundEvent {
    const char* name;
    const char* defaultFile;
    const char* label;
};
extern const std::array<SoundEvent, 13> soundEvents;
} // namespace SettingsDefaults
