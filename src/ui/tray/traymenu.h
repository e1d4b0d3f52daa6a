#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

class AppModel;
class QAction;

// The tray icon and its menu: the everyday remote control beside the hot keys.
// Labels follow the model at once (play/pause, countdown, panel visibility).
class TrayMenu : public QObject {
    Q_OBJECT
public:
    TrayMenu(AppModel &model, std::function<void()> openMainWindow,
             std::function<void(const QUrl &)> openUrl, QObject *parent = nullptr);

    [[nodiscard]] QMenu *menu() { return &menu_; }
    [[nodiscard]] QSystemTrayIcon *icon() { return &icon_; }
    void showIcon() { icon_.show(); }

    // Adds "Preferences…" below the main window's entry.
    void addPreferences(std::function<void()> openPreferences);

    // The labels as they read now, for tests and the remote status.
    [[nodiscard]] QStringList labels() const;

    // A failing save shows in the tooltip while it lasts; with `notify` it also
    // pops up as a desktop notification (for when the main window is hidden).
    void setSaveError(const QString &error, bool notify);

Q_SIGNALS:
    // "Quit Solvane" was chosen; the application decides whether it may.
    void quitRequested();

private:
    void refresh();

    AppModel &model_;
    QMenu menu_;
    QSystemTrayIcon icon_;
    QAction *playPause_;
    QAction *panel_;
    QAction *backToStart_;
    QAction *mainWindow_;
};
