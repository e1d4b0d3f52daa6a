// The prompter's typeface, kept apart from the layout so the choice is easy to revisit.
#include "prompterlayout.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// Rounded families in order of preference, with the weight that reads as semibold
// in each. Quicksand comes in light, regular, medium and bold; its medium looks thin
// in light text on a dark panel, its bold matches a semibold interface face.
struct Rounded {
    const char *family;
    QFont::Weight weight;
};
constexpr Rounded roundedFamilies[] = {
    {"Quicksand", QFont::Bold},
};

} // namespace

QFont PrompterLayout::prompterFont(double size)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setWeight(QFont::DemiBold);
    const QStringList installed = QFontDatabase::families();
    for (const Rounded &r : roundedFamilies) {
        const QString family = QString::fromLatin1(r.family);
        if (installed.contains(family)) {
            font.setFamilies({family});
            font.setWeight(r.weight);
            break;
        }
    }
    font.setPointSizeF(usableFontSize(size));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
