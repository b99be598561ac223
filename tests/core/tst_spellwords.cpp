// The words spell checking looks at: what makes a word, and the pieces of a line passed over.
#include "spelling/SpellWords.h"

#include <QTest>

// The slots check spellableWords and spellableWordAt, which return WordSpan start and length
// offsets into the given text.
class TestSpellWords : public QObject {
    Q_OBJECT
  private slots:
    void words_data();
    void words();
    void wordAt();
};

// Rows list the words found, in order: letters of any script with apostrophes inside. A word is
// passed over when it holds a digit or underscore, is all capitals of two or more letters, or is a
// leading slash command, a channel, a web address or a mail address.
void TestSpellWords::words_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("plain") << "helo  world" << QStringList{"helo", "world"};
    QTest::newRow("punctuation ends words")
        << "(yes), no! maybe?" << QStringList{"yes", "no", "maybe"};
    // Quotes around a word are not part of it, while an inner straight or curly apostrophe is.
    QTest::newRow("apostrophe inside")
        << "don't 'quoted' it’s" << QStringList{"don't", "quoted", "it’s"};
    QTest::newRow("hyphen splits") << "well-known" << QStringList{"well", "known"};
    QTest::newRow("non-Latin letters") << "zażółć Straße" << QStringList{"zażółć", "Straße"};
    QTest::newRow("command word") << "/msg bob hallo" << QStringList{"bob", "hallo"};
    QTest::newRow("channels and addresses")
        << "join #kelpy see https://x.test/pagee www.exmple.com mail a@b.c"
        << QStringList{"join", "see", "mail"};
    QTest::newRow("digits and underscores") << "bob_ v2 1st ok" << QStringList{"ok"};
    QTest::newRow("capitals") << "IRC is LOL A" << QStringList{"is", "A"};
    // Formatting codes end words and their colour digits are no word, so "04,12red" yields "red".
    QTest::newRow("formatting codes") << QString("\x02"
                                                 "bold"
                                                 "\x0f and \x03"
                                                 "04,12red")
                                      << QStringList{"bold", "and", "red"};
    QTest::newRow("colour without numbers") << QString("\x03"
                                                       "plain")
                                            << QStringList{"plain"};
    QTest::newRow("nothing") << " \t " << QStringList{};
}

void TestSpellWords::words() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QStringList found;
    for (const WordSpan& span : spellableWords(text))
        found << text.mid(span.start, span.length);
    QCOMPARE(found, words);
}

// "wrod" starts at 4 with length 4; position 8, just past its end, still finds it; between the two
// spaces of "a  b" the result is an empty span at the position.
void TestSpellWords::wordAt() {
    const QString text = QStringLiteral("the wrod here");
    QCOMPARE(spellableWordAt(text, 5), (WordSpan{4, 4}));
    QCOMPARE(spellableWordAt(text, 8), (WordSpan{4, 4})); // just after it
    QCOMPARE(spellableWordAt(QStringLiteral("a  b"), 2), (WordSpan{2, 0}));
}

QTEST_GUILESS_MAIN(TestSpellWords)
#include "tst_spellwords.moc"
