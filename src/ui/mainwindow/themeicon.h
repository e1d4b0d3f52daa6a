#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStyle>

#include <functional>
#include <optional>

// Whether the desktop names an icon theme of its own. Without one, Qt's lookup
// ends in hicolor, the theme every desktop falls back to, which holds the
// applications' own icons (ours among them, drawn from the same file as the
// tray's) and no generic ones; reading its long index took a tenth of a start.
[[nodiscard]] bool desktopHasIconTheme();

// The icon of this name from the desktop's own theme, when it has one that holds it.
[[nodiscard]] std::optional<QIcon> desktopThemeIcon(const QString &name);

// An icon from the desktop's icon theme, or the style's own when the theme has
// none. Both are looked up, and their images read, only when the icon is first
// drawn, so that icons of menus not yet opened cost nothing at start.
[[nodiscard]] QIcon themeIcon(const QString &name, QStyle::StandardPixmap fallback);

// The style's icon as the build drew it into our resources, if it drew that
// icon with this style (proxies are looked through).
[[nodiscard]] std::optional<QIcon> drawnAtBuildTime(const QStyle &style,
                                                    QStyle::StandardPixmap icon);

// An icon that `make` makes when the icon is first drawn or measured; `make`
// must give an icon that is not null, as the icon says it is not before making it.
[[nodiscard]] QIcon deferredIcon(std::function<QIcon()> make);

// The style's own icon. Where the desktop has no icon theme the style is kept
// from looking in one, which could only end in hicolor's index (see above), and
// the icons the main window uses come as the same style drew them at build time.
[[nodiscard]] QIcon styleIcon(const QStyle &style, QStyle::StandardPixmap icon,
                              const QStyleOption *option = nullptr,
                              const QWidget *widget = nullptr);

// One of the images we draw at build time: premultiplied ARGB32 pixels as they
// lie in memory, row after row, in a file named by its size (WIDTHxHEIGHT.argb,
// or .srgb where the image was tagged sRGB, as some of the style's own are).
// Copied straight into an image: decoding a PNG would have Qt's reader look
// through every image plugin installed first. A null image if the file does not
// hold that many pixels.
[[nodiscard]] QImage readPixels(const QString &path);
