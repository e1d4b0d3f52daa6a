#include "ui/mainwindow/preferenceswindow.h"

#include <QCursor>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "core/appmodel.h"
#include "ui/mainwindow/settingspane.h"
#include "ui/mainwindow/windowplace.h"

PreferencesWindow::PreferencesWindow(AppModel &model, const MainWindowServices &services,
                                     QWidget *parent)
    : QWidget(parent, Qt::Window)
    , prefs_(model.prefs())
    , scroll_(new QScrollArea(this))
    , settings_(new SettingsPane(model, services))
{
    setObjectName(QStringLiteral("preferences"));
    setWindowTitle(tr("Preferences \u2013 Solvane"));
    resize(initialWidth, initialHeight);

    auto *content = new QWidget;
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(padding, padding, padding, padding);
    contentLayout->addWidget(settings_);
    contentLayout->addStretch(1);
    scroll_->setWidget(content);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The area only scrolls: Tab goes straight to the first setting, and a
    // screen reader hears what the area holds.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setAccessibleName(tr("Preferences"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll_);
    // After the layout has settled, so the section's new height is known.
    connect(settings_, &SettingsPane::sectionGrew, this, [this](QWidget *section) {
        QMetaObject::invokeMethod(
            this, [this, section] { scroll_->ensureWidgetVisible(section, 0, 0); },
            Qt::QueuedConnection);
    });
}

void PreferencesWindow::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous() && !isMinimized())
        prefs_.set<SettingsTable::Key::PreferencesPlace>(WindowPlace::describe(this));
    QWidget::hideEvent(event);
}

void PreferencesWindow::fitOnScreen()
{
    // Where it was when Solvane last ran, fitted to the screens there are now.
    if (!placedOnce_ &&
        WindowPlace::restore(this, prefs_.get<SettingsTable::Key::PreferencesPlace>())) {
        placedOnce_ = true;
        return;
    }
    // On the screen it opens on (the main window's, or else the pointer's), whole:
    // never taller or wider than the room the desktop leaves, never partly off it.
    const QWidget *anchor = parentWidget() ? parentWidget()->window() : nullptr;
    QScreen *screen = anchor && anchor->isVisible() ? anchor->screen()
                                                    : QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize size = this->size().boundedTo(room.size() - frame);
    resize(size);
    QRect placed(pos(), size + frame);
    if (!placedOnce_ || !room.contains(placed)) {
        placed.moveCenter(room.center());
        placed.moveTopLeft(
            QPoint(std::max(room.left(), placed.left()), std::max(room.top(), placed.top())));
        move(placed.topLeft());
    }
    placedOnce_ = true;
}

void PreferencesWindow::present()
{
    if (!isVisible())
        fitOnScreen();
    show();
    raise();
    activateWindow();
}

void PreferencesWindow::keyPressEvent(QKeyEvent *event)
{
    // As in the desktop's own settings windows, Esc closes it.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
