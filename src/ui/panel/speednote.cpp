#include "ui/panel/speednote.h"

#include <QLocale>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "core/prefs.h"

namespace {
// Beyond this a figure says nothing a reader could use.
constexpr double maxWordsPerMinute = 1.0e6;
} // namespace

SpeedNote::SpeedNote(Prefs &prefs, std::function<std::optional<double>()> wordsPerMinute,
                     QObject *parent)
    : QObject(parent)
    , prefs_(prefs)
    , wordsPerMinute_(std::move(wordsPerMinute))
    , fade_(new QVariantAnimation(this))
{
    // Full strength while held, then down to nothing.
    const double total = holdMs + fadeMs;
    fade_->setDuration(holdMs + fadeMs);
    fade_->setStartValue(1.0);
    fade_->setKeyValueAt(holdMs / total, 1.0);
    fade_->setEndValue(0.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        opacity_ = value.toDouble();
        Q_EMIT changed();
    });
    connect(fade_, &QVariantAnimation::finished, this, [this] {
        text_.clear();
        opacity_ = 0;
        Q_EMIT changed();
    });
    prefs_.watch(this, {Prefs::Key::Speed}, [this] { speedChanged(); });
    // Following the reader leaves the speed unused: a note about it would mislead.
    prefs_.watch(this, {Prefs::Key::Follow}, [this] {
        if (prefs_.follow() && !text_.isEmpty()) {
            fade_->stop();
            text_.clear();
            opacity_ = 0;
            Q_EMIT changed();
        }
    });
}

void SpeedNote::speedChanged()
{
    if (prefs_.follow())
        return;
    text_ = textFor(prefs_.speed(), wordsPerMinute_ ? wordsPerMinute_() : std::nullopt);
    opacity_ = 1;
    // Each change starts the moment of holding again.
    fade_->stop();
    fade_->start();
    Q_EMIT changed();
}

QString SpeedNote::textFor(double speed, std::optional<double> wordsPerMinute)
{
    const QString shown = QLocale().toString(speed, 'g', 3);
    if (!wordsPerMinute || !std::isfinite(*wordsPerMinute) || !(*wordsPerMinute > 0))
        return tr("Speed %1").arg(shown);
    return tr("Speed %1  \u00B7  about %2 words a minute")
        .arg(shown)
        .arg(std::lround(std::min(*wordsPerMinute, maxWordsPerMinute)));
}
