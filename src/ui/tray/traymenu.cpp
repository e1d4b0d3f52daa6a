#include "traymenu.h"

#include <QAction>
#include <QApplication>
#include <QIcon>

#include "appmodel.h"
#include "support.h"

TrayMenu::TrayMenu(AppModel &model, std::function<void()> openMainWindow,
                   std::function<void(const QUrl &)> openUrl, QObject *parent)
    : QObject(parent)
    , model_(model)
{
    playPause_ = menu_.addAction(QString(), this, [this] { model_.playPause(); });
    panel_ = menu_.addAction(QString(), this, [this] { model_.togglePanel(); });
    menu_.addAction(tr("Back to the start  (\u2303\u2325R)"), this,
                    [this] { model_.backToStart(); });
    menu_.addSeparator();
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
    refresh();

    icon_.setIcon(QIcon::fromTheme(QStringLiteral("app.solvane.Solvane"),
                                   QIcon(QStringLiteral(":/icons/solvane.svg"))));
    icon_.setToolTip(QStringLiteral("Solvane"));
    icon_.setContextMenu(&menu_);
    // A left click opens the same menu: the tray is this app's only face.
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger)
            menu_.popup(QCursor::pos());
    });
}

void TrayMenu::refresh()
{
    const ScrollEngine &engine = model_.engine();
    playPause_->setText(engine.playing() || engine.countdown() > 0 ? tr("Pause  (\u2303\u2325P)")
                                                                   : tr("Play  (\u2303\u2325P)"));
    panel_->setText(model_.panel().isVisible() ? tr("Hide the prompter  (\u2303\u2325H)")
                                               : tr("Show the prompter  (\u2303\u2325H)"));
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
