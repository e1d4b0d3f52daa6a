/*
 * Brings the cached layout up to date, then asks it for the height.
 */
#include "layoutmeasurer.h"

double LayoutMeasurer::heightUpTo(const QString &text, qsizetype end, const Style &style)
{
    layout_.setContent(text, style);
    return layout_.heightUpTo(end);
}
