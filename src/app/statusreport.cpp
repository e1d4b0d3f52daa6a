/*
 * Collects the running instance's state into one flat JSON object, with nested objects for the
 * phone remote, take, timer and clicker. It reads the model's parts, the tray, the panel and the
 * hot keys through their getters in a single pass and stores nothing itself. Most values go in
 * through one initializer list. What depends on a panel view or window existing is added
 * afterwards, so those keys can be missing from a report, while a main window that was never
 * opened still yields false or empty values.
 */
#include "app/statusreport.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QSystemTrayIcon>

#include <algorithm>

#include "core/appmodel.h"
#include "core/presentationclicker.h"
#include "platform/desktopsession.h"
#include "platform/hotkeys.h"
#include "ui/mainwindow/mainview.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/panel/panelview.h"
#include "ui/panel/prompterpanelcontroller.h"
#include "ui/panel/promptertextview.h"
#include "ui/tray/traymenu.h"
#include "webremote/webremotebridge.h"

QJsonObject StatusReport::of(const Sources &s)
{
    // References rather than copies, so every value below comes from the live objects at the
    // moment of the call.
    AppModel &m = s.model;
    ScrollEngine &engine = m.engine();
    WordTracker &tracker = m.tracker();
    // Empty when the store has no current script; the title is then reported as an empty string
    // instead of the key being dropped.
    const std::optional<Script> current = m.store().current();
    // Counts are cast to double because JSON has a single number type and the cast picks one
    // QJsonValue constructor whatever integer type the getter returns. The tick gaps are
    // multiplied by 1000 for the keys ending in Ms: a total gap of 1.2 over 60 ticks gives 1.2 /
    // 60 * 1000 = 20. With no ticks yet the mean is 0.0, which avoids dividing by zero.
    QJsonObject o{
        {QStringLiteral("ok"), true},
        {QStringLiteral("playing"), engine.playing()},
        {QStringLiteral("countdown"), double(engine.countdown())},
        {QStringLiteral("offset"), engine.offset()},
        {QStringLiteral("endOffset"), engine.endOffset()},
        {QStringLiteral("finished"), engine.finished()},
        {QStringLiteral("progress"), engine.progress()},
        {QStringLiteral("panelVisible"), m.panel().isVisible()},
        {QStringLiteral("speed"), m.prefs().speed()},
        {QStringLiteral("fontSize"), m.prefs().fontSize()},
        {QStringLiteral("fullScreenFontSize"), m.prefs().fullScreenFontSize()},
        {QStringLiteral("lineHeight"), m.lineHeight()},
        {QStringLiteral("follow"), m.prefs().follow()},
        {QStringLiteral("voice"), m.prefs().voice()},
        {QStringLiteral("currentTitle"), current ? current->title : QString()},
        {QStringLiteral("scripts"), double(m.store().scripts().size())},
        {QStringLiteral("saveError"), m.store().saveError()},
        {QStringLiteral("storeNotice"), m.store().notice()},
        {QStringLiteral("importing"), s.mainWindow && s.mainWindow->view()->importing()},
        {QStringLiteral("spoken"), double(tracker.spoken())},
        {QStringLiteral("words"), double(tracker.words().size())},
        {QStringLiteral("listening"), tracker.running()},
        {QStringLiteral("problem"), tracker.problem()},
        {QStringLiteral("recovering"), tracker.recovering()},
        {QStringLiteral("recogniserPid"), double(s.recogniserPid)},
        {QStringLiteral("speaking"), m.voice().speaking()},
        {QStringLiteral("voiceDenied"), m.voice().denied()},
        {QStringLiteral("voiceLevel"), double(m.voice().level())},
        {QStringLiteral("voiceThreshold"), double(m.voice().threshold())},
        {QStringLiteral("voiceNoiseFloor"), double(m.voice().noiseFloor())},
        {QStringLiteral("hovering"), m.hovering()},
        {QStringLiteral("trayAvailable"), QSystemTrayIcon::isSystemTrayAvailable()},
        {QStringLiteral("menu"), QJsonArray::fromStringList(s.tray.labels())},
        {QStringLiteral("firstFrameMs"), double(s.panel.firstFrameMs())},
        {QStringLiteral("session"), DesktopSession::name(DesktopSession::current())},
        {QStringLiteral("platform"), QGuiApplication::platformName()},
        {QStringLiteral("hotKeys"), s.hotKeys},
        {QStringLiteral("hotKeysApproval"), hotKeyApprovalName(HotKeys::shared().approval())},
        {QStringLiteral("hotKeysFailed"),
         [] {
             // Built in a lambda called on the spot, so the list can be filled inside the
             // initializer; it is an empty array when no id failed.
             QJsonArray ids;
             // A quint32 would be ambiguous between QJsonValue's constructors; a double holds each
             // of its values exactly.
             for (quint32 id : HotKeys::shared().failedIds())
                 ids.append(double(id));
             return ids;
         }()},
        {QStringLiteral("ticks"), double(engine.tickStats().ticks)},
        {QStringLiteral("maxTickGapMs"), engine.tickStats().maxGap * 1000},
        {QStringLiteral("meanTickGapMs"),
         engine.tickStats().ticks
             ? engine.tickStats().totalGap / double(engine.tickStats().ticks) * 1000
             : 0.0},
    };
    // Without a view these panel keys are left out altogether, so a reader has to allow for their
    // absence.
    if (const PanelView *view = s.panel.view()) {
        // Capped at the first 500 characters, so a long script does not swell the reply line.
        o.insert(QStringLiteral("panelText"), view->textView()->layout().text().left(500));
        o.insert(QStringLiteral("panelOverlay"), view->overlayText());
        // The line at the top of the panel, as the phone's mirror should show it.
        o.insert(QStringLiteral("panelTopLine"), view->topLine());
        o.insert(QStringLiteral("panelReadingLine"), view->readingLine());
    }
    o.insert(QStringLiteral("remote"), s.remote.status());
    const TakeRecorder &take = m.takes().recorder();
    // Present whether or not a take is being recorded; "recording" tells the two cases apart.
    o.insert(QStringLiteral("take"),
             QJsonObject{{QStringLiteral("recording"), take.recording()},
                         {QStringLiteral("wordsReached"), double(take.wordsReached())},
                         {QStringLiteral("elapsed"), take.elapsed()}});
    // Whether or not the prompter shows it, the timer answers here.
    o.insert(QStringLiteral("timer"), ReadingTimer::toJson(m.timer().reading()));
    // "on" is the user's preference, while the other three come from the clicker itself, so it can
    // be on and yet not available.
    o.insert(QStringLiteral("clicker"),
             QJsonObject{{QStringLiteral("on"), m.prefs().presentationClicker()},
                         {QStringLiteral("available"), s.clicker.available()},
                         {QStringLiteral("held"), s.clicker.held()},
                         {QStringLiteral("refused"), s.clicker.refused()}});
    // The null check comes first because the window may never have been opened; that reads as
    // false here and as an empty string for "welcome".
    o.insert(QStringLiteral("mainWindowVisible"), s.mainWindow && s.mainWindow->isVisible());
    o.insert(QStringLiteral("welcome"),
             s.mainWindow ? s.mainWindow->view()->welcomeShown() : QString());
    o.insert(QStringLiteral("trayToolTip"), s.tray.icon()->toolTip());
    // The panel's window is checked separately from its view above; without one, both the geometry
    // and the screen name are left out.
    if (const QWidget *w = s.panel.window()) {
        // Reported as x, y, width, height; for a top-level QWidget, geometry() excludes the window
        // manager's frame.
        const QRect g = w->geometry();
        o.insert(QStringLiteral("panelGeometry"), QJsonArray{g.x(), g.y(), g.width(), g.height()});
        o.insert(QStringLiteral("panelScreen"), s.panel.screenName());
    }
    // What shows the text now: "fullscreen" only while its screen is connected.
    const char *shown = s.panel.isFullScreen() ? Prefs::displayFullScreen : Prefs::displayPanel;
    // Uses the same constants as the display preference, but reports what is in effect now rather
    // than what was chosen.
    o.insert(QStringLiteral("display"), QLatin1String(shown));
    return o;
}
