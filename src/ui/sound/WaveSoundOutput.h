#pragma once
// Event sounds through Qt Multimedia. Playing is asynchronous; a sound that is still playing is
// not started again (a burst of a thousand joins plays the join sound once, not a thousand
// overlapping times). Files that are missing, too big or not wave files, and a machine without
// an audio output, make play() return false and are otherwise ignored.
#include "Platform.h"

#include <QHash>
#include <QObject>

class QSoundEffect;

class WaveSoundOutput : public QObject, public SoundOutput {
    Q_OBJECT
  public:
    // Larger files are refused before anything is read into memory.
    static constexpr qint64 MaxFileBytes = 8 * 1024 * 1024;
    // Sounds kept loaded; the oldest goes when more are used.
    static constexpr int MaxLoaded = 16;

    explicit WaveSoundOutput(QObject* parent = nullptr);

    bool play(const QString& path) override;

    // True for a readable file of at most MaxFileBytes that starts like a RIFF/WAVE file with
    // a format chunk.
    static bool looksLikeWave(const QString& path);
    // True when the system offers an audio output.
    static bool hasAudioOutput();

  private:
    // The loaded sound of the file, loading it first; null for a file that is no wave file.
    QSoundEffect* effectFor(const QString& path);

    QHash<QString, QSoundEffect*> loaded_;
    QStringList order_; // least recently used first
};
