#pragma once

#include <QMainWindow>

#include <memory>

#include "ui/mainwindow/mainview.h"
#include "ui/mainwindow/mainwindowservices.h"

class AppModel;
class Prefs;
class PreferencesWindow;
class QAction;
class QMenu;
class SettingsPane;

// The application's single main window ("Scripts and settings…"): the scripts
// and the controls of a reading; the other settings open in their own window.
// Closing it only hides it (the application does not quit when its last window
// closes) and goes on in the tray. The close is never refused: a refused close
// event would also cancel the application's own quit.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(AppModel &model, MainWindowServices services, QWidget *parent = nullptr);
    ~MainWindow() override;
    Q_DISABLE_COPY_MOVE(MainWindow)

    // Imports files as the window's import button does (the command line uses
    // this); `done` hears what happened once the files are read.
    void importFiles(const QStringList &paths, MainView::ImportDone done = {});

    [[nodiscard]] MainView *view() const { return view_; }
    [[nodiscard]] QAction *newAction() const { return newAction_; }
    [[nodiscard]] QAction *importAction() const { return importAction_; }
    [[nodiscard]] QAction *preferencesAction() const { return preferencesAction_; }
    // The settings, in a window of their own, built when first asked for: most
    // starts never open it.
    [[nodiscard]] PreferencesWindow *preferences();
    [[nodiscard]] SettingsPane *settings();
    [[nodiscard]] bool preferencesBuilt() const { return preferences_ != nullptr; }
    void showPreferences();
    [[nodiscard]] QAction *undoDeleteAction() const { return undoDelete_; }
    [[nodiscard]] QAction *renameAction() const { return rename_; }
    [[nodiscard]] QAction *searchAction() const { return search_; }
    [[nodiscard]] QAction *closeAction() const { return close_; }
    [[nodiscard]] QAction *quitAction() const { return quit_; }
    [[nodiscard]] QAction *shortcutsAction() const { return shortcuts_; }
    [[nodiscard]] QAction *helpAction() const { return help_; }
    [[nodiscard]] QAction *aboutAction() const { return about_; }
    // The window's menu (the button at the top of the script list).
    [[nodiscard]] QMenu *appMenu() const { return appMenu_; }

    // The "Keyboard Shortcuts" window, made on first use.
    void showShortcuts();
    void showAbout();
    void openManual();
    void showManualText();

    static constexpr int minimumWidth = 760;
    static constexpr int minimumHeight = 520;
    static constexpr int initialWidth = 960;
    static constexpr int initialHeight = 720;
    static constexpr const char *homepage = "https://solvane.app";
    // The manual: the man page the package installs.
    static constexpr const char *manualUrl = "man:solvane(1)";

Q_SIGNALS:
    // Ctrl+Q: the application decides whether it may quit.
    void quitRequested();
    // The settings window has just been built: its sections can be added.
    void preferencesCreated(SettingsPane *settings);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QAction *addShortcutAction(const QString &text, const QList<QKeySequence> &keys);
    void escape();

    AppModel &model_;
    MainWindowServices services_;
    MainView *view_;
    std::unique_ptr<PreferencesWindow> preferences_;
    QAction *newAction_;
    QAction *importAction_;
    QAction *preferencesAction_;
    QAction *undoDelete_;
    QAction *rename_;
    QAction *search_;
    QAction *close_;
    QAction *quit_;
    QAction *shortcuts_;
    QAction *help_;
    QAction *menu_;
    QAction *about_;
    QMenu *appMenu_;
    class ShortcutsWindow *shortcutsWindow_ = nullptr;
    Prefs &prefs_;
    bool placed_ = false; // put where it was on the first show
};
