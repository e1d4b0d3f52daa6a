#pragma once

#include <QWidget>

#include "ui/mainwindow/mainwindowservices.h"

class AppModel;
class Prefs;
class QScrollArea;
class SettingsPane;

// The application's settings in a window of their own, opened from the main
// window (Ctrl+,) and the tray. Closing it only hides it; every change is
// stored the moment it is made, so there is nothing to apply or cancel.
class PreferencesWindow : public QWidget {
    Q_OBJECT
public:
    PreferencesWindow(AppModel &model, const MainWindowServices &services,
                      QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(PreferencesWindow)

    [[nodiscard]] SettingsPane *settings() const { return settings_; }
    [[nodiscard]] QScrollArea *scrollArea() const { return scroll_; }
    // Shows the window, or brings it forward when it is open already.
    void present();

    static constexpr int initialWidth = 720;
    static constexpr int initialHeight = 640;
    static constexpr int padding = 16;

protected:
    void keyPressEvent(QKeyEvent *event) override;

    void hideEvent(QHideEvent *event) override;

private:
    void fitOnScreen();

    Prefs &prefs_;
    QScrollArea *scroll_;
    bool placedOnce_ = false;
    SettingsPane *settings_;
};
