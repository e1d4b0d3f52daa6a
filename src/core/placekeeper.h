#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "core/textmeasurer.h"

class ScrollEngine;

// Keeps the reader's place as a place in the text rather than in points. Each move
// of the engine's offset notes the character at the top line and how much of that
// line has passed; when the lines are laid out again (another letter size, width,
// spacing or screen, or an edit of the text) the offset is derived again from that
// place, so the same words stay on the top line.
class PlaceKeeper final : public QObject {
    Q_OBJECT
public:
    using Place = TextMeasurer::Place;

    // An offset this close (in points) below the end has reached it: following glides
    // toward the end and never quite lands on it.
    static constexpr double endTolerance = 0.5;

    explicit PlaceKeeper(ScrollEngine &engine, QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(PlaceKeeper)

    // What lays the text out and answers for its lines; null: no place is kept.
    void setMeasurer(TextMeasurer *measurer);
    // Notes the place the offset shows now (also when the offset did not change).
    void record();
    // The lines were laid out again: moves the offset back to the place.
    void relaidOut();
    // A place kept from an earlier run, in `text`: the offset goes there at once, or
    // as soon as that text is laid out.
    void resume(const Place &place, const QString &text);

    // The place as the settings keep it, "position fraction", and back.
    [[nodiscard]] static QString describe(const Place &place);
    [[nodiscard]] static std::optional<Place> parse(const QString &text);

    // The place kept, or nothing before one was noted.
    [[nodiscard]] std::optional<Place> place() const { return place_; }

    // Where `position` in `before` is after the text became `after`: moved with the
    // text after an edit, kept before it, and at the start of the changed part when
    // it lay inside it.
    [[nodiscard]] static qsizetype positionAfterEdit(const QString &before, const QString &after,
                                                     qsizetype position);

private:
    void offsetMoved();
    void note();
    void restore();

    ScrollEngine &engine_;
    TextMeasurer *measurer_ = nullptr;
    std::optional<Place> place_;
    QString text_; // the text the place is a place in
    // Whether the text had finished at the place: a new layout keeps it finished only
    // where the end is still reached.
    bool finished_ = false;
    // While the place's lines are still being laid out, the motion since then (from
    // this offset) is added once they are.
    std::optional<double> unresolvedFrom_;
    bool restoring_ = false;
};
