#pragma once

#include <QString>

// How far the user dragged the panel sideways from the top centre of each screen,
// kept in one text setting as a JSON object of screen names to points ("HDMI-1":
// -240). A screen the user never dragged it on shows it centred; text that is no
// such object (an older or hand-edited file) counts as no offsets at all.
namespace PanelOffsets {

// The offset on `screen`, in points; 0 when none is kept.
[[nodiscard]] double offsetOn(const QString &stored, const QString &screen);
// `stored` with the offset on `screen` set to `offset` (0 forgets it), the other
// screens' offsets kept.
[[nodiscard]] QString withOffset(const QString &stored, const QString &screen, double offset);

} // namespace PanelOffsets
