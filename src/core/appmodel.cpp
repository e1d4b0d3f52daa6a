/*
 * Builds the prompter's parts, connects them, and turns each user command into changes on them.
 * Commands enter through run() or the public methods it calls; these change the settings, the
 * scroll engine or the panel, and syncTracker() then starts or stops speech recognition to match.
 * The engine pulls its speed, gate and follow target from the model through callbacks, so a
 * changed setting counts the next time it asks. Voice and follow both use the microphone, and
 * follow wins when both are set. Construction leaves hot keys, voice listening and the follow
 * target off until start() is called.
 */
#include "core/appmodel.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/markers.h"
#include "core/scriptchoice.h"
#include "core/useractions.h"

namespace {
// Until the real window exists, a panel that only remembers whether it is shown.
class VisibilityOnlyPanel final : public PanelHost {
public:
    bool isVisible() const override { return visible_; }
    void show() override { visible_ = true; }
    void hide() override { visible_ = false; }
    void layout() override {}

private:
    bool visible_ = false;
};
} // namespace

// Members are built in the header's declaration order, which parts taking references to earlier
// ones rely on. The take keeper, timer and own speed and size are made in the body, after the
// connections they must follow. The settings pointer is dereferenced here, so it can't be null.
AppModel::AppModel(const Services &services, QObject *parent)
    : QObject(parent)
    , store_(std::make_unique<ScriptStore>(services.scriptsFolder))
    , prefs_(std::make_unique<Prefs>(*services.settings))
    , engine_(services.clock ? std::make_unique<ScrollEngine>(services.clock)
                             : std::make_unique<ScrollEngine>())
    , place_(std::make_unique<PlaceKeeper>(*engine_))
    , voice_(std::make_unique<VoiceGate>(services.audio))
    , voiceWait_(std::make_unique<VoiceWait>(*engine_, *prefs_, *voice_))
    , tracker_(std::make_unique<WordTracker>(services.speech, services.audio))
    , display_(std::make_unique<DisplayState>())
    , ownPanel_(std::make_unique<VisibilityOnlyPanel>())
    , panel_(ownPanel_.get())
    , hotKeys_(services.hotKeys)
    , measurer_(services.measurer)
    , arguments_(services.arguments)
{
    // A measurer made here replaces the one passed in the services. It is made in the body because
    // it reads the store, settings and display, and its callback reaches place_.
    if (services.makeMeasurer) {
        ownMeasurer_ =
            services.makeMeasurer({*store_, *prefs_, *display_, [this] { textLaidOut(); }});
        measurer_ = ownMeasurer_.get();
    }
    place_->setMeasurer(measurer_);
    const auto sensitivity = [this] {
        voice_->setSensitivity(prefs_->get<Prefs::Key::VoiceSensitivity>());
    };
    // Applied once by hand for the stored value; the watch below runs it again on later changes.
    sensitivity();
    prefs_->watch(this, {Prefs::Key::VoiceSensitivity}, sensitivity);
    QPointer<AppModel> self(this);
    // The speed setting counts tenths of a line per second: a line height of 60 at speed 8 gives
    // 60 * 8 / 10 = 48 per second. Once the model is gone the text stands still.
    engine_->speed = [self] {
        return self ? self->lineHeight() * self->prefs_->speed() / 10.0 : 0;
    };
    engine_->gate = [self] { return self ? self->gateOpen() : true; };

    // Recognition keeps in step with playing, and stops once the text has finished.
    connect(engine_.get(), &ScrollEngine::playingChanged, this, &AppModel::syncTracker);
    // Clearing the finished flag, as backToStart() does, needs no sync, so only the change to
    // finished is acted on.
    connect(engine_.get(), &ScrollEngine::finishedChanged, this, [this] {
        if (engine_->finished())
            syncTracker();
    });
    connect(tracker_.get(), &WordTracker::spokenChanged, this, &AppModel::finishOnLastWord);
    tracker_->setSkipCueNotes(prefs_->get<Prefs::Key::CueNotes>());
    prefs_->watch(this, {Prefs::Key::CueNotes},
                  [this] { tracker_->setSkipCueNotes(prefs_->get<Prefs::Key::CueNotes>()); });
    // After the reactions above: a take begins once the tracker holds the text.
    takes_ = std::make_unique<TakeKeeper>(TakeKeeper::Parts{*store_, *prefs_, *engine_, *tracker_},
                                          services.takeClock ? services.takeClock
                                                             : TakeRecorder::steadyClock());
    timer_ = std::make_unique<ReadingTimer>(*engine_, *tracker_, *prefs_, *store_, services.clock);
    reopenLastScript();
    ownSpeedAndSize_ = std::make_unique<OwnSpeedAndSize>(*store_, *prefs_);
    // Connected after reopenLastScript(), so bringing back the last script at startup doesn't
    // count as a change that rewinds.
    connect(store_.get(), &ScriptStore::currentIdChanged, this, &AppModel::rewind);
}

void AppModel::reopenLastScript()
{
    // The script current when the program last ran, while it still exists.
    const QUuid last = QUuid::fromString(prefs_->currentScript());
    if (!last.isNull()) {
        // The id is looked up first so that a script deleted since then is never made current.
        for (const Script &script : store_->scripts()) {
            if (script.id == last) {
                store_->setCurrentId(last);
                break;
            }
        }
    }
    // Connected only after the restore above, so that restoring doesn't write the same id back.
    connect(store_.get(), &ScriptStore::currentIdChanged, this, [this] {
        const QUuid id = store_->currentId();
        prefs_->setCurrentScript(id.isNull() ? QString() : uuidText(id));
    });
}

void AppModel::finishOnLastWord()
{
    const qsizetype n = tracker_->words().size();
    // An empty text has 0 of 0 words spoken and would finish at once without the check on n. With
    // 120 words, the text finishes at 120 spoken, not at 119.
    if (n > 0 && tracker_->spoken() >= n && engine_->playing()) {
        engine_->pause();
        engine_->setFinished(true);
    }
}

void AppModel::rewind()
{
    engine_->pause();
    backToStart();
    // Needed even when the engine was paused already and reports no change: this loads the new
    // script's text into the tracker.
    syncTracker();
}

AppModel::~AppModel()
{
    // The model's own reactions end here: the objects they touch go one by one below.
    for (QObject *sender :
         std::initializer_list<QObject *>{store_.get(), engine_.get(), tracker_.get()})
        disconnect(sender, nullptr, this, nullptr);
    // Microphone users stop before the process goes.
    tracker_->stop();
    voice_->stop();
    // An owned measurer is destroyed before place_, being declared after it, so both pointers to
    // it are cleared first.
    setTextMeasurer(nullptr);
}

void AppModel::setTextMeasurer(TextMeasurer *measurer)
{
    measurer_ = measurer;
    place_->setMeasurer(measurer);
}

void AppModel::setPanel(PanelHost *panel)
{
    // Null brings back the built-in panel, so panel_ is never null and its users don't check it.
    // Whether the old panel was showing is not carried over.
    panel_ = panel ? panel : ownPanel_.get();
}

PromptStyle AppModel::promptStyle() const
{
    return PromptStyle::fromPrefs(*prefs_, display_->fullScreen());
}

double AppModel::letterSize() const
{
    return PromptStyle::letterSize(*prefs_, display_->fullScreen());
}

double AppModel::lineHeight() const
{
    return Prefs::lineHeightFor(letterSize(), prefs_->lineSpacing());
}

bool AppModel::canMeasure() const
{
    // The width must be greater than the minimum: a box of exactly 10 is not measured.
    return measurer_ && measurer_->width() > minMeasuredWidth;
}

void AppModel::setHovering(bool hovering)
{
    if (hovering_ == hovering)
        return;
    hovering_ = hovering;
    Q_EMIT hoveringChanged();
}

void AppModel::start()
{
    registerHotKeys();
    // With both settings on, the voice gate stays off, because follow mode listens through the
    // tracker instead.
    if (prefs_->voice() && !prefs_->follow() && !voice_->running())
        voice_->start();
    QPointer<AppModel> self(this);
    engine_->followTarget = [self] { return self ? self->followTarget() : std::nullopt; };
}

void AppModel::registerHotKeys()
{
    if (!hotKeys_)
        return;
    QPointer<AppModel> self(this);
    for (const UserActions::Row &row : UserActions::table) {
        const UserActions::HotKey &key = row.hotKey;
        const auto run = [self, action = row.action] {
            if (self)
                self->run(action);
        };
        hotKeys_->registerHotKey(key.id, QLatin1String(key.position), key.modifiers, run);
        // Only where this application chooses its keys and the system answers at
        // once (X11); on the portal the desktop chooses.
        if (!key.fallbackPosition || !hotKeys_->canReleaseHotKeys() ||
            hotKeys_->isHotKeyHeld(key.id))
            continue;
        // The fallback takes the same id and callback, so callers can't tell the two apart except
        // through fellBack(). The id is noted only if the system really granted the fallback.
        hotKeys_->registerHotKey(key.id, QLatin1String(key.fallbackPosition), key.modifiers, run);
        if (hotKeys_->isHotKeyHeld(key.id))
            fellBack_.insert(key.id);
    }
}

QString AppModel::run(UserAction action, const QString &value)
{
    // A bad value is turned down before anything changes; the cases below rely on this when they
    // convert it.
    if (QString problem = UserActions::valueProblem(UserActions::of(action), value);
        !problem.isEmpty())
        return problem;
    switch (action) {
    case UserAction::PlayPause:
        playPause();
        break;
    case UserAction::TogglePanel:
        togglePanel();
        break;
    case UserAction::BackToStart:
        backToStart();
        break;
    case UserAction::NextParagraph:
        nextParagraph();
        break;
    case UserAction::PreviousParagraph:
        previousParagraph();
        break;
    case UserAction::Faster:
        faster();
        break;
    case UserAction::Slower:
        slower();
        break;
    case UserAction::ChooseScript: {
        const ScriptChoice::Found found = ScriptChoice::find(store_->scripts(), value);
        if (found.id.isNull())
            return found.error;
        store_->setCurrentId(found.id);
        break;
    }
    case UserAction::SetSpeed:
        prefs_->setSpeed(value.toDouble());
        break;
    case UserAction::SetMode:
        // Follow mode overrides voice mode: leaving it must not fall back to voice.
        if (value != QLatin1String(UserActions::followMode))
            setFollow(false);
        // Choosing follow passes false here, which clears the voice setting, so a later
        // setFollow(false) finds no voice mode to start.
        setVoice(value == QLatin1String(UserActions::voiceMode));
        if (value == QLatin1String(UserActions::followMode))
            setFollow(true);
        break;
    case UserAction::Show:
        // Toggling only a hidden panel makes a repeated command harmless.
        if (!panel_->isVisible())
            togglePanel();
        break;
    case UserAction::Hide:
        if (panel_->isVisible())
            togglePanel();
        break;
    case UserAction::FullScreen:
        // The screen is stored before the display mode, so whoever reacts to the mode already
        // finds the new screen. An empty value keeps the stored one.
        if (!value.isEmpty())
            prefs_->setDisplayScreen(value);
        prefs_->setDisplay(QString::fromLatin1(Prefs::displayFullScreen));
        if (!panel_->isVisible())
            togglePanel();
        break;
    case UserAction::ShowAsPanel:
        prefs_->setDisplay(QString::fromLatin1(Prefs::displayPanel));
        if (!panel_->isVisible())
            togglePanel();
        break;
    case UserAction::NextMarker:
        nextMarker();
        break;
    case UserAction::PreviousMarker:
        previousMarker();
        break;
    case UserAction::GoToMarker: {
        const std::optional<Script> current = store_->current();
        const QList<Markers::Marker> markers =
            current ? Markers::find(current->text) : QList<Markers::Marker>{};
        const std::optional<qsizetype> index = Markers::named(markers, value);
        if (!index)
            return Markers::notFound(markers, value);
        // The index fits because goToMarker() finds the markers again in the same current text.
        goToMarker(*index);
        break;
    }
    case UserAction::ClickThrough:
        prefs_->set<Prefs::Key::ClickThrough>(value == QLatin1String(UserActions::on));
        break;
    }
    return {};
}

void AppModel::playPause()
{
    if (!panel_->isVisible())
        panel_->show();
    // Worked out before toggle(), which changes playing(). Resuming from any offset but 0 skips
    // the countdown.
    const bool fromTop = prefs_->countdown() && !engine_->playing() && engine_->offset() == 0;
    engine_->toggle(fromTop ? countdownLength : 0);
    syncTracker();
}

void AppModel::togglePanel()
{
    if (panel_->isVisible()) {
        // Paused before hiding, so the text doesn't run on unseen. Showing the panel again doesn't
        // resume playing.
        engine_->pause();
        syncTracker();
        panel_->hide();
        Q_EMIT changed();
        return;
    }
    panel_->show();
    Q_EMIT changed();
}

// Leaves playing as it is, so running text goes on from the top; rewind() is the one that pauses.
void AppModel::backToStart()
{
    engine_->setOffset(0);
    engine_->setFinished(false);
    place_->record(); // the top, also when the offset was 0 already
    tracker_->setSpoken(0);
    tracker_->setHeard(0);
    timer_->reset();
}

void AppModel::faster()
{
    // At speed 20 the step gives 21 and is cut back to 20; from 19.5 it also lands on 20.
    prefs_->setSpeed(std::min(std::max(prefs_->speed() + 1, minSpeed), maxSpeed));
}

void AppModel::slower()
{
    prefs_->setSpeed(std::min(std::max(prefs_->speed() - 1, minSpeed), maxSpeed));
}

// ----- Voice and follow coordination -----

bool AppModel::gateOpen() const
{
    // In follow mode the offset comes from followTarget(), so steady motion must not add to it.
    // Hovering is tested before voice, so it holds the text even while the reader speaks.
    if (prefs_->follow())
        return false;
    if (hoverHolds())
        return false;
    if (prefs_->voice())
        return voice_->speaking();
    return true;
}

bool AppModel::hoverHolds() const
{
    return prefs_->pauseOnHover() && hovering_ && !prefs_->follow() && !display_->fullScreen();
}

void AppModel::setVoice(bool on)
{
    prefs_->setVoice(on);
    // While follow is on, the choice is only stored and the gate stays stopped; setFollow(false)
    // starts it later.
    if (on && !prefs_->follow()) {
        if (!voice_->running())
            voice_->start();
        return;
    }
    voice_->stop();
}

void AppModel::setFollow(bool on)
{
    prefs_->setFollow(on);
    // Turning follow on only frees the microphone from the gate; the tracker is started by
    // syncTracker(). Turning it off stops the tracker before the gate may start.
    if (on) {
        voice_->stop();
        return;
    }
    tracker_->stop();
    if (prefs_->voice() && !voice_->running())
        voice_->start();
}

void AppModel::syncTracker()
{
    const std::optional<Script> current = store_->current();
    // Loaded on every call, so recognition starts with the current text. A countdown counts as
    // playing below, so listening begins before the text moves.
    tracker_->load(current ? current->text : QString());
    if (prefs_->follow() && (engine_->playing() || engine_->countdown() > 0)) {
        if (!tracker_->running())
            tracker_->start(true);
        return;
    }
    // Also while it waits for a lost microphone to come back.
    tracker_->stop();
}

std::optional<qint64> AppModel::parseDemoCount(const QString &text)
{
    QStringView digits(text);
    bool negative = false;
    if (digits.startsWith(u'+') || digits.startsWith(u'-')) {
        negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    // A sign alone is no number. Only one sign is taken off, so "+-5" fails at the digit check.
    if (digits.isEmpty())
        return std::nullopt;
    // Accumulate toward the sign so that the most negative value fits too.
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int d = c.unicode() - u'0';
        if (negative) {
            // Tested before multiplying, so nothing overflows. With value at -922337203685477580,
            // digit 8 gives exactly the minimum, while digit 9 moves the limit to
            // -922337203685477579 and is refused.
            if (value < (std::numeric_limits<qint64>::min() + d) / 10)
                return std::nullopt;
            value = value * 10 - d;
        } else {
            if (value > (std::numeric_limits<qint64>::max() - d) / 10)
                return std::nullopt;
            value = value * 10 + d;
        }
    }
    return value;
}

void AppModel::demoIfAsked()
{
    const qsizetype at = arguments_.indexOf(QStringLiteral("-demoSpoken"));
    // An option that comes last, without a value, is ignored, as is a count that doesn't parse.
    if (at < 0 || at + 1 >= arguments_.size())
        return;
    const std::optional<qint64> count = parseDemoCount(arguments_[at + 1]);
    if (!count)
        return;
    const std::optional<Script> current = store_->current();
    tracker_->load(current ? current->text : QString());
    // A negative count says nothing was said yet.
    const qint64 words = qint64(tracker_->words().size());
    // Clamped in 64 bits before narrowing: with 50 words, 80 becomes 50 and -3 becomes 0. The text
    // must be loaded first for words() to count it.
    tracker_->setSpoken(qsizetype(std::clamp<qint64>(*count, 0, words)));
    panel_->show();
    Q_EMIT changed();
}
