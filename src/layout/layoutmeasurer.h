#pragma once

#include <functional>

#include "prompterlayout.h"
#include "textmeasurer.h"

// Answers the follow target's question from one cached layout of the whole text,
// laid out again only when the text or the style changes.
class LayoutMeasurer : public TextMeasurer {
public:
    [[nodiscard]] double heightUpTo(const QString &text, qsizetype end,
                                    const Style &style) override;
    [[nodiscard]] const PrompterLayout &layout() const { return layout_; }

    // Another layout that often holds the very text and style asked about (the
    // panel's); while it does, questions are answered from it, so a long script is
    // not laid out twice. May return null.
    void setSharedLayout(std::function<const PrompterLayout *()> shared)
    {
        shared_ = std::move(shared);
    }

private:
    PrompterLayout layout_;
    std::function<const PrompterLayout *()> shared_;
};
