#include "traymenu.h"

#include <QAction>
#include <QApplication>
#include <QIcon>

#include "appmodel.h"
#include "hotkeylabels.h"
#include "support.h"

TrayMenu::TrayMenu(AppModel &model, std::function<void()> openMainWindow,
                   std::function<void(const QUrl &)> openUrl, QObject *parent)
    : QObject(parent)
    , model_(model)
{
    playPause_ = menu_.addAction(QString(), this, [this] { model_.playPause(); });
    panel_ = menu_.addAction(QString(), this, [this] { model_.togglePanel(); });
    backToStart_ = menu_.addAction(QString(), this, [this] { model_.backToStart(); });
    menu_.addSeparator();
    mainWindow_ =
        menu_.addAction(tr("Scripts and settings\u2026"), this, std::move(openMainWindow));
    menu_.addAction(tr("Request a feature\u2026"), this,
                    [openUrl = std::move(openUrl)] { openUrl(Support::featureRequestUrl()); });
    menu_.addSeparator();
    menu_.addAction(tr("Quit Solvane"), this, &TrayMenu::quitRequested);

    ScrollEngine &engine = model.engine();
    connect(&engine, &ScrollEngine::playingChanged, this, &TrayMenu::refresh);
    connect(&engine, &ScrollEngine::countdownChanged, this, &TrayMenu::refresh);
    connect(&model, &AppModel::changed, this, &TrayMenu::refresh);
    // The panel may also be hidden by other means; check again whenever the menu opens.
    connect(&menu_, &QMenu::aboutToShow, this, &TrayMenu::refresh);
    connect(&HotKeyLabels::shared(), &HotKeyLabels::changed, this, &TrayMenu::refresh);
    refresh();

    icon_.setIcon(QIcon::fromTheme(QStringLiteral(SOLVANE_ICON_NAME),
                                   QIcon(QStringLiteral(":/icons/solvane.svg"))));
    icon_.setToolTip(QStringLiteral("Solvane"));
    icon_.setContextMenu(&menu_);
    // A left click opens the same menu: the tray is this app's only face.
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger)
            menu_.popup(QCursor::pos());
    });
}

void TrayMenu::addPreferences(std::function<void()> openPreferences)
{
    auto *action = new QAction(tr("Preferences\u2026"), &menu_);
    connect(action, &QAction::triggered, this, std::move(openPreferences));
    const QList<QAction *> actions = menu_.actions();
    const qsizetype at = actions.indexOf(mainWindow_);
    menu_.insertAction(actions.value(at + 1), action);
}

void TrayMenu::refresh()
{
    using HotKeyTable::Action;
    const HotKeyLabels &keys = HotKeyLabels::shared();
    const ScrollEngine &engine = model_.engine();
    const QString play = keys.text(Action::PlayPause);
    playPause_->setText(engine.playing() || engine.countdown() > 0 ? tr("Pause  (%1)").arg(play)
                                                                   : tr("Play  (%1)").arg(play));
    const QString panel = keys.text(Action::TogglePanel);
    panel_->setText(model_.panel().isVisible() ? tr("Hide the prompter  (%1)").arg(panel)
                                               : tr("Show the prompter  (%1)").arg(panel));
    backToStart_->setText(tr("Back to the start  (%1)").arg(keys.text(Action::BackToStart)));
}

void TrayMenu::setSaveError(const QString &error, bool notify)
{
    icon_.setToolTip(error.isEmpty() ? QStringLiteral("Solvane")
                                     : QStringLiteral("Solvane\n") + error);
    if (notify && !error.isEmpty() && icon_.isVisible())
        icon_.showMessage(tr("Solvane could not save your scripts"), error,
                          QSystemTrayIcon::Warning);
}

QStringList TrayMenu::labels() const
{
    QStringList out;
    for (const QAction *a : menu_.actions())
        if (!a->isSeparator())
            out << a->text();
    return out;
}
