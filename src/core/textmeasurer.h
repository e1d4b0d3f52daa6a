#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>

// The prompter's typeface: a family (the system's interface family where it is not
// installed; empty: the default one), "regular", "semibold" or "bold" (empty:
// semibold), and the extra space after each letter in percent of its width.
struct PrompterTypeface {
    QString family;
    QString weight;
    double letterSpacing = 0;
    friend bool operator==(const PrompterTypeface &, const PrompterTypeface &) = default;
};

class DisplayState;
class Prefs;
class ScriptStore;

// The prompter's text as it is laid out for showing, measured for the model.
class TextMeasurer {
public:
    // What a measurer of the current script reads (each must outlive it), and what it
    // calls each time it laid the text out again.
    struct Sources {
        const ScriptStore &store;
        const Prefs &prefs;
        const DisplayState &display;
        std::function<void()> relaidOut = {};
    };

    // What a layout's lines depend on.
    using Typeface = PrompterTypeface;
    struct Style {
        // Written as {size, spacing, alignLeft, width} where the typeface is the default
        // and cue notes are plain text.
        Style(double fontSize = 20, double lineSpacing = 1, bool alignLeft = false,
              double width = 0, Typeface typeface = {}, bool cueNotes = false)
            : fontSize(fontSize)
            , lineSpacing(lineSpacing)
            , alignLeft(alignLeft)
            , width(width)
            , typeface(std::move(typeface))
            , cueNotes(cueNotes)
        {}
        double fontSize;
        double lineSpacing;
        bool alignLeft;
        double width;
        Typeface typeface;
        // Text in [square brackets] is set in italics (see CueNotes).
        bool cueNotes;
        friend bool operator==(const Style &, const Style &) = default;
    };
    virtual ~TextMeasurer() = default;
    // The width of the box the prompter shows its text in; 0 until it has been measured.
    [[nodiscard]] virtual double width() const = 0;
    // Height, rounded up to a whole point, of `text` up to (not including) the position
    // `end`, laid out as the prompter shows it now.
    [[nodiscard]] virtual double heightUpTo(const QString &text, qsizetype end) = 0;

    // Where the reader is, independent of the lines' sizes: the line holding
    // `position` (a position in the text) at the top of the box, moved up by
    // `fraction` (in [0, 1)) of its height.
    struct Place {
        qsizetype position = 0;
        double fraction = 0;
        friend bool operator==(const Place &, const Place &) = default;
    };
    // These answer from the lines as last laid out, without laying anything out.
    // The text they were laid out from.
    [[nodiscard]] virtual QString laidOutText() const { return {}; }
    // The place an offset shows; nothing where no lines are laid out yet.
    [[nodiscard]] virtual std::optional<Place> placeAt(double offset) const
    {
        Q_UNUSED(offset)
        return std::nullopt;
    }
    // The offset that shows `place`; nothing while its line is not laid out yet.
    [[nodiscard]] virtual std::optional<double> offsetOf(const Place &place) const
    {
        Q_UNUSED(place)
        return std::nullopt;
    }
};
