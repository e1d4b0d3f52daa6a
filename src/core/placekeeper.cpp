#include "core/placekeeper.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

#include "core/scrollengine.h"

PlaceKeeper::PlaceKeeper(ScrollEngine &engine, QObject *parent)
    : QObject(parent)
    , engine_(engine)
{
    connect(&engine_, &ScrollEngine::offsetChanged, this, &PlaceKeeper::offsetMoved);
    connect(&engine_, &ScrollEngine::finishedChanged, this, [this] {
        if (!restoring_)
            finished_ = engine_.finished();
    });
    // The end moves with the text's height and the box's: the offset keeps within it.
    connect(&engine_, &ScrollEngine::contentHeightChanged, this, &PlaceKeeper::restore);
    connect(&engine_, &ScrollEngine::viewHeightChanged, this, &PlaceKeeper::restore);
}

void PlaceKeeper::setMeasurer(TextMeasurer *measurer)
{
    measurer_ = measurer;
    place_.reset();
    unresolvedFrom_.reset();
    record();
}

void PlaceKeeper::offsetMoved()
{
    // While the place's lines are still being laid out, the offset cannot tell where
    // it is in the text: the motion is added once they are.
    if (!restoring_ && !unresolvedFrom_)
        note();
}

void PlaceKeeper::record()
{
    unresolvedFrom_.reset();
    note();
}

void PlaceKeeper::note()
{
    if (!measurer_)
        return;
    const std::optional<Place> place = measurer_->placeAt(engine_.offset());
    if (!place)
        return;
    place_ = place;
    text_ = measurer_->laidOutText();
    finished_ = engine_.finished();
}

void PlaceKeeper::relaidOut()
{
    restore();
}

void PlaceKeeper::resume(const Place &place, const QString &text)
{
    if (place.position < 0 || place.position > text.size())
        return;
    place_ = place;
    text_ = text;
    finished_ = false;
    unresolvedFrom_.reset();
    restore();
}

QString PlaceKeeper::describe(const Place &place)
{
    return QStringLiteral("%1 %2").arg(place.position).arg(place.fraction, 0, 'f', 4);
}

std::optional<PlaceKeeper::Place> PlaceKeeper::parse(const QString &text)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return std::nullopt;
    bool positionOk = false;
    bool fractionOk = false;
    const qsizetype position = parts[0].toLongLong(&positionOk);
    const double fraction = parts[1].toDouble(&fractionOk);
    if (!positionOk || !fractionOk || position < 0 || !(fraction >= 0 && fraction < 1))
        return std::nullopt;
    return Place{position, fraction};
}

void PlaceKeeper::restore()
{
    if (!measurer_ || !place_ || restoring_)
        return;
    const QString text = measurer_->laidOutText();
    // Nothing laid out yet (a place resumed at start): the place waits for the lines.
    if (text.isEmpty() && !text_.isEmpty())
        return;
    if (text.size() != text_.size() || (text.constData() != text_.constData() && text != text_)) {
        place_->position = positionAfterEdit(text_, text, place_->position);
        text_ = text;
    }
    const std::optional<double> at = measurer_->offsetOf(*place_);
    if (!at) {
        if (!unresolvedFrom_)
            unresolvedFrom_ = engine_.offset();
        return;
    }
    double target = *at;
    // What moved the text while its lines were laid out moves it from the place.
    const double moved = unresolvedFrom_ ? engine_.offset() - *unresolvedFrom_ : 0;
    unresolvedFrom_.reset();
    const double end = engine_.endOffset();
    target = std::clamp(target + moved, 0.0, end);
    restoring_ = true;
    engine_.setOffset(target);
    engine_.setFinished(finished_ && target >= end - endTolerance);
    restoring_ = false;
    if (moved != 0)
        note(); // the place is where that motion took it
}

qsizetype PlaceKeeper::positionAfterEdit(const QString &before, const QString &after,
                                         qsizetype position)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    if (position < head)
        return position;
    qsizetype tail = 0;
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    if (position >= before.size() - tail)
        return std::min(position + (after.size() - before.size()), after.size());
    return head;
}
