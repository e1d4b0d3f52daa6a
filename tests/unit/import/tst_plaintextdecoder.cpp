/*
 * Checks which encoding PlainTextDecoder::decode settles on for raw bytes, and that it gives no
 * value when none fits. A null expected string in a row stands for that failure, and decode()
 * branches on it.
 */
#include "import/plaintextdecoder.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPlainTextDecoder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected"); // null: no text
        // "é" in UTF-8 is also valid 1252 ("Ã©"): UTF-8 wins.
        QTest::newRow("UTF-8 before 1252") << QByteArray("caf\xC3\xA9") << u"café"_s;
        QTest::newRow("UTF-8 mark dropped") << QByteArray("\xEF\xBB\xBFok") << u"ok"_s;
        // The explicit length matters: without it QByteArray would stop at the first zero byte.
        QTest::newRow("UTF-16 LE without mark") << QByteArray("h\0i\0\n\0", 6) << u"hi\n"_s;
        QTest::newRow("UTF-16 BE without mark") << QByteArray("\0h\0i", 4) << u"hi"_s;
        QTest::newRow("UTF-16 with mark, no zero bytes")
            << QByteArray("\xFF\xFE\xAC\x20", 4) << u"€"_s;
        QTest::newRow("1252, odd length") << QByteArray("\x93quote\x94!") << u"“quote”!"_s;
        QTest::newRow("1252, even length, never CJK") << QByteArray("caf\xE9") << u"café"_s;
        QTest::newRow("1252 euro and dashes") << QByteArray("\x80 \x96 \x97 \x85") << u"€ – — …"_s;
        QTest::newRow("undefined 1252 byte") << QByteArray("a\x81\xE9") << QString();
        // The unit is D800, half of a pair with no partner.
        QTest::newRow("lone surrogate in UTF-16 with mark")
            << QByteArray("\xFF\xFE\x00\xD8", 4) << QString();
        QTest::newRow("binary with zero bytes")
            << QByteArray("\x01\x00\x02\x00\x89PNG", 8) << QString();
        // Empty but not null, so decode() wants a value here: an empty file is valid text.
        QTest::newRow("empty") << QByteArray() << u""_s;
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const std::optional<QString> text = PlainTextDecoder::decode(bytes);
        // isNull() and not isEmpty(), or the "empty" row would be taken for a failure.
        if (expected.isNull()) {
            QVERIFY(!text);
        } else {
            QVERIFY(text);
            QCOMPARE(*text, expected);
        }
    }
};

QTEST_GUILESS_MAIN(TestPlainTextDecoder)
#include "tst_plaintextdecoder.moc"
