#include "layout/promptlayout.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "core/displaystate.h"
#include "core/prefs.h"
#include "core/script.h"
#include "core/scriptstore.h"

namespace {
// Texts handed around are usually copies of one buffer, which spares comparing a
// long script on every frame.
bool sameText(const QString &a, const QString &b)
{
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}
} // namespace

PromptLayout::PromptLayout(Sources sources, QObject *parent)
    : QObject(parent)
    , sources_(std::move(sources))
    , style_(shownStyle())
{
    connect(&sources_.prefs, &Prefs::changed, this, [this](Prefs::Key key) {
        if (std::ranges::find(PromptStyle::keys, key) != std::end(PromptStyle::keys))
            refresh();
        else if (key == Prefs::Key::PanelWidth && measuredWidth_ <= 0)
            invalidate();
    });
    // The prompter went full screen or came back: each display has its own letter size.
    connect(&sources_.display, &DisplayState::changed, this, &PromptLayout::refresh);
    connect(&sources_.store, &ScriptStore::scriptsChanged, this, &PromptLayout::invalidate);
    connect(&sources_.store, &ScriptStore::currentIdChanged, this, &PromptLayout::invalidate);
    // Whatever the lines were laid out again for, the reader's place stays on top.
    if (sources_.relaidOut)
        connect(this, &PromptLayout::linesChanged, this, [this] { sources_.relaidOut(); });
    nextSlice_.setInterval(0);
    connect(&nextSlice_, &QTimer::timeout, this, [this] { layOutSlice(false, sliceMs); });
}

PromptStyle PromptLayout::shownStyle() const
{
    return PromptStyle::fromPrefs(sources_.prefs, sources_.display.fullScreen());
}

void PromptLayout::setWidth(double width)
{
    if (width == measuredWidth_)
        return;
    measuredWidth_ = width;
    // The panel measured it and asks for the lines next; others hear of the new
    // lines from linesChanged().
    stale_ = true;
}

double PromptLayout::boxWidth() const
{
    return measuredWidth_ > 0 ? measuredWidth_ : sources_.prefs.panelWidth();
}

void PromptLayout::refresh()
{
    const PromptStyle style = shownStyle();
    if (style == style_)
        return;
    style_ = style;
    invalidate();
}

void PromptLayout::invalidate()
{
    stale_ = true;
    Q_EMIT changed();
}

const PrompterLayout &PromptLayout::lines()
{
    if (stale_)
        bringUpToDate();
    return layout_;
}

const PrompterLayout &PromptLayout::completeLines()
{
    (void)lines();
    if (!layout_.isComplete()) {
        nextSlice_.stop();
        const int known = layout_.lineCount();
        layout_.setContent(layout_.text(), layout_.style()); // the rest of it
        // With 40 lines known before, this reports 39, the index of the last of them, as that line
        // may have changed too.
        Q_EMIT linesChanged(std::max(0, known - 1));
    }
    return layout_;
}

void PromptLayout::bringUpToDate()
{
    stale_ = false;
    style_ = shownStyle();
    const std::optional<Script> current = sources_.store.current();
    const QString text = current && !current->text.isEmpty() ? current->text : Script::emptyText();
    const TextMeasurer::Style style = style_.layoutAt(boxWidth());
    const bool little = layout_.freshCharacters(text, style) <= wholeLayoutLimit;
    const int known = layout_.lineCount();
    const bool afresh = layout_.beginContent(text, style);
    if (afresh)
        ++layoutsMade_;
    else if (layout_.isComplete())
        return;
    if (text.size() > wholeLayoutLimit) {
        layOutSlice(afresh, little ? editSliceMs : sliceMs); // the first lines at once
        return;
    }
    nextSlice_.stop();
    layout_.setContent(text, style);
    Q_EMIT linesChanged(afresh ? 0 : std::max(0, known - 1));
}

void PromptLayout::layOutSlice(bool afresh, int ms)
{
    const int known = layout_.lineCount();
    const bool complete =
        layout_.continueLayout(std::chrono::steady_clock::now() + std::chrono::milliseconds(ms));
    if (complete)
        nextSlice_.stop();
    else if (!nextSlice_.isActive())
        nextSlice_.start();
    // The last line known so far was cut off at the end of the slice.
    if (afresh || layout_.lineCount() != known)
        Q_EMIT linesChanged(afresh ? 0 : std::max(0, known - 1));
}

double PromptLayout::heightUpTo(const QString &text, qsizetype end)
{
    const PrompterLayout &shown = lines();
    // Another text is measured in other_ with the same style and width, so both heights are
    // comparable and layout_ stays untouched.
    if (sameText(shown.text(), text))
        return shown.heightUpTo(end);
    other_.setContent(text, shown.style());
    return other_.heightUpTo(end);
}

std::optional<TextMeasurer::Place> PromptLayout::placeAt(double offset) const
{
    const PrompterLayout &lines = layout_;
    if (lines.lineCount() == 0 || lines.lineHeight() <= 0 || !std::isfinite(offset))
        return std::nullopt;
    const double at = std::max(offset, 0.0) / lines.lineHeight();
    // Following glides toward a line's top and comes within a hair of it without ever
    // landing: that line is the one on top.
    const double whole = std::floor((std::max(offset, 0.0) + placeTolerance) / lines.lineHeight());
    // An offset below the lines laid out so far is in text not yet laid out.
    if (whole >= lines.lineCount() && !lines.isComplete())
        return std::nullopt;
    const int line = int(std::min(whole, double(lines.lineCount() - 1)));
    return Place{lines.lineStarts()[size_t(line)], std::clamp(at - line, 0.0, 1.0)};
}

std::optional<double> PromptLayout::offsetOf(const Place &place) const
{
    const PrompterLayout &lines = layout_;
    if (lines.lineCount() == 0)
        return std::nullopt;
    if (!lines.isComplete() && place.position >= lines.laidOutTo())
        return std::nullopt;
    return (lines.lineOf(place.position) + place.fraction) * lines.lineHeight();
}
