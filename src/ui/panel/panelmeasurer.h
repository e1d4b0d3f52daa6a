#pragma once

#include "layoutmeasurer.h"
#include "textmeasurer.h"

class PrompterPanelController;

// Measures from the layout the panel already made to draw the text, whenever
// that layout holds the same text in the same style; otherwise from a layout
// of its own. A paragraph jump or the follow target in a long script then
// costs a lookup, not a second layout of the whole text (most of a second and
// tens of megabytes for a script at the size limit).
class PanelMeasurer final : public TextMeasurer {
public:
    // Both must outlive the measurer.
    PanelMeasurer(const PrompterPanelController &panel, LayoutMeasurer &fallback)
        : panel_(panel)
        , fallback_(fallback)
    {}

    [[nodiscard]] double heightUpTo(const QString &text, qsizetype end,
                                    const Style &style) override;

private:
    const PrompterPanelController &panel_;
    LayoutMeasurer &fallback_;
};
