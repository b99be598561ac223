// The ignore, highlight and notify lists as stored: search, check, add and remove.
#include "HeadlessClient.h"
#include "settings/SpecialLists.h"

#include <QTest>

// Each slot drives the free functions from settings/SpecialLists.h, either on a bare string or on
// the settings of a HeadlessClient whose file is then reread to check what was stored.
class TestSpecialLists : public QObject {
    Q_OBJECT
  private slots:
    void search_data();
    void search();
    void checkHonoursTheFlag_data();
    void checkHonoursTheFlag();
    void addAndRemove_data();
    void addAndRemove();
    void fullListRefusesAdds();
    void unreadableListIsNotOverwritten();
};

// Rows treat a list as items each ended by one space, compared whole and without regard to case;
// position is the index of the first matching item, or -1 when none matches.
void TestSpecialLists::search_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("position");
    QTest::newRow("found") << "alice bob carol "
                           << "bob" << 1;
    QTest::newRow("ignoring case") << "alice bob carol "
                                   << "BOB" << 1;
    QTest::newRow("prefix is no match") << "alice bob carol "
                                        << "bo" << -1;
    QTest::newRow("longer is no match") << "alice bob carol "
                                        << "bobby" << -1;
    // Without a trailing space "carol" is not an item, so the search reports -1.
    QTest::newRow("after the last space is no item") << "alice bob carol"
                                                     << "carol" << -1;
    QTest::newRow("empty list") << ""
                                << "x" << -1;
    // Two spaces in a row make an empty item at index 1, which moves "bob" to index 2 and is what
    // an empty name matches.
    QTest::newRow("empty item counts") << "alice  bob "
                                       << "bob" << 2;
    QTest::newRow("empty name finds the empty item") << "alice  bob "
                                                     << "" << 1;
    // "Bob" at index 2 matches as well, but the search stops at index 0.
    QTest::newRow("first of duplicates") << "bob x Bob "
                                         << "bob" << 0;
}

void TestSpecialLists::search() {
    QFETCH(QString, list);
    QFETCH(QString, name);
    QFETCH(int, position);
    QCOMPARE(findInList(name, list), position);
}

// With the switch off the search reports -1 even though the name is present, and an absent switch
// behaves like one that is on.
void TestSpecialLists::checkHonoursTheFlag_data() {
    QTest::addColumn<QVariant>("flag"); // invalid: absent
    QTest::addColumn<int>("position");
    QTest::newRow("on") << QVariant(1) << 1;
    QTest::newRow("off") << QVariant(0) << -1;
    QTest::newRow("absent counts as on") << QVariant() << 1;
}

void TestSpecialLists::checkHonoursTheFlag() {
    QFETCH(QVariant, flag);
    QFETCH(int, position);
    HeadlessClient fake;
    fake.set("ignore", "alice bob ");
    // The absent case removes the key rather than writing an empty value, so the lookup has to
    // cope with a missing key.
    if (flag.isValid())
        fake.set("en_ignore", flag);
    else
        fake.settings->removeValue(Settings::SettingsKey, "en_ignore");
    QCOMPARE(findInSpecialList(*fake.settings, "Bob", "en_ignore", "ignore"), position);
    // An empty flag name skips the switch check, so the name is found at index 1 whatever the
    // switch holds.
    QCOMPARE(findInSpecialList(*fake.settings, "Bob", QString(), "ignore"), 1); // no flag named
}

// Each row writes the list with its switch off, so each row also shows what the operation does to
// the switch.
void TestSpecialLists::addAndRemove_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("operation"); // "+name" adds, "-name" removes
    QTest::addColumn<QString>("result");
    QTest::newRow("add to empty") << ""
                                  << "+x"
                                  << "x ";
    QTest::newRow("add appends") << "alice "
                                 << "+bob"
                                 << "alice bob ";
    // Adding a name already present in another case leaves the list as it was.
    QTest::newRow("add present in other case") << "alice Bob "
                                               << "+bob"
                                               << "alice Bob ";
    QTest::newRow("remove middle") << "alice bob carol "
                                   << "-Bob"
                                   << "alice carol ";
    // Only the first match goes; the later duplicate stays.
    QTest::newRow("remove only the first") << "bob x bob "
                                           << "-bob"
                                           << "x bob ";
    QTest::newRow("remove absent") << "alice "
                                   << "-bob"
                                   << "alice ";
    QTest::newRow("remove from empty") << ""
                                       << "-bob"
                                       << "";
    // "tail" is not an item, yet it is kept as written when the item before it is removed.
    QTest::newRow("remove keeps text after the last space") << "bob tail"
                                                            << "-bob"
                                                            << "tail";
}

void TestSpecialLists::addAndRemove() {
    QFETCH(QString, stored);
    QFETCH(QString, operation);
    QFETCH(QString, result);
    HeadlessClient fake;
    fake.set("ignore", stored);
    fake.set("en_ignore", 0);
    const QString name = operation.mid(1);
    if (operation.startsWith('+')) {
        addToSpecialList(*fake.settings, name, "ignore");
        QCOMPARE(fake.settings->readNumber("en_ignore"), 1); // every add switches the list on
    } else {
        removeFromSpecialList(*fake.settings, name, "ignore");
        // Removing leaves the switch off, as it was before.
        QCOMPARE(fake.settings->readNumber("en_ignore"), 0);
    }
    // A fresh Settings on the same path shows what reached the file, not only what the in-memory
    // object holds.
    Settings reread(fake.settings->filePath());
    QCOMPARE(reread.rawValue(Settings::SettingsKey, "ignore").toString(), result);
}

void TestSpecialLists::fullListRefusesAdds() {
    HeadlessClient fake;
    // Adding "abc" plus its space would make 1001 characters and is refused, while "ab" makes
    // exactly 1000 and is accepted, so the 1000-character room is inclusive.
    const QString full = QString(996, 'a') + QLatin1Char(' '); // 997 characters
    fake.set("hlights", full);
    addToSpecialList(*fake.settings, "abc", "hlights"); // 1001: refused
    QCOMPARE(fake.settings->rawValue(Settings::SettingsKey, "hlights").toString(), full);
    // The add was refused, yet the switch, named as the list key with "en_" in front, still reads
    // 1.
    QCOMPARE(fake.settings->readNumber("en_hlights"), 1); // the list's own switch
    addToSpecialList(*fake.settings, "ab", "hlights");    // exactly 1000
    QCOMPARE(fake.settings->rawValue(Settings::SettingsKey, "hlights").toString().size(), 1000);
}

void TestSpecialLists::unreadableListIsNotOverwritten() {
    // A list edited by hand beyond the room cannot be read: it counts as empty, but adding
    // or removing must not replace it with a one-item list.
    HeadlessClient fake;
    // 1501 characters, beyond the 1000-character room.
    const QString tooLong = QString(1500, 'b') + QLatin1Char(' ');
    fake.set("ignore", tooLong);
    // The exact item is not found, since a list that cannot be read counts as empty.
    QCOMPARE(findInSpecialList(*fake.settings, QString(1500, 'b'), "en_ignore", "ignore"), -1);
    addToSpecialList(*fake.settings, "x", "ignore");
    removeFromSpecialList(*fake.settings, QString(1500, 'b'), "ignore");
    // After both an add and a remove, the raw value is still the original text.
    QCOMPARE(fake.settings->rawValue(Settings::SettingsKey, "ignore").toString(), tooLong);
}

QTEST_GUILESS_MAIN(TestSpecialLists)
#include "tst_speciallists.moc"
