#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/appmodel.h"
#include "core/qsettingsstore.h"

namespace {

// A model with a hand-moved clock; its text is 1000 points tall in a box of 100,
// so the end is at 950 and, at speed 6 and 26-point lines, the set speed moves
// 15.6 points a second.
struct Rig {
    QTemporaryDir dir;
    QSettingsStore settings{dir.filePath(QStringLiteral("Solvane.conf"))};
    double now = 100;
    std::unique_ptr<AppModel> model;
    Script script;

    Rig()
    {
        AppModel::Services s;
        s.settings = &settings;
        s.scriptsFolder = dir.filePath(QStringLiteral("Solvane"));
        s.clock = [this] { return now; };
        model = std::make_unique<AppModel>(s);
        script =
            model->store().add(QStringLiteral("Ten"),
                               QStringLiteral("one two three four five six seven eight nine ten"));
        model->store().setCurrentId(script.id);
        engine().setContentHeight(1000);
        engine().setViewHeight(100);
    }
    ScrollEngine &engine() { return model->engine(); }
    ReadingTimer &timer() { return model->timer(); }
    void setTarget(double seconds)
    {
        ScriptReading reading;
        reading.targetSeconds = seconds;
        model->store().setReading(script.id, reading);
    }
};

constexpr double setSpeedPoints = 15.6; // 26 × 6 / 10 points a second

} // namespace

class TestReadingTimer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Time counts while the text plays, not during the countdown nor paused, and
    // starts again at the start.
    void countsOnlyWhilePlaying()
    {
        Rig r;
        QSignalSpy changed(&r.timer(), &ReadingTimer::changed);
        r.engine().play(3); // the 3, 2, 1 countdown first
        r.now += 3;
        QCOMPARE(r.timer().elapsed(), 0.0);
        r.engine().pause();
        r.engine().play(0);
        QVERIFY(!changed.isEmpty());
        r.now += 20;
        QCOMPARE(r.timer().elapsed(), 20.0);
        r.engine().pause();
        r.now += 60; // paused: not counted
        QCOMPARE(r.timer().elapsed(), 20.0);
        r.engine().play(0);
        r.now += 5;
        QCOMPARE(r.timer().elapsed(), 25.0);
        // Back to the start while playing: from nothing, and still counting.
        r.model->backToStart();
        QCOMPARE(r.timer().elapsed(), 0.0);
        r.now += 2;
        QCOMPARE(r.timer().elapsed(), 2.0);
        // Another script is read from its start.
        r.engine().pause();
        r.model->store().setCurrentId(
            r.model->store().add(QStringLiteral("B"), QStringLiteral("b")).id);
        QCOMPARE(r.timer().elapsed(), 0.0);
    }

    // What shows the figures hears of every change of them while paused: the text
    // measured again or moved by hand changes the time left.
    void tellsOfChangesWhilePaused()
    {
        Rig r;
        QSignalSpy changed(&r.timer(), &ReadingTimer::changed);
        r.engine().setContentHeight(2000);
        QCOMPARE(changed.count(), 1);
        r.engine().setOffset(100);
        QCOMPARE(changed.count(), 2);
        r.engine().setViewHeight(200);
        QCOMPARE(changed.count(), 3);
        QCOMPARE(*r.timer().reading().left, (1900 - 100) / setSpeedPoints);
    }

    // The time left at the current pace, in each way of moving.
    void timeLeft_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<double>("read"); // seconds played
        QTest::addColumn<double>("offset");
        QTest::addColumn<int>("said"); // words said of ten, in follow mode
        QTest::addColumn<double>("left");
        // Steady: the set speed over the way to go, however long it took so far.
        QTest::newRow("steady, at the start")
            << "steady" << 0.0 << 0.0 << 0 << 950 / setSpeedPoints;
        QTest::newRow("steady, halfway, slow so far")
            << "steady" << 300.0 << 475.0 << 0 << 475 / setSpeedPoints;
        QTest::newRow("steady, at the end") << "steady" << 60.0 << 950.0 << 0 << 0.0;
        // Voice: the reader's pace, pauses included, once it is known.
        QTest::newRow("voice, pace known") << "voice" << 40.0 << 475.0 << 0 << 40.0;
        QTest::newRow("voice, too soon for a pace")
            << "voice" << 5.0 << 190.0 << 0 << 760 / setSpeedPoints;
        QTest::newRow("voice, nothing moved yet")
            << "voice" << 30.0 << 0.0 << 0 << 950 / setSpeedPoints;
        // Follow: the words said so far set the pace; the text's offset does not.
        QTest::newRow("follow, pace known") << "follow" << 12.0 << 0.0 << 4 << 18.0;
        QTest::newRow("follow, too soon: reading aloud")
            << "follow" << 2.0 << 0.0 << 1 << 9 * 60 / ReadingTimer::readAloudWordsPerMinute;
        QTest::newRow("follow, all said") << "follow" << 30.0 << 100.0 << 10 << 0.0;
    }
    void timeLeft()
    {
        QFETCH(QString, mode);
        QFETCH(double, read);
        QFETCH(double, offset);
        QFETCH(int, said);
        QFETCH(double, left);
        Rig r;
        r.model->prefs().setVoice(mode == QLatin1String("voice"));
        r.model->prefs().setFollow(mode == QLatin1String("follow"));
        r.model->tracker().load(r.script.text);
        r.engine().play(0);
        r.now += read;
        r.engine().pause();
        r.engine().setOffset(offset);
        r.model->tracker().setSpoken(said);
        const ReadingTimer::Reading reading = r.timer().reading();
        QCOMPARE(reading.elapsed, read);
        QVERIFY(reading.left);
        QVERIFY2(std::abs(*reading.left - left) < 1e-9, qPrintable(QString::number(*reading.left)));
        QVERIFY(!reading.lead); // no target set
    }

    // Against the script's target: the share done is due at that share of the
    // target; reading faster is ahead, slower behind.
    void leadOnTheTarget_data()
    {
        QTest::addColumn<double>("read");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("lead");
        QTest::addColumn<QString>("text");
        QTest::newRow("not started")
            << 0.0 << 0.0 << 0.0 << "0:00  \u00B7  1:01 left  \u00B7  on time";
        QTest::newRow("halfway early")
            << 120.0 << 475.0 << 30.0 << "2:00  \u00B7  0:30 left  \u00B7  0:30 ahead";
        QTest::newRow("halfway late")
            << 200.0 << 475.0 << -50.0 << "3:20  \u00B7  0:30 left  \u00B7  0:50 behind";
        QTest::newRow("over an hour")
            << 3725.0 << 950.0 << -3425.0 << "1:02:05  \u00B7  0:00 left  \u00B7  57:05 behind";
    }
    void leadOnTheTarget()
    {
        QFETCH(double, read);
        QFETCH(double, offset);
        QFETCH(double, lead);
        QFETCH(QString, text);
        Rig r;
        r.setTarget(300);
        r.engine().play(0);
        r.now += read;
        r.engine().pause();
        r.engine().setOffset(offset);
        const ReadingTimer::Reading reading = r.timer().reading();
        QCOMPARE(reading.target, std::optional<double>(300));
        QVERIFY(reading.lead);
        QCOMPARE(*reading.lead, lead);
        QCOMPARE(ReadingTimer::text(reading), text);
    }

    // Target times as people type them.
    void parseClock_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("seconds"); // 0: refused
        QTest::newRow("minutes alone") << "5" << 300.0;
        QTest::newRow("minutes and seconds") << " 4:30 " << 270.0;
        QTest::newRow("hours") << "1:02:03" << 3723.0;
        QTest::newRow("long minutes") << "90:00" << 5400.0;
        QTest::newRow("seconds past 59") << "4:75" << 0.0;
        QTest::newRow("minutes past 59 after hours") << "1:60:00" << 0.0;
        QTest::newRow("nothing") << "" << 0.0;
        QTest::newRow("zero") << "0:00" << 0.0;
        QTest::newRow("words") << "five" << 0.0;
        QTest::newRow("sign") << "-5" << 0.0;
        QTest::newRow("decimal") << "2.5" << 0.0;
        QTest::newRow("empty part") << "5:" << 0.0;
        QTest::newRow("four parts") << "1:1:1:1" << 0.0;
        QTest::newRow("other digits") << "\u0665" << 0.0;
    }
    void parseClock()
    {
        QFETCH(QString, typed);
        QFETCH(double, seconds);
        QCOMPARE(ReadingTimer::parseClock(typed).value_or(0), seconds);
        if (seconds > 0)
            QCOMPARE(ReadingTimer::parseClock(ReadingTimer::clockText(seconds)), seconds);
    }
};

QTEST_GUILESS_MAIN(TestReadingTimer)
#include "tst_readingtimer.moc"
