#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/ownspeedandsize.h"
#include "core/prefs.h"
#include "core/qsettingsstore.h"
#include "core/scriptstore.h"

namespace {

using Values = OwnSpeedAndSize::Values;

// The real store and settings on files, made again to see what a restart brings.
struct Rig {
    QTemporaryDir dir;
    std::unique_ptr<QSettingsStore> settings;
    std::unique_ptr<ScriptStore> store;
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<OwnSpeedAndSize> own;

    Rig() { start(); }
    void start()
    {
        own.reset();
        prefs.reset();
        if (store)
            QVERIFY(store->flush());
        store.reset();
        settings.reset(); // written out before it is read again
        settings = std::make_unique<QSettingsStore>(dir.filePath(QStringLiteral("Solvane.conf")));
        store = std::make_unique<ScriptStore>(dir.filePath(QStringLiteral("scripts")));
        prefs = std::make_unique<Prefs>(*settings);
        own = std::make_unique<OwnSpeedAndSize>(*store, *prefs);
    }
    [[nodiscard]] Values inUse() const
    {
        return {prefs->speed(), prefs->fontSize(), prefs->fullScreenFontSize()};
    }
    void use(const Values &v)
    {
        prefs->setSpeed(v.speed);
        prefs->setFontSize(v.fontSize);
        prefs->setFullScreenFontSize(v.fullScreenFontSize);
    }
    [[nodiscard]] Script byId(const QUuid &id) const
    {
        for (const Script &s : store->scripts())
            if (s.id == id)
                return s;
        return {};
    }
};

} // namespace

class TestOwnSpeedAndSize : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A script that remembers brings its own speed and sizes; one that does not
    // gets back the ones shared by the others, also across a restart.
    void ownValuesComeAndGo()
    {
        Rig r;
        const QUuid plain = r.store->add(QStringLiteral("Plain"), QStringLiteral("a")).id;
        const QUuid talk = r.store->add(QStringLiteral("Talk"), QStringLiteral("b")).id;
        const QUuid other = r.store->add(QStringLiteral("Other"), QStringLiteral("c")).id;
        r.store->setCurrentId(plain);
        const Values shared{7, 22, 70};
        r.use(shared);

        r.store->setCurrentId(talk);
        QVERIFY(!r.own->remembers());
        QSignalSpy remembers(r.own.get(), &OwnSpeedAndSize::remembersChanged);
        r.own->setRemembers(true);
        QVERIFY(r.own->remembers());
        QCOMPARE(remembers.count(), 1);
        const Values talkValues{12, 30, 120};
        r.use(talkValues); // kept with the script, not with the others
        QCOMPARE(*r.byId(talk).reading.speed, 12.0);
        QCOMPARE(*r.byId(talk).reading.fullScreenFontSize, 120.0);

        r.store->setCurrentId(plain);
        QCOMPARE(r.inUse(), shared);
        r.prefs->setSpeed(8); // a change of the shared speed
        r.store->setCurrentId(talk);
        QCOMPARE(r.inUse(), talkValues);

        // Restarted while the remembering script is current: it keeps its own, and
        // the shared ones still come back after.
        r.start();
        r.store->setCurrentId(talk);
        QCOMPARE(r.inUse(), talkValues);
        r.store->setCurrentId(other);
        QCOMPARE(r.inUse(), (Values{8, 22, 70}));

        // Forgetting its own hands the script the shared ones.
        r.store->setCurrentId(talk);
        r.own->setRemembers(false);
        QVERIFY(!r.byId(talk).reading.speed);
        QCOMPARE(r.inUse(), (Values{8, 22, 70}));
        QVERIFY(r.prefs->get<SettingsTable::Key::SharedSpeedAndSize>().isEmpty());
    }

    // A hand-edited file's values stay within the settings' ranges.
    void rememberedOutOfRange()
    {
        Rig r;
        const Script s = r.store->add(QStringLiteral("T"), QStringLiteral("t"));
        ScriptReading reading;
        reading.speed = 500;
        reading.fontSize = 2;
        reading.fullScreenFontSize = 90;
        r.store->setReading(s.id, reading);
        r.store->setCurrentId(s.id);
        QCOMPARE(r.inUse(), (Values{20, 12, 90}));
    }

    void describeAndParse()
    {
        const Values v{6.5, 20, 60};
        QCOMPARE(OwnSpeedAndSize::parse(OwnSpeedAndSize::describe(v)), std::optional<Values>(v));
        for (const char *bad : {"", "6 20", "6 20 x", "6 20 60 1", "nan 20 60"})
            QVERIFY2(!OwnSpeedAndSize::parse(QString::fromLatin1(bad)), bad);
    }
};

QTEST_GUILESS_MAIN(TestOwnSpeedAndSize)
#include "tst_ownspeedandsize.moc"
