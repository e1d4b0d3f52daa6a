#pragma once

#include <QColor>
#include <QImage>

#include <map>
#include <optional>

#include "core/wordmatching.h"

class PrompterLayout;
class QPainter;

// The laid-out text rendered into horizontal strips of a few lines each, so that a
// frame only copies the strips it shows instead of drawing every glyph again.
//
// Strips are opaque images of the whole box width (the background colour is baked
// in, so glyph edges blend exactly as they would on the panel), cut at whole device
// pixels of the block. They are made when first shown and dropped once they lie more
// than half a box height away from the shown part; a change of the lit words renders
// again only the strips holding the words whose colour changed.
class StripCache {
public:
    // How a strip is drawn; any change but `cuts` drops every strip.
    struct Style {
        QColor color;
        QColor lit;
        QColor background;
        bool mirrored = false;
        // Upside down: each strip is drawn flipped and the strips are stacked from
        // the bottom of the box up.
        bool flipped = false;
        std::optional<Cuts> cuts;
    };
    // Lines per strip: small enough that a strip renders well within one frame, large
    // enough that a frame copies few of them.
    static constexpr int linesPerStrip = 3;

    explicit StripCache(const PrompterLayout &layout);

    // Everything drawn so far is stale: the layout, the box width or the pixel ratio changed.
    void clear();
    // The strips reaching below `top` (a point of the block) are stale: lines were
    // added there.
    void dropFrom(double top);
    void setStyle(const Style &style);
    [[nodiscard]] const Style &style() const { return style_; }

    // Draws the block moved up by `offset` into the box (0, 0, width, height) of
    // `painter`, whose device has `dpr` device pixels per point. The offset is taken
    // to whole device pixels; flipped, the box is drawn upside down. Returns the offset
    // actually drawn.
    double compose(QPainter &painter, double width, double height, double offset, double dpr);

    // The offset `compose` would draw for `offset`.
    [[nodiscard]] static double snapped(double offset, double dpr);

    [[nodiscard]] std::size_t stripCount() const { return strips_.size(); }
    [[nodiscard]] qsizetype bytes() const;
    // Strips rendered since construction (for tests and measurements).
    [[nodiscard]] int renderCount() const { return renders_; }

private:
    void reset(double width, int stripHeight, double dpr);
    [[nodiscard]] QImage render(int index);
    void dropLinesBetween(qsizetype from, qsizetype to);

    const PrompterLayout &layout_;
    Style style_;
    double width_ = 0;    // points: the mirror turns about the middle of this width
    int pixelWidth_ = 0;  // device pixels
    int stripHeight_ = 0; // device pixels
    double dpr_ = 0;
    std::map<int, QImage> strips_; // by index: strip i covers device rows [i·h, (i+1)·h)
    int renders_ = 0;
};
