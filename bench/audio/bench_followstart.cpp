// Prints the UI thread's largest stall while follow mode starts listening and
// while the voice gate starts: a 1 ms timer runs on the main thread, and the
// largest gap between two of its ticks, from the start request until listening
// began and a second after, is the stall a user would see as a frozen panel. On
// a busy machine that gap also holds the time the thread waited for a core, so
// the longest single event the main thread handled (the start call included)
// is printed too: that part is the code's own.
// Run it inside tests/e2e/session.sh --audio (it needs a sound server).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "audio/pulseaudioinput.h"
#include "core/voicegate.h"
#include "core/wordtracker.h"
#include "speech/pocketsphinxservice.h"

namespace {

// Times every event the main thread handles, outermost only: the longest one is
// the stall our own code causes, apart from the machine's scheduling.
class TimedApplication : public QCoreApplication {
public:
    using QCoreApplication::QCoreApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        if (depth_++ > 0) {
            const bool handled = QCoreApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        QElapsedTimer t;
        t.start();
        const bool handled = QCoreApplication::notify(receiver, event);
        longestEventMs = std::max(longestEventMs, double(t.nsecsElapsed()) / 1e6);
        --depth_;
        return handled;
    }
    double longestEventMs = 0;

private:
    int depth_ = 0;
};

constexpr int rounds = 5;
constexpr int settleMs = 1000;
constexpr int timeoutMs = 10000;

struct Stall {
    double largestMs = 0;
    double eventMs = 0; // the longest single event handled meanwhile
    double callMs = 0;  // inside the start call itself
    double readyMs = 0; // from the start request until listening
};

// Runs `start`, then the event loop until `ready` holds and a second longer,
// while timing the main thread's largest gap between 1 ms ticks.
Stall measure(const std::function<void()> &start, const std::function<bool()> &ready)
{
    Stall stall;
    QElapsedTimer clock;
    qint64 last = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        stall.largestMs = std::max(stall.largestMs, double(now - last) / 1e6);
        last = now;
    });
    auto *app = static_cast<TimedApplication *>(QCoreApplication::instance());
    ticker.start();
    app->longestEventMs = 0;
    clock.start();
    start();
    stall.callMs = double(clock.nsecsElapsed()) / 1e6;
    while (!ready() && clock.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    stall.readyMs = double(clock.nsecsElapsed()) / 1e6;
    while (clock.elapsed() < stall.readyMs + settleMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    stall.eventMs = std::max(app->longestEventMs, stall.callMs);
    return stall;
}

void report(const char *what, const QList<Stall> &stalls)
{
    double worst = 0, event = 0, ready = 0;
    for (const Stall &s : stalls) {
        worst = std::max(worst, s.largestMs);
        event = std::max(event, s.eventMs);
        ready += s.readyMs;
    }
    std::printf("%-20s largest gap between 1 ms ticks %6.1f ms; longest single main-thread "
                "event %5.1f ms; over %d runs (listening after %.0f ms on average)\n",
                what, worst, event, int(stalls.size()), ready / double(stalls.size()));
}

} // namespace

int main(int argc, char **argv)
{
    TimedApplication app(argc, argv);
    // The same measurement with nothing started: what the machine's own load
    // costs the 1 ms timer, to set the figures below against.
    QList<Stall> idle;
    for (int i = 0; i < rounds; ++i)
        idle.append(measure([] {}, [] { return true; }));
    report("nothing started:", idle);

    PocketSphinxService speech;
    WordTracker tracker(&speech, PulseAudioInput::factory());
    tracker.load(QStringLiteral("Good morning and welcome to the quarterly review. Our team "
                                "shipped three new features this spring."));
    QList<Stall> follow;
    for (int i = 0; i < rounds; ++i) {
        follow.append(measure([&] { tracker.start(true); }, [&] { return tracker.running(); }));
        if (!tracker.running()) {
            std::fprintf(stderr, "follow mode did not start: %s\n", qPrintable(tracker.problem()));
            return 1;
        }
        tracker.stop();
    }
    report("follow mode start:", follow);

    VoiceGate gate(PulseAudioInput::factory());
    QList<Stall> voice;
    for (int i = 0; i < rounds; ++i) {
        voice.append(measure([&] { gate.start(); }, [&] { return gate.running(); }));
        gate.stop();
    }
    report("voice gate start:", voice);
    return 0;
}
