#include "mainwindow.h"

#include <QAction>
#include <QCloseEvent>

#include "editorcolumn.h"
#include "mainview.h"
#include "preferenceswindow.h"

MainWindow::MainWindow(AppModel &model, MainWindowServices services, QWidget *parent)
    : QMainWindow(parent)
    , view_(new MainView(model, services, this))
    // A window of its own, not tied to this one: either may be open without the other.
    , preferences_(std::make_unique<PreferencesWindow>(model, services))
    , newAction_(new QAction(tr("New script"), this))
    , importAction_(new QAction(tr("Import a script from a file (text, Word, PDF, RTF)"), this))
    , preferencesAction_(new QAction(tr("Preferences\u2026"), this))
{
    setWindowTitle(QStringLiteral("Solvane"));
    setObjectName(QStringLiteral("main"));
    setMinimumSize(minimumWidth, minimumHeight);
    resize(initialWidth, initialHeight);
    setCentralWidget(view_);

    newAction_->setShortcut(QKeySequence::New);
    importAction_->setShortcut(QKeySequence::Open);
    // Ctrl+, as in GNOME's and KDE's own applications.
    preferencesAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    for (QAction *action : {newAction_, importAction_, preferencesAction_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(newAction_, &QAction::triggered, view_, &MainView::newScript);
    connect(importAction_, &QAction::triggered, view_, &MainView::chooseImport);
    connect(preferencesAction_, &QAction::triggered, this, &MainWindow::showPreferences);
    connect(view_->editorColumn(), &EditorColumn::preferencesRequested, this,
            &MainWindow::showPreferences);
}

MainWindow::~MainWindow() = default;

SettingsPane *MainWindow::settings() const
{
    return preferences_->settings();
}

void MainWindow::showPreferences()
{
    preferences_->present();
}

void MainWindow::importFiles(const QStringList &paths, MainView::ImportDone done)
{
    view_->importFiles(paths, std::move(done));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->ignore();
    hide();
}
