#include "connection/ReceivedText.h"

#include <QTest>

class TestReceivedText : public QObject {
    Q_OBJECT
  private slots:
    // Blocks as they arrive from the socket, and the text handed on after each of them.
    void decoding_data() {
        QTest::addColumn<QList<QByteArray>>("blocks");
        QTest::addColumn<QStringList>("texts");
        using B = QList<QByteArray>;
        QTest::newRow("ASCII") << B{"PING :x\r\n"} << QStringList{"PING :x\r\n"};
        QTest::newRow("valid UTF-8")
            << B{"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\n"}
            << QStringList{QStringLiteral("caf\u00e9 \u20ac \U0001F600\n")};
        QTest::newRow("Latin-1 bytes")
            << B{"caf\xe9 na\xefve\n"} << QStringList{QStringLiteral("caf\u00e9 na\u00efve\n")};
        QTest::newRow("Windows-1252 only bytes")
            << B{"\x80 \x93quoted\x94 \x85 \x81\n"}
            << QStringList{QStringLiteral("\u20ac \u201cquoted\u201d \u2026 \u0081\n")};
        // One line holding both: not valid UTF-8, so all of it is Windows-1252.
        QTest::newRow("mixed in one line")
            << B{"\xc3\xa9 \xe9\n"} << QStringList{QStringLiteral("\u00c3\u00a9 \u00e9\n")};
        // Each line is judged on its own.
        QTest::newRow("one line of each")
            << B{"\xc3\xa9\r\n\xe9\r\n\xc3\xa9\r\n"}
            << QStringList{QStringLiteral("\u00e9\r\n\u00e9\r\n\u00e9\r\n")};
        QTest::newRow("overlong encoding is not UTF-8")
            << B{"\xc0\xaf\n"} << QStringList{QStringLiteral("\u00c0\u00af\n")};
        QTest::newRow("UTF-8 character split across reads")
            << B{"caf\xc3", "\xa9\n"} << QStringList{"", QStringLiteral("caf\u00e9\n")};
        QTest::newRow("four-byte character split three ways")
            << B{"a\xf0\x9f", "\x98", "\x80 b\nc"}
            << QStringList{"", "", QStringLiteral("a\U0001F600 b\n")};
        QTest::newRow("Latin-1 line split across reads")
            << B{"caf\xe9", " au lait\nnext"}
            << QStringList{"", QStringLiteral("caf\u00e9 au lait\n")};
        QTest::newRow("a line ends in the next read, the following one waits")
            << B{"one\ntw", "o\nthr", "ee\n"} << QStringList{"one\n", "two\n", "three\n"};
    }
    void decoding() {
        QFETCH(QList<QByteArray>, blocks);
        QFETCH(QStringList, texts);
        ReceivedTextDecoder decoder;
        QStringList got;
        for (const QByteArray& block : blocks)
            got << decoder.decode(block);
        QCOMPARE(got, texts);
    }

    // A line that never ends is handed on once it is longer than line assembly keeps, the
    // rest of it up to its LF is dropped, and the next line arrives whole.
    void endlessLineStaysBounded() {
        ReceivedTextDecoder decoder;
        const QByteArray block(1000, 'x');
        QString handed;
        for (qsizetype i = 0; i < ReceivedTextDecoder::MaxHeldBytes / block.size() + 2; ++i)
            handed += decoder.decode(block);
        QCOMPARE(handed.size(), ReceivedTextDecoder::MaxHeldBytes);
        QVERIFY(handed.size() > LineAssembler::MaxTaggedLine);
        QCOMPARE(decoder.decode("xxx\nnext\n"), QStringLiteral("\nnext\n"));
        // A UTF-8 character cut by the bound does not turn the line into Windows-1252.
        decoder.reset();
        const QByteArray euros =
            QByteArray("\xe2\x82\xac").repeated(ReceivedTextDecoder::MaxHeldBytes / 3 + 1000);
        const QString text = decoder.decode(euros);
        QVERIFY(!text.isEmpty());
        QCOMPARE(text, QString(text.size(), QChar(0x20ac)));
    }

    // A new connection starts clean: a tail held from the last one is forgotten.
    void resetForgetsTheTail() {
        ReceivedTextDecoder decoder;
        QCOMPARE(decoder.decode("half a li"), QString());
        decoder.reset();
        QCOMPARE(decoder.decode("ne\n"), QStringLiteral("ne\n"));
    }
};

QTEST_GUILESS_MAIN(TestReceivedText)
#include "tst_receivedtext.moc"
