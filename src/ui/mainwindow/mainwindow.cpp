#include "mainwindow.h"

#include <QAction>
#include <QCloseEvent>

#include "mainview.h"

MainWindow::MainWindow(AppModel &model, MainWindowServices services, QWidget *parent)
    : QMainWindow(parent)
    , view_(new MainView(model, std::move(services), this))
    , newAction_(new QAction(tr("New script"), this))
    , importAction_(new QAction(tr("Import a script from a file (text, Word, PDF, RTF)"), this))
{
    setWindowTitle(QStringLiteral("Solvane"));
    setObjectName(QStringLiteral("main"));
    setMinimumSize(minimumWidth, minimumHeight);
    resize(initialWidth, initialHeight);
    setCentralWidget(view_);

    newAction_->setShortcut(QKeySequence::New);
    importAction_->setShortcut(QKeySequence::Open);
    for (QAction *action : {newAction_, importAction_}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(newAction_, &QAction::triggered, view_, &MainView::newScript);
    connect(importAction_, &QAction::triggered, view_, &MainView::chooseImport);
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
