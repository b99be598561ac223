// Spell checking of a line field with the installed en_US dictionary: which words are marked,
// the suggestions a context menu gets, a suggestion chosen, a word added, and the dictionary
// picked for a language.
#include "HeadlessClient.h"
#include "prediction/DictionaryFile.h"
#include "spelling/FieldSpellCheck.h"

#include <QLineEdit>
#include <QMenu>
#include <QTest>

// Each private slot runs as one test, and Qt Test calls init before every one of them, so each
// test gets its own client, field and spell check.
class TestSpellCheck : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void marksMisspeltWordsOnly();
    void switchedOff();
    void suggestionReplacesTheWord();
    void addedWordIsKept();
    void pickLanguage_data();
    void pickLanguage();
    void dictionaryInAnotherEncoding();

  private:
    // Cuts each reported span out of the field's current text by start and length, so a test can
    // compare plain words. For "helo there" with one span at 0, length 4, it returns {"helo"}.
    QStringList marked() const;
    std::unique_ptr<HeadlessClient> client_;
    std::unique_ptr<QLineEdit> field_;
    // Recreated by each init, bound to that run's field and client network.
    FieldSpellCheck* spelling_ = nullptr;
    // The lambda in init captures this and reads this list at check time, so a test can change the
    // nicks without rebuilding the spell check.
    QStringList nicks_;
};

void TestSpellCheck::init() {
    // Because the skip sits in init, every test in this class is skipped without en_US, even
    // pickLanguage, which passes its own list.
    if (!SpellDictionary::installedLanguages().contains(QStringLiteral("en_US")))
        QSKIP("the en_US dictionary (hunspell-en-us) is not installed");
    client_ = std::make_unique<HeadlessClient>();
    // The language is set before FieldSpellCheck is built, so the check starts with the en_US
    // dictionary.
    client_->set("spelllang", QStringLiteral("en_US"));
    field_ = std::make_unique<QLineEdit>();
    nicks_ = {QStringLiteral("Zorblax")};
    spelling_ = new FieldSpellCheck(*field_, *client_->network, [this] { return nicks_; });
}

QStringList TestSpellCheck::marked() const {
    QStringList words;
    for (const WordSpan& span : spelling_->misspelt())
        words << field_->text().mid(span.start, span.length);
    return words;
}

void TestSpellCheck::marksMisspeltWordsOnly() {
    // A nick and a word the prediction dictionary learned are no mistakes.
    learnWord(DictionaryPlace{client_->settings->dictDir()}, u"kelpish");
    field_->setText(QStringLiteral("helo zorblax, the wrold is kelpish #chanel"));
    // Only the two misspellings are reported: "zorblax" matches the nick Zorblax despite the case,
    // and the trailing comma and the "#chanel" token are not marked.
    QCOMPARE(marked(), (QStringList{"helo", "wrold"}));
    field_->setText(QStringLiteral("all fine here"));
    // New text replaces the earlier marks without an explicit recheck.
    QCOMPARE(marked(), QStringList());
}

void TestSpellCheck::switchedOff() {
    client_->set("nospell", 1);
    field_->setText(QStringLiteral("helo"));
    QCOMPARE(marked(), QStringList());
    // A language without a dictionary checks nothing either.
    client_->set("nospell", 0);
    client_->set("spelllang", QStringLiteral("xx_XX"));
    // The text stays "helo", so nothing would trigger a new check after the language change;
    // recheck makes the check look again with xx_XX, which has no dictionary.
    spelling_->recheck();
    QCOMPARE(marked(), QStringList());
}

void TestSpellCheck::suggestionReplacesTheWord() {
    field_->setText(QStringLiteral("the wrold ends"));
    QMenu menu;
    menu.addAction(QStringLiteral("Paste"));
    // Position 1 falls in "the" (0 to 2), a correct word, so nothing is added and the call returns
    // false. Position 6 falls in "wrold" (4 to 8).
    QVERIFY(!spelling_->addSuggestions(menu, 1)); // "the" is fine
    QVERIFY(spelling_->addSuggestions(menu, 6));
    QAction* world = nullptr;
    for (QAction* item : menu.actions())
        if (item->text() == QStringLiteral("world")) world = item;
    QVERIFY(world);
    // The suggestions go in ahead of the actions already in the menu, so Paste stays last.
    QCOMPARE(menu.actions().constLast()->text(), QStringLiteral("Paste"));
    world->trigger();
    QCOMPARE(field_->text(), QStringLiteral("the world ends"));
    QCOMPARE(marked(), QStringList());
}

void TestSpellCheck::addedWordIsKept() {
    field_->setText(QStringLiteral("quuxly"));
    QMenu menu;
    // Position 2 lies inside the single word "quuxly", which en_US does not know.
    QVERIFY(spelling_->addSuggestions(menu, 2));
    QAction* add = nullptr;
    for (QAction* item : menu.actions())
        if (item->text() == QStringLiteral("&Add to dictionary")) add = item;
    QVERIFY(add);
    add->trigger();
    QCOMPARE(marked(), QStringList());
    QFile list(spelling_->wordListPath());
    QVERIFY(list.open(QIODevice::ReadOnly));
    // The user's word list holds exactly the one added word, ending with a newline.
    QCOMPARE(list.readAll(), QByteArray("quuxly\n"));
    QVERIFY(containsWord(DictionaryPlace{client_->settings->dictDir()}, u"quuxly"));
    // A new field, as after a restart, reads the user's list.
    QLineEdit other;
    // An empty nick provider is passed; only the user's word list can make "quuxly" correct here.
    FieldSpellCheck again(other, *client_->network, {});
    other.setText(QStringLiteral("quuxly"));
    QVERIFY(again.misspelt().isEmpty());
}

void TestSpellCheck::pickLanguage_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("locale");
    QTest::addColumn<QString>("picked");
    // When the chosen language is installed, it wins over the locale.
    QTest::newRow("chosen") << "pl_PL" << QStringList{"de_DE"} << "pl_PL";
    // A chosen language that is not installed gives an empty result instead of falling back to the
    // locale.
    QTest::newRow("chosen, not installed") << "fr_FR" << QStringList{"de_DE"} << "";
    // "de-DE" is matched as "de_DE". The hyphen becomes an underscore, and the first locale entry
    // that matches is used.
    QTest::newRow("locale exactly") << "" << QStringList{"de-DE", "en"} << "de_DE";
    QTest::newRow("locale's language") << "" << QStringList{"de-AT"} << "de_DE";
    // "fr" has no dictionary, so the next entry is tried. "en-GB" has no exact match and falls
    // back to its language, "en", which gives en_US.
    QTest::newRow("first that has one") << "" << QStringList{"fr", "en-GB"} << "en_US";
    QTest::newRow("none") << "" << QStringList{"C"} << "";
}

void TestSpellCheck::pickLanguage() {
    QFETCH(QString, chosen);
    QFETCH(QStringList, locale);
    QFETCH(QString, picked);
    // The installed list is passed in explicitly, so the answer does not depend on which
    // dictionaries the machine has.
    QCOMPARE(SpellDictionary::pickLanguage(chosen, locale, {"de_DE", "en_US", "pl_PL"}), picked);
}

// The Polish dictionary is in ISO 8859-2: words with its letters are converted both ways.
void TestSpellCheck::dictionaryInAnotherEncoding() {
    SpellDictionary polish;
    if (!SpellDictionary::installedLanguages().contains(QStringLiteral("pl_PL")))
        QSKIP("the pl_PL dictionary (hunspell-pl) is not installed");
    QVERIFY(polish.load(QStringLiteral("pl_PL")));
    QVERIFY(polish.isCorrect(QStringLiteral("gęś")));
    QVERIFY(!polish.isCorrect(QStringLiteral("gęśś")));
    QVERIFY(!polish.isCorrect(QStringLiteral("日本"))); // not in the encoding at all
    // The misspelt word goes into the dictionary's encoding, and the suggestions come back as
    // QStrings with the Polish letters intact.
    QVERIFY(polish.suggestions(QStringLiteral("zażułć")).contains(QStringLiteral("zażółć")));
}

QTEST_MAIN(TestSpellCheck)
#include "tst_spellcheck.moc"
