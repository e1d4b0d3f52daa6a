#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>

#include "core/settingstable.h"
#include "ui/panel/panelgeometry.h"

class Prefs;

// Which display shows the prompter's text, at which letter size and in which box:
// the one answer the prompter window, the reading-time estimate and the display
// choice all take, so that they never disagree.
struct TextBox {
    // Full screen where the settings ask for it and its screen is connected; else the panel.
    bool fullScreen = false;
    // The position of that screen in the screens given, or -1 when there are none.
    int screen = -1;
    // How much larger than in the panel the labels and progress row are drawn.
    double scale = 1;
    double letterSize = 0;
    double lineHeight = 0;
    // The prompter window's frame: on its screen, or at the origin without screens.
    QRectF window;
    // The text's box, in the window's coordinates.
    QRectF text;

    // Room around the text inside the window, in panel points (times `scale`).
    static constexpr double insetSide = 16;
    static constexpr double insetTop = 6;
    static constexpr double insetBottom = 10;

    [[nodiscard]] static TextBox of(const Prefs &prefs,
                                    const QList<PanelGeometry::ScreenInfo> &screens);
    // The text's box inside a window of `size` drawn `scale` times the panel's size.
    [[nodiscard]] static QRectF textArea(QSizeF size, double scale);
    // The settings the answer is read from: a change of any may change the box.
    static constexpr SettingsTable::Key keys[] = {
        SettingsTable::Key::Display,     SettingsTable::Key::DisplayScreen,
        SettingsTable::Key::FontSize,    SettingsTable::Key::FullScreenFontSize,
        SettingsTable::Key::LineSpacing, SettingsTable::Key::PanelWidth,
        SettingsTable::Key::PanelLines,  SettingsTable::Key::PanelScreen,
    };

    friend bool operator==(const TextBox &, const TextBox &) = default;
};
