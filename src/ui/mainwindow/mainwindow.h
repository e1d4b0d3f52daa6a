#pragma once

#include <QMainWindow>

#include <memory>

#include "mainview.h"
#include "mainwindowservices.h"

class AppModel;
class PreferencesWindow;
class QAction;
class SettingsPane;

// The application's single main window ("Scripts and settings…"): the scripts
// and the controls of a reading; the other settings open in their own window.
// Closing it only hides it; the application goes on in the tray.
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
    // The settings, in a window of their own.
    [[nodiscard]] PreferencesWindow *preferences() const { return preferences_.get(); }
    [[nodiscard]] SettingsPane *settings() const;
    void showPreferences();

    static constexpr int minimumWidth = 760;
    static constexpr int minimumHeight = 520;
    static constexpr int initialWidth = 960;
    static constexpr int initialHeight = 720;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    MainView *view_;
    std::unique_ptr<PreferencesWindow> preferences_;
    QAction *newAction_;
    QAction *importAction_;
    QAction *preferencesAction_;
};
