#pragma once

#include <QWidget>

#include "core/prefs.h"

class PrefSlider;
class QComboBox;
class QFontComboBox;

// The prompter's typeface in the settings: a family from the installed ones, the
// weight and the space between letters, each bound to its setting and following
// it when it changes elsewhere.
class FontSection : public QWidget {
    Q_OBJECT
public:
    // `prefs` must outlive the section.
    explicit FontSection(Prefs &prefs, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(FontSection)

    [[nodiscard]] QFontComboBox *familyBox() const { return family_; }
    [[nodiscard]] QComboBox *weightBox() const { return weight_; }
    [[nodiscard]] PrefSlider *spacingSlider() const { return spacing_; }

private:
    void refresh();

    Prefs &prefs_;
    QFontComboBox *family_;
    QComboBox *weight_;
    PrefSlider *spacing_;
};
