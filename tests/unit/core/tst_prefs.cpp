/*
 * Checks the settings object against a real settings file: what it loads, when it publishes a
 * change, and how the store writes it. Several tests write raw values with QSettings first, then
 * build a QSettingsStore and a Prefs on the same path, and build further pairs to see what a later
 * start would read. Numbers are brought into range on loading but kept as given when set at run
 * time. Writes are held back for a moment, so several tests flush the store or wait before they
 * read the file again.
 */
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <sys/inotify.h>
#include <unistd.h>

#include "core/prefs.h"
#include "core/qsettingsstore.h"
#include "temphome.h"

namespace {
// Counts changes of a file's attributes (its mode) made after it got its name.
class AttributeWatch {
public:
    // The folder is watched, not the file: a watch on a file stays with that file even when
    // another takes over its name. Non-blocking reads let changes() return once the queue is empty
    // instead of waiting for an event.
    AttributeWatch(const QString &folder, const QString &name)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
        , name_(QFile::encodeName(name))
    {
        inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_ATTRIB);
    }
    ~AttributeWatch() { ::close(fd_); }
    Q_DISABLE_COPY_MOVE(AttributeWatch)
    // Attribute changes of the file seen so far; the ones before the watch started count not.
    int changes() const
    {
        // The records are read in place through a cast, so the buffer needs the alignment of
        // inotify_event.
        alignas(inotify_event) char buffer[4096];
        // One read can bring several records; the outer loop goes on until the queue is drained
        // and read() gives -1.
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof(buffer))) > 0;)
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // An event on the folder itself carries no name and has len 0. The name is padded
                // with NULs, and this comparison stops at the first of them.
                if (event->len > 0 && name_ == event->name)
                    ++seen_;
                // Records differ in length: the next one starts after the header and the padded
                // name.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        return seen_;
    }

private:
    int fd_;
    QByteArray name_;
    // Reading takes events off the queue, so the total is kept between calls; it is mutable
    // because changes() is const.
    mutable int seen_ = 0;
};
// A setting by its name in the settings file, as the table types it.
QVariant valueOf(const Prefs &p, const QString &name)
{
    // The value keeps the type its row declares, so a number comes back as a double even where the
    // test stored an int. A name that is not in the table gives an invalid QVariant.
    for (const SettingsTable::Entry &e : SettingsTable::entries) {
        if (name != QLatin1String(e.name))
            continue;
        switch (e.type) {
        case SettingsTable::Type::Number:
            return p.number(e.key);
        case SettingsTable::Type::Switch:
            return p.isOn(e.key);
        case SettingsTable::Type::Colour:
        case SettingsTable::Type::Text:
            return p.text(e.key);
        }
    }
    return {};
}
} // namespace

// The temporary folder lasts for the whole run and is shared by the tests, so what one leaves
// behind would reach the next if init() did not clear it.
class TestPrefs : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString ini() const { return dir_.filePath(QStringLiteral("Solvane.conf")); }

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so they start
    // without a settings file.
    void init() { QFile::remove(ini()); }

    void emptyStoreGivesDefaults()
    {
        QSettingsStore store(ini());
        Prefs p(store);
        QCOMPARE(p.speed(), 6.0);
        QCOMPARE(p.fontSize(), 20.0);
        QCOMPARE(p.panelWidth(), 420.0);
        QCOMPARE(p.panelLines(), 3.0);
        QVERIFY(!p.voice() && p.hideFromCapture() && p.pauseOnHover() && p.countdown());
        QVERIFY(!p.mirror() && !p.follow() && !p.alignLeft());
        QCOMPARE(p.textHex(), QStringLiteral("#FFFFFF"));
        QCOMPARE(p.backHex(), QStringLiteral("#000000"));
        QCOMPARE(p.litHex(), QStringLiteral("#FFC83D"));
        QCOMPARE(p.lineSpacing(), 1.0);
        // The default letter size 20 times 1.3 times the spacing 1 gives 26.
        QCOMPARE(p.lineHeight(), 26.0);
        QVERIFY(!store.contains(QStringLiteral("speed"))); // reading writes nothing
    }

    void nativeFileHonoursXdgConfigHome()
    {
        // Declared before the store, so the temporary home is in place when the store works out
        // its path, and goes away after it.
        TempHome home;
        QSettingsStore store;
        QCOMPARE(store.fileName(), home.configHome() + QStringLiteral("/Solvane/Solvane.conf"));
    }

    void storedValuesLoad_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("loaded");
        QTest::newRow("spacing 3 clamps to 2") << "lineSpacing" << QVariant(3.0) << QVariant(2.0);
        QTest::newRow("spacing 0.4 clamps to 1") << "lineSpacing" << QVariant(0.4) << QVariant(1.0);
        QTest::newRow("speed 0 rises to the slowest") << "speed" << QVariant(0.0) << QVariant(1.0);
        QTest::newRow("width beyond the widest")
            << "panelWidth" << QVariant(5000) << QVariant(900.0);
        QTest::newRow("port below the lowest") << "remotePort" << QVariant(80) << QVariant(1024.0);
        QTest::newRow("false beats a true default")
            << "hideFromCapture" << QVariant(false) << QVariant(false);
        QTest::newRow("string where a number belongs reads as 0, rises to the least")
            << "fontSize" << QVariant(QStringLiteral("big")) << QVariant(12.0);
        // Values that are not finite are not clamped: an infinite letter size gives the default
        // 20, not the largest panel size of 40.
        QTest::newRow("NaN speed takes the default")
            << "speed" << QVariant(QStringLiteral("nan")) << QVariant(6.0);
        QTest::newRow("infinite letter size takes the default")
            << "fontSize" << QVariant(QStringLiteral("inf")) << QVariant(20.0);
        QTest::newRow("negative infinite width takes the default")
            << "panelWidth" << QVariant(QStringLiteral("-inf")) << QVariant(420.0);
        QTest::newRow("NaN spacing takes the default")
            << "lineSpacing" << QVariant(QStringLiteral("nan")) << QVariant(1.0);
        // QVariant's own conversion makes true of a string like this one, so the false has to come
        // from stricter reading.
        QTest::newRow("garbage boolean is false")
            << "mirror" << QVariant(QStringLiteral("maybe")) << QVariant(false);
        QTest::newRow("garbage colour is kept as it is")
            << "textHex" << QVariant(QStringLiteral("zzz")) << QVariant(QStringLiteral("zzz"));
    }
    void storedValuesLoad()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, loaded);
        {
            // The inner scope ends this QSettings, which writes the file out before the store
            // below opens it.
            QSettings raw(ini(), QSettings::IniFormat);
            raw.setValue(key, stored);
        }
        QSettingsStore store(ini());
        Prefs p(store);
        QCOMPARE(valueOf(p, key), loaded);
        // Checked for every row, since a NaN size or spacing that got through would spread into
        // the line height.
        QVERIFY(std::isfinite(p.lineHeight()));
    }

    // One letter size once served the panel and full screen; a size only full
    // screen can use moves there, once, and the panel gets its largest size.
    void largeLetterSizeMovesToFullScreen_data()
    {
        QTest::addColumn<QVariant>("storedSize");
        QTest::addColumn<QVariant>("storedFullScreen");
        QTest::addColumn<double>("panel");
        QTest::addColumn<double>("fullScreen");
        // Says whether loading itself adds the full-screen key. For 122 it does: the panel gets 40
        // and full screen 122. For 40 nothing moves, and full screen has its default of 60.
        QTest::addColumn<bool>("written");
        QTest::newRow("122 for full screen")
            << QVariant(122.0) << QVariant() << 40.0 << 122.0 << true;
        QTest::newRow("40 stays in the panel")
            << QVariant(40.0) << QVariant() << 40.0 << 60.0 << false;
        QTest::newRow("nothing stored") << QVariant() << QVariant() << 20.0 << 60.0 << false;
        QTest::newRow("beyond both ranges: each at its largest")
            << QVariant(500.0) << QVariant() << 40.0 << 200.0 << true;
        // A stored full-screen size stops the move: 90 stays, and 122 is only brought down to the
        // panel's 40.
        QTest::newRow("already separate: the panel's size comes into its range")
            << QVariant(122.0) << QVariant(90.0) << 40.0 << 90.0 << false;
    }
    void largeLetterSizeMovesToFullScreen()
    {
        QFETCH(QVariant, storedSize);
        QFETCH(QVariant, storedFullScreen);
        QFETCH(double, panel);
        QFETCH(double, fullScreen);
        QFETCH(bool, written);
        {
            QSettings raw(ini(), QSettings::IniFormat);
            if (storedSize.isValid())
                raw.setValue(QStringLiteral("fontSize"), storedSize);
            if (storedFullScreen.isValid())
                raw.setValue(QStringLiteral("fullScreenFontSize"), storedFullScreen);
        }
        QSettingsStore store(ini());
        Prefs p(store);
        QCOMPARE(p.fontSize(), panel);
        QCOMPARE(p.fullScreenFontSize(), fullScreen);
        // The key may be there for two reasons only: loading moved a size into it, or the row
        // stored one.
        QCOMPARE(store.contains(QStringLiteral("fullScreenFontSize")),
                 written || storedFullScreen.isValid());
        QSettingsStore again(ini());
        QCOMPARE(Prefs(again).fontSize(), panel);
        QCOMPARE(Prefs(again).fullScreenFontSize(), fullScreen);
    }

    void setWritesAtOnceAndPublishes()
    {
        QSettingsStore store(ini());
        Prefs p(store);
        QSignalSpy changed(&p, &Prefs::changed);
        p.set<Prefs::Key::Mirror>(true);
        p.setMirror(true); // no change, nothing published
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.takeFirst().at(0).value<Prefs::Key>(), Prefs::Key::Mirror);
        // Without this the change might still be waiting in the store, and the second store would
        // read an older file.
        store.flush();
        QSettingsStore other(ini());
        QVERIFY(Prefs(other).get<Prefs::Key::Mirror>());

        int heightChanges = 0;
        // Only the listed keys call back, so of the two changes below the spacing counts and the
        // speed does not.
        p.watch(this, {Prefs::Key::FontSize, Prefs::Key::LineSpacing}, [&] { ++heightChanges; });
        p.setLineSpacing(1.5);
        p.setSpeed(9);
        QCOMPARE(heightChanges, 1);
        // 20 times 1.3 times 1.5 is 39.
        QCOMPARE(p.lineHeight(), 39.0);
        p.setLineSpacing(0.5); // kept at run time, factor 1.3
        // The setting itself stays at 0.5, but the line height works with a spacing of at least 1,
        // hence 26 again.
        QCOMPARE(p.lineSpacing(), 0.5);
        QCOMPARE(p.lineHeight(), 26.0);
        QCOMPARE(store.doubleValue(QStringLiteral("lineSpacing")), 0.5);
        p.setLineSpacing(5);
        // For the height the spacing 5 counts as 2: 20 times 1.3 times 2 is 52.
        QCOMPARE(p.lineHeight(), 52.0);
        store.flush();
        QSettingsStore later(ini());
        QCOMPARE(Prefs(later).lineSpacing(), 2.0); // clamped only at start
        p.setLineSpacing(qQNaN());
        QCOMPARE(p.lineHeight(), 26.0);
    }

    // A listener that answers a change by setting the key again has the last word,
    // in memory and in the file.
    void aListenersOwnChangeIsTheOneKept()
    {
        QSettingsStore store(ini());
        Prefs p(store);
        // The listener sets the key from inside the outer setSpeed(25). Its own change calls it
        // again, but 20 is not above 20, so it ends there. If the outer call stored 25 after
        // publishing, the file would disagree with memory.
        p.watch(this, {Prefs::Key::Speed}, [&p] {
            if (p.speed() > 20)
                p.setSpeed(20);
        });
        p.setSpeed(25);
        QCOMPARE(p.speed(), 20.0);
        store.flush();
        QSettingsStore again(ini());
        QCOMPARE(Prefs(again).speed(), 20.0);
    }

    // The file keeps the phone remote's pairing code: nobody but its owner reads
    // it, from the start (a loose file left by an earlier version too), and a
    // written file is private from the moment it exists.
    void fileIsTheOwnersOnly()
    {
        {
            QSettings loose(ini(), QSettings::IniFormat);
            loose.setValue(QStringLiteral("remoteToken"), QStringLiteral("fedcba9876543210"));
        }
        // Made readable by group and others on purpose, so that the check below shows the store
        // closing a file it finds open.
        QFile::setPermissions(ini(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther |
                                         QFile::ReadGroup);
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
        QSettingsStore store(ini());
        Prefs p(store);
        QCOMPARE(QFile::permissions(ini()) & others, QFile::Permissions());
        QCOMPARE(p.remoteToken(), QStringLiteral("fedcba9876543210"));
        // Closing the file to others must not count as a write of the settings.
        QCOMPARE(store.writes(), 0);
        // Started only now, because the store's change of the loose file's mode would be counted
        // too.
        const AttributeWatch chmods(dir_.path(), QStringLiteral("Solvane.conf"));
        p.setRemoteToken(QStringLiteral("0123456789abcdef0123456789abcdef"));
        // The write comes later from the event loop, so this waits for it instead of checking at
        // once.
        QTRY_COMPARE(store.writes(), 1);
        QCOMPARE(QFile::permissions(ini()) & others, QFile::Permissions());
        QVERIFY(QFile::permissions(ini()) & QFile::ReadOwner);
        QCOMPARE(chmods.changes(), 0); // made private, never opened up first and closed after
    }

    // Unchanged values are not written; a run of changes is written as one file,
    // a moment later, and the file then holds the last of them.
    void writesOnlyChangesAndCoalescesThem()
    {
        QSettingsStore store(ini());
        Prefs p(store);
        p.setSpeed(7);
        QTRY_COMPARE(store.writes(), 1);
        for (int i = 0; i < 200; ++i)
            p.setSpeed(7);
        // Three times the delay is long enough for an unwanted write to show up.
        QTest::qWait(3 * QSettingsStore::coalesceMs);
        QCOMPARE(store.writes(), 1);
        // The speeds run from 1 to 20 again and again; the last, for i = 199, is 1 + 19 = 20,
        // which the file must hold.
        for (int i = 0; i < 200; ++i)
            p.setSpeed(1 + i % 20);
        QTRY_VERIFY(store.writes() > 1);
        QTest::qWait(3 * QSettingsStore::coalesceMs);
        // One write came before the loop, so the 200 changes may cost two writes at most.
        QVERIFY2(store.writes() <= 3, qPrintable(QString::number(store.writes())));
        QSettingsStore other(ini());
        QCOMPARE(Prefs(other).speed(), 20.0);
    }

    // Setting any row of the settings table publishes one change, of that key,
    // and writes the key under the row's name, as the next start reads it.
    void everyTableRowIsPublishedAndStored()
    {
        QSettingsStore store(ini());
        Prefs p(store);
        QSignalSpy changed(&p, &Prefs::changed);
        for (const SettingsTable::Entry &e : SettingsTable::entries) {
            changed.clear();
            const QString name = QLatin1String(e.name);
            switch (e.type) {
            case SettingsTable::Type::Number: {
                // One above the default is sure to be a change, so it must be published.
                p.setNumber(e.key, e.number + 1);
                // A default already at its maximum would go beyond it: the store keeps the raw
                // number, while a new Prefs clamps it.
                const double kept = std::clamp(e.number + 1, e.minimum, e.maximum);
                QCOMPARE(store.doubleValue(name), e.number + 1);
                QCOMPARE(Prefs(store).number(e.key), kept);
                break;
            }
            case SettingsTable::Type::Switch:
                // For a switch the number column holds the default, 0 for off, so this sets the
                // opposite.
                p.setOn(e.key, e.number == 0);
                QCOMPARE(store.boolValue(name), e.number == 0);
                QCOMPARE(Prefs(store).isOn(e.key), e.number == 0);
                break;
            case SettingsTable::Type::Colour:
            case SettingsTable::Type::Text:
                p.setText(e.key, QStringLiteral("#123456"));
                QCOMPARE(store.stringValue(name), QStringLiteral("#123456"));
                QCOMPARE(Prefs(store).text(e.key), QStringLiteral("#123456"));
                break;
            }
            // The spy listens to p alone; the temporary Prefs objects made above do not add to the
            // count.
            QCOMPARE(changed.size(), 1);
            QCOMPARE(changed.at(0).at(0).value<Prefs::Key>(), e.key);
        }
    }

    void resetColours()
    {
        QSettingsStore store(ini());
        Prefs p(store);
        // Moved off the defaults first, so that the reset has something to change.
        p.setTextHex(QStringLiteral("#123456"));
        p.setBackHex(QStringLiteral("#654321"));
        p.setLitHex(QStringLiteral("#ABCDEF"));
        p.resetColours();
        QCOMPARE(store.stringValue(QStringLiteral("textHex")), QStringLiteral("#FFFFFF"));
        QCOMPARE(store.stringValue(QStringLiteral("backHex")), QStringLiteral("#000000"));
        QCOMPARE(store.stringValue(QStringLiteral("litHex")), QStringLiteral("#FFC83D"));
    }
};

// Runs under a QCoreApplication, without a display; the delayed writes need its event loop.
QTEST_GUILESS_MAIN(TestPrefs)
#include "tst_prefs.moc"
