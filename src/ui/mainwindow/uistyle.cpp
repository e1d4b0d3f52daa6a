/*
 * Derives caption and heading fonts from a given base font, gives labels their caption size and
 * colour, and builds a sunken divider line.
 */
#include "ui/mainwindow/uistyle.h"

#include <QFrame>
#include <QLabel>

namespace {
constexpr double captionScale = 0.85;
constexpr double secondaryOpacity = 0.62;
constexpr double headingScale = 1.1;
} // namespace

namespace UiStyle {
QFont captionFont(const QFont &base)
{
    QFont f = base;
    // The base must be sized in points, as pointSizeF() is -1 for a font sized in pixels; 10
    // points give 8.5.
    f.setPointSizeF(base.pointSizeF() * captionScale);
    return f;
}

void makeCaption(QLabel *label, bool error)
{
    // From the application's font, so that calling this again changes only the colour.
    label->setFont(captionFont(QFont()));
    QPalette pal = label->palette();
    // Taken from the parent where there is one, because the label's own palette may still hold the
    // red or dimmed colour of an earlier call.
    QColor colour = error ? errorRed
                    : label->parentWidget()
                        ? label->parentWidget()->palette().color(QPalette::WindowText)
                        : pal.color(QPalette::WindowText);
    if (!error)
        colour.setAlphaF(secondaryOpacity);
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

QFont headingFont(const QFont &base)
{
    QFont f = base;
    f.setPointSizeF(base.pointSizeF() * headingScale);
    f.setBold(true);
    return f;
}

QWidget *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}
} // namespace UiStyle
