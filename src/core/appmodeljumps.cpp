#include "core/appmodel.h"

#include <algorithm>

#include "core/markers.h"
#include "core/paragraphjump.h"
#include "core/readingline.h"

// Putting a place of the script on the prompter's reading line: by paragraph, by
// marker, from the editor's caret or at the next word to say, so that the text,
// the follow position and the reader's place move together.

void AppModel::nextParagraph()
{
    jumpToParagraph(true);
}

void AppModel::previousParagraph()
{
    jumpToParagraph(false);
}

void AppModel::nextMarker()
{
    if (const std::optional<Script> current = store_->current())
        jumpAmong(Markers::positions(Markers::find(current->text)), true);
}

void AppModel::previousMarker()
{
    if (const std::optional<Script> current = store_->current())
        jumpAmong(Markers::positions(Markers::find(current->text)), false);
}

void AppModel::goToMarker(qsizetype index)
{
    const std::optional<Script> current = store_->current();
    if (!current)
        return;
    const QList<Markers::Marker> markers = Markers::find(current->text);
    if (index >= 0 && index < markers.size())
        placeParagraph(current->text, markers[index].position);
}

void AppModel::promptFrom(qsizetype position)
{
    const std::optional<Script> current = store_->current();
    if (!current)
        return;
    if (!panel_->isVisible())
        togglePanel();
    const QString &text = current->text;
    const std::optional<qsizetype> start =
        ParagraphJump::holding(ParagraphJump::starts(text), text, position);
    if (start)
        placeParagraph(text, *start);
}

void AppModel::jumpToParagraph(bool forward)
{
    if (const std::optional<Script> current = store_->current())
        jumpAmong(ParagraphJump::starts(current->text), forward);
}

void AppModel::jumpAmong(const QList<qsizetype> &starts, bool forward)
{
    const std::optional<Script> current = store_->current();
    // Before the text was ever laid out there is nothing to measure.
    if (!current || !canMeasure())
        return;
    const QString &text = current->text;
    // A paragraph's first line sits where the text starts when the text has moved
    // up by the height of everything before it: the follow target's own measure.
    const ParagraphJump::OffsetOf offsetOf = [this, &text](qsizetype pos) {
        return measurer_->heightUpTo(text, pos);
    };
    const double offset = engine_->offset();
    const std::optional<qsizetype> to =
        forward ? ParagraphJump::next(starts, offsetOf, offset)
                : ParagraphJump::previous(starts, offsetOf, offset, lineHeight());
    if (forward && !to)
        return;
    placeParagraph(text, to);
}

void AppModel::placeParagraph(const QString &text, std::optional<qsizetype> to)
{
    // Above the first paragraph there is only the top.
    const qsizetype position = to.value_or(0);
    if (!canMeasure()) {
        // A prompter shown for the first time lays its text out a moment later:
        // the place keeper puts the paragraph at the top as soon as it has.
        place_->resume({position, 0}, text);
        followFrom(text, position);
        return;
    }
    const double end = engine_->endOffset();
    const double target = std::clamp(to ? measurer_->heightUpTo(text, position) : 0.0, 0.0, end);
    engine_->setOffset(target);
    if (target < end)
        engine_->setFinished(false);
    followFrom(text, position);
}

void AppModel::followFrom(const QString &text, qsizetype position)
{
    tracker_->load(text);
    const QList<TextRange> &ranges = tracker_->ranges();
    const auto first =
        std::lower_bound(ranges.cbegin(), ranges.cend(), position,
                         [](const TextRange &r, qsizetype at) { return r.lower < at; });
    tracker_->setSpoken(first - ranges.cbegin());
}

void AppModel::moveToWord(qsizetype word)
{
    const std::optional<Script> current = store_->current();
    if (!current)
        return;
    tracker_->load(current->text);
    const QList<TextRange> &ranges = tracker_->ranges();
    if (word < 0 || word >= ranges.size())
        return;
    if (canMeasure()) {
        // Where following puts a word: its line on the reading line.
        const double h = measurer_->heightUpTo(current->text, ranges[word].upper);
        const double end = engine_->endOffset();
        const double target = std::clamp(h - lineHeight() - readingLineDepth(), 0.0, end);
        engine_->setOffset(target);
        if (target < end)
            engine_->setFinished(false);
    }
    tracker_->setSpoken(word);
}

std::optional<double> AppModel::followTarget() const
{
    if (!prefs_->follow() || !tracker_->running())
        return std::nullopt;
    const std::optional<Cuts> cuts = tracker_->cuts();
    if (!cuts)
        return std::nullopt;
    double h = 0;
    if (cuts->nextEnd > 0 && canMeasure())
        h = measurer_->heightUpTo(tracker_->text(), cuts->nextEnd);
    // The next word's line sits on the reading line; the lines above show what
    // was just said.
    return h - lineHeight() - readingLineDepth();
}

double AppModel::readingLineDepth() const
{
    const double line = lineHeight();
    return ReadingLine::index(prefs_->get<Prefs::Key::ReadingLine>(), engine_->viewHeight(), line) *
           line;
}
