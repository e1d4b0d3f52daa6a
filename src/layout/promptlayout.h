#pragma once

#include <QObject>
#include <QTimer>

#include "core/promptstyle.h"
#include "core/textmeasurer.h"
#include "layout/prompterlayout.h"

// The current script laid out once for the prompter's style and box width, shared
// by everything that shows or measures it: the panel draws it, the follow target
// and the paragraph jumps measure it, the phone mirrors its lines. It is laid out
// again only when the script's text, the style or the width changes, and only when
// someone asks for the lines.
class PromptLayout final : public QObject, public TextMeasurer {
    Q_OBJECT
public:
    // A layout that would take more characters than this afresh is made a slice at a
    // time between events, so a long script never holds the event loop for long.
    static constexpr qsizetype wholeLayoutLimit = 50'000;
    static constexpr int sliceMs = 8;
    // A long script with little to lay out again (an edit) is laid out in one go up
    // to this long; only an edit that moves every line after it in a long paragraph
    // takes longer, and its rest follows a slice at a time.
    static constexpr int editSliceMs = 40;
    // A line's top this close (in points) above the offset counts as the top line.
    static constexpr double placeTolerance = 0.5;

    // The display decides between the panel's and the full-screen letter size.
    explicit PromptLayout(Sources sources, QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(PromptLayout)

    // The width of the panel's text box, as the panel measured it. The lines are
    // laid out at it when next asked for.
    void setWidth(double width);
    // The measured width; 0 until the panel has measured its box.
    [[nodiscard]] double width() const override { return measuredWidth_; }
    // The width the text is laid out at: the measured one, or until there is one,
    // the panel width setting (the phone may ask before the panel was ever shown).
    [[nodiscard]] double boxWidth() const;
    // Reads the style again (the prompter went full screen or came back).
    void refresh();

    // The style of the prompter as it shows now.
    [[nodiscard]] const PromptStyle &style() const { return style_; }
    // The lines of the current script, brought up to date first. A long script is
    // laid out a slice at a time: until linesChanged() says it is complete, the
    // lines hold the part laid out so far.
    [[nodiscard]] const PrompterLayout &lines();
    // The same, laid out to the end before returning.
    [[nodiscard]] const PrompterLayout &completeLines();
    // The lines as last laid out, without bringing them up to date.
    [[nodiscard]] const PrompterLayout &laidOut() const { return layout_; }
    // How many times the text has been laid out (afresh, or again after an edit).
    [[nodiscard]] int layoutsMade() const { return layoutsMade_; }

    [[nodiscard]] double heightUpTo(const QString &text, qsizetype end) override;
    [[nodiscard]] QString laidOutText() const override { return layout_.text(); }
    [[nodiscard]] std::optional<Place> placeAt(double offset) const override;
    [[nodiscard]] std::optional<double> offsetOf(const Place &place) const override;

Q_SIGNALS:
    // The script or its style changed: what shows the text draws it again.
    void changed();
    // Lines were laid out: every line from `firstLine` on is new (0: all of them).
    void linesChanged(int firstLine);

private:
    void invalidate();
    void bringUpToDate();
    void layOutSlice(bool afresh, int ms);

    [[nodiscard]] PromptStyle shownStyle() const;

    Sources sources_;
    PromptStyle style_;
    double measuredWidth_ = 0;
    bool stale_ = true;
    int layoutsMade_ = 0;
    PrompterLayout layout_;
    // Measures a text other than the current script (one the tracker still holds).
    PrompterLayout other_;
    QTimer nextSlice_;
};
