#pragma once

#include <QIcon>
#include <QStyle>

// An icon from the desktop's icon theme, or the style's own when the theme has none.
[[nodiscard]] QIcon themeIcon(const QString &name, QStyle::StandardPixmap fallback);
