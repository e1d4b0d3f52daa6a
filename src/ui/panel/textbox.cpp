/*
 * Works out the prompter's place and size from the settings in a chain where each step needs the
 * one before. The screen decides whether the text is full screen, that decides the letter size,
 * and the letter size gives the line height. The panel's window is built from that line height,
 * and the text's box is the window less its scaled insets.
 */
#include "ui/panel/textbox.h"

#include "core/prefs.h"
#include "core/promptstyle.h"

TextBox TextBox::of(const Prefs &prefs, const QList<PanelGeometry::ScreenInfo> &screens)
{
    TextBox box;
    const int wanted =
        prefs.fullScreen() ? PanelGeometry::indexOf(screens, prefs.displayScreen()) : -1;
    box.fullScreen = wanted >= 0;
    box.screen =
        box.fullScreen
            ? wanted
            : PanelGeometry::panelScreenIndex(screens, prefs.get<Prefs::Key::PanelScreen>());
    box.letterSize = PromptStyle::letterSize(prefs, box.fullScreen);
    box.lineHeight = Prefs::lineHeightFor(box.letterSize, prefs.lineSpacing());
    if (box.fullScreen) {
        const PanelGeometry::ScreenInfo &screen = screens[box.screen];
        // The panel keeps the default scale of 1.
        box.scale = PanelGeometry::fullScreenScale(screen);
        box.window = screen.frame;
    } else if (box.screen >= 0) {
        box.window = PanelGeometry::frame(screens[box.screen], prefs.panelWidth(),
                                          prefs.panelLines(), box.lineHeight);
    } else {
        // Without a screen the panel's own size, as it would show on a large one.
        box.window = QRectF(0, 0, prefs.panelWidth(),
                            prefs.panelLines() * box.lineHeight + PanelGeometry::chromeHeight);
    }
    box.text = textArea(box.window.size(), box.scale);
    return box;
}

QRectF TextBox::textArea(QSizeF size, double scale)
{
    // At scale 1 a window of 400 by 100 gives a box at (16, 6), 368 wide and 84 high.
    return {scale * insetSide, scale * insetTop, size.width() - 2 * scale * insetSide,
            size.height() - scale * (insetTop + insetBottom)};
}
