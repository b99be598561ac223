// Ignore masks and highlight words: wildcard matching under the server's case mapping, the
// entries' types, the stored list kept readable as before, and the handlers obeying them.
#include "FakeClient.h"
#include "masks/HighlightWords.h"
#include "masks/IgnoreMasks.h"
#include "masks/WildcardMask.h"

#include <QTest>

namespace {
// Reads the ignore list as the raw stored string, without parsing it, so the tests compare the
// exact saved text, including each entry's trailing space and any ";letters" type suffix.
QString storedIgnoreList(const HeadlessClient& fake) {
    return fake.settings->rawValue(Settings::SettingsKey, QStringLiteral("ignore")).toString();
}
} // namespace

// Each *_data slot fills a table that QtTest pairs with the slot of the same name without the
// suffix. That slot then runs once per row, and QFETCH reads that row's columns.
class TestMasks : public QObject {
    Q_OBJECT
  private slots:
    void wildcards_data();
    void wildcards();
    void ignoreEntries_data();
    void ignoreEntries();
    void highlights_data();
    void highlights();
    void everyoneMasks_data();
    void everyoneMasks();
    void putReplacesTheSameMask();
    void handlersObeyTypes_data();
    void handlersObeyTypes();
    void serverCaseMappingApplies();
    void ignoreCommand_data();
    void ignoreCommand();
    void unignoreRemovesEveryFormOfTheMask();
};

// The case mapping travels through an int column and is cast back to CaseMapping in wildcards().
// Each row gives the pattern, the text, the mapping and whether the whole text must match.
void TestMasks::wildcards_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("mapping");
    QTest::addColumn<bool>("matches");
    const int rfc = int(CaseMapping::Rfc1459), ascii = int(CaseMapping::Ascii),
              strict = int(CaseMapping::StrictRfc1459);
    QTest::newRow("literal") << "bob!u@h"
                             << "bob!u@h" << rfc << true;
    // The star may take any run, here "a.b", but the literal "." before "example" must still be
    // found.
    QTest::newRow("star any run") << "*!*@*.example.org"
                                  << "x!y@a.b.example.org" << rfc << true;
    QTest::newRow("star empty run") << "bob*"
                                    << "bob" << rfc << true;
    // After '@' the text is "example.org", which has no dot before "example", so the literal
    // ".example.org" cannot be placed.
    QTest::newRow("star needs the rest") << "*!*@*.example.org"
                                         << "x!y@example.org" << rfc << false;
    QTest::newRow("question one char") << "b?b"
                                       << "bib" << rfc << true;
    QTest::newRow("question not zero") << "b?b"
                                       << "bb" << rfc << false;
    // The final star must take "zabx", passing later 'a' and 'b' letters, to reach the closing
    // 'c'. A matcher that stopped at the first fit would fail here.
    QTest::newRow("backtracking") << "*a*b*c"
                                  << "xaybzabxc" << rfc << true;
    QTest::newRow("trailing text unmatched") << "bob"
                                             << "bobby" << rfc << false;
    QTest::newRow("letters ignore case") << "BoB"
                                         << "bob" << ascii << true;
    QTest::newRow("rfc1459 brackets") << "[foo]"
                                      << "{FOO}" << rfc << true;
    // A backslash before an ordinary letter stays a literal backslash, and under RFC 1459 it then
    // folds to '|'.
    QTest::newRow("rfc1459 backslash pipe") << "a\\b"
                                            << "A|B" << rfc << true;
    QTest::newRow("rfc1459 tilde caret") << "x~"
                                         << "x^" << rfc << true;
    // ASCII folds only letters, and strict RFC 1459 folds the brackets and the backslash but not
    // tilde and caret.
    QTest::newRow("ascii keeps brackets") << "[foo]"
                                          << "{foo}" << ascii << false;
    QTest::newRow("strict keeps tilde") << "x~"
                                        << "x^" << strict << false;
    QTest::newRow("strict brackets") << "[x]"
                                     << "{x}" << strict << true;
    // A backslash makes the next '*' or '?' a literal character, so it no longer acts as a
    // wildcard.
    QTest::newRow("escaped star literal") << "a\\*b"
                                          << "a*b" << rfc << true;
    QTest::newRow("escaped star not wild") << "a\\*b"
                                           << "axxb" << rfc << false;
    QTest::newRow("escaped question") << "a\\?"
                                      << "ab" << rfc << false;
    // The C++ text "a\\\\b" is the pattern a\\b, an escaped backslash, which matches the single
    // backslash in a\b.
    QTest::newRow("escaped backslash") << "a\\\\b"
                                       << "a\\b" << ascii << true;
    QTest::newRow("lone backslash literal") << "a\\b"
                                            << "a\\b" << ascii << true;
    QTest::newRow("trailing backslash literal") << "a\\"
                                                << "a\\" << ascii << true;
    // An empty pattern matches only empty text, and any number of stars also match it, since each
    // star may take nothing.
    QTest::newRow("empty pattern") << ""
                                   << "" << rfc << true;
    QTest::newRow("stars against empty") << "**"
                                         << "" << rfc << true;
}

void TestMasks::wildcards() {
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(int, mapping);
    QFETCH(bool, matches);
    QCOMPARE(wildcardMatch(pattern, text, CaseMapping(mapping)), matches);
}

// The list holds items that each end in a space. An item may carry a ";letters" suffix naming the
// types it ignores; without one it is a bare entry.
void TestMasks::ignoreEntries_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("ignored");
    // A bare nick is compared to the sender's nick under the case mapping, so "bob" catches
    // "Bob!u@h".
    QTest::newRow("bare nick as before") << "alice bob "
                                         << "Bob!u@h" << int(IgnoreMessages) << true;
    QTest::newRow("bare nick, no address") << "bob "
                                           << "bob" << int(IgnoreNotices) << true;
    // Rows 109 and 111 show that a bare entry must match the whole nick, and that it does not
    // cover joins.
    QTest::newRow("bare nick is no prefix") << "bo "
                                            << "bob!u@h" << int(IgnoreMessages) << false;
    QTest::newRow("bare nick leaves joins") << "bob "
                                            << "bob!u@h" << int(IgnoreJoins) << false;
    QTest::newRow("host mask") << "*!*@spam.example "
                               << "x!y@spam.example" << int(IgnoreCtcp) << true;
    QTest::newRow("host mask other host") << "*!*@spam.example "
                                          << "x!y@ok.example" << int(IgnoreMessages) << false;
    // The user@host form is matched against the part after '!', so "~evil@*" catches any nick with
    // that user.
    QTest::newRow("user@host form") << "~evil@* "
                                    << "any!~evil@h" << int(IgnoreMessages) << true;
    // A sender with no '!' or '@' gives no address for a host mask to match.
    QTest::newRow("host mask needs an address") << "*!*@spam.example "
                                                << "x" << int(IgnoreMessages) << false;
    QTest::newRow("typed entry, its type") << "bob;j "
                                           << "bob!u@h" << int(IgnoreJoins) << true;
    QTest::newRow("typed entry, not its type") << "bob;j "
                                               << "bob!u@h" << int(IgnoreMessages) << false;
    // The letters 'm' and 'i' together make one entry cover both messages and invites.
    QTest::newRow("invites") << "*!*@h;mi "
                             << "z!u@h" << int(IgnoreInvites) << true;
    // A suffix with no known letters falls back to the types of a bare entry.
    QTest::newRow("unknown letters read as bare") << "bob;xyz "
                                                  << "bob!u@h" << int(IgnoreNotices) << true;
    // The list holds only two spaces, which give empty items that match no sender.
    QTest::newRow("empty item names nobody") << "  "
                                             << "bob!u@h" << int(IgnoreMessages) << false;
    // Text after the last space is not an item, because items are ended by spaces.
    QTest::newRow("text after the last space") << "bob"
                                               << "bob!u@h" << int(IgnoreMessages) << false;
}

// The mapping is fixed to RFC 1459 here; case-mapping changes are tested through the client in
// serverCaseMappingApplies.
void TestMasks::ignoreEntries() {
    QFETCH(QString, list);
    QFETCH(QString, sender);
    QFETCH(int, type);
    QFETCH(bool, ignored);
    QCOMPARE(ignoreListMatches(list, sender, IgnoreType(type), CaseMapping::Rfc1459), ignored);
}

// With wholeWords false, an item matches anywhere in the text regardless of case. With it true,
// the item must match a whole word, and punctuation is trimmed from the word's ends.
void TestMasks::highlights_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("highlighted");
    QTest::newRow("anywhere: inside a word") << "fish "
                                             << "I like CATFISH" << false << true;
    // "a  " holds an empty item between the two spaces. Anywhere-matching finds it in any text,
    // while whole-word matching finds no word it fits (row 166).
    QTest::newRow("anywhere: empty item") << "a  "
                                          << "zzz" << false << true;
    QTest::newRow("words: inside a word") << "fish "
                                          << "I like catfish" << true << false;
    QTest::newRow("words: the word") << "fish "
                                     << "I like FISH." << true << true;
    QTest::newRow("words: punctuation around") << "bob "
                                               << "(bob), hi" << true << true;
    // Punctuation inside the item itself is kept, so "c++" still matches the word "c++".
    QTest::newRow("words: punctuation in item") << "c++ "
                                                << "I write c++ daily" << true << true;
    // A wildcard item is matched against each word: "fish*" fits "fishing" but not "catfishing".
    QTest::newRow("words: pattern") << "fish* "
                                    << "went fishing" << true << true;
    QTest::newRow("words: pattern whole word") << "fish* "
                                               << "catfishing" << true << false;
    QTest::newRow("words: question mark") << "b?b "
                                          << "hey bib!" << true << true;
    QTest::newRow("words: empty item no match") << "a  "
                                                << "zzz" << true << false;
    // Text made only of punctuation yields no words, so nothing can match.
    QTest::newRow("words: long punctuation run") << "x " << QString(400, '!') << true << false;
}

void TestMasks::highlights() {
    QFETCH(QString, list);
    QFETCH(QString, text);
    QFETCH(bool, wholeWords);
    QFETCH(bool, highlighted);
    QCOMPARE(highlightListMatches(list, text, wholeWords), highlighted);
}

// fullMask fills a partial mask out to nick!user@host, as "*" becomes "*!*@*" in the /ignore
// output below. matchesEveryone holds only when no part has anything but wildcards.
void TestMasks::everyoneMasks_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<bool>("everyone");
    QTest::newRow("all wildcards") << "*!*@*" << true;
    QTest::newRow("bare star") << "*" << true;
    QTest::newRow("question marks too") << "?*!*@*" << true;
    QTest::newRow("a host") << "*!*@h" << false;
    // An escaped star counts as a literal letter, so the nick part no longer matches everyone.
    QTest::newRow("escaped star is a letter") << "\\*!*@*" << false;
}

void TestMasks::everyoneMasks() {
    QFETCH(QString, mask);
    QFETCH(bool, everyone);
    QCOMPARE(matchesEveryone(fullMask(mask)), everyone);
}

// The list starts as three bare entries.
void TestMasks::putReplacesTheSameMask() {
    FakeClient fake;
    fake.set("ignore", QStringLiteral("alice bob carol "));
    // "BOB!*@*" is the full form of the bare "bob" under case folding, so it takes that entry's
    // place, keeping its position and its own spelling and types.
    QVERIFY(putIgnoreEntry(*fake.settings, {QStringLiteral("BOB!*@*"), IgnoreJoins}));
    QCOMPARE(storedIgnoreList(fake), QStringLiteral("alice BOB!*@*;j carol "));
    // A mask not yet in the list is appended at the end, and bare types store no suffix.
    QVERIFY(putIgnoreEntry(*fake.settings, {QStringLiteral("*!*@h"), IgnoreTypesOfBareEntry}));
    QCOMPARE(storedIgnoreList(fake), QStringLiteral("alice BOB!*@*;j carol *!*@h "));
    // 998 'x' plus a space make a 999-character list. Adding "y " would lengthen it, so
    // putIgnoreEntry returns false and leaves all 999 characters unchanged.
    fake.set("ignore", QString(998, 'x') + QLatin1Char(' '));
    QVERIFY(!putIgnoreEntry(*fake.settings, {QStringLiteral("y"), IgnoreTypesOfBareEntry}));
    QCOMPARE(storedIgnoreList(fake).size(), 999);
}

// Each case sets the settings, feeds the "before" lines, then the line under test, and lists the
// lines, sounds and nick rows expected. The cases named as dropping a line list nothing under
// shown.
void TestMasks::handlersObeyTypes_data() {
    // A ";j" suffix limits the entry to joins, while the bare host mask in messagesOfHost keeps
    // the bare entry's types.
    const QList<Setting> onlyJoins = {{"en_ignore", 1}, {"ignore", "*!*@troll.example;j "}};
    const QList<Setting> messagesOfHost = {{"en_ignore", 1}, {"ignore", "*!*@troll.example "}};
    addServerLineCases({
        {.name = "ignored join: no line, no sound, still listed",
         .settings = onlyJoins,
         .before = {":me!u@h JOIN #x"},
         .line = ":t!u@troll.example JOIN #x",
         .nicks = NickRows{.channel = "#x", .rows = {"t"}}},
        {.name = "ignored part: no line",
         .settings = onlyJoins,
         .before = {":me!u@h JOIN #x", ":t!u@troll.example JOIN #x"},
         .line = ":t!u@troll.example PART #x",
         .nicks = NickRows{.channel = "#x", .rows = {}}},
        {.name = "ignored quit: no line",
         .settings = onlyJoins,
         .before = {":me!u@h JOIN #x", ":t!u@troll.example JOIN #x"},
         .line = ":t!u@troll.example QUIT :bye"},
        {.name = "joins-only entry lets messages through",
         .settings = onlyJoins,
         .before = {":me!u@h JOIN #x"},
         .line = ":t!u@troll.example PRIVMSG #x :hello",
         .shown = {{.in = "#x", .text = "<t> hello"}}},
        {.name = "message from the masked host dropped",
         .settings = messagesOfHost,
         .before = {":me!u@h JOIN #x"},
         .line = ":t!u@troll.example PRIVMSG #x :hello"},
        {.name = "masked host's join still shown",
         .settings =
             {{"en_ignore", 1}, {"ignore", "*!*@troll.example "}, {"short_jp", 0}, {"show_adr", 0}},
         .before = {":me!u@h JOIN #x"},
         .line = ":t!u@troll.example JOIN #x",
         .shown = {{.in = "#x", .text = "*** t has joined #x"}},
         .sounds = {"join"}},
        {.name = "ignored invite",
         .settings = {{"en_ignore", 1}, {"ignore", "*!*@troll.example;i "}},
         .line = ":t!u@troll.example INVITE me :#trap"},
        {.name = "whole-word highlight: inside a word is no highlight",
         .settings = {{"en_hlights", 1}, {"hlights", "fish "}, {"hlight_words", 1}},
         .before = {":me!u@h JOIN #x"},
         .line = ":t!u@h PRIVMSG #x :catfish",
         .shown = {{.in = "#x", .text = "<t> catfish", .colour = ClassNormal}}},
        {.name = "whole-word highlight: the word",
         .settings = {{"en_hlights", 1}, {"hlights", "fish "}, {"hlight_words", 1}},
         .before = {":me!u@h JOIN #x"},
         .line = ":t!u@h PRIVMSG #x :fish!",
         .shown = {{.in = "#x", .text = "<t> fish!", .colour = ClassHlight}},
         .sounds = {"highlight"}},
        {.name = "ignore switched off",
         .settings = {{"en_ignore", 0}, {"ignore", "*!*@troll.example "}},
         .line = ":t!u@troll.example PRIVMSG me :hi",
         .shown = {{.in = "t", .text = "<t> hi"}},
         .sounds = {"query"}},
    });
}

// The current row's case runs against a fresh client, so no state carries over between rows.
void TestMasks::handlersObeyTypes() {
    FakeClient fake;
    checkServerLineCase(fake);
}

// The default RFC 1459 mapping folds "[1]" to "{1}", so foo{1} is ignored. After the server
// announces CASEMAPPING=ascii in 005, the same entry no longer matches.
void TestMasks::serverCaseMappingApplies() {
    FakeClient fake;
    fake.set("en_ignore", 1);
    fake.set("ignore", QStringLiteral("foo[1] "));
    fake.line(":t!u@h PRIVMSG me :before");
    fake.line(":foo{1}!u@h PRIVMSG me :rfc1459 folds brackets");
    QCOMPARE(fake.lines("foo{1}"), QStringList());
    fake.line(":srv 005 me CASEMAPPING=ascii :are supported by this server");
    fake.line(":foo{1}!u@h PRIVMSG me :ascii keeps them apart");
    QCOMPARE(fake.lines("foo{1}"), QStringList{"<foo{1}> ascii keeps them apart"});
}

// The type words map to suffix letters: messages m, notices n, ctcp c, invites i and joins j.
// "said" is the last line shown.
void TestMasks::ignoreCommand_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("said");
    QTest::newRow("mask with types")
        << "/ignore *!*@spam.example notices joins" << false << "*!*@spam.example;nj "
        << "*** Ignoring *!*@spam.example (notices joins)";
    // With no type words, the stored form stays a bare "bob ". The message still reports the
    // expanded mask and the default types of a bare entry.
    QTest::newRow("bare nick as before") << "/ignore bob" << false << "bob "
                                         << "*** Ignoring bob!*@* (messages notices ctcp)";
    QTest::newRow("all") << "/ignore bob all" << false << "bob;mncij "
                         << "*** Ignoring bob!*@* (messages notices ctcp invites joins)";
    // An unknown type word stores nothing and lists the accepted words.
    QTest::newRow("unknown type") << "/ignore bob parts" << false << ""
                                  << "*** Unknown ignore type \"parts\": use messages, notices, "
                                     "ctcp, invites, joins or all";
    // A mask that matches everyone needs a confirmation. Declining stores nothing, and confirming
    // stores the mask as typed, "*", while the message shows it expanded.
    QTest::newRow("everyone, declined") << "/ignore *!*@*" << false << ""
                                        << "*** Nothing added to the ignore list";
    QTest::newRow("everyone, confirmed") << "/ignore * all" << true << "*;mncij "
                                         << "*** Ignoring *!*@* (messages notices ctcp invites "
                                            "joins)";
}

// The list starts empty and the confirm prompt gives the row's answer. The last shown entry
// carries a leading "|", and no line may go to the server.
void TestMasks::ignoreCommand() {
    QFETCH(QString, typed);
    QFETCH(bool, yes);
    QFETCH(QString, stored);
    QFETCH(QString, said);
    FakeClient fake;
    fake.set("ignore", QString());
    fake.prompts.confirmAnswer = yes;
    fake.type(QString(), typed);
    QCOMPARE(storedIgnoreList(fake), stored);
    QCOMPARE(fake.shown().last(), QStringLiteral("|") + said);
    QVERIFY(fake.transport.sent.isEmpty());
}

// Unignoring "BOB" removes both "Bob" and "bob!*@*;j", since both expand to the same full mask
// under case folding. The second call finds neither and says so.
void TestMasks::unignoreRemovesEveryFormOfTheMask() {
    FakeClient fake;
    fake.set("ignore", QStringLiteral("alice Bob bob!*@*;j carol "));
    fake.type(QString(), QStringLiteral("/unignore BOB"));
    QCOMPARE(storedIgnoreList(fake), QStringLiteral("alice carol "));
    QCOMPARE(fake.shown().last(), QStringLiteral("|*** Removed BOB!*@* from ignore list"));
    fake.type(QString(), QStringLiteral("/unignore bob"));
    QCOMPARE(fake.shown().last(), QStringLiteral("|*** bob!*@* is not on the ignore list"));
}

QTEST_GUILESS_MAIN(TestMasks)
#include "tst_masks.moc"
