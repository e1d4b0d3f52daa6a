// Hot keys through the desktop portal's GlobalShortcuts interface, against a
// fake portal on the private session bus of tests/e2e/session.sh.
#include <QDBusConnection>
#include <QtTest>

#include "fakeportal.h"
#include "hotkeys.h"
#include "portal/portalhotkeybackend.h"

namespace {

constexpr Qt::KeyboardModifiers controlAlt = Qt::ControlModifier | Qt::AltModifier;
constexpr int silenceMs = 300;

struct Key {
    quint32 id;
    const char *xkbName;
};
constexpr Key table[] = {{1, "AC06"}, {2, "AD10"}, {3, "UP"}, {4, "DOWN"}, {5, "AD04"}};

} // namespace

class TestPortalHotKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { fired_.clear(); }
    void bindsTheTableInOneSessionAndDeliversPresses();
    void laterRegistrationBindsEverythingAgainInAFreshSession();
    void showsTheAssignedTriggersAndFollowsChanges();
    void refusedWhenTheUserCancels();
    void refusedWhenThePortalLacksGlobalShortcuts();
    void refusedWithoutAnyPortal();

private:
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
    portal.refuse = {QStringLiteral("5")};
    portal.assign = {{QStringLiteral("2"), QStringLiteral("Shift+F9")}};
    const auto hotKeys = registerTable();
    QCOMPARE(hotKeys->backendName(), QStringLiteral("portal"));
    QTRY_COMPARE(hotKeys->failedIds(), QList<quint32>{5});
    // The keys the desktop chose are reported as it words them; a refused id has none.
    QCOMPARE(hotKeys->assignedTrigger(2), QStringLiteral("Shift+F9"));
    QCOMPARE(hotKeys->assignedTrigger(1), QStringLiteral("CTRL+ALT+h"));
    QVERIFY(hotKeys->assignedTrigger(5).isEmpty());
    QCOMPARE(portal.sessionsCreated, 1);
    QCOMPARE(portal.lastBound.size(), 5);
    const QStringList triggers{"CTRL+ALT+h", "CTRL+ALT+p", "CTRL+ALT+Up", "CTRL+ALT+Down",
                               "CTRL+ALT+r"};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(portal.lastBound[i].id, QString::number(i + 1));
        QCOMPARE(portal.lastBound[i].properties.value("preferred_trigger").toString(), triggers[i]);
        QVERIFY(!portal.lastBound[i].properties.value("description").toString().isEmpty());
    }
    // The desktop lists each shortcut under what it does.
    QCOMPARE(portal.lastBound[1].properties.value("description").toString(),
             QStringLiteral("Solvane: Play or pause"));

    portal.activate(QStringLiteral("2"));
    QTRY_COMPARE(fired_, QList<quint32>{2});
    fired_.clear();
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
    const QString firstSession = portal.lastSession;
    QVERIFY(hotKeys->failedIds().isEmpty());

    hotKeys->registerHotKey(6, QStringLiteral("AD03"), controlAlt, [this] { fired_.append(6); });
    QTRY_COMPARE(portal.lastBound.size(), 6);
    QCOMPARE(portal.sessionsCreated, 2);
    QCOMPARE(portal.sessionsClosed, 1);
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
    QSignalSpy changed(hotKeys.get(), &HotKeys::triggersChanged);
    QTRY_COMPARE(hotKeys->failedIds(), QList<quint32>{5});
    QVERIFY(hotKeys->anyWorking());
    QCOMPARE(hotKeys->assignedTrigger(2), QStringLiteral("Super+F9"));
    QCOMPARE(hotKeys->assignedTrigger(1), QStringLiteral("CTRL+ALT+h"));
    QCOMPARE(hotKeys->assignedTrigger(5), QString());
    QVERIFY(changed.count() >= 1);

    changed.clear();
    portal.changeTriggers({{QStringLiteral("2"), QStringLiteral("Ctrl+Shift+Space")}});
    QTRY_COMPARE(hotKeys->assignedTrigger(2), QStringLiteral("Ctrl+Shift+Space"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(hotKeys->assignedTrigger(1), QStringLiteral("CTRL+ALT+h"));
}

void TestPortalHotKeys::refusedWhenTheUserCancels()
{
    FakePortal portal;
    portal.bindResponse = 1;
    const auto hotKeys = registerTable();
    QTRY_COMPARE(hotKeys->failedIds(), (QList<quint32>{1, 2, 3, 4, 5}));
    QVERIFY(!hotKeys->anyWorking());
    QCOMPARE(hotKeys->assignedTrigger(2), QString());
}

void TestPortalHotKeys::refusedWhenThePortalLacksGlobalShortcuts()
{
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

QTEST_GUILESS_MAIN(TestPortalHotKeys)
#include "tst_portalhotkeys.moc"
