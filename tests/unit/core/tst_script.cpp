/*
 * Checks the script value type by itself: how words are counted, how the spoken time is phrased,
 * when two scripts are equal, and how a script goes to JSON and back. Most tests come in pairs,
 * where the slot ending in _data fills a table and Qt Test runs its partner once for each row. The
 * JSON tests decode first, then encode what they got and look at the result, so reading and
 * writing are held to the same format. Nothing is kept between rows, so rows can be added or
 * reordered freely.
 */
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

#include "core/script.h"

class TestScript : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void words_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("count");
        // Two spaces in a row must not count an empty word: a, b, c and d make 4.
        QTest::newRow("space, two spaces, tab, line feed")
            << QStringLiteral("a  b\tc\nd") << qsizetype(4);
        QTest::newRow("only spaces") << QStringLiteral("  ") << qsizetype(0);
        QTest::newRow("empty") << QString() << qsizetype(0);
        // The string holds CR and LF as two code units, so a counter that splits at each LF code
        // unit would answer 2 here.
        QTest::newRow("CR LF is one character, no separator")
            << QStringLiteral("a\r\nb") << qsizetype(1);
        QTest::newRow("lone CR") << QStringLiteral("a\rb") << qsizetype(1);
        QTest::newRow("no-break space") << QStringLiteral("a\u00A0b") << qsizetype(1);
        QTest::newRow("combining marks stay in the word")
            << QStringLiteral("cafe\u0301 noir") << qsizetype(2);
        QTest::newRow("leading and trailing separators")
            << QStringLiteral("\n one two \t") << qsizetype(2);
        // Split at the separators this gives eight pieces, but #, -, & and the ellipsis hold no
        // letter or digit. Title, one, two and 3 remain, hence 4.
        QTest::newRow("marks with no letter or digit are no words")
            << QStringLiteral("# Title\n\n- one & two \u2026 3") << qsizetype(4);
    }
    void words()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, count);
        QCOMPARE(Script::countWords(text), count);
    }

    void readingTime_data()
    {
        // The time is words × 60 / rate in seconds, rounded to a whole second: 100 words at 150 a
        // minute take 40 s. Minutes never turn into hours, so 9000 words, 3600 s, read 60:00.
        QTest::addColumn<qsizetype>("words");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("150 at 150")
            << qsizetype(150) << 150.0 << QStringLiteral("about 1:00 to read aloud");
        QTest::newRow("100 at 150")
            << qsizetype(100) << 150.0 << QStringLiteral("about 0:40 to read aloud");
        QTest::newRow("0 words") << qsizetype(0) << 150.0
                                 << QStringLiteral("about 0:00 to read aloud");
        QTest::newRow("9000 words")
            << qsizetype(9000) << 150.0 << QStringLiteral("about 60:00 to read aloud");
        QTest::newRow("0.4 s rounds down")
            << qsizetype(1) << 150.0 << QStringLiteral("about 0:00 to read aloud");
        QTest::newRow("0.8 s rounds up")
            << qsizetype(2) << 150.0 << QStringLiteral("about 0:01 to read aloud");
        QTest::newRow("2 s") << qsizetype(5) << 150.0 << QStringLiteral("about 0:02 to read aloud");
        // A rate of 0 would divide by zero; taken as 1 word a minute, 10 words last 10 minutes.
        QTest::newRow("rate 0 counts as 1")
            << qsizetype(10) << 0.0 << QStringLiteral("about 10:00 to read aloud");
        // NaN needs a row of its own because each ordered comparison with it is false, so a plain
        // "less than 1" test would let it through.
        QTest::newRow("rate NaN counts as 1")
            << qsizetype(1) << qQNaN() << QStringLiteral("about 1:00 to read aloud");
    }
    void readingTime()
    {
        QFETCH(qsizetype, words);
        QFETCH(double, rate);
        QFETCH(QString, phrase);
        QCOMPARE(Script::readingTime(words, rate), phrase);
    }

    void equalityAndIdentity()
    {
        const QUuid id = QUuid::createUuid();
        // The accented letter is one code unit in a and two in b. QString's own == compares code
        // units and would call them different, so the script's equality has to do more.
        const Script a{id, QStringLiteral("Caf\u00E9"), QStringLiteral("x\u00E9"), 10, {}};
        const Script b{id, QStringLiteral("Cafe\u0301"), QStringLiteral("xe\u0301"), 10, {}};
        QVERIFY(a == b); // canonically equivalent strings
        Script c = a;
        c.updated = 11;
        QVERIFY(!(a == c)); // same script, not equal
        QCOMPARE(a.id, c.id);
    }

    void json_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        // In a raw string \n stays a backslash and an n; the JSON parser turns it into the line
        // feed expected below. The fragment has no braces, so each row puts its id in front and
        // closes the object.
        const QByteArray ok = R"("title":"T","text":"a\nb","updated":725760000)";
        QTest::newRow("upper-case id")
            << QByteArray(R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF",)" + ok + "}") << true;
        QTest::newRow("lower-case id")
            << QByteArray(R"({"id":"6f9619ff-8b86-d011-b42d-00c04fc964ff",)" + ok + "}") << true;
        QTest::newRow("extra key")
            << QByteArray(R"({"x":1,"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF",)" + ok + "}")
            << true;
        // QUuid's own parser accepts braces, so decoding has to be stricter than that parser to
        // refuse this.
        QTest::newRow("braced id")
            << QByteArray(R"({"id":"{6F9619FF-8B86-D011-B42D-00C04FC964FF}",)" + ok + "}") << false;
        QTest::newRow("invalid id") << QByteArray(R"({"id":"not-a-uuid",)" + ok + "}") << false;
        QTest::newRow("missing updated")
            << QByteArray(R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"T","text":""})")
            << false;
        QTest::newRow("updated as string")
            << QByteArray(
                   R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"T","text":"","updated":"0"})")
            << false;
        QTest::newRow("not an object") << QByteArray("[1]") << false;
    }
    void json()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        const QJsonDocument doc = QJsonDocument::fromJson(json);
        // An array is passed on as an array, so that the "[1]" row reaches fromJson as a value
        // that is not an object.
        const QJsonValue value =
            doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
        const std::optional<Script> s = Script::fromJson(value);
        QCOMPARE(s.has_value(), decodes);
        if (s) {
            QCOMPARE(s->text, QStringLiteral("a\nb"));
            QCOMPARE(s->updated, 725760000.0);
            // Written back upper case, with the same four keys.
            const QJsonObject out = s->toJson();
            // The lower-case row gives this line its weight, as QUuid writes its digits in lower
            // case by default.
            QCOMPARE(out.value(QLatin1String("id")).toString(),
                     QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
            // The unknown key x is dropped, and reading fields that are not set add no keys.
            QCOMPARE(out.keys().size(), 4);
        }
    }

    // How a script is read is kept with it where the values make sense; a file
    // without them (one an older version wrote) reads as a script without them.
    void readingFields_data()
    {
        QTest::addColumn<QByteArray>("fields");
        QTest::addColumn<double>("target"); // 0: none
        QTest::addColumn<double>("speed");  // 0: remembers nothing
        QTest::newRow("none") << QByteArray() << 0.0 << 0.0;
        QTest::newRow("target and remembered")
            << QByteArray(R"(,"targetSeconds":300,"remembered":)"
                          R"({"speed":9,"fontSize":26,"fullScreenFontSize":90})")
            << 300.0 << 9.0;
        // A bad optional field counts as not set and does not cost the user the script: the record
        // still decodes.
        QTest::newRow("target as text, negative speed")
            << QByteArray(R"(,"targetSeconds":"5:00","remembered":)"
                          R"({"speed":-9,"fontSize":26,"fullScreenFontSize":90})")
            << 0.0 << 0.0;
        // Speed and the two font sizes are remembered together or not at all, so a lone speed of 9
        // reads as none. A target of 0 is no target either.
        QTest::newRow("half a remembered set")
            << QByteArray(R"(,"targetSeconds":0,"remembered":{"speed":9})") << 0.0 << 0.0;
        // Each field is judged separately: the target of 61.5 survives beside a remembered value
        // that is dropped.
        QTest::newRow("remembered not an object")
            << QByteArray(R"(,"targetSeconds":61.5,"remembered":[9,26,90])") << 61.5 << 0.0;
    }
    void readingFields()
    {
        QFETCH(QByteArray, fields);
        QFETCH(double, target);
        QFETCH(double, speed);
        // The fields bring their own leading comma, so the empty row still gives valid JSON.
        const QByteArray json =
            R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"T","text":"a","updated":1)" +
            fields + "}";
        const std::optional<Script> s =
            Script::fromJson(QJsonValue(QJsonDocument::fromJson(json).object()));
        QVERIFY(s);
        QCOMPARE(s->reading.targetSeconds.value_or(0), target);
        QCOMPARE(s->reading.remembersSpeedAndSize(), speed > 0);
        QCOMPARE(s->reading.speed.value_or(0), speed);
        // Written back and read again, the same script.
        QCOMPARE(Script::fromJson(QJsonValue(s->toJson())), s);
        // What is not set is left out of the JSON, not written as 0.
        QCOMPARE(s->toJson().contains(QLatin1String("targetSeconds")), target > 0);
        QCOMPARE(s->toJson().contains(QLatin1String("remembered")), speed > 0);
    }

    void referenceDate()
    {
        // The first line fixes the zero point; the second is the plain difference, 1704067200 −
        // 978307200 = 725760000.
        QCOMPARE(ReferenceDate::fromUnixSeconds(978307200.0), 0.0);
        QCOMPARE(ReferenceDate::fromUnixSeconds(1704067200.0), 725760000.0); // 2024-01-01 UTC
    }
};

QTEST_GUILESS_MAIN(TestScript)
#include "tst_script.moc"
