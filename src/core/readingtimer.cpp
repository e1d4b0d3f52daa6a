/*
 * Times a reading by watching the scroll engine: when its playing or countdown state changes,
 * update() opens or closes a run, and closed runs add up in banked_. A snapshot from reading()
 * takes the elapsed time first, then the share done, and derives the time left and the lead from
 * those two, so its figures agree with one another. text() and toJson() work on such a snapshot
 * alone and touch no live state. The refresh timer counts nothing itself; it only announces that a
 * new snapshot would differ.
 */
#include "core/readingtimer.h"

#include <QCoreApplication>

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/prefs.h"
#include "core/scriptstore.h"
#include "core/scrollengine.h"
#include "core/wordtracker.h"

namespace {

constexpr double secondsPerMinute = 60;
constexpr long long secondsPerHour = 3600;

double steadySeconds()
{
    using namespace std::chrono;
    // The clock's zero point is arbitrary, so only differences between two readings mean anything;
    // setting the system time does not disturb them.
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace

ReadingTimer::ReadingTimer(ScrollEngine &engine, WordTracker &tracker, const Prefs &prefs,
                           const ScriptStore &store, Clock clock, QObject *parent)
    : QObject(parent)
    , engine_(engine)
    , tracker_(tracker)
    , prefs_(prefs)
    , store_(store)
    , clock_(clock ? std::move(clock) : Clock(steadySeconds))
{
    // The interval is set here, but only update() starts the timer, so nothing ticks while paused.
    refresh_.setInterval(refreshMs);
    connect(&refresh_, &QTimer::timeout, this, &ReadingTimer::changed);
    connect(&engine_, &ScrollEngine::playingChanged, this, &ReadingTimer::update);
    connect(&engine_, &ScrollEngine::countdownChanged, this, &ReadingTimer::update);
    // The way still to go changes when the text is measured or moved by hand; while
    // it plays, the refresh covers it.
    connect(&engine_, &ScrollEngine::contentHeightChanged, this, &ReadingTimer::changed);
    connect(&engine_, &ScrollEngine::viewHeightChanged, this, &ReadingTimer::changed);
    connect(&engine_, &ScrollEngine::offsetChanged, this, [this] {
        if (!running())
            Q_EMIT changed();
    });
    // The target and the mode change what is shown while paused too.
    connect(&store_, &ScriptStore::scriptsChanged, this, &ReadingTimer::changed);
    connect(&store_, &ScriptStore::currentIdChanged, this, &ReadingTimer::changed);
    connect(&prefs_, &Prefs::changed, this, [this](Prefs::Key key) {
        using Key = Prefs::Key;
        // Voice and Follow choose the branch in left(), and Follow also the measure in done().
        if (key == Key::Speed || key == Key::Voice || key == Key::Follow)
            Q_EMIT changed();
    });
}

bool ReadingTimer::running() const
{
    // A countdown still above zero means the text is not yet being read, even if the engine
    // already reports playing.
    return engine_.playing() && engine_.countdown() == 0;
}

void ReadingTimer::update()
{
    // Acts only on a change of state, so repeated signals are harmless: a countdown going from 3
    // to 2 finds no open run and merely emits.
    const bool run = running();
    if (run && !runningSince_) {
        runningSince_ = clock_();
        refresh_.start();
    } else if (!run && runningSince_) {
        // The clock can be supplied from outside; one that steps back adds nothing rather than
        // taking away time already banked.
        banked_ += std::max(0.0, clock_() - *runningSince_);
        runningSince_.reset();
        refresh_.stop();
    }
    Q_EMIT changed();
}

void ReadingTimer::reset()
{
    banked_ = 0;
    // A run in progress is restarted, not ended: counting goes on from zero and the refresh timer
    // keeps ticking.
    if (runningSince_)
        runningSince_ = clock_();
    Q_EMIT changed();
}

double ReadingTimer::elapsed() const
{
    return banked_ + (runningSince_ ? std::max(0.0, clock_() - *runningSince_) : 0.0);
}

double ReadingTimer::done() const
{
    // The tracker's figures count only while it holds this very text. The check for an empty word
    // list also keeps the division below from dividing by zero.
    const std::optional<Script> current = store_.current();
    // Follow mode counts words, as the reader says them; the text's position lags a line.
    if (prefs_.follow() && current && tracker_.text() == current->text &&
        !tracker_.words().isEmpty())
        return std::clamp(double(tracker_.spoken()) / double(tracker_.words().size()), 0.0, 1.0);
    return std::clamp(engine_.progress(), 0.0, 1.0);
}

// Tries the reader's own pace first, then an assumed one. With 30 seconds read and a quarter done,
// the rest takes 30 * 0.75 / 0.25 = 90 seconds.
std::optional<double> ReadingTimer::left(double elapsed, double done) const
{
    if (done >= 1)
        return 0.0;
    const bool steady = !prefs_.voice() && !prefs_.follow();
    if (!steady && elapsed >= minSecondsForPace && done > 0)
        return elapsed * (1 - done) / done;
    // Reached in follow mode before the pace is usable. For 300 words with a tenth done, 270
    // remain, and 270 / 150 * 60 gives 108 seconds.
    if (prefs_.follow()) {
        // The tracker's words are the script's, counted once when it was loaded.
        const std::optional<Script> current = store_.current();
        if (!current || tracker_.text() != current->text)
            return std::nullopt;
        const double words = double(tracker_.words().size()) * (1 - done);
        return words / readAloudWordsPerMinute * secondsPerMinute;
    }
    // Steady motion, and voice mode before the reader's pace is known: the set speed
    // over the way still to go.
    const double speed = engine_.speed ? engine_.speed() : 0;
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds.
    if (!(speed > 0) || !std::isfinite(speed))
        return std::nullopt;
    return std::max(0.0, engine_.endOffset() - engine_.offset()) / speed;
}

ReadingTimer::Reading ReadingTimer::reading() const
{
    Reading r;
    r.elapsed = elapsed();
    const double share = done();
    r.left = left(r.elapsed, share);
    if (const std::optional<Script> current = store_.current())
        r.target = current->reading.targetSeconds;
    // Compares the time the target allots to the share done with the time used: half of a 300
    // second target read in 140 seconds gives 150 - 140, 10 seconds ahead.
    if (r.target)
        r.lead = *r.target * share - r.elapsed;
    return r;
}

std::optional<double> ReadingTimer::parseClock(const QString &text)
{
    // Splitting keeps empty parts, so "5:" and ":30" are turned down by the length check in the
    // loop, as is an empty text.
    const QStringList parts = text.trimmed().split(u':');
    constexpr qsizetype mostParts = 3; // hours, minutes, seconds
    if (parts.size() > mostParts)
        return std::nullopt;
    // A bare number counts minutes: "5" is how a presenter writes five minutes.
    double total = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        constexpr qsizetype mostDigits = 4;
        if (part.isEmpty() || part.size() > mostDigits)
            return std::nullopt;
        // isDigit() also accepts the digits of other scripts; the upper bound leaves only 0 to 9.
        for (const QChar c : part)
            if (!c.isDigit() || c.unicode() > u'9')
                return std::nullopt;
        const double value = part.toDouble();
        // Minutes and seconds after the first part stay below 60.
        if (i > 0 && value >= secondsPerMinute)
            return std::nullopt;
        // Each further part shifts the earlier ones up by a factor of 60: "1:02:03" goes 1, 62,
        // 3723.
        total = total * secondsPerMinute + value;
    }
    if (parts.size() == 1)
        total *= secondsPerMinute;
    if (!(total > 0))
        return std::nullopt;
    return total;
}

QString ReadingTimer::clockText(double seconds)
{
    // Rounds to whole seconds before splitting, so 59.6 becomes 1:00 and not 0:60.
    const long long s = std::isfinite(seconds) ? std::llround(std::abs(seconds)) : 0;
    const long long hours = s / secondsPerHour;
    const long long minutes = (s % secondsPerHour) / 60;
    const long long rest = s % 60;
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minutes, 2, 10, QLatin1Char('0'))
            .arg(rest, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
}

QString ReadingTimer::text(const Reading &r)
{
    QString shown = clockText(r.elapsed);
    if (r.left)
        shown += QStringLiteral("  \u00B7  ") + tr("%1 left").arg(clockText(*r.left));
    if (r.lead) {
        // Within half a second either way reads as on time, so the word does not flicker.
        const bool onTime = std::abs(*r.lead) < 0.5;
        // clockText() drops the sign, so the word has to carry it. From half a second on the size
        // rounds to at least 0:01, so "0:00 ahead" cannot appear.
        const QString lead = onTime        ? tr("on time")
                             : *r.lead > 0 ? tr("%1 ahead").arg(clockText(*r.lead))
                                           : tr("%1 behind").arg(clockText(*r.lead));
        shown += QStringLiteral("  \u00B7  ") + lead;
    }
    return shown;
}

QJsonObject ReadingTimer::toJson(const Reading &r)
{
    const auto seconds = [](const std::optional<double> &value) {
        return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
    };
    return QJsonObject{
        {QStringLiteral("elapsed"), r.elapsed},
        {QStringLiteral("left"), seconds(r.left)},
        {QStringLiteral("target"), seconds(r.target)},
        {QStringLiteral("lead"), seconds(r.lead)},
        {QStringLiteral("text"), text(r)},
    };
}
