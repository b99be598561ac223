// One running copy: a later start asks the running one to come to the front and ends.
#include "shell/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

class TestSingleInstance : public QObject {
    Q_OBJECT
  private slots:
    void secondCopyRaisesFirstAndEnds();
    void leftoverSocketDoesNotBlockStart();
    void copiesWithOtherSettingsRunSideBySide();
};

namespace {
QString uniqueName() {
    return QStringLiteral("kelpy-test-") + QUuid::createUuid().toString(QUuid::Id128);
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

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
