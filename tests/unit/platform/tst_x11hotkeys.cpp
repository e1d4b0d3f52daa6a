// Global hot keys on a real X server (run inside tests/e2e/session.sh): another
// application has the focus, xdotool types, and the registered actions must
// run on the main thread for exactly the registered combinations.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <algorithm>

#include "platform/hotkeys.h"
#include "x11testclient.h"

namespace {

constexpr Qt::KeyboardModifiers controlAlt = Qt::ControlModifier | Qt::AltModifier;
constexpr int toolTimeoutMs = 10000;
// Long enough for a press that would be delivered to arrive (they take ~50 ms).
constexpr int silenceMs = 400;
constexpr quint32 heldByOtherClient = 5;

struct Key {
    quint32 id;
    const char *xkbName;
};
// The application's table: H, P, Up, Down and R by position.
constexpr Key table[] = {{1, "AC06"}, {2, "AD10"}, {3, "UP"}, {4, "DOWN"}, {5, "AD04"}};

QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(toolTimeoutMs) || p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("<failed>");
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

void key(const QString &chord)
{
    run(QStringLiteral("xdotool"), {QStringLiteral("key"), chord});
}

bool lockOn(const QString &which)
{
    // "xset q" prints e.g. "... 01: Caps Lock:   off    02: Num Lock:    on ..."
    const QString q = run(QStringLiteral("xset"), {QStringLiteral("q")});
    const int at = q.indexOf(which + QLatin1Char(':'));
    return at >= 0 && q.mid(at + which.size() + 1).trimmed().startsWith(QLatin1String("on"));
}

} // namespace

class TestX11HotKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init() { fired_.clear(); }

    void combinationHeldElsewhereIsReported();
    void press_data();
    void press();
    void lockKeysDoNotMatter_data();
    void lockKeysDoNotMatter();
    void keysStayAtTheirPositionInAnyLayout();
    void registeringAnIdAgainReplacesItsAction();
    void releasingGivesTheKeyBack();
    void heldKeyIsOnePressAndOneRelease();
    void latency();

private:
    void registerTable();
    std::function<void()> recorder(quint32 id)
    {
        return [this, id] {
            if (QThread::currentThread() != qApp->thread())
                offMainThread_ = true;
            fired_.append(id);
            firedAt_ = clock_.nsecsElapsed();
        };
    }

    X11TestClient other_;
    QProcess focusHolder_;
    QString focusWindow_;
    std::unique_ptr<HotKeys> hotKeys_;
    QList<quint32> fired_;
    bool offMainThread_ = false;
    QElapsedTimer clock_;
    qint64 firedAt_ = 0;
};

void TestX11HotKeys::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    clock_.start();

    // Another application has the keyboard focus throughout.
    focusHolder_.start(QStringLiteral("xterm"),
                       {QStringLiteral("-e"), QStringLiteral("sleep 600")});
    QVERIFY(focusHolder_.waitForStarted());
    focusWindow_ =
        run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
             QStringLiteral("--class"), QStringLiteral("xterm")})
            .section(QLatin1Char('\n'), 0, 0);
    QVERIFY2(focusWindow_.toULong() != 0, qPrintable(focusWindow_));
    run(QStringLiteral("xdotool"),
        {QStringLiteral("windowactivate"), QStringLiteral("--sync"), focusWindow_});

    // Another client holds Control+Alt+R before we ask for it.
    QVERIFY(other_.isValid());
    QVERIFY(other_.grabControlAlt(QStringLiteral("AD04")));

    hotKeys_ = std::make_unique<HotKeys>(HotKeys::backendForPlatform());
    QCOMPARE(hotKeys_->backendName(), QStringLiteral("x11"));
    registerTable();
}

void TestX11HotKeys::cleanupTestCase()
{
    hotKeys_.reset();
    focusHolder_.kill();
    focusHolder_.waitForFinished();
}

void TestX11HotKeys::registerTable()
{
    for (const Key &k : table)
        hotKeys_->registerHotKey(k.id, QString::fromLatin1(k.xkbName), controlAlt, recorder(k.id));
}

void TestX11HotKeys::combinationHeldElsewhereIsReported()
{
    QCOMPARE(hotKeys_->failedIds(), QList<quint32>{heldByOtherClient});
}

void TestX11HotKeys::press_data()
{
    QTest::addColumn<QString>("chord");
    QTest::addColumn<QList<quint32>>("expected");
    QTest::newRow("Control+Alt+H") << "ctrl+alt+h" << QList<quint32>{1};
    QTest::newRow("Control+Alt+P") << "ctrl+alt+p" << QList<quint32>{2};
    QTest::newRow("Control+Alt+Up") << "ctrl+alt+Up" << QList<quint32>{3};
    QTest::newRow("Control+Alt+Down") << "ctrl+alt+Down" << QList<quint32>{4};
    QTest::newRow("held by another client") << "ctrl+alt+r" << QList<quint32>{};
    QTest::newRow("extra Shift") << "ctrl+alt+shift+p" << QList<quint32>{};
    QTest::newRow("extra Super") << "ctrl+alt+super+p" << QList<quint32>{};
    QTest::newRow("Control only") << "ctrl+p" << QList<quint32>{};
    QTest::newRow("Alt only") << "alt+p" << QList<quint32>{};
    QTest::newRow("no modifier") << "p" << QList<quint32>{};
}

void TestX11HotKeys::press()
{
    QFETCH(QString, chord);
    QFETCH(QList<quint32>, expected);
    key(chord);
    if (expected.isEmpty())
        QTest::qWait(silenceMs);
    QTRY_COMPARE(fired_, expected);
    QVERIFY(!offMainThread_);
    // The press did not take the focus from the other application.
    QCOMPARE(run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}), focusWindow_);
}

void TestX11HotKeys::lockKeysDoNotMatter_data()
{
    QTest::addColumn<QStringList>("locks");
    QTest::newRow("NumLock") << QStringList{QStringLiteral("Num_Lock")};
    QTest::newRow("CapsLock") << QStringList{QStringLiteral("Caps_Lock")};
    QTest::newRow("both") << QStringList{QStringLiteral("Num_Lock"), QStringLiteral("Caps_Lock")};
}

void TestX11HotKeys::lockKeysDoNotMatter()
{
    QFETCH(QStringList, locks);
    for (const QString &lock : locks)
        key(lock);
    const auto restore = qScopeGuard([&] {
        for (const QString &lock : locks)
            key(lock);
    });
    QVERIFY(lockOn(locks.contains(QStringLiteral("Num_Lock")) ? QStringLiteral("Num Lock")
                                                              : QStringLiteral("Caps Lock")));
    key(QStringLiteral("ctrl+alt+p"));
    QTRY_COMPARE(fired_, QList<quint32>{2});
    fired_.clear();
    key(QStringLiteral("ctrl+alt+shift+p"));
    QTest::qWait(silenceMs);
    QCOMPARE(fired_, QList<quint32>{});
}

void TestX11HotKeys::keysStayAtTheirPositionInAnyLayout()
{
    // On Dvorak the key where P sits on a US keyboard types "l", and "p" sits
    // where R is (held by the other client here).
    QCOMPARE(
        run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us"),
                                          QStringLiteral("-variant"), QStringLiteral("dvorak")}),
        QString());
    const auto restore = qScopeGuard([] {
        run(QStringLiteral("setxkbmap"), {QStringLiteral("-layout"), QStringLiteral("us")});
    });
    key(QStringLiteral("ctrl+alt+l"));
    QTRY_COMPARE(fired_, QList<quint32>{2});
    fired_.clear();
    key(QStringLiteral("ctrl+alt+p"));
    QTest::qWait(silenceMs);
    QCOMPARE(fired_, QList<quint32>{});
}

void TestX11HotKeys::registeringAnIdAgainReplacesItsAction()
{
    bool replacementRan = false;
    hotKeys_->registerHotKey(2, QStringLiteral("AD10"), controlAlt, [&] { replacementRan = true; });
    const auto restore = qScopeGuard([&] { registerTable(); });
    key(QStringLiteral("ctrl+alt+p"));
    QTRY_VERIFY(replacementRan);
    QCOMPARE(fired_, QList<quint32>{});
    QCOMPARE(hotKeys_->failedIds(), QList<quint32>{heldByOtherClient});
}

void TestX11HotKeys::releasingGivesTheKeyBack()
{
    // Plain Page Down, as a clicker sends it, while the prompter shows.
    constexpr quint32 clicker = 101;
    hotKeys_->registerHotKey(clicker, QStringLiteral("PGDN"), Qt::NoModifier, recorder(clicker));
    QVERIFY(hotKeys_->isHotKeyHeld(clicker));
    key(QStringLiteral("Page_Down"));
    QTRY_COMPARE(fired_, QList<quint32>{clicker});
    X11TestClient probe;
    QVERIFY(!probe.grabKey(QStringLiteral("PGDN"), 0));

    hotKeys_->releaseHotKey(clicker);
    QVERIFY(!hotKeys_->isHotKeyHeld(clicker));
    // Every lock variant is given back, not only the plain one.
    QVERIFY(probe.grabKey(QStringLiteral("PGDN"), 0));
    QVERIFY(probe.grabKey(QStringLiteral("PGDN"), XCB_MOD_MASK_LOCK));
    QVERIFY(probe.grabKey(QStringLiteral("PGDN"), XCB_MOD_MASK_2)); // NumLock here

    // Two ids on one combination: giving one back keeps the other working.
    fired_.clear();
    hotKeys_->registerHotKey(201, QStringLiteral("PGUP"), Qt::NoModifier, recorder(201));
    hotKeys_->registerHotKey(202, QStringLiteral("PGUP"), Qt::NoModifier, recorder(202));
    hotKeys_->releaseHotKey(202);
    key(QStringLiteral("Page_Up"));
    QTRY_COMPARE(fired_, QList<quint32>{201});
    hotKeys_->releaseHotKey(201);
    QVERIFY(probe.grabKey(QStringLiteral("PGUP"), 0));
}

// Held past the server's repeat delay, a key repeats as release and press pairs:
// still one press and one release for the actions.
void TestX11HotKeys::heldKeyIsOnePressAndOneRelease()
{
    int releases = 0;
    hotKeys_->setReleaseAction(2, [&releases] { ++releases; });
    run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), QStringLiteral("ctrl+alt+p")});
    QTest::qWait(1500);
    QCOMPARE(releases, 0);
    run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("ctrl+alt+p")});
    QTRY_COMPARE(releases, 1);
    QTest::qWait(silenceMs);
    QCOMPARE(fired_, QList<quint32>{2});
    QCOMPARE(releases, 1);

    // Two presses that reach a busy event loop together: the second is a press of
    // its own, not a repeat of the first, however late the first's release is seen.
    fired_.clear();
    releases = 0;
    key(QStringLiteral("ctrl+alt+p"));
    QThread::msleep(100); // no events are handled meanwhile
    key(QStringLiteral("ctrl+alt+p"));
    QTRY_COMPARE(fired_, (QList<quint32>{2, 2}));
    QTRY_COMPARE(releases, 2);
    hotKeys_->setReleaseAction(2, {});
}

// Not a check, a measurement: from starting xdotool to the action running,
// beside how long xdotool itself takes from start to exit.
void TestX11HotKeys::latency()
{
    constexpr int presses = 20;
    QList<double> toAction, toolRun;
    for (int i = 0; i < presses; ++i) {
        fired_.clear();
        QProcess tool;
        qint64 toolDone = 0;
        connect(&tool, &QProcess::finished, this, [&] { toolDone = clock_.nsecsElapsed(); });
        const qint64 start = clock_.nsecsElapsed();
        tool.start(QStringLiteral("xdotool"),
                   {QStringLiteral("key"), QStringLiteral("ctrl+alt+p")});
        QTRY_COMPARE(fired_.size(), 1);
        QTRY_VERIFY(toolDone != 0);
        toAction.append(double(firedAt_ - start) / 1e6);
        toolRun.append(double(toolDone - start) / 1e6);
    }
    std::sort(toAction.begin(), toAction.end());
    std::sort(toolRun.begin(), toolRun.end());
    qInfo("hot key latency over %d presses: xdotool start -> action median %.1f ms, max %.1f ms "
          "(xdotool start -> exit median %.1f ms)",
          presses, toAction[presses / 2], toAction.last(), toolRun[presses / 2]);
}

QTEST_MAIN(TestX11HotKeys)
#include "tst_x11hotkeys.moc"
