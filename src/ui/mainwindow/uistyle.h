#pragma once

#include <QColor>
#include <QFont>

class QLabel;
class QWidget;

// The few looks shared by the main window's texts.
namespace UiStyle {
// Messages the user must act on.
inline const QColor errorRed{0xC6, 0x28, 0x28};
// Caption text: a smaller size of the widget's font.
[[nodiscard]] QFont captionFont(const QFont &base);
// A label in caption size, either dimmed (secondary) or red.
void makeCaption(QLabel *label, bool error);
// A section's heading: the widget's font, bold and a little larger.
[[nodiscard]] QFont headingFont(const QFont &base);
// A thin horizontal line between sections.
[[nodiscard]] QWidget *divider(QWidget *parent);
} // namespace UiStyle
