/*
 * Checks how a received IRC line is cut into fields, and how text blocks from the connection
 * become whole lines. splitFields fills a FieldList and returns the field count; any index past
 * that count reads empty. LineAssembler gathers blocks through append, and dispatchLines hands
 * each finished line to a LineDispatcher, here a Recorder that keeps the fields. Text after the
 * last line end stays in pending() for the next block, and overlong lines are cut so that this
 * buffer stays bounded.
 */
#include "protocol/Message.h"

#include <QTest>

namespace {
// Copies the first count fields of each dispatched line into lines, in the order they arrive.
struct Recorder : LineDispatcher {
    QList<QStringList> lines;
    void dispatchServerLine(const FieldList& message, int count) override {
        QStringList fields;
        for (int i = 0; i < count; ++i)
            fields << message.getField(i);
        QCOMPARE(message.getField(count), QString()); // a missing field reads empty
        lines << fields;
    }
};
} // namespace

class TestLineAssembly : public QObject {
    Q_OBJECT
  private slots:
    void tokenizer_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        // Lines are cut at spaces into at most four fields, and the fourth keeps the rest with its
        // spaces, as "hello there" shows.
        QTest::newRow("privmsg") << ":nick!user@host PRIVMSG #x :hello there"
                                 << QStringList{"nick!user@host", "PRIVMSG", "#x", "hello there"};
        QTest::newRow("ping") << "PING :srv1" << QStringList{"PING", "srv1"};
        QTest::newRow("join") << ":nick!user@host JOIN :#x"
                              << QStringList{"nick!user@host", "JOIN", "#x"};
        // A colon does not mark the rest as one field: with only two fields used before it, "Quit:
        // bye now" still splits at its space into the third and fourth.
        QTest::newRow("quit split") << ":nick!user@host QUIT :Quit: bye now"
                                    << QStringList{"nick!user@host", "QUIT", "Quit:", "bye now"};
        QTest::newRow("kick") << ":nick!user@host KICK #x v :go away"
                              << QStringList{"nick!user@host", "KICK", "#x", "v :go away"};
        QTest::newRow("names") << ":srv 353 me = #x :@a +b c"
                               << QStringList{"srv", "353", "me", "= #x :@a +b c"};
        QTest::newRow("notice auth")
            << "NOTICE AUTH :*** Looking up your hostname"
            << QStringList{"NOTICE", "AUTH", "***", "Looking up your hostname"};
        // Each space ends a field, so two spaces give an empty field between them, and a leading
        // space gives an empty first field.
        QTest::newRow("two spaces") << "a  b" << QStringList{"a", "", "b"};
        QTest::newRow("leading space") << " x" << QStringList{"", "x"};
        QTest::newRow("five words") << "a b c d e f" << QStringList{"a", "b", "c", "d e f"};
        // One leading colon is taken off each field, so ::d becomes :d.
        QTest::newRow("colon on every field") << ":a :b :c ::d" << QStringList{"a", "b", "c", ":d"};
        // A lone colon is one empty field, while an empty line has none.
        QTest::newRow("lone colon") << ":" << QStringList{""};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void tokenizer() {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        FieldList message;
        const int count = splitFields(line, message);
        QCOMPARE(count, fields.size());
        for (int i = 0; i < count; ++i)
            QCOMPARE(message.getField(i), fields[i]);
        QCOMPARE(message.getField(count), QString());
        QCOMPARE(message.getField(7), QString());
    }

    void assembly_data() {
        QTest::addColumn<QStringList>("blocks");
        QTest::addColumn<QList<QStringList>>("expected");
        QTest::addColumn<QString>("tail");
        using L = QList<QStringList>;
        QTest::newRow("crlf and lf alike")
            << QStringList{"PING :a\r\nPING :a\n"} << L{{"PING", "a"}, {"PING", "a"}} << "";
        QTest::newRow("split across blocks") << QStringList{":n!u@h PRIVMSG #x :hel", "lo\r\n"}
                                             << L{{"n!u@h", "PRIVMSG", "#x", "hello"}} << "";
        // Text after the last line end is not dispatched and remains as pending().
        QTest::newRow("partial not dispatched")
            << QStringList{"PING :x\r\nPING :y"} << L{{"PING", "x"}} << "PING :y";
        QTest::newRow("trailing spaces trimmed")
            << QStringList{"PING :x   \n"} << L{{"PING", "x"}} << "";
        // An empty line and a line holding a lone CR both come out with no fields.
        QTest::newRow("empty line and lone cr") << QStringList{"\n\r\n"} << L{{}, {}} << "";
        // Only the one CR right before the LF is removed. CRs elsewhere, including a second one
        // just before it, stay in the fields.
        QTest::newRow("cr inside a line stays")
            << QStringList{"a\rb c\r\r\n"} << L{{"a\rb", "c\r"}} << "";
        // A CR that ends a block waits for the next block, and together with the LF it is taken as
        // a CR LF.
        QTest::newRow("cr split from its lf")
            << QStringList{"PING :x\r", "\n"} << L{{"PING", "x"}} << "";
        // Message tags never become a field, whatever they hold.
        QTest::newRow("tagged line")
            << QStringList{"@time=2024-01-02T03:04:05Z;msgid=a\\sb :n!u@h PRIVMSG #x :hi\r\n"}
            << L{{"n!u@h", "PRIVMSG", "#x", "hi"}} << "";
        QTest::newRow("tags with colons and an untagged line after")
            << QStringList{"@a=:x:;b :n!u@h JOIN :#x\r\nPING :y\r\n"}
            << L{{"n!u@h", "JOIN", "#x"}, {"PING", "y"}} << "";
        // A line of tags alone still dispatches, with no fields.
        QTest::newRow("tags alone") << QStringList{"@a=1\r\n"} << L{{}} << "";
        // Tags are only taken off at the start of a line.
        QTest::newRow("an @ past the start is no tag")
            << QStringList{":n!u@h PRIVMSG #x :@a b\n"} << L{{"n!u@h", "PRIVMSG", "#x", "@a b"}}
            << "";
    }
    void assembly() {
        QFETCH(QStringList, blocks);
        QFETCH(QList<QStringList>, expected);
        QFETCH(QString, tail);
        LineAssembler assembler;
        Recorder recorder;
        for (const QString& block : blocks) {
            assembler.append(block);
            // Dispatching after every block checks that a line split across blocks waits for its
            // end.
            assembler.dispatchLines(recorder);
        }
        QCOMPARE(recorder.lines, expected);
        QCOMPARE(assembler.pending(), tail);
    }

    // Fifty 1024-unit blocks arrive with no line end. Nothing may dispatch, and pending() may
    // never grow past MaxTaggedLine, however much arrives.
    void overlongLineIsCutAndBufferStaysBounded() {
        LineAssembler assembler;
        Recorder recorder;
        const QString head = ":n!u@h PRIVMSG #x :";
        assembler.append(head);
        for (int i = 0; i < 50; ++i) {
            assembler.append(QString(1024, QLatin1Char('a')));
            QCOMPARE(assembler.dispatchLines(recorder), 0);
            QVERIFY(assembler.pending().size() <= LineAssembler::MaxTaggedLine);
        }
        // The dropped rest of the cut line, zzz included, ends at this LF, and the PING after it
        // comes through whole.
        assembler.append(QStringLiteral("zzz\nPING :after\n"));
        QCOMPARE(assembler.dispatchLines(recorder), 1);
        QCOMPARE(recorder.lines.size(), 2);
        // The cut line keeps its first MaxLine units; the following line is untouched.
        QCOMPARE(recorder.lines[0].value(3), QString(LineAssembler::MaxLine - head.size(), 'a'));
        QCOMPARE(recorder.lines[1], (QStringList{"PING", "after"}));
    }

    void overlongCompleteLineInOneBlock() {
        LineAssembler assembler;
        Recorder recorder;
        assembler.append(QStringLiteral("PING :") + QString(5000, 'b') +
                         QStringLiteral("\nPING :y\n"));
        QCOMPARE(assembler.dispatchLines(recorder), 1);
        QCOMPARE(recorder.lines.size(), 2);
        // PING : is 6 units, so the kept argument is MaxLine - 6 of the 5000 b's.
        QCOMPARE(recorder.lines[0].value(1).size(), LineAssembler::MaxLine - 6);
    }

    void splitHelpers() {
        QString nick;
        const QString prefix = QStringLiteral("nick!user@host");
        // splitAtExclam writes the part before ! into nick and returns where the rest starts, just
        // past the !.
        const qsizetype rest = splitAtExclam(nick, prefix);
        QCOMPARE(nick, QStringLiteral("nick"));
        QCOMPARE(QStringView(prefix).sliced(rest), QStringLiteral("user@host"));
        QString user;
        // With no @ the whole text becomes the user, and the returned 5 is its full length.
        QCOMPARE(splitAtAt(user, QStringLiteral("ident")), qsizetype(5));
        QCOMPARE(user, QStringLiteral("ident"));
        QString trimmed = QStringLiteral("a \t  ");
        trimRight(trimmed);
        // trimRight takes off trailing spaces only, so the tab before them stays.
        QCOMPARE(trimmed, QStringLiteral("a \t"));
    }
};

QTEST_APPLESS_MAIN(TestLineAssembly)
#include "tst_lineassembly.moc"
