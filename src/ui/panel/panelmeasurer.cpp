/*
 * Answers text-height queries from the layout on display when its text and style match, and
 * otherwise hands them to the fallback measurer.
 */
#include "panelmeasurer.h"

#include "panelview.h"
#include "prompterlayout.h"
#include "prompterpanelcontroller.h"
#include "promptertextview.h"

double PanelMeasurer::heightUpTo(const QString &text, qsizetype end, const Style &style)
{
    if (const PanelView *view = panel_.view()) {
        const PrompterLayout &shown = view->textView()->layout();
        // Asked on every frame: the usual shared buffer spares comparing a long text.
        const bool sameText =
            shown.text().size() == text.size() &&
            (shown.text().constData() == text.constData() || shown.text() == text);
        // With another style or text, the same position could lie at a different height.
        if (shown.style() == style && sameText)
            return shown.heightUpTo(end);
    }
    return fallback_.heightUpTo(text, end, style);
}
