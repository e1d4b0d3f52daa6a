#pragma once

#include <QWidget>

class Prefs;
class QCheckBox;
class QComboBox;
class QPushButton;

// Where the panel sits: which screen (the one the camera is on), back to the top
// centre after a drag, and whether clicks pass through it to the window below.
class PanelPlaceSection final : public QWidget {
    Q_OBJECT
public:
    explicit PanelPlaceSection(Prefs &prefs, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(PanelPlaceSection)

    [[nodiscard]] QComboBox *screenChoice() const { return screen_; }
    [[nodiscard]] QPushButton *centreButton() const { return centre_; }
    [[nodiscard]] QCheckBox *clickThroughSwitch() const { return clickThrough_; }

private:
    void refreshScreens();
    void refreshCentre();
    // The name of the screen the panel shows on now.
    [[nodiscard]] QString shownScreen() const;

    Prefs &prefs_;
    QComboBox *screen_;
    QPushButton *centre_;
    QCheckBox *clickThrough_;
};
