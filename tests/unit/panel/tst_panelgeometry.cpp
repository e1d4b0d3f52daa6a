/*
 * Checks the panel's placement arithmetic, the choice of screen and the monitor labels with
 * made-up rectangles and strings, so no real display layout matters. Qt Test runs a slot once for
 * each row of the slot with the same name plus `_data`; QFETCH finds a column by its name and
 * type, so the two slots must change together.
 */
#include <QTest>

#include "ui/panel/panelgeometry.h"

using PanelGeometry::ScreenInfo;

class TestPanelGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frame_data()
    {
        QTest::addColumn<double>("screenWidth");
        QTest::addColumn<double>("panelWidth");
        QTest::addColumn<QRectF>("expected");
        // Screens have a 24-point top panel; lineHeight 26 × 3 lines + 26 = 104.
        QTest::newRow("under the top panel") << 1512.0 << 420.0 << QRectF(546, 24, 420, 104);
        // A panel of 2000 is cut to 1400 on a screen of 1440, which leaves (1440 - 1400) / 2 = 20
        // on each side.
        QTest::newRow("wider than the screen allows")
            << 1440.0 << 2000.0 << QRectF(20, 24, 1400, 104);
        // NaN gives the width 420, centred at (1440 - 420) / 2 = 510.
        QTest::newRow("NaN width falls back") << 1440.0 << qQNaN() << QRectF(510, 24, 420, 104);
    }
    void frame()
    {
        QFETCH(double, screenWidth);
        QFETCH(double, panelWidth);
        QFETCH(QRectF, expected);
        const ScreenInfo screen{
            QRectF(0, 0, screenWidth, 900), QRectF(0, 24, screenWidth, 876), true, {}, {}};
        QCOMPARE(PanelGeometry::frame(screen, panelWidth, 3, 26), expected);
    }

    void chooseScreen()
    {
        // Listed first but with its flag false, so taking the first screen would fail the check
        // below.
        const ScreenInfo side{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1080), false, {}, {}};
        const ScreenInfo main{
            QRectF(1920, 0, 1512, 982), QRectF(1920, 37, 1512, 945), true, {}, {}};
        QCOMPARE(PanelGeometry::chooseScreen({side, main})->frame, main.frame);
        // Without a flagged screen the result is empty, as for an empty list; callers must test it
        // before dereferencing.
        QVERIFY(!PanelGeometry::chooseScreen({side}));
        QVERIFY(!PanelGeometry::chooseScreen({}));
        // On the primary screen, centred on it under its top panel.
        QCOMPARE(PanelGeometry::frame(main, 420, 3, 26), QRectF(1920 + 756 - 210, 37, 420, 104));
    }

    // The full-screen choice names the monitor as its maker sells it, with the connector.
    void screenLabel_data()
    {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("label");
        // The maker is dropped although its case differs and "Inc." is not in the model.
        QTest::newRow("maker repeated in the model") << "Dell Inc."
                                                     << "DELL U2720Q"
                                                     << "DELL U2720Q (HDMI-1)";
        QTest::newRow("maker and model") << "LG"
                                         << "27UL850"
                                         << "LG 27UL850 (HDMI-1)";
        QTest::newRow("model only") << ""
                                    << "  Projector  "
                                    << "Projector (HDMI-1)";
        // A maker without a model is not used: the connector stands alone, without brackets.
        QTest::newRow("maker only") << "Dell Inc."
                                    << ""
                                    << "HDMI-1";
        QTest::newRow("nothing reported") << ""
                                          << ""
                                          << "HDMI-1";
        // Avoids "HDMI-1 (HDMI-1)".
        QTest::newRow("model is the name") << ""
                                           << "HDMI-1"
                                           << "HDMI-1";
    }
    void screenLabel()
    {
        QFETCH(QString, manufacturer);
        QFETCH(QString, model);
        QFETCH(QString, label);
        QCOMPARE(PanelGeometry::screenLabel(manufacturer, model, QStringLiteral("HDMI-1")), label);
    }
};

QTEST_MAIN(TestPanelGeometry)
#include "tst_panelgeometry.moc"
