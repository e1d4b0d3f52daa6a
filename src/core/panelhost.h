#pragma once

// What the application model needs of the floating prompter panel.
class PanelHost {
public:
    virtual ~PanelHost() = default;
    // The window exists and is on screen.
    [[nodiscard]] virtual bool isVisible() const = 0;
    // Creates the window on first use, lays it out and brings it to the front.
    virtual void show() = 0;
    // Orders the window out (hidden, never destroyed).
    virtual void hide() = 0;
    // Re-applies the capture setting and the window's geometry.
    virtual void layout() = 0;
};
