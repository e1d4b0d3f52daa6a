// The prompter panel's window hints on a real X server with openbox (run
// inside tests/e2e/session.sh).
#include <QApplication>
#include <QWidget>
#include <QtTest>

#include "platform/panelwindowhints.h"
#include "x11testclient.h"

namespace {

// The _NET_WM_DESKTOP value by which EWMH marks a window as being on all desktops, not an index.
constexpr quint32 allDesktops = 0xFFFFFFFF;

// The panel has no parent, so the caller owns it. It comes back hidden, which lets each test
// choose whether the hints are applied before or after the first show.
QWidget *makePanel()
{
    auto *panel = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint |
                                           Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    panel->setAttribute(Qt::WA_ShowWithoutActivating);
    panel->resize(420, 104);
    return panel;
}

} // namespace

class TestPanelWindowHints : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void panelIsAboveStickyAndOutOfTaskbarAndPager();
    void hintsSurviveHidingAndShowingAgain();
    void hintsReachAWindowAlreadyShown();
    void compositorIsSeenWhenOneOwnsTheSelection();
    void captureExclusionIsHonestlyUnavailable();

private:
    // A failed check returns from this helper only, not from the test that called it, so each test
    // calls it last.
    void verifyHints(QWidget *panel);
    X11TestClient x_;
};

void TestPanelWindowHints::verifyHints(QWidget *panel)
{
    // winId() creates the native window if there is none yet; on xcb it is the X window id, so the
    // second client can ask the server about it.
    const auto id = xcb_window_t(panel->winId());
    const QList<QByteArray> wanted{"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR",
                                   "_NET_WM_STATE_SKIP_PAGER"};
    // The window manager rewrites the state as it manages the window: wait for
    // its word, not ours. openbox shows "sticky" as the desktop "all".
    QTRY_VERIFY2(std::all_of(wanted.cbegin(), wanted.cend(),
                             [&](const QByteArray &s) {
                                 return x_.atomListProperty(id, "_NET_WM_STATE").contains(s);
                             }),
                 x_.atomListProperty(id, "_NET_WM_STATE").join(' ').constData());
    // Comparing with an optional keeps a missing property apart from desktop 0: neither passes,
    // but the failure shows which it was.
    QTRY_COMPARE(x_.cardinalProperty(id, "_NET_WM_DESKTOP"), std::optional<quint32>(allDesktops));
}

void TestPanelWindowHints::panelIsAboveStickyAndOutOfTaskbarAndPager()
{
    QVERIFY(x_.isValid());
    std::unique_ptr<QWidget> panel(makePanel());
    PanelWindowHints::apply(panel.get());
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    verifyHints(panel.get());
}

void TestPanelWindowHints::hintsSurviveHidingAndShowingAgain()
{
    std::unique_ptr<QWidget> panel(makePanel());
    PanelWindowHints::apply(panel.get());
    PanelWindowHints::apply(panel.get()); // twice is harmless
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    panel->hide();
    // Under EWMH a window manager drops _NET_WM_STATE when a window is withdrawn. The pause gives
    // openbox time to do so, so the second show has to bring the hints back.
    QTest::qWait(200);
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    verifyHints(panel.get());
}

void TestPanelWindowHints::hintsReachAWindowAlreadyShown()
{
    std::unique_ptr<QWidget> panel(makePanel());
    panel->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
    PanelWindowHints::apply(panel.get());
    verifyHints(panel.get());
}

void TestPanelWindowHints::compositorIsSeenWhenOneOwnsTheSelection()
{
    QVERIFY(!PanelWindowHints::compositorActive()); // openbox does not composite
    X11TestClient compositor;
    compositor.ownSelection("_NET_WM_CM_S0");
    // The same question as before the selection had an owner: an answer remembered from the first
    // call would fail here.
    QVERIFY(PanelWindowHints::compositorActive());
}

void TestPanelWindowHints::captureExclusionIsHonestlyUnavailable()
{
    QVERIFY(!PanelWindowHints::canExcludeFromCapture());
    std::unique_ptr<QWidget> panel(makePanel());
    // Asking for exclusion on a real panel and lifting it on a null one must both report false.
    QVERIFY(!PanelWindowHints::applyCaptureExclusion(panel.get(), true));
    QVERIFY(!PanelWindowHints::applyCaptureExclusion(nullptr, false));
}

QTEST_MAIN(TestPanelWindowHints)
#include "tst_panelwindowhints.moc"
