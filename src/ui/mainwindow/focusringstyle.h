#pragma once

#include <QProxyStyle>

// The desktop's style with one change: a default button that has the keyboard
// focus shows a focus ring of its own. Styles draw the default button's frame in
// the same colour as their focus frame, so on that button alone the focus could
// not be seen.
class FocusRingStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    // How far inside the button's edge the ring runs, and how wide it is.
    static constexpr int ringInset = 3;
    static constexpr int ringWidth = 2;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
};
