// The hot-key registry without a display: backend choice on the offscreen
// platform, dispatch to the main thread, and the portal's trigger names.
#include <QGuiApplication>
#include <QtTest>

#include "platform/hotkeys.h"
#include "platform/portal/portalhotkeybackend.h"
#include "platform/x11/x11hotkeybackend.h"

namespace {

// Drives a HotKeys registry through a scripted backend, so that presses and refusals come from the
// test itself. Registering reaches the backend's reserve(), whose registrationFinished signal
// decides whether the id is listed in failedIds(). A press reaches the action by way of the event
// loop, so a test must let events run before it looks for the effect. The offscreen test instead
// takes the shared registry with the backend chosen for the platform.
constexpr Qt::KeyboardModifiers controlAlt = Qt::ControlModifier | Qt::AltModifier;

// Lets a test press keys and refuse combinations on demand.
class ScriptedBackend final : public HotKeyBackend {
public:
    // Consulted at each reserve(); a change affects later registrations, not those already
    // answered.
    QSet<quint32> refuse;
    [[nodiscard]] QString name() const override { return QStringLiteral("scripted"); }
    // Answers before returning, so failedIds() is up to date as soon as registerHotKey() is done.
    void reserve(quint32 id, const QString &, Qt::KeyboardModifiers) override
    {
        Q_EMIT registrationFinished(id, !refuse.contains(id));
    }
    void press(quint32 id) { Q_EMIT activated(id); }
};

} // namespace

class TestHotKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offscreenHasNoHotKeysAndDoesNotCrash();
    void pressRunsActionLaterOnMainThread();
    void actionIsLookedUpWhenTheQueuedPressRuns();
    void actionMayRegisterItsOwnIdAgain();
    void failedIdsFollowTheLatestRegistration();
    void portalTrigger_data();
    void portalTrigger();
};

void TestHotKeys::offscreenHasNoHotKeysAndDoesNotCrash()
{
    // Stops the test on a real display before shared() could reserve keys there.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    QVERIFY(!X11HotKeyBackend::create());
    HotKeys &hotKeys = HotKeys::shared();
    QCOMPARE(&hotKeys, &HotKeys::shared());
    QCOMPARE(hotKeys.backendName(), QStringLiteral("none"));
    QSignalSpy changed(&hotKeys, &HotKeys::failedIdsChanged);
    bool ran = false;
    hotKeys.registerHotKey(2, QStringLiteral("AD10"), controlAlt, [&] { ran = true; });
    hotKeys.registerHotKey(1, QStringLiteral("AC06"), controlAlt, [&] { ran = true; });
    // Sorted by id, though 2 was registered before 1.
    QCOMPARE(hotKeys.failedIds(), (QList<quint32>{1, 2}));
    QCOMPARE(changed.size(), 2);
    QCoreApplication::processEvents();
    QVERIFY(!ran);
}

void TestHotKeys::pressRunsActionLaterOnMainThread()
{
    auto backend = std::make_unique<ScriptedBackend>();
    // The registry takes ownership below, so this pointer is good only while hotKeys lives.
    ScriptedBackend *keys = backend.get();
    HotKeys hotKeys(std::move(backend));
    QList<quint32> ran;
    hotKeys.registerHotKey(2, QStringLiteral("AD10"), controlAlt, [&] { ran.append(2); });
    hotKeys.registerHotKey(1, QStringLiteral("AC06"), controlAlt, [&] { ran.append(1); });
    QVERIFY(hotKeys.failedIds().isEmpty());

    keys->press(2);
    keys->press(1);
    keys->press(7);         // no action under this id
    QVERIFY(ran.isEmpty()); // queued, never run from inside the press handler
    // Actions run in the order of the presses, and the unknown id 7 adds nothing.
    QTRY_COMPARE(ran, (QList<quint32>{2, 1}));
}

void TestHotKeys::actionIsLookedUpWhenTheQueuedPressRuns()
{
    auto backend = std::make_unique<ScriptedBackend>();
    ScriptedBackend *keys = backend.get();
    HotKeys hotKeys(std::move(backend));
    QStringList ran;
    hotKeys.registerHotKey(2, QStringLiteral("AD10"), controlAlt, [&] { ran << "old"; });
    keys->press(2);
    // The queued press carries the id, not the action: replaced before the event loop runs, the
    // old action must not run.
    hotKeys.registerHotKey(2, QStringLiteral("AD10"), controlAlt, [&] { ran << "new"; });
    QTRY_COMPARE(ran, QStringList{"new"});
}

void TestHotKeys::actionMayRegisterItsOwnIdAgain()
{
    auto backend = std::make_unique<ScriptedBackend>();
    ScriptedBackend *keys = backend.get();
    HotKeys hotKeys(std::move(backend));
    int calls = 0;
    // Registering replaces the stored action while it is still running, so the registry must not
    // run it from the very place being overwritten.
    std::function<void()> action = [&] {
        ++calls;
        hotKeys.registerHotKey(3, QStringLiteral("UP"), controlAlt, action);
    };
    hotKeys.registerHotKey(3, QStringLiteral("UP"), controlAlt, action);
    keys->press(3);
    QTRY_COMPARE(calls, 1);
    // Shows that the registration made from inside the action took effect.
    keys->press(3);
    QTRY_COMPARE(calls, 2);
}

void TestHotKeys::failedIdsFollowTheLatestRegistration()
{
    auto backend = std::make_unique<ScriptedBackend>();
    ScriptedBackend *keys = backend.get();
    HotKeys hotKeys(std::move(backend));
    QSignalSpy changed(&hotKeys, &HotKeys::failedIdsChanged);
    keys->refuse = {5};
    hotKeys.registerHotKey(5, QStringLiteral("AD04"), controlAlt, [] {});
    hotKeys.registerHotKey(4, QStringLiteral("DOWN"), controlAlt, [] {});
    // Refusing 5 changes the list and signals once; accepting 4 changes nothing and stays silent.
    QCOMPARE(hotKeys.failedIds(), QList<quint32>{5});
    QCOMPARE(changed.size(), 1);
    hotKeys.registerHotKey(5, QStringLiteral("AD04"), controlAlt, [] {});
    // A second refusal of 5 leaves the list as it was, so there is no signal.
    QCOMPARE(changed.size(), 1);
    keys->refuse.clear();
    // Success takes 5 off the list again, which is the second change.
    hotKeys.registerHotKey(5, QStringLiteral("AD04"), controlAlt, [] {});
    QCOMPARE(hotKeys.failedIds(), QList<quint32>{});
    QCOMPARE(changed.size(), 2);
}

void TestHotKeys::portalTrigger_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("mods");
    QTest::addColumn<QString>("trigger");
    // Letter keys are given as XKB names, which stand for a position on the keyboard; the trigger
    // names the letter, in lower case.
    QTest::newRow("H") << "AC06" << controlAlt << "CTRL+ALT+h";
    QTest::newRow("P") << "AD10" << controlAlt << "CTRL+ALT+p";
    QTest::newRow("R") << "AD04" << controlAlt << "CTRL+ALT+r";
    QTest::newRow("Up") << "UP" << controlAlt << "CTRL+ALT+Up";
    QTest::newRow("Down") << "DOWN" << controlAlt << "CTRL+ALT+Down";
    // The modifiers come out in a fixed order, with Meta written as LOGO.
    QTest::newRow("all modifiers")
        << "AD10" << (controlAlt | Qt::ShiftModifier | Qt::MetaModifier) << "CTRL+ALT+SHIFT+LOGO+p";
}

void TestHotKeys::portalTrigger()
{
    QFETCH(QString, key);
    QFETCH(Qt::KeyboardModifiers, mods);
    QFETCH(QString, trigger);
    QCOMPARE(PortalHotKeyBackend::preferredTrigger(key, mods), trigger);
}

QTEST_MAIN(TestHotKeys)
#include "tst_hotkeys.moc"
