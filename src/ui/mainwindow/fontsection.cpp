/*
 * Fills a two-row grid with the controls and keeps the boxes and the settings in step both ways. A
 * choice in either box is written to its setting by the handlers in the constructor, and a change
 * of either setting comes back through the watch to refresh(), which sets both boxes again with
 * their signals blocked. The letter spacing takes no part in that loop: PrefBinding ties its
 * slider to the setting when it is made.
 */
#include "ui/mainwindow/fontsection.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

#include "ui/mainwindow/prefbinding.h"
#include "ui/mainwindow/prefslider.h"

namespace {

using Key = SettingsTable::Key;

struct WeightChoice {
    const char *label;
    const char *name; // as the settings file keeps it
};
// The labels are only marked for translation here and go through tr() when the box is filled. The
// names are kept untranslated as item data, so a saved weight does not depend on the language.
constexpr WeightChoice weightChoices[] = {
    {QT_TRANSLATE_NOOP("FontSection", "Regular"), "regular"},
    {QT_TRANSLATE_NOOP("FontSection", "Semibold"), "semibold"},
    {QT_TRANSLATE_NOOP("FontSection", "Bold"), "bold"},
};

constexpr int columnSpacing = 14;
constexpr int rowSpacing = 8;

} // namespace

FontSection::FontSection(Prefs &prefs, QWidget *parent)
    : QWidget(parent)
    , prefs_(prefs)
    , family_(new QFontComboBox(this))
    , weight_(new QComboBox(this))
    , spacing_(PrefBinding::slider(prefs, Key::LetterSpacing, tr("Letter spacing"), 1, this))
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(columnSpacing);
    grid->setVerticalSpacing(rowSpacing);

    // Scalable families only: the prompter's sizes go up to 200 points.
    family_->setFontFilters(QFontComboBox::ScalableFonts);
    family_->setEditable(false);
    auto *familyLabel = new QLabel(tr("Family"), this);
    familyLabel->setBuddy(family_);
    for (const WeightChoice &choice : weightChoices)
        weight_->addItem(tr(choice.label), QString::fromLatin1(choice.name));
    auto *weightLabel = new QLabel(tr("Weight"), this);
    weightLabel->setBuddy(weight_);
    spacing_->setUnit([](const QString &text, double) { return tr("%1 %").arg(text); });

    grid->addWidget(familyLabel, 0, 0);
    grid->addWidget(family_, 0, 1);
    grid->addWidget(weightLabel, 0, 2);
    grid->addWidget(weight_, 0, 3);
    grid->addWidget(spacing_->label(), 1, 0);
    grid->addWidget(spacing_->slider(), 1, 1, 1, 2);
    grid->addWidget(spacing_->valueBox(), 1, 3);
    grid->setColumnStretch(1, 1);

    connect(family_, &QFontComboBox::currentFontChanged, this, [this](const QFont &font) {
        if (font.family() != prefs_.get<Key::FontFamily>())
            prefs_.set<Key::FontFamily>(font.family());
    });
    // Without a current item the index is -1 and its data reads as an empty name, which must not
    // reach the setting.
    connect(weight_, &QComboBox::currentIndexChanged, this, [this](int index) {
        const QString name = weight_->itemData(index).toString();
        if (!name.isEmpty() && name != prefs_.get<Key::FontWeight>())
            prefs_.set<Key::FontWeight>(name);
    });
    prefs_.watch(this, {Key::FontFamily, Key::FontWeight}, [this] { refresh(); });
    refresh();
}

void FontSection::refresh()
{
    // Unblocked, the handlers would take what is set here for the user's choice and store the
    // family the box shows in place of a missing one.
    const QSignalBlocker quietFamily(family_);
    const QSignalBlocker quietWeight(weight_);
    // A family that is not installed shows as the box's own first choice, while the
    // setting keeps the name: the family comes back with the font.
    family_->setCurrentFont(QFont(prefs_.get<Key::FontFamily>()));
    const int index = weight_->findData(prefs_.get<Key::FontWeight>());
    // A stored name that matches no entry gives -1 and shows index 1, Semibold; the setting is
    // left as it is.
    weight_->setCurrentIndex(index >= 0 ? index : 1);
}
