#include "panelmeasurer.h"

#include "panelview.h"
#include "prompterlayout.h"
#include "prompterpanelcontroller.h"
#include "promptertextview.h"

double PanelMeasurer::heightUpTo(const QString &text, qsizetype end, const Style &style)
{
    if (const PanelView *view = panel_.view()) {
        const PrompterLayout &shown = view->textView()->layout();
        if (shown.style() == style && shown.text() == text)
            return shown.heightUpTo(end);
    }
    return fallback_.heightUpTo(text, end, style);
}
