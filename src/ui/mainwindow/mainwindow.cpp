/*
 * Builds the frame around MainView: the actions made here carry the shortcuts, fill the menu
 * behind the sidebar's button and are listed in the shortcuts window, and each leads to a method
 * of the view, the sidebar or this class. The settings and shortcuts windows are made on first
 * request and then reused. Quitting only goes out as a signal. The window's place is restored on
 * the first show and stored when the window is hidden, so both rest on the show and hide events.
 */
#include "ui/mainwindow/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHideEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QShowEvent>
#include <QToolButton>

#include "core/appmodel.h"
#include "core/buildinfo.h"
#include "ui/mainwindow/editorcolumn.h"
#include "ui/mainwindow/mainview.h"
#include "ui/mainwindow/preferenceswindow.h"
#include "ui/mainwindow/scriptsidebar.h"
#include "ui/mainwindow/shortcutswindow.h"
#include "ui/mainwindow/windowplace.h"

MainWindow::MainWindow(AppModel &model, MainWindowServices services, QWidget *parent)
    : QMainWindow(parent)
    , model_(model)
    , services_(services)
    , view_(new MainView(model, services, this))
    , newAction_(addShortcutAction(tr("New script"), {QKeySequence::New}))
    , importAction_(addShortcutAction(tr("Import a script from a file (text, Word, PDF, RTF)"),
                                      {QKeySequence::Open}))
    // Ctrl+, as in GNOME's and KDE's own applications.
    , preferencesAction_(
          addShortcutAction(tr("Preferences\u2026"), {QKeySequence(Qt::CTRL | Qt::Key_Comma)}))
    // Where the focus is not in the title or text (which do their own undo).
    , undoDelete_(addShortcutAction(tr("Undo delete"), {QKeySequence::Undo}))
    , rename_(addShortcutAction(tr("Rename the script"), {QKeySequence(Qt::Key_F2)}))
    , search_(addShortcutAction(tr("Search the scripts"), {QKeySequence::Find}))
    , close_(addShortcutAction(tr("Close the window"),
                               {QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_Escape)}))
    , quit_(addShortcutAction(tr("Quit Solvane"), {QKeySequence(Qt::CTRL | Qt::Key_Q)}))
    , shortcuts_(
          addShortcutAction(tr("Keyboard Shortcuts"), {QKeySequence(Qt::CTRL | Qt::Key_Question)}))
    , help_(addShortcutAction(tr("Help"), {QKeySequence::HelpContents}))
    , menu_(addShortcutAction(tr("Main menu"), {QKeySequence(Qt::Key_F10)}))
    , about_(new QAction(tr("About Solvane"), this))
    , appMenu_(new QMenu(this))
    , prefs_(model.prefs())
{
    setWindowTitle(QStringLiteral("Solvane"));
    setObjectName(QStringLiteral("main"));
    setMinimumSize(minimumWidth, minimumHeight);
    // This size holds until the first show, when showEvent() hands the window to
    // WindowPlace::restore().
    resize(initialWidth, initialHeight);
    setCentralWidget(view_);

    connect(newAction_, &QAction::triggered, view_, &MainView::newScript);
    connect(importAction_, &QAction::triggered, view_, &MainView::chooseImport);
    connect(preferencesAction_, &QAction::triggered, this, &MainWindow::showPreferences);
    connect(view_->editorColumn(), &EditorColumn::preferencesRequested, this,
            &MainWindow::showPreferences);
    connect(undoDelete_, &QAction::triggered, view_, &MainView::undoDelete);
    connect(rename_, &QAction::triggered, view_, &MainView::editTitle);
    connect(search_, &QAction::triggered, view_->sidebar(), &ScriptSidebar::startSearch);
    connect(close_, &QAction::triggered, this, &MainWindow::escape);
    connect(quit_, &QAction::triggered, this, &MainWindow::quitRequested);
    connect(shortcuts_, &QAction::triggered, this, &MainWindow::showShortcuts);
    connect(help_, &QAction::triggered, this, &MainWindow::openManual);
    connect(about_, &QAction::triggered, this, &MainWindow::showAbout);

    appMenu_->addAction(preferencesAction_);
    appMenu_->addSeparator();
    appMenu_->addAction(shortcuts_);
    appMenu_->addAction(help_);
    appMenu_->addAction(about_);
    appMenu_->addSeparator();
    appMenu_->addAction(quit_);
    QToolButton *menuButton = view_->sidebar()->menuButton();
    // The button does not take ownership of the menu; the menu stays a child of this window.
    // InstantPopup makes a plain click open it, with no default action in between.
    menuButton->setMenu(appMenu_);
    menuButton->setPopupMode(QToolButton::InstantPopup);
    // F10 opens the window's menu, as in other desktop apps.
    connect(menu_, &QAction::triggered, menuButton, &QToolButton::showMenu);
}

// Runs from the constructor's initialiser list, before the later members have values, so it may
// use only the QMainWindow base and its own arguments.
QAction *MainWindow::addShortcutAction(const QString &text, const QList<QKeySequence> &keys)
{
    auto *action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    // A shortcut works only once its action belongs to a widget. Being in the menu alone would tie
    // it to the menu, so the window gets each action too.
    addAction(action);
    return action;
}

void MainWindow::escape()
{
    // Esc in a search with words in it empties the search first.
    QLineEdit *searchField = view_->sidebar()->searchField();
    // Ctrl+W and Esc both arrive here through the same action, and the modifier check tells them
    // apart. With "intro" in the focused search field, the first Esc empties it and the second
    // closes the window, while Ctrl+W closes at once.
    if (searchField->hasFocus() && !searchField->text().isEmpty() &&
        QApplication::keyboardModifiers() == Qt::NoModifier) {
        searchField->clear();
        view_->sidebar()->list()->setFocus();
        return;
    }
    // Closing hides the window, which brings on hideEvent() and so stores its place.
    close();
}

// Defaulted here, not in the header, because the unique_ptr needs the full PreferencesWindow type
// to delete it and the header only declares that class.
MainWindow::~MainWindow() = default;

PreferencesWindow *MainWindow::preferences()
{
    if (!preferences_) {
        // A window of its own, not tied to this one: either may be open without the other.
        preferences_ = std::make_unique<PreferencesWindow>(model_, services_);
        // Emitted after preferences_ is set, so a slot that calls preferences() or settings() gets
        // this window and does not build a second one.
        Q_EMIT preferencesCreated(preferences_->settings());
    }
    return preferences_.get();
}

// Builds the settings window if there is none yet; preferencesBuilt() asks without building.
SettingsPane *MainWindow::settings()
{
    return preferences()->settings();
}

void MainWindow::showPreferences()
{
    preferences()->present();
}

void MainWindow::importFiles(const QStringList &paths, MainView::ImportDone done)
{
    view_->importFiles(paths, std::move(done));
}

void MainWindow::showShortcuts()
{
    // The list is passed once, at creation, so a new shortcut action has to be added here to be
    // handed over. The About action has no shortcut and is left out.
    if (!shortcutsWindow_) {
        shortcutsWindow_ =
            new ShortcutsWindow({newAction_, importAction_, preferencesAction_, rename_,
                                 view_->sidebar()->deleteAction(), undoDelete_, search_, menu_,
                                 shortcuts_, help_, close_, quit_},
                                this);
    }
    // Showing alone would leave a window that is already open behind the others, hence the raise
    // and the activation.
    shortcutsWindow_->show();
    shortcutsWindow_->raise();
    shortcutsWindow_->activateWindow();
}

void MainWindow::showAbout()
{
    const QString site = QLatin1String(homepage);
    const QString mail = QLatin1String(BuildInfo::supportAddress);
    // The call blocks until the box is closed. The three values are filled in together, so a
    // percent sign in one is not taken for a placeholder, and %2 and %3 each appear twice, as link
    // target and as link text.
    QMessageBox::about(
        this, tr("About Solvane"),
        tr("<h3>Solvane %1</h3>"
           "<p>A teleprompter for the desktop: it lives in the tray and shows your script in a "
           "small panel at the top of the screen.</p>"
           "<p>Licence: GNU General Public License, version 3 or later "
           "(GPL-3.0-or-later).</p>"
           "<p><a href=\"%2\">%2</a><br><a href=\"mailto:%3\">%3</a></p>")
            .arg(QLatin1String(BuildInfo::version), site, mail));
}

void MainWindow::openManual()
{
    const QUrl manual{QString::fromLatin1(manualUrl)};
    // The callback holds a QPointer because the opener may run it after this window is gone; it
    // then does nothing.
    const auto showText = [self = QPointer<MainWindow>(this)] {
        if (self)
            self->showManualText();
    };
    // An injected opener gets the fallback to call itself. QDesktopServices reports failure
    // through its return value, so there the fallback is called directly.
    if (services_.openUrl)
        services_.openUrl(manual, showText);
    else if (!QDesktopServices::openUrl(manual))
        showText();
}

void MainWindow::showManualText()
{
    // Calling an empty std::function would throw, so without a manualText service the text is an
    // empty string.
    LinkFallback::show(this, tr("Solvane manual"),
                       tr("No manual viewer on this computer opened the manual page. "
                          "This is its text:"),
                       services_.manualText ? services_.manualText() : QString());
}

void MainWindow::showEvent(QShowEvent *event)
{
    // Where it was when Solvane last ran, on the screens there are now.
    if (!placed_) {
        // Later shows, such as reopening from the tray, skip the restore and keep the place the
        // window has by then.
        placed_ = true;
        WindowPlace::restore(this, prefs_.get<SettingsTable::Key::MainWindowPlace>());
    }
    QMainWindow::showEvent(event);
}

void MainWindow::hideEvent(QHideEvent *event)
{
    // Not when minimised: the desktop hides the window then, it was not closed.
    if (!event->spontaneous() && !isMinimized())
        prefs_.set<SettingsTable::Key::MainWindowPlace>(WindowPlace::describe(this));
    QMainWindow::hideEvent(event);
}
