// Formatting codes: a line's text to its visible text and styled runs, malformed and hostile
// codes included; the view keeps the visible text and the runs, logs keep the visible text.
#include "FakeClient.h"
#include "settings/OptionsPages.h"
#include "textview/LinkFinder.h"
#include "textview/TextFormat.h"
#include "textview/TextMeasurer.h"
#include "textview/TextView.h"

#include <QtTest>

namespace {
// A run as "text|fg|bg|flags": fg and bg are numbers, "#rrggbb" or "-"; flags a letter each
// (b bold, i italic, u underline, s strike, m monospace, r reverse).
QString colourName(int colour) {
    // NoColour is tested first so that it prints as "-" before the RGB bit test is reached.
    if (colour == TextStyle::NoColour) return QStringLiteral("-");
    // A colour with the RgbColour bit carries a 24-bit value in its low bits, printed as six
    // zero-padded lowercase hex digits, e.g. "#ff8000"; any other colour prints as its palette
    // number.
    if (colour & TextStyle::RgbColour)
        return QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QLatin1Char('0'));
    return QString::number(colour);
}

// Renders every run as text|fg|bg|flags joined by " ; ", so a whole parse compares as one string;
// a parse with no runs gives "".
QString describe(const FormattedText& f) {
    QStringList parts;
    for (const StyledRun& run : f.runs) {
        QString flags;
        const char* letters = "biusmr";
        // Bit n of the flags maps to letters[n], so flags print in the fixed order b i u s m r
        // whatever order the codes came in.
        for (int bit = 0; bit < 6; ++bit)
            if (run.style.flags & (1 << bit)) flags += QLatin1Char(letters[bit]);
        parts << QStringLiteral("%1|%2|%3|%4")
                     .arg(f.text.mid(run.start, run.length), colourName(run.style.fg),
                          colourName(run.style.bg), flags);
    }
    return parts.join(QStringLiteral(" ; "));
}
} // namespace

// Covers parseFormatting and its helpers, a TextView fed formatted lines, logging through a
// FakeClient, the plain-text option, link finding, and the address a click opens.
class TestTextFormat : public QObject {
    Q_OBJECT
  private slots:
    void runs_data();
    void runs();
    void hostileLinesStayBounded();
    void viewKeepsVisibleTextAndRuns();
    void plainTextSettingHidesRuns();
    void logsKeepTheVisibleText();
    void plainTextSwitchIsWrittenOnceOn();
    void links_data();
    void links();
    void longLinkIsOneLink();
    void addressToOpen_data();
    void addressToOpen();
};

// visible is the line with its codes removed and runs the describe() form; a row whose line equals
// its visible text must report no formatting.
void TestTextFormat::runs_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("visible");
    QTest::addColumn<QString>("runs");
    QTest::newRow("no codes") << "hello"
                              << "hello"
                              << "hello|-|-|";
    QTest::newRow("bold on and off") << "a\u0002b\u0002c"
                                     << "abc"
                                     << "a|-|-| ; b|-|-|b ; c|-|-|";
    QTest::newRow("every style") << "\u001di\u001fu\u001es\u0011m\u0016r"
                                 << "iusmr"
                                 << "i|-|-|i ; u|-|-|iu ; s|-|-|ius ; m|-|-|iusm ; r|-|-|iusmr";
    QTest::newRow("reset ends all") << "\u0002\u001d\u00034,2x\u000fy"
                                    << "xy"
                                    << "x|4|2|bi ; y|-|-|";
    QTest::newRow("fg only") << "\u00034red"
                             << "red"
                             << "red|4|-|";
    QTest::newRow("fg and bg") << "\u000304,12x"
                               << "x"
                               << "x|4|12|";
    QTest::newRow("three digits: the third is text") << "\u0003123"
                                                     << "3"
                                                     << "3|12|-|";
    QTest::newRow("bg three digits") << "\u00031,234"
                                     << "4"
                                     << "4|1|23|";
    // A comma straight after the colour code, with no foreground digit, ends the code and stays as
    // text.
    QTest::newRow("lone comma is text") << "\u0003,5x"
                                        << ",5x"
                                        << ",5x|-|-|";
    // A comma with no digit after it is text, and the foreground 5 still applies to it.
    QTest::newRow("comma without bg digit") << "\u00035,x"
                                            << ",x"
                                            << ",x|5|-|";
    QTest::newRow("bare colour code ends colours") << "\u00033,4a\u0003b"
                                                   << "ab"
                                                   << "a|3|4| ; b|-|-|";
    // A new foreground without a comma leaves the earlier background in force.
    QTest::newRow("fg change keeps bg") << "\u00033,4a\u00035b"
                                        << "ab"
                                        << "a|3|4| ; b|5|4|";
    // 99 gives NoColour for both fg and bg, so it prints "-", while 98 stays a palette colour.
    QTest::newRow("99 is the default colour") << "\u000399,99x"
                                              << "x"
                                              << "x|-|-|";
    QTest::newRow("98 is a colour") << "\u000398x"
                                    << "x"
                                    << "x|98|-|";
    QTest::newRow("hex fg and bg") << "\u0004FF8000,00ff00x"
                                   << "x"
                                   << "x|#ff8000|#00ff00|";
    // The hex code needs six hex digits; with five it clears the colours, the earlier fg 4
    // included, and the digits stay as text.
    QTest::newRow("short hex resets, digits are text") << "\u00034a\u000412345"
                                                       << "a12345"
                                                       << "a|4|-| ; 12345|-|-|";
    QTest::newRow("hex with sign is not hex") << "\u0004+12345x"
                                              << "+12345x"
                                              << "+12345x|-|-|";
    QTest::newRow("codes at the end") << "x\u0002\u00034\u001f"
                                      << "x"
                                      << "x|-|-|";
    QTest::newRow("colour code at the very end") << "x\u0003"
                                                 << "x"
                                                 << "x|-|-|";
    // The trailing comma is text in colour 4, a run of its own since its style differs from that
    // of "x".
    QTest::newRow("comma at the very end") << "x\u00034,"
                                           << "x,"
                                           << "x|-|-| ; ,|4|-|";
    QTest::newRow("unmatched resets") << "\u000f\u000fx\u000f"
                                      << "x"
                                      << "x|-|-|";
    // Styles toggled on and off with nothing between them leave a single run, not an empty one.
    QTest::newRow("toggle back with no text between") << "a\u0002\u0002b"
                                                      << "ab"
                                                      << "ab|-|-|";
    QTest::newRow("only codes") << "\u0002\u00034\u000f"
                                << ""
                                << "";
    // Control characters other than the formatting codes stay in the visible text.
    QTest::newRow("other control characters stay") << "a\u0001b\u0007"
                                                   << "a\u0001b\u0007"
                                                   << "a\u0001b\u0007|-|-|";
    // Runs are QString offsets, so the second run holds the space and both UTF-16 units of the
    // emoji.
    QTest::newRow("non-ASCII text") << "\u0002żółw\u0002 🐢"
                                    << "żółw 🐢"
                                    << "żółw|-|-|b ;  🐢|-|-|";
}

// hasFormatting, parseFormatting and stripFormatting must agree: stripping gives the same visible
// text as the parse.
void TestTextFormat::runs() {
    QFETCH(QString, line);
    QFETCH(QString, visible);
    QFETCH(QString, runs);
    QCOMPARE(hasFormatting(line), line != visible);
    const FormattedText f = parseFormatting(line);
    QCOMPARE(f.text, visible);
    QCOMPARE(describe(f), runs);
    QCOMPARE(stripFormatting(line), visible);
}

void TestTextFormat::hostileLinesStayBounded() {
    // 500 colour changes: one run each, all text kept.
    QString colours;
    // Iteration i sets fg i%16 and bg (i+1)%16, so neighbouring runs always differ in fg, none
    // merge, and the count stays 500.
    for (int i = 0; i < 500; ++i)
        colours += QStringLiteral("\u0003%1,%2x").arg(i % 16).arg((i + 1) % 16);
    const FormattedText many = parseFormatting(colours);
    QCOMPARE(many.text, QString(500, QLatin1Char('x')));
    QCOMPARE(int(many.runs.size()), 500);
    // 10,000 codes and no text: nothing visible, no run, an empty line in the view.
    QString codes;
    // Four codes per iteration, 2500 times.
    for (int i = 0; i < 2500; ++i)
        codes += QStringLiteral("\u0002\u001d\u0003\u000f");
    const FormattedText none = parseFormatting(codes);
    QVERIFY(none.text.isEmpty());
    QVERIFY(none.runs.empty());
    FixedPitchMeasurer measurer(6, 13);
    TextViewShared shared{1, &measurer};
    TextView view(shared, 300, 200);
    view.addLine(codes, 0);
    // A line with no visible text takes no height and yields no visible line.
    QCOMPARE(view.lineHeight(0), 0);
    QVERIFY(view.visibleLines().empty());
}

void TestTextFormat::viewKeepsVisibleTextAndRuns() {
    FixedPitchMeasurer measurer(10, 13);
    TextViewShared shared{1, &measurer};
    // At 10 pixels per character, a 50-pixel view fits 5 characters in a row.
    TextView view(shared, 50, 200);
    view.addLine(u"plain words", 7);
    view.addLine(u"\u0002bold\u0002 and \u00034red\u0003 words", 7);
    // A line without codes gets no run vector at all, so lineFormat returns nullptr rather than a
    // one-run list.
    QVERIFY(view.lineFormat(0) == nullptr);
    QCOMPARE(view.lineText(1), u"bold and red words");
    const std::vector<StyledRun>* runs = view.lineFormat(1);
    QVERIFY(runs);
    // Runs: "bold" in bold, " and " plain, "red" in fg 4, " words" plain; the third starts at 9 in
    // the visible text.
    QCOMPARE(int(runs->size()), 4);
    QCOMPARE((*runs)[2].start, 9);
    QCOMPARE((*runs)[2].style.fg, 4);
    // Wrapping and hit-testing see only the visible characters: 5 per row of 50 pixels.
    QCOMPARE(view.lineHeight(1), 4 * 13);
    // y 20 falls in the second row (13 to 25) and x 25 in its third character, so the offset is 5
    // + 2 = 7.
    QCOMPARE(view.hitTest(1, 25, 20), 7); // row 2 ("and ") starts at 5
    QCOMPARE(view.lineColour(1), 7u);     // the line's class colour stays its colour
}

// plainText is read from the shared settings at lookup time: turning it on after the line was
// added hides the runs at once and leaves the visible text unchanged.
void TestTextFormat::plainTextSettingHidesRuns() {
    FixedPitchMeasurer measurer(10, 13);
    TextViewShared shared{1, &measurer};
    TextView view(shared, 100, 200);
    view.addLine(u"\u00034red", 0);
    QVERIFY(view.lineFormat(0));
    shared.plainText = true;
    QVERIFY(view.lineFormat(0) == nullptr);
    QCOMPARE(view.lineText(0), u"red");
}

void TestTextFormat::logsKeepTheVisibleText() {
    FakeClient f;
    f.set("logchan", 1);
    f.set("logpath", f.dir.path());
    f.network->conversations.addConversation(QStringLiteral("#x"));
    f.line(":bob!b@h PRIVMSG #x :\u0002bold\u0002 \u00034,5red\u000f end");
    QDir dir(f.dir.path());
    // The log file is found by a pattern holding the conversation name, and exactly one such file
    // must exist.
    const QStringList files = dir.entryList({QStringLiteral("*x*")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile file(dir.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray logged = file.readAll();
    // The message is logged with its codes removed; QVERIFY2 prints the whole file if it is not.
    QVERIFY2(logged.contains("<bob> bold red end"), logged.constData());
    // None of the bold, colour or reset code bytes reaches the file.
    QVERIFY(!logged.contains('\u0002') && !logged.contains('\u0003') && !logged.contains('\u000f'));
}

// Round trip through readOptions and writeOptions: a switch left off that was never on is not
// written and reads -1, and once it has been on, turning it off writes 0 rather than removing the
// key.
void TestTextFormat::plainTextSwitchIsWrittenOnceOn() {
    FakeClient f;
    Settings& settings = *f.settings;
    OptionsValues values = readOptions(settings, f.network->env.errorLog);
    QVERIFY(!values.check("plaintext"));
    writeOptions(settings, f.network->env.errorLog, values);
    QCOMPARE(settings.readNumber(QStringLiteral("plaintext")), -1); // off and never on: absent
    values.checks.insert(QStringLiteral("plaintext"), 1);
    writeOptions(settings, f.network->env.errorLog, values);
    QCOMPARE(settings.readNumber(QStringLiteral("plaintext")), 1);
    values.checks.insert(QStringLiteral("plaintext"), 0);
    writeOptions(settings, f.network->env.errorLog, values);
    QCOMPARE(settings.readNumber(QStringLiteral("plaintext")), 0);
}

void TestTextFormat::links_data() {
    // Each link as "text" (an address) or "=text" (a channel), joined by " | ".
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("links");
    QTest::newRow("schemes")
        << "a http://x.org b https://y.org/p?q=1 ftp://f.net/f irc://irc.net/#c mailto:me@x.org"
        << "http://x.org | https://y.org/p?q=1 | ftp://f.net/f | irc://irc.net/#c | "
           "mailto:me@x.org";
    QTest::newRow("bare www") << "see www.example.com."
                              << "www.example.com";
    QTest::newRow("scheme in capitals") << "HTTP://X.ORG/A"
                                        << "HTTP://X.ORG/A";
    // Trailing commas, full stops, question and exclamation marks and quotes are left off the
    // link.
    QTest::newRow("trailing punctuation")
        << "go to http://x.org/a, http://x.org/b. or http://x.org/c?! 'http://x.org/d'"
        << "http://x.org/a | http://x.org/b | http://x.org/c | http://x.org/d";
    QTest::newRow("in parentheses") << "(see http://x.org/a)"
                                    << "http://x.org/a";
    // Parentheses balanced inside the address stay in it; the unmatched closing one after it does
    // not.
    QTest::newRow("own parentheses") << "(http://w.org/wiki/Foo_(bar))"
                                     << "http://w.org/wiki/Foo_(bar)";
    QTest::newRow("angle brackets and quotes") << "<http://x.org/a> \"http://x.org/b\""
                                               << "http://x.org/a | http://x.org/b";
    QTest::newRow("IPv6 host") << "at http://[2001:db8::1]:8080/x and [http://[::1]/]"
                               << "http://[2001:db8::1]:8080/x | http://[::1]/";
    // The ideographic full stop after the Japanese path counts as trailing punctuation too.
    QTest::newRow("non-ASCII") << "http://żółw.pl/ścieżka?q=ä and www.例え.jp/パス。"
                               << "http://żółw.pl/ścieżka?q=ä | www.例え.jp/パス";
    QTest::newRow("prefix alone is no link") << "http:// and www. and mailto:"
                                             << "";
    QTest::newRow("inside a word is no link") << "xhttp://a.b awww.b.c"
                                              << "";
    QTest::newRow("ends at a control character") << "http://a.b/c\u0001d"
                                                 << "http://a.b/c";
    // A channel needs a character after "#" and must not follow a letter; a trailing "." is
    // dropped while an inner one stays.
    QTest::newRow("channels") << "#kelpy, join (#help) or #a.b. but not a#b or #"
                              << "=#kelpy | =#help | =#a.b";
    // A "#" inside an address belongs to the address and makes no channel of its own.
    QTest::newRow("channel in an address stays the address") << "irc://n.net/#x #y"
                                                             << "irc://n.net/#x | =#y";
}

void TestTextFormat::links() {
    QFETCH(QString, line);
    QFETCH(QString, links);
    QStringList found;
    // A leading "=" marks channel links, so one string covers both kinds.
    for (const TextLink& link : findLinks(line))
        found << (link.kind == TextLink::Channel ? QStringLiteral("=") : QString()) +
                     line.mid(link.start, link.length);
    QCOMPARE(found.join(QStringLiteral(" | ")), links);
}

void TestTextFormat::longLinkIsOneLink() {
    const QString address = QStringLiteral("http://x.org/") + QString(8000, QLatin1Char('a'));
    const QString line = QStringLiteral("a ") + address + QStringLiteral(") b");
    const std::vector<TextLink> links = findLinks(line);
    QCOMPARE(int(links.size()), 1);
    QCOMPARE(links[0].start, 2);
    QCOMPARE(links[0].length, int(address.size()));
    QCOMPARE(linkAddress(u"www.x.org/a"), u"http://www.x.org/a");
    QCOMPARE(linkAddress(u"mailto:a@b"), u"mailto:a@b");
}

// What a click hands to the desktop, and whether it asks first: a mail link keeps only its
// subject and body, and only web addresses open without a question.
void TestTextFormat::addressToOpen_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<bool>("asks");
    QTest::newRow("web") << "http://x.org/a?attach=1"
                         << "http://x.org/a?attach=1" << false;
    QTest::newRow("secure web, any case") << "HTTPS://x.org"
                                          << "HTTPS://x.org" << false;
    QTest::newRow("bare www name") << "www.x.org"
                                   << "http://www.x.org" << false;
    QTest::newRow("ftp") << "ftp://x.org/f?x=1"
                         << "ftp://x.org/f?x=1" << true;
    QTest::newRow("irc") << "irc://n.net/#x"
                         << "irc://n.net/#x" << true;
    QTest::newRow("plain mail") << "mailto:a@b.c"
                                << "mailto:a@b.c" << true;
    QTest::newRow("subject and body kept")
        << "mailto:a@b.c?subject=Hi%20there&body=See%20you"
        << "mailto:a@b.c?subject=Hi%20there&body=See%20you" << true;
    // Only the subject and body fields are kept, in their order; the attach field between them is
    // removed.
    QTest::newRow("attachment dropped")
        << "mailto:a@b.c?subject=x&attach=/home/u/.ssh/id_rsa&body=y"
        << "mailto:a@b.c?subject=x&body=y" << true;
    // Field names are recognised in any case and after percent-decoding, so %61ttachment and
    // B%6Fdy are known, yet kept fields keep their spelling as written.
    QTest::newRow("field names in any case or encoding")
        << "mailto:a@b.c?ATTACH=%2Fetc%2Fpasswd&%61ttachment=x&SUBJECT=s&B%6Fdy=b"
        << "mailto:a@b.c?SUBJECT=s&B%6Fdy=b" << true;
    QTest::newRow("other recipients dropped")
        << "MailTo:a@b.c?cc=boss@b.c&bcc=x@y.z&to=c@d.e&subject=s"
        << "MailTo:a@b.c?subject=s" << true;
    // When no field is left the question mark goes too, and a field with no "=" is dropped as
    // well.
    QTest::newRow("nothing kept, no question mark") << "mailto:a@b.c?attach=f&x"
                                                    << "mailto:a@b.c" << true;
    // The fragment is cut off, so a field written after "#" is not kept.
    QTest::newRow("fragment dropped") << "mailto:a@b.c?body=b#attach=f"
                                      << "mailto:a@b.c?body=b" << true;
}

void TestTextFormat::addressToOpen() {
    QFETCH(QString, link);
    QFETCH(QString, opened);
    QFETCH(bool, asks);
    // The leading :: reaches the free function, which the slot of the same name would otherwise
    // hide; the asking check then runs on that rewritten address, the one that is opened.
    QCOMPARE(::addressToOpen(link), opened);
    QCOMPARE(!opensWithoutAsking(::addressToOpen(link)), asks);
}

QTEST_GUILESS_MAIN(TestTextFormat)
#include "tst_textformat.moc"
