#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

// The reading line's marker: a small arrow in each side margin pointing at the
// line where the eye rests. Both sides, so the marker reads the same mirrored
// for a teleprompter glass. It is drawn over the scrolling text on every frame,
// so it stays in the margins: a band across the text would blend a whole line's
// width of pixels 60 times a second.
class ReadingLineMarker {
public:
    // In points at the panel's size; the full-screen prompter scales them.
    static constexpr double arrowWidth = 8;
    static constexpr double arrowHeight = 14;
    static constexpr double arrowGap = 3; // between an arrow's point and the text box
    static constexpr double arrowOpacity = 0.9;

    // `textBox`: the text's box in the painter's coordinates; `line`: the reading
    // line's glyph band in the same coordinates.
    static void draw(QPainter &painter, const QRectF &textBox, const QRectF &line,
                     const QColor &colour, double scale);
};
