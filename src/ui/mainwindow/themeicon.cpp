/*
 * Looks an icon up by name in the desktop theme before using the style's.
 */
#include "themeicon.h"

#include <QApplication>

QIcon themeIcon(const QString &name, QStyle::StandardPixmap fallback)
{
    if (QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return QApplication::style()->standardIcon(fallback);
}
