#include "ui/mainwindow/deferrediconstyle.h"

#include <QPointer>
#include <QStyleOption>
#include <QWidget>

#include <optional>

#include "ui/mainwindow/themeicon.h"

QIcon DeferredIconStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                      const QWidget *widget) const
{
    if (icon != SP_LineEditClearButton)
        return QProxyStyle::standardIcon(icon, option, widget);
    // What the icon depends on (the direction of writing) is kept from the
    // option; the line edit may be gone by the time the icon is drawn.
    std::optional<QStyleOption> kept;
    if (option)
        kept = *option;
    const QPointer<const QWidget> from(widget);
    const QPointer<const DeferredIconStyle> self(this);
    return deferredIcon([self, icon, kept, from] {
        if (!self)
            return QIcon();
        return styleIcon(*self->baseStyle(), icon, kept ? &*kept : nullptr, from.data());
    });
}
