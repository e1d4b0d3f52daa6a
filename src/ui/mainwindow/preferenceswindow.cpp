#include "preferenceswindow.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "settingspane.h"

PreferencesWindow::PreferencesWindow(AppModel &model, const MainWindowServices &services,
                                     QWidget *parent)
    : QWidget(parent, Qt::Window)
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
}

void PreferencesWindow::present()
{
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
