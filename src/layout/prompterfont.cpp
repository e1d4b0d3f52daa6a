// The prompter's typeface, kept apart from the layout so the choice is easy to revisit.
#include "layout/prompterlayout.h"

#include <QFontDatabase>
#include <QStringList>

#include <algorithm>
#include <cmath>

#include "core/settingstable.h"

namespace {

// Weights the user picks from, by the names the settings file keeps.
struct NamedWeight {
    const char *name;
    QFont::Weight weight;
};
constexpr NamedWeight namedWeights[] = {
    {"regular", QFont::Normal},
    {"semibold", QFont::DemiBold},
    {"bold", QFont::Bold},
};

// Families whose faces do not match the weight names. Quicksand comes in light,
// regular, medium and bold: its medium looks thin in light text on a dark panel,
// while its bold matches a semibold interface face, so semibold takes its bold.
struct FaceForWeight {
    const char *family;
    QFont::Weight asked;
    QFont::Weight face;
};
constexpr FaceForWeight facesForWeights[] = {
    {"Quicksand", QFont::DemiBold, QFont::Bold},
};

// A letter spacing of 100 % is a letter's own advance.
constexpr double fullAdvance = 100;

QString defaultFamily()
{
    return QString::fromLatin1(SettingsTable::of(SettingsTable::Key::FontFamily).text);
}

} // namespace

QFont::Weight PrompterLayout::weightNamed(const QString &name)
{
    for (const NamedWeight &w : namedWeights)
        if (name == QLatin1String(w.name))
            return w.weight;
    return QFont::DemiBold;
}

QFont PrompterLayout::prompterFont(double size)
{
    return prompterFont(size, TextMeasurer::Typeface{});
}

QFont PrompterLayout::prompterFont(double size, const TextMeasurer::Typeface &typeface)
{
    const QString &family = typeface.family;
    const double letterSpacing = typeface.letterSpacing;
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const QFont::Weight asked = weightNamed(typeface.weight);
    font.setWeight(asked);
    const QString wanted = family.isEmpty() ? defaultFamily() : family;
    if (QFontDatabase::families().contains(wanted)) {
        font.setFamilies({wanted});
        for (const FaceForWeight &f : facesForWeights)
            if (wanted == QLatin1String(f.family) && asked == f.asked)
                font.setWeight(f.face);
    }
    font.setPointSizeF(usableFontSize(size));
    // Each letter widened by a share of its own advance, which the text engine adds
    // when shaping, so the line breaking measures it as it is drawn. (A spacing in
    // points is lost on a font resolved for the layout's own resolution.)
    const double spacing = std::isfinite(letterSpacing) ? std::max(0.0, letterSpacing) : 0.0;
    if (spacing > 0)
        font.setLetterSpacing(QFont::PercentageSpacing, fullAdvance + spacing);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}
