#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include "core/appmodel.h"
#include "core/paneloffsets.h"
#include "core/qsettingsstore.h"
#include "fakes.h"
#include "layout/promptlayout.h"
#include "modelrig.h"
#include "prompterrig.h"
#include "ui/panel/panelview.h"
#include "ui/panel/prompterpanelcontroller.h"

// Where the panel sits, on an offscreen display with two screens: "Desk"
// (1280 × 800, primary) and "Glass" (1920 × 1080, to its right).
namespace {
constexpr int panelWidth = 420;
constexpr int deskCentred = (1280 - panelWidth) / 2;
constexpr int glassCentred = 1280 + (1920 - panelWidth) / 2;

struct Rig : PrompterRig {
    explicit Rig(PrompterPanelController::WindowSupport support = {})
        : PrompterRig(std::move(support))
    {
        model->store().add(QStringLiteral("T"), QStringLiteral("one two three four five six"));
        prefs().setCountdown(false);
    }
    [[nodiscard]] QRect geometry() const { return prompter.window()->geometry(); }

    // The left button pressed on the panel at `fromX` (from its left edge), moved
    // to `toX` and let go there, as the window system reports it.
    void drag(int fromX, int toX)
    {
        PanelView *view = prompter.view();
        const auto send = [view](QEvent::Type type, int x, Qt::MouseButtons buttons) {
            const QPointF local(x, view->height() / 2.0);
            QMouseEvent event(type, local, view->mapToGlobal(local),
                              type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QApplication::sendEvent(view, &event);
        };
        send(QEvent::MouseButtonPress, fromX, Qt::LeftButton);
        // In steps, as a hand moves; the window moves under the pointer meanwhile.
        const int steps = 4;
        const int startLeft = prompter.window()->x();
        for (int i = 1; i <= steps; ++i) {
            const int globalX = startLeft + fromX + (toX - fromX) * i / steps;
            send(QEvent::MouseMove, globalX - prompter.window()->x(), Qt::LeftButton);
        }
        send(QEvent::MouseButtonRelease, startLeft + toX - prompter.window()->x(), Qt::NoButton);
    }
};
} // namespace

class TestPanelPlace : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->name(), QStringLiteral("Desk"));
    }

    // The panel's screen, and the offset each screen keeps of its own.
    void placement_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("offsets");
        QTest::addColumn<QRect>("geometry");
        const QString none;
        const QString offsets = QStringLiteral(R"({"Glass":300,"Desk":-100})");
        QTest::newRow("primary by default") << "" << none << QRect(deskCentred, 0, 420, 104);
        QTest::newRow("the camera's screen") << "Glass" << none << QRect(glassCentred, 0, 420, 104);
        QTest::newRow("screen gone: primary")
            << "HDMI-9" << none << QRect(deskCentred, 0, 420, 104);
        QTest::newRow("Glass keeps its offset")
            << "Glass" << offsets << QRect(glassCentred + 300, 0, 420, 104);
        QTest::newRow("Desk keeps its own")
            << "" << offsets << QRect(deskCentred - 100, 0, 420, 104);
        QTest::newRow("an offset past the edge stops there")
            << "" << QStringLiteral(R"({"Desk":5000})") << QRect(1280 - 420, 0, 420, 104);
        QTest::newRow("not an object: centred")
            << "" << QStringLiteral("[1,2]") << QRect(deskCentred, 0, 420, 104);
    }
    void placement()
    {
        QFETCH(QString, screen);
        QFETCH(QString, offsets);
        QFETCH(QRect, geometry);
        Rig r;
        r.prefs().set<Prefs::Key::PanelScreen>(screen);
        r.prefs().set<Prefs::Key::PanelOffsets>(offsets);
        r.prompter.show();
        QCOMPARE(r.geometry(), geometry);
    }

    // Choosing another screen while shown moves the panel there at once.
    void movesWhenTheScreenIsChosen()
    {
        Rig r;
        r.prompter.show();
        r.prefs().set<Prefs::Key::PanelScreen>(QStringLiteral("Glass"));
        QCOMPARE(r.geometry().x(), glassCentred);
        QCOMPARE(r.prompter.window()->screen()->name(), QStringLiteral("Glass"));
    }

    // A drag moves the panel along the top edge and is kept for its screen; it is
    // no click, so it neither plays nor pauses. A plain click still plays.
    void dragAlongTheTop()
    {
        Rig r;
        r.prefs().set<Prefs::Key::PanelOffsets>(QStringLiteral(R"({"Glass":300})"));
        r.prompter.show();
        r.drag(200, 50);
        QCOMPARE(r.geometry(), QRect(deskCentred - 150, 0, 420, 104));
        QCOMPARE(PanelOffsets::offsetOn(r.prefs().get<Prefs::Key::PanelOffsets>(),
                                        QStringLiteral("Desk")),
                 -150.0);
        QCOMPARE(PanelOffsets::offsetOn(r.prefs().get<Prefs::Key::PanelOffsets>(),
                                        QStringLiteral("Glass")),
                 300.0);
        QVERIFY(!r.model->engine().playing());
        // Far past the right edge: it stops there.
        r.drag(100, 2000);
        QCOMPARE(r.geometry().right(), 1279);
        QCOMPARE(PanelOffsets::offsetOn(r.prefs().get<Prefs::Key::PanelOffsets>(),
                                        QStringLiteral("Desk")),
                 double(1280 - 420 - deskCentred));
        QVERIFY(!r.model->engine().playing());
        // Within the drag distance it stays a click.
        r.drag(200, 201);
        QCOMPARE(r.geometry().right(), 1279);
        QVERIFY(r.model->engine().playing());
        // The full-screen prompter stays put, and a press that moves on it stays a click.
        r.prefs().setDisplayScreen(QStringLiteral("Glass"));
        r.prefs().setDisplay(QStringLiteral("fullscreen"));
        QVERIFY(r.model->engine().playing());
        r.drag(300, 100);
        QCOMPARE(r.geometry(), QRect(1280, 0, 1920, 1080));
        QVERIFY2(!r.model->engine().playing(), "the click paused it");
        r.prefs().setDisplay(QStringLiteral("panel"));
        // Kept for the next start.
        r.settings.flush();
        QSettingsStore reread(r.settings.fileName());
        QCOMPARE(PanelOffsets::offsetOn(Prefs(reread).get<Prefs::Key::PanelOffsets>(),
                                        QStringLiteral("Desk")),
                 double(1280 - 420 - deskCentred));
    }

    // Where the window system places windows itself (Wayland), the panel is not
    // dragged: a press that moves stays a click.
    void noDragWhereWindowsCannotMove()
    {
        PrompterPanelController::WindowSupport fixed;
        fixed.movable = [] { return false; };
        Rig r(fixed);
        r.prompter.show();
        r.drag(200, 50);
        QCOMPARE(r.geometry().x(), deskCentred);
        QVERIFY(r.model->engine().playing());
        QVERIFY(r.prefs().get<Prefs::Key::PanelOffsets>().isEmpty());
    }

    // Click-through gives the panel's native window an empty input region; the
    // full-screen prompter always takes clicks.
    void clickThrough()
    {
        Rig r;
        r.prompter.show();
        QWindow *native = r.prompter.window()->windowHandle();
        QVERIFY(!native->flags().testFlag(Qt::WindowTransparentForInput));
        r.model->setHovering(true);
        r.prefs().set<Prefs::Key::ClickThrough>(true);
        QVERIFY(native->flags().testFlag(Qt::WindowTransparentForInput));
        QVERIFY2(!r.model->hovering(),
                 "a pointer that no longer reaches the panel rests on nothing");
        // The window keeps the rest of its kind: on top, never focused.
        QVERIFY(native->flags().testFlag(Qt::WindowDoesNotAcceptFocus));
        QVERIFY(native->flags().testFlag(Qt::WindowStaysOnTopHint));
        r.prefs().setDisplayScreen(QStringLiteral("Glass"));
        r.prefs().setDisplay(QStringLiteral("fullscreen"));
        native = r.prompter.window()->windowHandle();
        QVERIFY(!native->flags().testFlag(Qt::WindowTransparentForInput));
        r.prefs().setDisplay(QStringLiteral("panel"));
        QVERIFY(
            r.prompter.window()->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
        r.prefs().set<Prefs::Key::ClickThrough>(false);
        QVERIFY(
            !r.prompter.window()->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    }
};

QTEST_MAIN(TestPanelPlace)
#include "tst_panelplace.moc"
