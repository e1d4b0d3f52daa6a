#include <QComboBox>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainterPath>
#include <QScreen>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include "bridgerig.h"
#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "fakes.h"
#include "layout/promptlayout.h"
#include "modelrig.h"
#include "prompterrig.h"
#include "ui/mainwindow/prefslider.h"
#include "ui/mainwindow/readingcontrols.h"
#include "ui/panel/panelgeometry.h"
#include "ui/panel/panelview.h"
#include "ui/panel/prompterpanelcontroller.h"
#include "ui/panel/promptertextview.h"
#include "webremote/webremotebridge.h"
#include "webremote/webremoteserver.h"

// The prompter full screen or in the panel, on an offscreen display with two screens:
// "Desk" (1280 × 800, primary) and "Glass" (1920 × 1080, to its right).
namespace {
struct Rig : PrompterRig {
    PrompterPanelController *panel = &prompter;

    Rig() { store().add(QStringLiteral("T"), QStringLiteral("one two three four five six")); }
    void choose(const char *display, const char *screen)
    {
        prefs().setDisplayScreen(QLatin1String(screen));
        prefs().setDisplay(QLatin1String(display));
    }
};
} // namespace

class TestFullScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // When initTestCase fails, Qt Test runs none of the test functions, so a wrong screen
        // setup shows up here rather than as a row of wrong geometries.
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("Desk"));
    }

    void placement_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<QRect>("geometry");
        // Centred on Desk: (1280 − 420) / 2 = 430 from the left. The height of 104 is three lines
        // of 26 and 26 more.
        const QRect panel((1280 - 420) / 2, 0, 420, 104);
        QTest::newRow("panel") << "panel"
                               << "" << false << panel;
        QTest::newRow("panel, a screen remembered") << "panel"
                                                    << "Glass" << false << panel;
        QTest::newRow("full screen") << "fullscreen"
                                     << "Glass" << true << QRect(1280, 0, 1920, 1080);
        QTest::newRow("full screen on the primary") << "fullscreen"
                                                    << "Desk" << true << QRect(0, 0, 1280, 800);
        // This row and the two after it ask for what cannot be had: an absent screen, no screen
        // name, an unknown mode. They must end in the panel on Desk, with isFullScreen telling
        // what is shown rather than what was asked for.
        QTest::newRow("screen gone") << "fullscreen"
                                     << "HDMI-9" << false << panel;
        QTest::newRow("no screen named") << "fullscreen"
                                         << "" << false << panel;
        QTest::newRow("unknown mode") << "wall"
                                      << "Glass" << false << panel;
    }
    void placement()
    {
        QFETCH(QString, display);
        QFETCH(QString, screen);
        QFETCH(bool, fullScreen);
        QFETCH(QRect, geometry);
        Rig r;
        // Both preferences are set before the first show, so these rows cover the initial
        // placement; switchesWhileShown covers a change afterwards.
        r.prefs().setDisplayScreen(screen);
        r.prefs().setDisplay(display);
        r.panel->show();
        QCOMPARE(r.panel->isFullScreen(), fullScreen);
        QCOMPARE(r.panel->window()->geometry(), geometry);
        QCOMPARE(r.panel->view()->fullScreen(), fullScreen);
        // Full screen is a plain rectangle; the panel keeps its rounded outline.
        QCOMPARE(r.panel->window()->mask().isEmpty(), fullScreen);
    }

    // Switching while shown moves the same window, and the text fills the screen
    // at its own letter size; the panel keeps its own.
    void switchesWhileShown()
    {
        Rig r;
        r.prefs().setFontSize(20);
        r.prefs().setFullScreenFontSize(120);
        r.panel->show();
        QCOMPARE(r.panel->view()->textView()->layout().fontSize(), 20.0);
        QWidget *window = r.panel->window();
        r.choose("fullscreen", "Glass");
        QCOMPARE(r.panel->window(), window);
        QCOMPARE(window->geometry(), QRect(1280, 0, 1920, 1080));
        QCOMPARE(window->screen()->name(), QStringLiteral("Glass"));
        PanelView &view = *r.panel->view();
        QCOMPARE(view.scale(), 3.0);
        // The lines follow from the screen's height, not from the panel's line count.
        QTRY_COMPARE(r.model->engine().viewHeight(), 1080.0 - 3 * (6 + 10));
        QCOMPARE(r.layout->width(), 1920.0 - 3 * 2 * 16);
        QVERIFY(view.outline().boundingRect() == QRectF(0, 0, 1920, 1080));
        QCOMPARE(view.textView()->layout().fontSize(), 120.0);
        QCOMPARE(r.model->lineHeight(), 156.0); // the speed counts full-screen lines
        // The phone mirrors the lines the screen shows, and where they are.
        WebRemoteServer server;
        WebRemoteBridge bridge(bridgeSources(*r.model), *r.layout, server);
        const auto message = [](const QString &m) {
            return QJsonDocument::fromJson(m.toUtf8()).object();
        };
        const QJsonObject script = message(bridge.scriptMessage());
        QCOMPARE(script.value(QLatin1String("fontSize")).toDouble(), 120.0);
        QCOMPARE(script.value(QLatin1String("width")).toDouble(), 1920.0 - 3 * 2 * 16);
        r.model->engine().setOffset(156);
        QCOMPARE(message(bridge.positionMessage()).value(QLatin1String("line")).toDouble(), 1.0);
        // The toggle hides and shows it full screen.
        r.model->togglePanel();
        QVERIFY(!r.panel->isVisible());
        r.model->togglePanel();
        QCOMPARE(window->geometry(), QRect(1280, 0, 1920, 1080));

        r.prefs().setDisplay(QStringLiteral("panel"));
        QCOMPARE(window->geometry().size(), QSize(420, 3 * 26 + 26));
        QCOMPARE(view.scale(), 1.0);
        QCOMPARE(view.textView()->layout().fontSize(), 20.0);
        QCOMPARE(r.model->lineHeight(), 26.0);
    }

    // Between the panel and full screen the letter size, the width and the line
    // height all change: the same words stay on the top line, both ways.
    void switchKeepsThePlace()
    {
        Rig r;
        QString text;
        for (int i = 0; i < 40; ++i)
            text += QStringLiteral("Sentence %1 of a talk that goes on for a while. ").arg(i);
        r.model->store().setCurrentId(r.model->store().add(QStringLiteral("Talk"), text).id);
        r.prefs().setFullScreenFontSize(60);
        r.panel->show();
        QTRY_VERIFY(r.layout->width() > 0);
        const PrompterLayout &shown = r.panel->view()->textView()->layout();
        ScrollEngine &engine = r.model->engine();
        engine.setOffset(30.5 * shown.lineHeight());
        const qsizetype top = shown.lineStarts()[30];
        const auto topLineHolds = [&] {
            return int(engine.offset() / shown.lineHeight()) == shown.lineOf(top);
        };
        r.choose("fullscreen", "Glass");
        QTRY_COMPARE(shown.fontSize(), 60.0);
        QVERIFY2(topLineHolds(), qPrintable(r.panel->view()->topLine()));
        r.choose("panel", "Glass");
        QTRY_COMPARE(shown.fontSize(), 20.0);
        QVERIFY2(topLineHolds(), qPrintable(r.panel->view()->topLine()));
        QCOMPARE(engine.offset(), 30.5 * shown.lineHeight());
    }

    // Full screen the end of the text stands well above the bottom edge, where the
    // last line is read: the fade shows only while more text follows below it.
    void fadeOnlyWithMoreBelow_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("firstShown"); // the line at the top of the screen
        QTest::addColumn<bool>("lastFaded"); // the lowest line shown
        QTest::newRow("ends above the bottom") << 6 << 0 << false;
        QTest::newRow("goes on below") << 30 << 0 << true;
        QTest::newRow("scrolled to its end") << 30 << 24 << false;
    }
    void fadeOnlyWithMoreBelow()
    {
        QFETCH(int, lines);
        QFETCH(int, firstShown);
        QFETCH(bool, lastFaded);
        Rig r;
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("Line %1").arg(i);
        r.model->store().setCurrentId(
            r.model->store().add(QStringLiteral("L"), text.join(QLatin1Char('\n'))).id);
        r.prefs().setFullScreenFontSize(120); // lines of 156 on a view 1032 high
        r.choose("fullscreen", "Glass");
        r.panel->show();
        PrompterTextView &view = *r.panel->view()->textView();
        QTRY_COMPARE(view.layout().lineCount(), lines);
        const double lineHeight = view.layout().lineHeight();
        r.model->engine().setOffset(firstShown * lineHeight);
        // The sixth line shown lies inside the fade band (743 to 1032).
        const QImage frame = view.grab().toImage();
        const auto brightest = [&](int shown) {
            int most = 0;
            const int top = qRound(shown * lineHeight);
            for (int y = top; y < top + int(lineHeight) && y < frame.height(); ++y)
                for (int x = 0; x < frame.width(); ++x)
                    most = std::max(most, qGray(frame.pixel(x, y)));
            return most;
        };
        const int full = brightest(0);
        const int last = brightest(5);
        QVERIFY2(full > 200, qPrintable(QString::number(full)));
        QVERIFY2(lastFaded ? last < full * 9 / 10 : last == full,
                 qPrintable(QStringLiteral("%1 against %2").arg(last).arg(full)));
    }

    void settingsChoice()
    {
        Rig r;
        r.prefs().setFontSize(30);
        r.prefs().setFullScreenFontSize(122);
        ReadingControls pane(*r.model);
        PrefSlider *size = pane.fontSizeSlider();
        QComboBox *choice = pane.displayChoice();
        QCOMPARE(choice->count(), 3);
        QCOMPARE(choice->itemText(0), QStringLiteral("in the panel at the top (default)"));
        QCOMPARE(choice->currentIndex(), 0);
        const int glass = choice->findText(QStringLiteral("full screen on Glass"));
        QVERIFY(glass > 0);
        QCOMPARE(size->maximum(), 40.0);
        QCOMPARE(size->valueBox()->text(), QStringLiteral("30 pt"));
        QCOMPARE(size->label()->text(), QStringLiteral("Letter size on the panel"));

        choice->setCurrentIndex(glass);
        Q_EMIT choice->activated(glass);
        QCOMPARE(r.prefs().display(), QStringLiteral("fullscreen"));
        QCOMPARE(r.prefs().displayScreen(), QStringLiteral("Glass"));
        QCOMPARE(size->maximum(), 200.0);
        // The slider shows and moves the full-screen size, where its label says it is.
        QCOMPARE(size->valueBox()->text(), QStringLiteral("122 pt"));
        QCOMPARE(size->label()->text(), QStringLiteral("Letter size in full screen on Glass"));
        QCOMPARE(size->slider()->accessibleName(), size->label()->text());
        QCOMPARE(size->slider()->value(), 122);
        size->slider()->setValue(size->slider()->value() + 1);
        QCOMPARE(r.prefs().fullScreenFontSize(), 123.0);
        QCOMPARE(r.prefs().fontSize(), 30.0);
        QVERIFY(pane.displayNote()->isHidden());

        // A screen that is not connected stays chosen, with a note, and the panel shows.
        r.choose("fullscreen", "HDMI-9");
        QCOMPARE(choice->currentText(), QStringLiteral("full screen on HDMI-9"));
        QVERIFY(!pane.displayNote()->isHidden());
        QVERIFY(pane.displayNote()->text().contains(QStringLiteral("HDMI-9")));
        // Meanwhile the panel shows: the slider names, shows and moves its size.
        r.panel->show();
        QVERIFY(!r.panel->isFullScreen());
        QCOMPARE(size->label()->text(), QStringLiteral("Letter size on the panel"));
        QCOMPARE(size->valueBox()->text(), QStringLiteral("30 pt"));
        QCOMPARE(double(size->slider()->value()), r.model->letterSize());
        QCOMPARE(size->maximum(), 40.0);
        size->slider()->setValue(31);
        QCOMPARE(r.prefs().fontSize(), 31.0);
        QCOMPARE(r.prefs().fullScreenFontSize(), 123.0);
        QCOMPARE(r.model->letterSize(), 31.0);
        size->slider()->setValue(30);

        Q_EMIT choice->activated(0);
        QCOMPARE(r.prefs().display(), QStringLiteral("panel"));
        QCOMPARE(choice->count(), 3);
        QVERIFY(pane.displayNote()->isHidden());
        QCOMPARE(size->maximum(), 40.0);
        QCOMPARE(size->valueBox()->text(), QStringLiteral("30 pt"));
    }
};

QTEST_MAIN(TestFullScreen)
#include "tst_fullscreen.moc"
