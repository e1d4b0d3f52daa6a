#pragma once

#include "prompterlayout.h"
#include "textmeasurer.h"

// Answers the follow target's question from one cached layout of the whole text,
// laid out again only when the text or the style changes.
class LayoutMeasurer : public TextMeasurer {
public:
    [[nodiscard]] double heightUpTo(const QString &text, qsizetype end,
                                    const Style &style) override;
    [[nodiscard]] const PrompterLayout &layout() const { return layout_; }

private:
    PrompterLayout layout_;
};
