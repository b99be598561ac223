// The key that seals the servers file's passwords reaches the disk before any password sealed
// with it does: its file and its folder entry are synced before the servers file is. Every
// sync the program asks for is recorded here by standing in for the C library's fsync and
// fdatasync (which the stand-ins then call), so no tracing tool is needed.
#include "Fakes.h"
#include "conversations/ErrorLog.h"
#include "servers/PasswordProtection.h"
#include "servers/ServerList.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QStringList synced; // what each sync was asked for, in order: a path, "/" ended for a folder

void record(int fd) {
    const QString path = QFile::decodeName(
        QFile::symLinkTarget(QStringLiteral("/proc/self/fd/%1").arg(fd)).toLocal8Bit());
    synced << (QFileInfo(path).isDir() ? path + QLatin1Char('/') : path);
}

template <typename Sync> int forward(const char* name, int fd) {
    static const auto real = reinterpret_cast<Sync>(::dlsym(RTLD_NEXT, name));
    record(fd);
    return real(fd);
}
} // namespace

extern "C" int fsync(int fd) {
    return forward<int (*)(int)>("fsync", fd);
}
extern "C" int fdatasync(int fd) {
    return forward<int (*)(int)>("fdatasync", fd);
}

class TestKeyDurability : public QObject {
    Q_OBJECT
  private slots:
    void keyIsSyncedBeforeTheServersFile();
};

void TestKeyDurability::keyIsSyncedBeforeTheServersFile() {
    QTemporaryDir dir;
    // As the system names the synced files: without links on the way.
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    Settings settings(root + "/config/Kelpy.ini");
    const QString install = root + "/install/";
    QVERIFY(QDir().mkpath(install));
    settings.writeValue(Settings::InstallerKey, "InstallDir", install, "RegSetValueEx", "test");
    FixedClock clock;
    ErrorLog log(settings, clock);
    const QString key = PasswordProtection::keyFileFor(settings);
    const QString keyFolder = root + "/config/";
    QVERIFY(!QFileInfo::exists(key));

    synced.clear();
    QVERIFY(writeServersFile(settings, log, {{"Net", "a.org", "6667", "secret"}}).isEmpty());
    const QStringList order = synced;
    synced.clear();

    // The key's own bytes (under the temporary name it is written with), then its folder.
    const auto keySync = std::find_if(order.begin(), order.end(), [&](const QString& path) {
        return path.startsWith(keyFolder + "servers.key");
    });
    QVERIFY2(keySync != order.end(), qPrintable(order.join('\n')));
    const auto folderSync = std::find(keySync, order.end(), keyFolder);
    QVERIFY2(folderSync != order.end(), qPrintable(order.join('\n')));
    const auto serversSync = std::find_if(
        order.begin(), order.end(), [&](const QString& path) { return path.startsWith(install); });
    QVERIFY2(serversSync != order.end(), qPrintable(order.join('\n')));
    QVERIFY2(folderSync < serversSync, qPrintable(order.join('\n')));

    // Whole, private, and no temporary file left beside it.
    QCOMPARE(QFileInfo(key).size(), 32);
    struct stat info {};
    QVERIFY(::stat(QFile::encodeName(key).constData(), &info) == 0);
    QCOMPARE(info.st_mode & 07777, mode_t(0600));
    QCOMPARE(QDir(keyFolder).entryList({"servers.key*"}, QDir::Files | QDir::Hidden),
             QStringList{"servers.key"});
    const std::optional<ServerList> back = readServersFile(settings, log);
    QVERIFY(back && back->size() == 1);
    QCOMPARE(back->front().password, QStringLiteral("secret"));
}

QTEST_GUILESS_MAIN(TestKeyDurability)
#include "tst_keydurability.moc"
