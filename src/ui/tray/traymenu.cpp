/*
 * Builds the tray icon and its menu and keeps both in step with the model. Signals about playing,
 * the countdown, the model and the hot key labels lead to refresh, which rewrites the action
 * texts, starts or stops the tooltip's timer and ends by rebuilding the tooltip. Changes that
 * touch only the tooltip, such as another script or content height, go straight to refreshToolTip.
 * The constructor connects all this and fills the menu once, but the icon appears only when
 * showIcon is called.
 */
#include "ui/tray/traymenu.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <cmath>

#include "core/appmodel.h"
#include "core/support.h"
#include "ui/hotkeylabels.h"
#include "ui/mainwindow/themeicon.h"

TrayMenu::TrayMenu(AppModel &model, std::function<void()> openMainWindow, LinkOpener openUrl,
                   QObject *parent)
    : QObject(parent)
    , model_(model)
{
    // Items start with an empty text, which refresh fills in; each is stored with its action
    // because the text is worked out from it.
    for (const UserActions::Row &row : UserActions::table)
        if (row.tray)
            actions_.append({row.action, menu_.addAction(QString(), this, [this, a = row.action] {
                                 model_.run(a);
                             })});
    menu_.addSeparator();
    // Kept so that addPreferences can find its place in the menu.
    mainWindow_ =
        menu_.addAction(tr("Scripts and settings\u2026"), this, std::move(openMainWindow));
    scripts_.setTitle(tr("Scripts"));
    menu_.addMenu(&scripts_);
    connect(&scripts_, &QMenu::aboutToShow, this, &TrayMenu::fillScripts);
    menu_.addAction(tr("Request a feature\u2026"), this, [openUrl = std::move(openUrl)] {
        const QUrl url = Support::featureRequestUrl();
        openUrl(url, [url] { LinkFallback::showMail(nullptr, url); });
    });
    menu_.addSeparator();
    menu_.addAction(tr("Quit Solvane"), this, &TrayMenu::quitRequested);

    ScrollEngine &engine = model.engine();
    connect(&engine, &ScrollEngine::playingChanged, this, &TrayMenu::refresh);
    connect(&engine, &ScrollEngine::countdownChanged, this, &TrayMenu::refresh);
    connect(&model, &AppModel::changed, this, &TrayMenu::refresh);
    connect(&model.voiceWait(), &VoiceWait::waitingChanged, this, &TrayMenu::refreshToolTip);
    // The panel may also be hidden by other means; check again whenever the menu opens.
    connect(&menu_, &QMenu::aboutToShow, this, &TrayMenu::refresh);
    connect(&HotKeyLabels::shared(), &HotKeyLabels::changed, this, &TrayMenu::refresh);
    // The time left changes while playing: once a second is enough for a tooltip.
    tooltipTimer_.setInterval(1000);
    connect(&tooltipTimer_, &QTimer::timeout, this, &TrayMenu::refreshToolTip);
    connect(&model.store(), &ScriptStore::currentIdChanged, this, &TrayMenu::refreshToolTip);
    connect(&model.store(), &ScriptStore::scriptsChanged, this, &TrayMenu::refreshToolTip);
    connect(&engine, &ScrollEngine::contentHeightChanged, this, &TrayMenu::refreshToolTip);
    refresh();
    fillScripts(); // so that the submenu is never empty when the menu first opens

    // Our own drawing at once; the desktop's theme may restyle it once the start is over.
    icon_.setIcon(ownIcon());
    icon_.setContextMenu(&menu_);
    // A left click opens the same menu: the tray is this app's only face.
    connect(&icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        // Context requests are served by the menu set above, so only a plain click is handled
        // here.
        if (r == QSystemTrayIcon::Trigger)
            menu_.popup(QCursor::pos());
    });
}

QIcon TrayMenu::ownIcon()
{
    // Nothing else refers to the resource's registration, so the linker could leave it out; the
    // folder would then list no files and the icon would be empty.
    Q_INIT_RESOURCE(trayicon); // the sizes live in a static library
    // Drawn at build time at the sizes trays use: drawing the scalable icon
    // would load an SVG renderer at every start.
    QIcon icon;
    const QDir sizes(QStringLiteral(":/icons/tray"));
    for (const QString &file : sizes.entryList({QStringLiteral("*.argb")}))
        if (const QImage image = readPixels(sizes.filePath(file)); !image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}

void TrayMenu::showIcon()
{
    icon_.show();
    // With this object as context, the lookup is dropped if the menu is destroyed first. Where the
    // theme has no such icon, our own stays.
    QTimer::singleShot(themeLookupDelay, this, [this] {
        if (std::optional<QIcon> themed = desktopThemeIcon(QStringLiteral(SOLVANE_ICON_NAME)))
            icon_.setIcon(*themed);
    });
}

void TrayMenu::addPreferences(std::function<void()> openPreferences)
{
    auto *action = new QAction(tr("Preferences\u2026"), &menu_);
    connect(action, &QAction::triggered, this, std::move(openPreferences));
    const QList<QAction *> actions = menu_.actions();
    const qsizetype at = actions.indexOf(mainWindow_);
    // Inserts before whatever now follows the main window's item, so a second call would put its
    // item above the first. Were nothing to follow, value() would give null and the item would go
    // last.
    menu_.insertAction(actions.value(at + 1), action);
}

void TrayMenu::refresh()
{
    const ScrollEngine &engine = model_.engine();
    // The texts are rebuilt whole, since a change of state or of hot key alters them.
    for (const auto &[action, item] : std::as_const(actions_))
        item->setText(tr("%1  (%2)").arg(itemText(action), HotKeyLabels::shared().text(action)));
    if (engine.playing())
        tooltipTimer_.start();
    else
        tooltipTimer_.stop();
    refreshToolTip();
}

QString TrayMenu::itemText(UserAction action) const
{
    // The two toggles name what a click would do now.
    if (action == UserAction::PlayPause) {
        const ScrollEngine &engine = model_.engine();
        // A running countdown already counts as playing, so the item offers to pause it.
        return engine.playing() || engine.countdown() > 0 ? tr("Pause") : tr("Play");
    }
    if (action == UserAction::TogglePanel)
        return model_.panel().isVisible() ? tr("Hide the prompter") : tr("Show the prompter");
    return QCoreApplication::translate("UserActions", UserActions::of(action).label);
}

QString TrayMenu::stateLine() const
{
    // The first state that holds wins: a wait for the voice is shown even if the engine also
    // reports playing.
    const ScrollEngine &engine = model_.engine();
    QStringList parts;
    if (engine.countdown() > 0)
        parts << tr("Starting");
    else if (model_.voiceWait().waiting())
        parts << tr("Waiting for your voice");
    else if (engine.playing())
        parts << tr("Playing");
    else if (engine.finished())
        parts << tr("At the end");
    else
        parts << tr("Paused");
    // Inner line breaks and runs of spaces in a title become single spaces, which keeps the state
    // on one line.
    if (const std::optional<Script> current = model_.store().current())
        parts << (current->title.trimmed().isEmpty() ? tr("Untitled")
                                                     : current->title.simplified());
    // Only where it can be known: steady motion over a measured text.
    const double speed = engine.speed ? engine.speed() : 0;
    // The distance still to scroll; divided by the speed per second it gives the time. An unset
    // speed function counts as 0 and leaves the time out.
    const double left = engine.endOffset() - engine.offset();
    if (!model_.prefs().follow() && speed > 0 && engine.endOffset() > 0 && left > 0) {
        // Rounded up, so the time doesn't reach 0:00 while text remains: 250 left at a speed of 2
        // is 125 seconds, shown as 2:05.
        const int seconds = int(std::ceil(left / speed));
        parts << tr("%1:%2 left").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

void TrayMenu::refreshToolTip()
{
    QString tip = QStringLiteral("Solvane\n") + stateLine();
    if (!saveError_.isEmpty())
        tip += u'\n' + saveError_;
    // The timer and many signals end here, often with the same text, so the icon is touched only
    // when it differs.
    if (icon_.toolTip() != tip)
        icon_.setToolTip(tip);
}

void TrayMenu::fillScripts()
{
    // Also deletes the old items, and their connections with them.
    scripts_.clear();
    QList<Script> recent = model_.store().scripts();
    // Sorts a copy, newest first; scripts with equal times keep the store's order.
    std::stable_sort(recent.begin(), recent.end(),
                     [](const Script &a, const Script &b) { return a.updated > b.updated; });
    const QUuid current = model_.store().current() ? model_.store().current()->id : QUuid();
    for (const Script &script : recent.mid(0, recentScripts)) {
        QString title =
            script.title.trimmed().isEmpty() ? tr("Untitled") : script.title.simplified();
        title.replace(u'&', QLatin1String("&&")); // no mnemonics from titles
        QAction *item = scripts_.addAction(title);
        item->setCheckable(true);
        item->setChecked(script.id == current);
        // The handler outlives this list, so it captures the id by value and not the script.
        const QUuid id = script.id;
        connect(item, &QAction::triggered, this, [this, id] { model_.store().setCurrentId(id); });
    }
}

void TrayMenu::setSaveError(const QString &error, bool notify)
{
    // An empty error takes the line out of the tooltip again. The tooltip is updated whatever
    // `notify` says; the message also needs a visible icon.
    saveError_ = error;
    refreshToolTip();
    if (notify && !error.isEmpty() && icon_.isVisible())
        icon_.showMessage(tr("Solvane could not save your scripts"), error,
                          QSystemTrayIcon::Warning);
}

QStringList TrayMenu::labels() const
{
    // The submenu counts as one entry, its title; the scripts inside it are not listed.
    QStringList out;
    for (const QAction *a : menu_.actions())
        if (!a->isSeparator())
            out << a->text();
    return out;
}
