// One running copy: a later start asks the running one to come to the front and ends; the
// socket lives where only its user can reach it, and another user cannot pose as the running
// copy.
#include "shell/SingleInstance.h"

#include "ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <csignal>
#include <cstring>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

class TestSingleInstance : public QObject {
    Q_OBJECT
  private slots:
    void secondCopyRaisesFirstAndEnds();
    void leftoverSocketDoesNotBlockStart();
    void copiesWithOtherSettingsRunSideBySide();
    void socketFolderWithoutRuntimeDirectory_data();
    void socketFolderWithoutRuntimeDirectory();
    void listenerOfAnotherUserIsNotTheRunningCopy();
};

namespace {
QString uniqueName() {
    return QStringLiteral("kelpy-test-") + QUuid::createUuid().toString(QUuid::Id128);
}

constexpr uid_t Nobody = 65534;

// A process of another user that listens on a socket path and accepts whoever connects,
// as someone squatting on a predictable name would.
class ForeignListener {
  public:
    explicit ForeignListener(const QString& path) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        const QByteArray encoded = QFile::encodeName(path);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(1);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL); // after setuid, which clears it
            const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ::strncpy(address.sun_path, encoded.constData(), sizeof address.sun_path - 1);
            if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
                ::listen(listener, 8) != 0)
                ::_exit(1);
            (void)!::write(ready[1], "y", 1);
            for (;;) {
                const int peer = ::accept(listener, nullptr, nullptr);
                if (peer >= 0) ::close(peer);
            }
        }
        ::close(ready[1]);
        char answer = 0;
        listening_ = pid_ > 0 && ::read(ready[0], &answer, 1) == 1;
        ::close(ready[0]);
    }
    ~ForeignListener() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool listening() const { return listening_; }

  private:
    pid_t pid_ = -1;
    bool listening_ = false;
};

int modeOf(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                    : -1;
}
} // namespace

void TestSingleInstance::secondCopyRaisesFirstAndEnds() {
    const QString name = uniqueName();
    SingleInstance first(name);
    QVERIFY(first.claim());
    QSignalSpy raised(&first, &SingleInstance::raiseRequested);

    SingleInstance second(name);
    QVERIFY(!second.claim());
    QVERIFY(raised.wait(2000));
    QCOMPARE(raised.count(), 1);

    SingleInstance third(name); // every later start asks again
    QVERIFY(!third.claim());
    QTRY_COMPARE(raised.count(), 2);
}

void TestSingleInstance::leftoverSocketDoesNotBlockStart() {
    const QString name = uniqueName();
    // A copy that crashed leaves its socket file behind with nobody listening.
    QFile leftover(QDir::tempPath() + QLatin1Char('/') + name);
    QVERIFY(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    SingleInstance next(name);
    QVERIFY(next.claim());
    SingleInstance later(name);
    QVERIFY(!later.claim()); // and the new copy really listens
}

void TestSingleInstance::copiesWithOtherSettingsRunSideBySide() {
    QTemporaryDir runtime;
    QTemporaryDir profiles;
    QVERIFY(runtime.isValid() && profiles.isValid());
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const QString one = profiles.filePath(QStringLiteral("one/Quillbury/Kelpy.ini"));
    const QString two = profiles.filePath(QStringLiteral("two/Quillbury/Kelpy.ini"));
    const QString nameOne = SingleInstance::serverNameFor(one);
    QVERIFY(nameOne.startsWith(runtime.path() + QLatin1Char('/')));
    QCOMPARE(SingleInstance::serverNameFor(
                 profiles.filePath(QStringLiteral("one/../one/Quillbury/Kelpy.ini"))),
             nameOne);

    SingleInstance first(nameOne);
    QVERIFY(first.claim());
    SingleInstance otherProfile(SingleInstance::serverNameFor(two));
    QVERIFY(otherProfile.claim()); // not taken for the running copy
    SingleInstance sameProfile(nameOne);
    QVERIFY(!sameProfile.claim());
    qunsetenv("XDG_RUNTIME_DIR");
}

// Without a runtime directory (or with one open to others) the socket goes into a folder of
// the user's own in the temporary folder; a folder there that is not private means no guard.
void TestSingleInstance::socketFolderWithoutRuntimeDirectory_data() {
    QTest::addColumn<QString>("runtime"); // "" unset, "open": a runtime directory open to all
    QTest::addColumn<QString>("found");   // what is in the place of the folder beforehand
    QTest::addColumn<bool>("guarded");
    QTest::newRow("made when missing") << ""
                                       << "" << true;
    QTest::newRow("runtime directory open to others") << "open"
                                                      << "" << true;
    QTest::newRow("the user's private folder") << ""
                                               << "private" << true;
    QTest::newRow("folder open to others") << ""
                                           << "open" << false;
    QTest::newRow("link to a private folder") << ""
                                              << "link" << false;
    QTest::newRow("another user's folder") << ""
                                           << "foreign" << false;
}

void TestSingleInstance::socketFolderWithoutRuntimeDirectory() {
    QFETCH(QString, runtime);
    QFETCH(QString, found);
    QFETCH(bool, guarded);
    if (found == QLatin1String("foreign") && ::geteuid() != 0)
        QSKIP("needs root, to give the folder to another user");
    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const ScopedEnv tmpdir("TMPDIR", QFile::encodeName(tmp.path()));
    const QString openRuntime = tmp.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkdir(openRuntime));
    QVERIFY(::chmod(QFile::encodeName(openRuntime).constData(), 0755) == 0);
    const ScopedEnv runtimeDir("XDG_RUNTIME_DIR",
                               runtime.isEmpty() ? QByteArray() : QFile::encodeName(openRuntime));
    const QString folder = tmp.filePath(QStringLiteral("kelpy-%1").arg(::geteuid()));
    const QByteArray encoded = QFile::encodeName(folder);
    if (found == QLatin1String("link")) {
        const QString target = tmp.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ExeOwner));
        QVERIFY(QFile::link(target, folder));
    } else if (!found.isEmpty()) {
        QVERIFY(::mkdir(encoded.constData(), 0700) == 0);
        QVERIFY(::chmod(encoded.constData(), found == QLatin1String("open") ? 0777 : 0700) == 0);
        if (found == QLatin1String("foreign"))
            QVERIFY(::chown(encoded.constData(), Nobody, Nobody) == 0);
    }

    const QString name = SingleInstance::serverNameFor(tmp.filePath(QStringLiteral("Kelpy.ini")));
    if (!guarded) {
        QCOMPARE(name, QString());
        SingleInstance first(name);
        QVERIFY(first.claim());
        SingleInstance second(name); // starts as well: nothing to find the first by
        QVERIFY(second.claim());
        return;
    }
    QVERIFY2(name.startsWith(folder + QLatin1Char('/')), qPrintable(name));
    QCOMPARE(modeOf(folder), 0700);
    SingleInstance first(name);
    QVERIFY(first.claim());
    SingleInstance second(name);
    QVERIFY(!second.claim());
}

// Someone else listening on the socket's name is not a running copy: the program starts.
void TestSingleInstance::listenerOfAnotherUserIsNotTheRunningCopy() {
    if (::geteuid() != 0) QSKIP("needs root, to listen as another user");
    QTemporaryDir shared; // a folder anyone can write to, as the temporary folder is
    QVERIFY(shared.isValid());
    QVERIFY(::chmod(QFile::encodeName(shared.path()).constData(), 01777) == 0);
    const QString name = shared.filePath(QStringLiteral("kelpy-socket"));
    const ForeignListener squatter(name);
    QVERIFY(squatter.listening());
    SingleInstance mine(name);
    QVERIFY(mine.claim());
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
