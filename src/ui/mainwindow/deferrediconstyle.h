#pragma once

#include <QProxyStyle>

// The desktop's style, whose clear-button icon for line edits is looked up in
// the icon theme and read from its files only when first drawn. A line edit
// makes that icon when the button is switched on, though the button shows only
// once something is typed; made at once it would cost a search field a tenth
// of the start.
class DeferredIconStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};
