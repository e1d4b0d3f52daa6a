#pragma once

#include <QString>

// The prompter's text as it is laid out for showing, measured for the model.
class TextMeasurer {
public:
    // What a layout's lines depend on.
    struct Style {
        double fontSize = 20;
        double lineSpacing = 1;
        bool alignLeft = false;
        double width = 0;
        friend bool operator==(const Style &, const Style &) = default;
    };
    virtual ~TextMeasurer() = default;
    // The width of the box the prompter shows its text in; 0 until it has been measured.
    [[nodiscard]] virtual double width() const = 0;
    // Height, rounded up to a whole point, of `text` up to (not including) the position
    // `end`, laid out as the prompter shows it now.
    [[nodiscard]] virtual double heightUpTo(const QString &text, qsizetype end) = 0;
};
