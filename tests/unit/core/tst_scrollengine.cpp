/*
 * Tests a scroll engine that moves an offset through a text, without waiting for real time except
 * in the last test. Most tests build a rig whose clock is a plain number and whose timers fire on
 * request, then either pass elapsed seconds straight to the engine or advance the clock and fire a
 * timer. They check the resulting offset together with the playing, finished and countdown state.
 * The end offset they expect is the content height less half the view height, and never below 0.
 */
#include <QSignalSpy>
#include <QTest>

#include "core/scrollengine.h"

#include <memory>

// A timer that fires only when the test says so.
class ManualTimer final : public ScrollTimer {
public:
    // Keeps the callback the engine hands over; nothing runs it except fire().
    explicit ManualTimer(Timeout timeout)
        : timeout_(std::move(timeout))
    {}
    void start() override { active_ = true; }
    void stop() override { active_ = false; }
    [[nodiscard]] bool isActive() const override { return active_; }
    // Its interval has passed.
    void fire()
    {
        // A stopped timer swallows the call, so a test can fire after a pause or cancel and prove
        // that the engine really stopped it. Firing leaves the timer active, as a repeating timer
        // would be.
        if (active_)
            timeout_();
    }

private:
    Timeout timeout_;
    bool active_ = false;
};

// An engine on a clock and timers the test moves by hand.
struct Rig {
    double now = 100;
    // Not owned: the engine holds the timers, and these only let a test reach them. Both pointers
    // stand before the engine because its factory writes to them; declared after it, their null
    // initialisers would wipe whatever was stored during its construction.
    ManualTimer *tickTimer = nullptr;
    ManualTimer *countTimer = nullptr;
    // Both lambdas capture this Rig's address, so it has to stay where it was built.
    ScrollEngine engine{[this] { return now; },
                        [this](int, bool precise, ScrollTimer::Timeout timeout) {
                            auto timer = std::make_unique<ManualTimer>(std::move(timeout));
                            (precise ? tickTimer : countTimer) = timer.get();
                            return std::unique_ptr<ScrollTimer>(std::move(timer));
                        }};
    Rig(double content = 1000, double view = 100)
    {
        engine.setContentHeight(content);
        engine.setViewHeight(view);
        // At 30 units a second, a tick of 1/60 s moves the offset by 0.5.
        engine.speed = [] { return 30.0; };
    }
};

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake.
class TestScrollEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void steadyTickMovesAndClampsElapsedTime_data()
    {
        QTest::addColumn<double>("dt");
        QTest::addColumn<double>("offset");
        QTest::newRow("one tick") << 1.0 / 60 << 0.5;
        QTest::newRow("zero") << 0.0 << 0.0;
        QTest::newRow("clock set back") << -1.0 << 0.0;
        // Elapsed time is capped at 0.25 s, so 30 * 0.25 = 7.5 rather than 60.
        QTest::newRow("stall of 2 s moves 0.25 s") << 2.0 << 7.5;
    }
    void steadyTickMovesAndClampsElapsedTime()
    {
        QFETCH(double, dt);
        QFETCH(double, offset);
        Rig r;
        r.engine.play(0);
        r.engine.tick(dt);
        QCOMPARE(r.engine.offset(), offset);
    }

    void unmeasuredTextFinishesAtOnce()
    {
        Rig r(0, 0);
        QSignalSpy finished(&r.engine, &ScrollEngine::finishedChanged);
        r.engine.play(0);
        r.engine.tick(0.016);
        QVERIFY(r.engine.finished());
        QVERIFY(!r.engine.playing());
        QVERIFY(!r.engine.tickTimerActive());
        QCOMPARE(r.engine.offset(), 0.0);
        // A short text (end offset 0) does not reset the offset on play.
        Rig s(40, 100);
        s.engine.setOffset(0);
        s.engine.play(0);
        s.engine.tick(0.1);
        QVERIFY(s.engine.finished());
    }

    void reachingTheEndPausesAndFinishes()
    {
        Rig r(200, 100); // end offset 150
        r.engine.setOffset(149);
        r.engine.play(0);
        // 149 + 30 * 0.1 would be 152, so the offset must stop at 150.
        r.engine.tick(0.1);
        QCOMPARE(r.engine.offset(), 150.0);
        QVERIFY(r.engine.finished() && !r.engine.playing());
        // Playing a finished text starts again from the top.
        r.engine.play(0);
        QCOMPARE(r.engine.offset(), 0.0);
        QVERIFY(!r.engine.finished());
    }

    void closedGateHoldsAndBanksNothing()
    {
        Rig r;
        bool open = false;
        int speedCalls = 0;
        r.engine.gate = [&] { return open; };
        r.engine.speed = [&] {
            ++speedCalls;
            return 30.0;
        };
        r.engine.play(0);
        // The ten seconds behind the closed gate are dropped, and the speed isn't even asked for.
        // Once the gate opens, only the new 1/60 s counts.
        r.engine.tick(10);
        QCOMPARE(r.engine.offset(), 0.0);
        QCOMPARE(speedCalls, 0);
        open = true;
        r.engine.tick(1.0 / 60);
        QCOMPARE(r.engine.offset(), 0.5);
    }

    void followGlidesAndNeverFinishes_data()
    {
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("dt");
        QTest::addColumn<double>("expected");
        QTest::newRow("a twelfth per tick") << 120.0 << 1.0 / 60 << 10.0;
        QTest::newRow("negative target glides to 0") << -50.0 << 1.0 / 60 << 0.0;
        // The glide covers 5 * dt of the remaining distance, at most all of it: 1/60 s gives a
        // twelfth, 0.2 s the whole way.
        QTest::newRow("gap of 0.2 s jumps") << 120.0 << 0.2 << 120.0;
        QTest::newRow("target past the end stops at the end") << 5000.0 << 2.0 << 950.0;
        QTest::newRow("zero dt holds") << 120.0 << 0.0 << 0.0;
    }
    void followGlidesAndNeverFinishes()
    {
        QFETCH(double, target);
        QFETCH(double, dt);
        QFETCH(double, expected);
        Rig r;
        bool gateAsked = false;
        r.engine.gate = [&] {
            gateAsked = true;
            return true;
        };
        r.engine.followTarget = [target] { return std::optional<double>(target); };
        r.engine.play(0);
        r.engine.tick(dt);
        // An absolute tolerance, since QCOMPARE's relative one is of little use when the expected
        // value is 0.
        QVERIFY(qAbs(r.engine.offset() - expected) < 1e-9);
        QVERIFY(!r.engine.finished());
        QVERIFY(r.engine.playing());
        QVERIFY(!gateAsked);
    }

    void shorterTextPullsTheOffsetBack()
    {
        Rig r(1000, 100);
        r.engine.setOffset(900);
        r.engine.play(0);
        // The offset of 900 now lies past the end, so the next tick pulls it back to 250 and
        // finishes.
        r.engine.setContentHeight(300); // smaller letters while playing: end offset 250
        r.engine.tick(0.016);
        QCOMPARE(r.engine.offset(), 250.0);
        QVERIFY(r.engine.finished());
        // While paused nothing changes until play, which starts again from the top.
        r.engine.setOffset(900);
        r.engine.tick(0.016);
        QCOMPARE(r.engine.offset(), 900.0);
        r.engine.play(0);
        QCOMPARE(r.engine.offset(), 0.0);
    }

    void nudge()
    {
        Rig r(200, 100); // end 150
        r.engine.setOffset(120);
        r.engine.nudge(-1000);
        QCOMPARE(r.engine.offset(), 0.0);
        // Set by hand at offset 0, to show that a nudge landing on the end leaves the flag alone
        // while one moving off it clears it.
        r.engine.setFinished(true);
        r.engine.nudge(1000);
        QCOMPARE(r.engine.offset(), 150.0);
        QVERIFY(r.engine.finished()); // at the end it keeps its value
        r.engine.nudge(-10);
        QVERIFY(!r.engine.finished());
        // NaN is ignored, leaving 150 - 10 = 140.
        r.engine.nudge(qQNaN());
        QCOMPARE(r.engine.offset(), 140.0);
    }

    void progress()
    {
        // The end offset is 0 here, so progress must be 0 and not a division by zero.
        Rig r(40, 100);
        r.engine.setOffset(10);
        QCOMPARE(r.engine.progress(), 0.0);
        Rig s(200, 100);
        s.engine.setOffset(75);
        QCOMPARE(s.engine.progress(), 0.5);
        // setOffset accepts values past the end; progress is what gets limited to 1.
        s.engine.setOffset(500);
        QCOMPARE(s.engine.progress(), 1.0);
    }

    void countdownRunsOnItsTimerAndCanBeCancelled()
    {
        Rig r(10000, 100);
        r.engine.toggle(3);
        QCOMPARE(r.engine.countdown(), 3);
        QVERIFY(!r.engine.playing());
        r.engine.play(3); // changes nothing while counting down
        QCOMPARE(r.engine.countdown(), 3);
        r.countTimer->fire();
        QCOMPARE(r.engine.countdown(), 2);
        r.engine.toggle(3); // cancels
        QCOMPARE(r.engine.countdown(), 0);
        QVERIFY(!r.engine.playing());
        QVERIFY(!r.engine.countdownTimerActive());
        r.countTimer->fire(); // the second that would have come
        QVERIFY(!r.engine.playing());

        r.engine.play(3);
        // The third firing takes the count from 1 to 0 and starts the scrolling.
        for (int second = 0; second < 3; ++second)
            r.countTimer->fire();
        QVERIFY(r.engine.playing());
        QCOMPARE(r.engine.countdown(), 0);
        QVERIFY(!r.engine.countdownTimerActive());
        // The clock has stood still since play began, so the tick sees exactly 1/60 s.
        r.now += 1.0 / 60;
        r.tickTimer->fire(); // moves by the time the clock says passed
        QCOMPARE(r.engine.offset(), 0.5);
        r.engine.pause();
        QVERIFY(!r.engine.tickTimerActive() && !r.engine.countdownTimerActive());
        r.now += 1;
        r.tickTimer->fire();
        QCOMPARE(r.engine.offset(), 0.5);
    }

    // The engine an application makes runs on Qt's timers and its own clock.
    void qtTimersDriveTheText()
    {
        ScrollEngine engine;
        engine.setContentHeight(10000);
        engine.setViewHeight(100);
        engine.play(0);
        QVERIFY(engine.tickTimerActive());
        // Runs the event loop while it waits, without which Qt's timers could not fire. No speed
        // is set, so this also needs the engine's default to be above 0.
        QTRY_VERIFY(engine.offset() > 0);
        engine.pause();
        QVERIFY(!engine.tickTimerActive() && !engine.countdownTimerActive());
    }
};

// Provides a QCoreApplication, enough for timers, so no display is needed.
QTEST_GUILESS_MAIN(TestScrollEngine)
#include "tst_scrollengine.moc"
