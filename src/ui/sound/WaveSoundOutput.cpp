/*
 * Plays wave files through QSoundEffect objects cached by path, at most MaxLoaded at once. play
 * first checks for an audio output, then effectFor returns the cached effect, or vets the file
 * with looksLikeWave and creates one. Either way the path moves to the end of order_, so the least
 * recently played sound is evicted first. loaded_ and order_ hold the same paths.
 */
#include "sound/WaveSoundOutput.h"

#include <QAudioDevice>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

WaveSoundOutput::WaveSoundOutput(QObject* parent) : QObject(parent) {}

bool WaveSoundOutput::looksLikeWave(const QString& path) {
    const QFileInfo info(path);
    // The size comes from the file info before opening, so an oversized file is refused without
    // reading it.
    if (!info.isFile() || info.size() < 44 || info.size() > MaxFileBytes) return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = file.read(16);
    // Bytes 4 to 7 hold the RIFF size, which is not checked; bytes 8 to 15 must read "WAVEfmt ".
    return head.size() == 16 && head.startsWith("RIFF") && head.mid(8, 8) == "WAVEfmt ";
}

bool WaveSoundOutput::hasAudioOutput() {
    return !QMediaDevices::defaultAudioOutput().isNull();
}

QSoundEffect* WaveSoundOutput::effectFor(const QString& path) {
    QSoundEffect* effect = loaded_.value(path);
    // A file is looked at once, when it is first loaded, not on every event that plays it.
    if (!effect && !looksLikeWave(path)) return nullptr;
    // Moving the path to the back marks it most recently used, on a cache hit too.
    order_.removeOne(path);
    order_.append(path);
    if (effect) return effect;
    if (loaded_.size() >= MaxLoaded) {
        const QString oldest = order_.takeFirst();
        // deleteLater defers the deletion to the event loop rather than destroying the effect
        // inside this call.
        if (QSoundEffect* old = loaded_.take(oldest)) old->deleteLater();
    }
    effect = new QSoundEffect(this);
    effect->setSource(QUrl::fromLocalFile(path));
    loaded_.insert(path, effect);
    return effect;
}

bool WaveSoundOutput::play(const QString& path) {
    if (!hasAudioOutput()) return false;
    QSoundEffect* effect = effectFor(path);
    if (!effect || effect->status() == QSoundEffect::Error) return false;
    if (effect->isPlaying()) return true; // a repeat while it sounds is dropped
    effect->play();                       // starts once loaded when still loading
    return true;
}
