// Event sounds: which files are accepted for playing, and that playing never blocks or fails
// loudly, with or without an audio device.
#include "sound/WaveSoundOutput.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSounds : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void acceptsOnlyWaveFiles_data();
    void acceptsOnlyWaveFiles();
    void shippedSoundsAreWaveFiles_data();
    void shippedSoundsAreWaveFiles();
    void burstOfPlaysCollapses();

  private:
    QString write(const QString& name, const QByteArray& bytes);
    QTemporaryDir dir_;
};

namespace {
// A valid header of a 16-bit mono wave file, followed by `samples` zero samples.
QByteArray waveBytes(int samples, quint32 claimedDataBytes) {
    QByteArray data;
    auto u32 = [&data](quint32 v) { data.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&data](quint16 v) { data.append(reinterpret_cast<const char*>(&v), 2); };
    data.append("RIFF");
    u32(36 + claimedDataBytes);
    data.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    u32(44100);
    u16(2);
    u16(16);
    data.append("data");
    u32(claimedDataBytes);
    data.append(QByteArray(samples * 2, '\0'));
    return data;
}

QString assetsDir() {
    return QStringLiteral(KELPY_ASSETS_DIR "/");
}
} // namespace

void TestSounds::initTestCase() {
    QVERIFY(dir_.isValid());
}

QString TestSounds::write(const QString& name, const QByteArray& bytes) {
    QFile file(dir_.filePath(name));
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write(bytes);
    return file.fileName();
}

void TestSounds::acceptsOnlyWaveFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("wave file") << "a.wav" << waveBytes(100, 200) << true;
    // The header lies about its size: the player reads what is there.
    QTest::newRow("header claims more") << "b.wav" << waveBytes(100, 0x7fffffff) << true;
    QTest::newRow("empty") << "c.wav" << QByteArray() << false;
    QTest::newRow("truncated header") << "d.wav" << waveBytes(0, 0).left(20) << false;
    QTest::newRow("text") << "e.wav" << QByteArray(100, 'x') << false;
    QTest::newRow("too big") << "f.wav" << waveBytes(int(WaveSoundOutput::MaxFileBytes / 2), 0)
                             << false;
}

void TestSounds::acceptsOnlyWaveFiles() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    const QString path = write(name, bytes);
    QVERIFY(!path.isEmpty());
    QCOMPARE(WaveSoundOutput::looksLikeWave(path), accepted);
    WaveSoundOutput output;
    if (!accepted) QVERIFY(!output.play(path));
}

void TestSounds::shippedSoundsAreWaveFiles_data() {
    QTest::addColumn<QString>("event");
    for (const char* event : {"join", "part", "notice", "highlight", "quit", "ping", "kick", "op"})
        QTest::newRow(event) << QString::fromLatin1(event);
}

void TestSounds::shippedSoundsAreWaveFiles() {
    QFETCH(QString, event);
    const QString path = assetsDir() + event + QStringLiteral(".wav");
    QVERIFY2(WaveSoundOutput::looksLikeWave(path), qPrintable(path));
    QVERIFY(QFileInfo(path).size() < 64 * 1024); // short sounds
}

void TestSounds::burstOfPlaysCollapses() {
    const QString path = assetsDir() + QStringLiteral("join.wav");
    WaveSoundOutput output;
    // With an audio device every call succeeds (repeats collapse into the one playing
    // sound); without one, every call reports failure.
    const bool first = output.play(path);
    QCOMPARE(first, WaveSoundOutput::hasAudioOutput());
    for (int i = 0; i < 1000; ++i)
        QCOMPARE(output.play(path), first);
    QVERIFY(!output.play(dir_.filePath(QStringLiteral("missing.wav"))));
}

QTEST_MAIN(TestSounds)
#include "tst_sounds.moc"
