#pragma once

#include <QString>

// Measures laid-out prompter text exactly as the panel draws it.
class TextMeasurer {
public:
    struct Style {
        double fontSize = 20;
        double lineSpacing = 1;
        bool alignLeft = false;
        double width = 0;
        friend bool operator==(const Style &, const Style &) = default;
    };
    virtual ~TextMeasurer() = default;
    // Height, rounded up to a whole point, of `text` up to (not including) the position
    // `end`, laid out with `style`.
    [[nodiscard]] virtual double heightUpTo(const QString &text, qsizetype end,
                                            const Style &style) = 0;
};
