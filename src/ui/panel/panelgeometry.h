#pragma once

#include <QList>
#include <QRectF>
#include <QString>

#include <optional>

// Where the prompter panel goes: top centre of the screen, under the desktop's
// top panel.
namespace PanelGeometry {

struct ScreenInfo {
    QRectF frame;     // the whole screen
    QRectF available; // without the desktop's panels
    bool primary = false;
    // Tells the connected screens apart: the screen's own name, numbered " (2)", " (3)"
    // when several screens share one.
    QString name;
    // What the user reads: the monitor's make and model with its connector,
    // "DELL U2720Q (HDMI-1)", or only the name where the monitor does not say.
    QString label;
};

// The label of a screen from what the monitor reports about itself.
[[nodiscard]] QString screenLabel(const QString &manufacturer, const QString &model,
                                  const QString &name);

// Added to the lines of text: room for the insets around the text and the progress row.
inline constexpr double chromeHeight = 26;
inline constexpr double screenMargin = 20;
inline constexpr double defaultWidth = 420; // on each side when the width is limited by the screen

[[nodiscard]] QList<ScreenInfo> screens();

// The primary screen; nothing without screens.
[[nodiscard]] std::optional<ScreenInfo> chooseScreen(const QList<ScreenInfo> &screens);
// The same choice as a position in `screens`, or -1.
[[nodiscard]] int chooseScreenIndex(const QList<ScreenInfo> &screens);
// The position in `screens` of the screen called `name`, or -1.
[[nodiscard]] int indexOf(const QList<ScreenInfo> &screens, const QString &name);
// How much larger than in the panel the labels, countdown and progress row are drawn
// in a full-screen prompter on `screen`: in proportion to its height, from 1 to 4.
[[nodiscard]] double fullScreenScale(const ScreenInfo &screen);
// The panel's frame on `screen`.
[[nodiscard]] QRectF frame(const ScreenInfo &screen, double panelWidth, double panelLines,
                           double lineHeight);

// Where the user moved the panel, kept apart from its size.
// The screen the panel shows on: the one called `wanted` while it is connected,
// else the primary screen; -1 without screens.
[[nodiscard]] int panelScreenIndex(const QList<ScreenInfo> &screens, const QString &wanted);
// `offset` (points right of the top centre) brought within what keeps a panel
// `width` wide whole on `screen`.
[[nodiscard]] double clampOffset(const ScreenInfo &screen, double width, double offset);
// The centred panel `frame` moved `offset` points along the top edge of `screen`,
// never past its sides.
[[nodiscard]] QRectF movedAlongTop(const QRectF &frame, const ScreenInfo &screen, double offset);

} // namespace PanelGeometry
