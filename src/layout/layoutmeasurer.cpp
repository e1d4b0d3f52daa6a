#include "layoutmeasurer.h"

double LayoutMeasurer::heightUpTo(const QString &text, qsizetype end, const Style &style)
{
    if (const PrompterLayout *shared = shared_ ? shared_() : nullptr;
        shared && shared->style() == style && shared->text().size() == text.size() &&
        (shared->text().constData() == text.constData() || shared->text() == text)) {
        if (!layout_.text().isEmpty())
            layout_.setContent(QString(), style); // its own copy is not needed meanwhile
        return shared->heightUpTo(end);
    }
    layout_.setContent(text, style);
    return layout_.heightUpTo(end);
}
