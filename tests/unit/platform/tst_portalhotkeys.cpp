// Hot keys through the desktop portal's GlobalShortcuts interface, against a
// fake portal on the private session bus of tests/e2e/session.sh.
#include <QDBusConnection>
#include <QtTest>

#include "fakeportal.h"
#include "platform/hotkeys.h"
#include "platform/portal/portalhotkeybackend.h"

namespace {

constexpr Qt::KeyboardModifiers controlAlt = Qt::ControlModifier | Qt::AltModifier;
// How long to wait before claiming that nothing happened. QTRY_COMPARE against an empty list
// passes at once, so the silent cases need a fixed wait first.
constexpr int silenceMs = 300;

struct Key {
    quint32 id;
    const char *xkbName;
};
// The ids travel to the portal as the strings "1" to "5". The names are key positions: on a US
// layout AC06 is H, AD10 is P and AD04 is R.
constexpr Key table[] = {{1, "AC06"}, {2, "AD10"}, {3, "UP"}, {4, "DOWN"}, {5, "AD04"}};

} // namespace

// Lets the enum serve as a test data column and be read back with QFETCH.
Q_DECLARE_METATYPE(HotKeyApproval)

class TestPortalHotKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and each data row, so presses never carry over.
    void init() { fired_.clear(); }
    void bindsTheTableInOneSessionAndDeliversPresses();
    void laterRegistrationBindsEverythingAgainInAFreshSession();
    void showsTheAssignedTriggersAndFollowsChanges();
    void refusedWhenTheUserCancels();
    void refusedWhenThePortalLacksGlobalShortcuts();
    void refusedWithoutAnyPortal();
    void approvalFollowsTheDesktopsAnswer_data();
    void approvalFollowsTheDesktopsAnswer();
    void askingAgainBindsInAFreshSession_data();
    void askingAgainBindsInAFreshSession();

private:
    // Returns before the portal has answered, since the answer needs the event loop. A test can
    // still connect to signals after this call, and must wait with QTRY for results.
    std::unique_ptr<HotKeys> registerTable()
    {
        auto hotKeys = std::make_unique<HotKeys>(
            std::make_unique<PortalHotKeyBackend>(QDBusConnection::sessionBus()));
        for (const Key &k : table)
            hotKeys->registerHotKey(k.id, QString::fromLatin1(k.xkbName), controlAlt,
                                    [this, id = k.id] { fired_.append(id); });
        return hotKeys;
    }

    QList<quint32> fired_;
};

void TestPortalHotKeys::bindsTheTableInOneSessionAndDeliversPresses()
{
    FakePortal portal;
    QVERIFY(portal.isRegistered());
    // Refusals and assignments are set before registering, so the first bind already meets them.
    portal.refuse = {QStringLiteral("5")};
    portal.assign = {{QStringLiteral("2"), QStringLiteral("Shift+F9")}};
    const auto hotKeys = registerTable();
    QCOMPARE(hotKeys->backendName(), QStringLiteral("portal"));
    // Waiting for the refused id also waits for the answer to the bind; the plain comparisons
    // below rely on that.
    QTRY_COMPARE(hotKeys->failedIds(), QList<quint32>{5});
    // The keys the desktop chose are reported as it words them; a refused id has none.
    QCOMPARE(hotKeys->assignedTrigger(2), QStringLiteral("Shift+F9"));
    QCOMPARE(hotKeys->assignedTrigger(1), QStringLiteral("CTRL+ALT+h"));
    QVERIFY(hotKeys->assignedTrigger(5).isEmpty());
    // Five registrations in a row end up in one session and one bind, not five.
    QCOMPARE(portal.sessionsCreated, 1);
    QCOMPARE(portal.lastBound.size(), 5);
    const QStringList triggers{"CTRL+ALT+h", "CTRL+ALT+p", "CTRL+ALT+Up", "CTRL+ALT+Down",
                               "CTRL+ALT+r"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(portal.lastBound[i].id, QString::number(i + 1));
        // This is the trigger asked for, not the one given: id 2 still asks for CTRL+ALT+p
        // although the desktop assigned Shift+F9.
        QCOMPARE(portal.lastBound[i].properties.value("preferred_trigger").toString(), triggers[i]);
        QVERIFY(!portal.lastBound[i].properties.value("description").toString().isEmpty());
    }
    // The desktop lists each shortcut under what it does.
    QCOMPARE(portal.lastBound[1].properties.value("description").toString(),
             QStringLiteral("Solvane: Play or pause"));

    portal.activate(QStringLiteral("2"));
    QTRY_COMPARE(fired_, QList<quint32>{2});
    fired_.clear();
    // Id 2 is registered and has just worked, so only the foreign session path can keep this press
    // from firing.
    portal.activate(QStringLiteral("2"),
                    QStringLiteral("/org/freedesktop/portal/desktop/session/x/other"));
    portal.activate(QStringLiteral("99"));
    portal.activate(QStringLiteral("not a number"));
    QTest::qWait(silenceMs);
    QCOMPARE(fired_, QList<quint32>{});
}

void TestPortalHotKeys::laterRegistrationBindsEverythingAgainInAFreshSession()
{
    FakePortal portal;
    const auto hotKeys = registerTable();
    QTRY_COMPARE(portal.lastBound.size(), 5);
    // Read only after the first bind has arrived; the next registration replaces lastSession.
    const QString firstSession = portal.lastSession;
    QVERIFY(hotKeys->failedIds().isEmpty());

    // A portal session can bind its shortcuts only once, so a sixth key needs a new session that
    // carries all six.
    hotKeys->registerHotKey(6, QStringLiteral("AD03"), controlAlt, [this] { fired_.append(6); });
    QTRY_COMPARE(portal.lastBound.size(), 6);
    QCOMPARE(portal.sessionsCreated, 2);
    QCOMPARE(portal.sessionsClosed, 1);
    // The portal records the bind before its answer is handled here, hence a second wait.
    QTRY_VERIFY(hotKeys->failedIds().isEmpty());

    portal.activate(QStringLiteral("6"));
    QTRY_COMPARE(fired_, QList<quint32>{6});
    fired_.clear();
    portal.activate(QStringLiteral("1"), firstSession); // the closed session is gone
    QTest::qWait(silenceMs);
    QCOMPARE(fired_, QList<quint32>{});
}

void TestPortalHotKeys::showsTheAssignedTriggersAndFollowsChanges()
{
    // The desktop gave play/pause another trigger than the one asked for and
    // refused R; later the user changes play/pause in the desktop's settings.
    FakePortal portal;
    portal.assign.insert(QStringLiteral("2"), QStringLiteral("Super+F9"));
    portal.refuse.insert(QStringLiteral("5"));
    const auto hotKeys = registerTable();
    // The event loop has not run since the registration, so the spy also sees the changes caused
    // by the first bind.
    QSignalSpy changed(hotKeys.get(), &HotKeys::triggersChanged);
    QTRY_COMPARE(hotKeys->failedIds(), QList<quint32>{5});
    QVERIFY(hotKeys->anyWorking());
    QCOMPARE(hotKeys->assignedTrigger(2), QStringLiteral("Super+F9"));
    QCOMPARE(hotKeys->assignedTrigger(1), QStringLiteral("CTRL+ALT+h"));
    QCOMPARE(hotKeys->assignedTrigger(5), QString());
    QVERIFY(changed.count() >= 1);

    changed.clear();
    // Only id 2 is in the change; id 1 must keep the trigger it had, and the whole change must be
    // signalled once.
    portal.changeTriggers({{QStringLiteral("2"), QStringLiteral("Ctrl+Shift+Space")}});
    QTRY_COMPARE(hotKeys->assignedTrigger(2), QStringLiteral("Ctrl+Shift+Space"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(hotKeys->assignedTrigger(1), QStringLiteral("CTRL+ALT+h"));
}

void TestPortalHotKeys::refusedWhenTheUserCancels()
{
    FakePortal portal;
    // In the portal's response codes 0 is success, 1 is cancelled by the user and 2 is ended in
    // some other way.
    portal.bindResponse = 1;
    const auto hotKeys = registerTable();
    // The extra parentheses keep the commas of the list from splitting the macro's arguments.
    QTRY_COMPARE(hotKeys->failedIds(), (QList<quint32>{1, 2, 3, 4, 5}));
    QVERIFY(!hotKeys->anyWorking());
    QCOMPARE(hotKeys->assignedTrigger(2), QString());
}

void TestPortalHotKeys::refusedWhenThePortalLacksGlobalShortcuts()
{
    // The portal is on the bus but offers no GlobalShortcuts, unlike the next test, where no
    // portal is there at all.
    FakePortal portal(FakePortal::Offers::Nothing);
    QVERIFY(portal.isRegistered());
    const auto hotKeys = registerTable();
    QTRY_COMPARE(hotKeys->failedIds(), (QList<quint32>{1, 2, 3, 4, 5}));
}

void TestPortalHotKeys::refusedWithoutAnyPortal()
{
    const auto hotKeys = registerTable();
    QTRY_COMPARE(hotKeys->failedIds(), (QList<quint32>{1, 2, 3, 4, 5}));
}

void TestPortalHotKeys::approvalFollowsTheDesktopsAnswer_data()
{
    // How the desktop answers BindShortcuts: at once (as KDE's portal does),
    // or after the user's decision in a dialog (GNOME's), with this response;
    // `vanishes`: the portal leaves the bus instead of answering.
    QTest::addColumn<bool>("dialog");
    // Used only when a dialog is held and the portal stays; in the other rows the value is never
    // sent.
    QTest::addColumn<uint>("response");
    QTest::addColumn<bool>("vanishes");
    QTest::addColumn<HotKeyApproval>("approval");
    QTest::addColumn<QList<quint32>>("failed");
    const QList<quint32> all{1, 2, 3, 4, 5};
    QTest::newRow("bound at once")
        << false << 0u << false << HotKeyApproval::Approved << QList<quint32>{};
    QTest::newRow("approved in the dialog")
        << true << 0u << false << HotKeyApproval::Approved << QList<quint32>{};
    QTest::newRow("cancelled in the dialog")
        << true << 1u << false << HotKeyApproval::Refused << all;
    QTest::newRow("refused otherwise") << true << 2u << false << HotKeyApproval::Refused << all;
    QTest::newRow("the portal goes away while asking")
        << true << 0u << true << HotKeyApproval::Unanswered << all;
}

void TestPortalHotKeys::approvalFollowsTheDesktopsAnswer()
{
    QFETCH(bool, dialog);
    QFETCH(uint, response);
    QFETCH(bool, vanishes);
    QFETCH(HotKeyApproval, approval);
    QFETCH(QList<quint32>, failed);
    // Held by pointer so that a row can take the portal off the bus in the middle of the test.
    auto portal = std::make_unique<FakePortal>();
    portal->holdBinding = dialog;
    const auto hotKeys = registerTable();
    QList<HotKeyApproval> seen;
    connect(hotKeys.get(), &HotKeys::approvalChanged, this,
            [&seen, &hotKeys] { seen.append(hotKeys->approval()); });
    // Registering alone asks nothing: the state moves to Pending only once the event loop runs,
    // after the connection above is in place.
    QCOMPARE(hotKeys->approval(), HotKeyApproval::NotAsked);

    if (dialog) {
        QTRY_VERIFY(portal->bindingHeld());
        QTest::qWait(silenceMs);
        // Nothing is working or refused while the user decides.
        QCOMPARE(hotKeys->approval(), HotKeyApproval::Pending);
        QVERIFY(!hotKeys->anyWorking());
        QVERIFY(hotKeys->failedIds().isEmpty());
        if (vanishes)
            portal.reset();
        else
            portal->answerBinding(response);
    }
    QTRY_COMPARE(hotKeys->approval(), approval);
    QTRY_COMPARE(hotKeys->failedIds(), failed);
    // Exactly two changes, in this order: a repeated or skipped state would fail, even for a
    // portal that answers at once.
    QCOMPARE(seen, (QList<HotKeyApproval>{HotKeyApproval::Pending, approval}));
    QCOMPARE(hotKeys->anyWorking(), failed.isEmpty());
    if (portal)
        QCOMPARE(portal->sessionsCreated, 1);
}

void TestPortalHotKeys::askingAgainBindsInAFreshSession_data()
{
    QTest::addColumn<bool>("vanishes");
    QTest::newRow("after a refusal") << false;
    QTest::newRow("after the portal came back") << true;
}

void TestPortalHotKeys::askingAgainBindsInAFreshSession()
{
    QFETCH(bool, vanishes);
    auto portal = std::make_unique<FakePortal>();
    portal->holdBinding = true;
    const auto hotKeys = registerTable();
    QTRY_VERIFY(portal->bindingHeld());
    // Asking while the dialog is up opens no second one.
    hotKeys->askAgain();
    QTest::qWait(silenceMs);
    // Still the first session: the extra request neither opened another nor is counted later.
    QCOMPARE(portal->sessionsCreated, 1);
    if (vanishes) {
        portal.reset();
        QTRY_COMPARE(hotKeys->approval(), HotKeyApproval::Unanswered);
        portal = std::make_unique<FakePortal>();
        QVERIFY(portal->isRegistered());
    } else {
        portal->answerBinding(1);
        QTRY_COMPARE(hotKeys->approval(), HotKeyApproval::Refused);
    }

    // Needed after a refusal, where the same portal goes on and would hold the second bind too.
    portal->holdBinding = false;
    hotKeys->askAgain();
    QTRY_COMPARE(hotKeys->approval(), HotKeyApproval::Approved);
    QTRY_VERIFY(hotKeys->failedIds().isEmpty());
    QCOMPARE(portal->lastBound.size(), 5);
    // The refused session is closed; a vanished one went with its portal.
    QCOMPARE(portal->sessionsClosed, vanishes ? 0 : 1);
    // A refusing portal counts both sessions, 2. The portal that came back is a new object
    // counting from zero, so it sees 1.
    QCOMPARE(portal->sessionsCreated, vanishes ? 1 : 2);
    portal->activate(QStringLiteral("3"));
    QTRY_COMPARE(fired_, QList<quint32>{3});
}

// Only D-Bus is involved, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(TestPortalHotKeys)
#include "tst_portalhotkeys.moc"
