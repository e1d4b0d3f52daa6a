/*
 * Checks colour parsing, formatting and contrast, and the mail link for feature requests. The
 * fromHex() rows are compared through hex(), whose rounding and clamping hexRoundsAndClamps()
 * tests with channel values of its own. QtTest runs fromHex() and contrastRatio() once for each
 * row added by the matching _data slot.
 */
#include <QTest>
#include <QUrlQuery>

#include <cmath>

#include "core/buildinfo.h"
#include "core/colourstring.h"
#include "core/support.h"

Q_DECLARE_METATYPE(RgbColour)

class TestColourString : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromHex_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("hex");
        QTest::newRow("canonical") << QStringLiteral("#FFC83D") << QStringLiteral("#FFC83D");
        QTest::newRow("no hash") << QStringLiteral("FFC83D") << QStringLiteral("#FFC83D");
        QTest::newRow("lower case in spaces and tabs")
            << QStringLiteral(" \t#ffc83d\t ") << QStringLiteral("#FFC83D");
        QTest::newRow("plus sign") << QStringLiteral("#+FFC83D") << QStringLiteral("#FFC83D");
        // Unreadable input gives black rather than an error, so the result alone cannot be told
        // from a real #000000.
        QTest::newRow("empty") << QString() << QStringLiteral("#000000");
        QTest::newRow("hash only") << QStringLiteral("#") << QStringLiteral("#000000");
        QTest::newRow("bad digit") << QStringLiteral("#GG0000") << QStringLiteral("#000000");
        QTest::newRow("0x prefix") << QStringLiteral("0x00FF00") << QStringLiteral("#000000");
        QTest::newRow("minus sign") << QStringLiteral("#-0000FF") << QStringLiteral("#000000");
        // The digits are one number, not the CSS short form: FFF is 0x000FFF, so red is 0, green
        // 15 and blue 255.
        QTest::newRow("short form is a number")
            << QStringLiteral("#FFF") << QStringLiteral("#000FFF");
        // 0x12FFC83D fits in 32 bits and its lower 24 are kept; the nine digits of the next row do
        // not fit and count as unreadable.
        QTest::newRow("eight digits drop the top byte")
            << QStringLiteral("#12FFC83D") << QStringLiteral("#FFC83D");
        QTest::newRow("nine digits overflow")
            << QStringLiteral("#112FFC83D") << QStringLiteral("#000000");
        QTest::newRow("trailing line break is not trimmed")
            << QStringLiteral("#FFC83D\n") << QStringLiteral("#000000");
    }
    void fromHex()
    {
        QFETCH(QString, input);
        QFETCH(QString, hex);
        QCOMPARE(ColourString::hex(ColourString::fromHex(input)), hex);
    }

    void hexRoundsAndClamps()
    {
        // 0.5 * 255 is 127.5, which rounds up to 128, or 80 in hex; cutting it off would give 7F.
        QCOMPARE(ColourString::hex({0.5, 0, 1}), QStringLiteral("#8000FF"));
        // Values outside 0 to 1 are held at the nearer end, and NaN, which has no nearer end, must
        // come out as 0.
        QCOMPARE(ColourString::hex({-0.2, 1.7, qQNaN()}), QStringLiteral("#00FF00"));
        const RgbColour fff = ColourString::fromHex(QStringLiteral("#FFF"));
        QCOMPARE(fff.red, 0.0);
        QCOMPARE(fff.green, 15.0 / 255.0);
        QCOMPARE(fff.blue, 1.0);
    }

    void everyCanonicalStringRoundTrips()
    {
        // 255 is a multiple of 3, so the steps reach both ends of the range. One channel is set at
        // a time while the others stay 0.
        for (int v = 0; v < 256; v += 3)
            for (int shift : {0, 8, 16}) {
                // For v = 171 and shift 8, padding to six digits gives #00ab00, then #00AB00 to
                // match the upper case of hex().
                const QString s = QStringLiteral("#%1")
                                      .arg(quint32(v) << shift, 6, 16, QLatin1Char('0'))
                                      .toUpper();
                QCOMPARE(ColourString::hex(ColourString::fromHex(s)), s);
            }
    }

    void contrastRatio_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<double>("ratio");
        // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance: 1.05 / 0.05 = 21,
        // whichever colour comes first.
        QTest::newRow("black on white") << "#000000"
                                        << "#FFFFFF" << 21.0;
        QTest::newRow("either way round") << "#FFFFFF"
                                          << "#000000" << 21.0;
        QTest::newRow("the same") << "#777777"
                                  << "#777777" << 1.0;
        QTest::newRow("white on the default yellow") << "#FFFFFF"
                                                     << "#FFC83D" << 1.546;
        QTest::newRow("grey on black") << "#595959"
                                       << "#000000" << 3.0;
        // Blue weighs 0.0722 and 80 hex is about 0.216 once made linear: (0.0156 + 0.05) / 0.05 =
        // 1.312.
        QTest::newRow("dark blue on black") << "#000080"
                                            << "#000000" << 1.312;
    }

    void contrastRatio()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(double, ratio);
        const double got =
            ColourString::contrastRatio(ColourString::fromHex(a), ColourString::fromHex(b));
        // The expected ratios are rounded, hence the tolerance.
        QVERIFY2(std::abs(got - ratio) < 0.01, qPrintable(QString::number(got)));
    }

    void featureRequestUrl()
    {
        const QUrl url = Support::featureRequestUrl(QStringLiteral("1.2"));
        QCOMPARE(url.scheme(), QStringLiteral("mailto"));
        QCOMPARE(url.path(), QString::fromUtf8(BuildInfo::supportAddress));
        // Spaces must be %20, since a + in a mailto link stands for itself, and line breaks must
        // be %0A.
        QCOMPARE(url.query(QUrl::FullyEncoded),
                 QStringLiteral(
                     "subject=Solvane:%20a%20feature%20I%20would%20like&body=What%20I%20would%20"
                     "like%20Solvane%20to%20do:%0A%0A%0A%0A(Solvane%201.2,%20Linux)"));
        const QUrlQuery items(url);
        // Exactly two items shows that nothing in the texts was taken as a separator.
        QCOMPARE(items.queryItems().size(), 2);
        QCOMPARE(items.queryItems().first().first, QStringLiteral("subject"));
        // Without a version the closing line keeps its space before the comma.
        QVERIFY(Support::featureRequestUrl(QString())
                    .toString(QUrl::FullyEncoded)
                    .endsWith(QStringLiteral("(Solvane%20,%20Linux)")));
        QCOMPARE(Support::featureRequestUrl(), Support::featureRequestUrl());
    }
};

QTEST_GUILESS_MAIN(TestColourString)
#include "tst_colourstring.moc"
