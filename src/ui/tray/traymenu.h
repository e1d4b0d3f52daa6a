#pragma once

#include <QList>
#include <QMenu>
#include <QObject>
#include <QPair>
#include <QSystemTrayIcon>
#include <QTimer>

#include <chrono>
#include <functional>

#include "core/useractions.h"
#include "ui/linkfallback.h"

class AppModel;
class QAction;

// The tray icon and its menu: the everyday remote control beside the hot keys.
// Labels follow the model at once (play/pause, countdown, panel visibility).
class TrayMenu : public QObject {
    Q_OBJECT
public:
    TrayMenu(AppModel &model, std::function<void()> openMainWindow, LinkOpener openUrl,
             QObject *parent = nullptr);

    [[nodiscard]] QMenu *menu() { return &menu_; }
    [[nodiscard]] QSystemTrayIcon *icon() { return &icon_; }
    // Shows the icon; a theme's version of it replaces ours after `themeLookupDelay`.
    void showIcon();
    // Our icon, at the sizes drawn for the tray.
    [[nodiscard]] static QIcon ownIcon();

    // Adds "Preferences…" below the main window's entry.
    void addPreferences(std::function<void()> openPreferences);

    // The labels as they read now, for tests and the remote status.
    [[nodiscard]] QStringList labels() const;

    // A failing save shows in the tooltip while it lasts; with `notify` it also
    // pops up as a desktop notification (for when the main window is hidden).
    void setSaveError(const QString &error, bool notify);

    // What the tooltip says of the reading: "Playing · Welcome · 1:12 left".
    [[nodiscard]] QString stateLine() const;
    // The scripts submenu: the most recently changed ones, current checked.
    [[nodiscard]] QMenu *scriptsMenu() { return &scripts_; }
    static constexpr int recentScripts = 10;
    // Looking the icon up in the desktop's theme reads the theme's index files,
    // which would hold up the first window if done at start.
    static constexpr std::chrono::milliseconds themeLookupDelay{1500};

Q_SIGNALS:
    // "Quit Solvane" was chosen; the application decides whether it may.
    void quitRequested();

private:
    void refresh();
    [[nodiscard]] QString itemText(UserAction action) const;
    void refreshToolTip();
    void fillScripts();

    AppModel &model_;
    QMenu menu_;
    QMenu scripts_;
    QSystemTrayIcon icon_;
    QTimer tooltipTimer_;
    QString saveError_;
    // The user actions the menu offers, in the table's order.
    QList<QPair<UserAction, QAction *>> actions_;
    QAction *mainWindow_;
};
