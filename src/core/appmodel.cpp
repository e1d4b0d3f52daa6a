#include "appmodel.h"

#include <QPointer>

#include <algorithm>
#include <cmath>
#include <limits>

#include "markers.h"
#include "paragraphjump.h"
#include "readingline.h"
#include "scriptchoice.h"
#include "useractions.h"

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
    if (services.makeMeasurer) {
        ownMeasurer_ =
            services.makeMeasurer({*store_, *prefs_, *display_, [this] { textLaidOut(); }});
        measurer_ = ownMeasurer_.get();
    }
    place_->setMeasurer(measurer_);
    const auto sensitivity = [this] {
        voice_->setSensitivity(prefs_->get<Prefs::Key::VoiceSensitivity>());
    };
    sensitivity();
    prefs_->watch(this, {Prefs::Key::VoiceSensitivity}, sensitivity);
    QPointer<AppModel> self(this);
    engine_->speed = [self] {
        return self ? self->lineHeight() * self->prefs_->speed() / 10.0 : 0;
    };
    engine_->gate = [self] { return self ? self->gateOpen() : true; };

    // Recognition keeps in step with playing, and stops once the text has finished.
    connect(engine_.get(), &ScrollEngine::playingChanged, this, &AppModel::syncTracker);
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
    connect(store_.get(), &ScriptStore::currentIdChanged, this, &AppModel::rewind);
}

void AppModel::reopenLastScript()
{
    // The script current when the program last ran, while it still exists.
    const QUuid last = QUuid::fromString(prefs_->currentScript());
    if (!last.isNull()) {
        for (const Script &script : store_->scripts()) {
            if (script.id == last) {
                store_->setCurrentId(last);
                break;
            }
        }
    }
    connect(store_.get(), &ScriptStore::currentIdChanged, this, [this] {
        const QUuid id = store_->currentId();
        prefs_->setCurrentScript(id.isNull() ? QString() : uuidText(id));
    });
}

void AppModel::finishOnLastWord()
{
    const qsizetype n = tracker_->words().size();
    if (n > 0 && tracker_->spoken() >= n && engine_->playing()) {
        engine_->pause();
        engine_->setFinished(true);
    }
}

void AppModel::rewind()
{
    engine_->pause();
    backToStart();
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
    setTextMeasurer(nullptr);
}

void AppModel::setTextMeasurer(TextMeasurer *measurer)
{
    measurer_ = measurer;
    place_->setMeasurer(measurer);
}

void AppModel::setPanel(PanelHost *panel)
{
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
        hotKeys_->registerHotKey(key.id, QLatin1String(key.fallbackPosition), key.modifiers, run);
        if (hotKeys_->isHotKeyHeld(key.id))
            fellBack_.insert(key.id);
    }
}

QString AppModel::run(UserAction action, const QString &value)
{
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
        setVoice(value == QLatin1String(UserActions::voiceMode));
        if (value == QLatin1String(UserActions::followMode))
            setFollow(true);
        break;
    case UserAction::Show:
        if (!panel_->isVisible())
            togglePanel();
        break;
    case UserAction::Hide:
        if (panel_->isVisible())
            togglePanel();
        break;
    case UserAction::FullScreen:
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
    const bool fromTop = prefs_->countdown() && !engine_->playing() && engine_->offset() == 0;
    engine_->toggle(fromTop ? countdownLength : 0);
    syncTracker();
}

void AppModel::togglePanel()
{
    if (panel_->isVisible()) {
        engine_->pause();
        syncTracker();
        panel_->hide();
        Q_EMIT changed();
        return;
    }
    panel_->show();
    Q_EMIT changed();
}

void AppModel::backToStart()
{
    engine_->setOffset(0);
    engine_->setFinished(false);
    place_->record(); // the top, also when the offset was 0 already
    tracker_->setSpoken(0);
    tracker_->setHeard(0);
    timer_->reset();
}

void AppModel::nextParagraph()
{
    jumpToParagraph(true);
}

void AppModel::previousParagraph()
{
    jumpToParagraph(false);
}

void AppModel::nextMarker()
{
    if (const std::optional<Script> current = store_->current())
        jumpAmong(Markers::positions(Markers::find(current->text)), true);
}

void AppModel::previousMarker()
{
    if (const std::optional<Script> current = store_->current())
        jumpAmong(Markers::positions(Markers::find(current->text)), false);
}

void AppModel::goToMarker(qsizetype index)
{
    const std::optional<Script> current = store_->current();
    if (!current)
        return;
    const QList<Markers::Marker> markers = Markers::find(current->text);
    if (index >= 0 && index < markers.size())
        placeParagraph(current->text, markers[index].position);
}

void AppModel::promptFrom(qsizetype position)
{
    const std::optional<Script> current = store_->current();
    if (!current)
        return;
    if (!panel_->isVisible())
        togglePanel();
    const QString &text = current->text;
    const std::optional<qsizetype> start =
        ParagraphJump::holding(ParagraphJump::starts(text), text, position);
    if (start)
        placeParagraph(text, *start);
}

void AppModel::jumpToParagraph(bool forward)
{
    if (const std::optional<Script> current = store_->current())
        jumpAmong(ParagraphJump::starts(current->text), forward);
}

void AppModel::jumpAmong(const QList<qsizetype> &starts, bool forward)
{
    const std::optional<Script> current = store_->current();
    // Before the text was ever laid out there is nothing to measure.
    if (!current || !canMeasure())
        return;
    const QString &text = current->text;
    // A paragraph's first line sits where the text starts when the text has moved
    // up by the height of everything before it: the follow target's own measure.
    const ParagraphJump::OffsetOf offsetOf = [this, &text](qsizetype pos) {
        return measurer_->heightUpTo(text, pos);
    };
    const double offset = engine_->offset();
    const std::optional<qsizetype> to =
        forward ? ParagraphJump::next(starts, offsetOf, offset)
                : ParagraphJump::previous(starts, offsetOf, offset, lineHeight());
    if (forward && !to)
        return;
    placeParagraph(text, to);
}

void AppModel::placeParagraph(const QString &text, std::optional<qsizetype> to)
{
    // Above the first paragraph there is only the top.
    const qsizetype position = to.value_or(0);
    if (!canMeasure()) {
        // A prompter shown for the first time lays its text out a moment later:
        // the place keeper puts the paragraph at the top as soon as it has.
        place_->resume({position, 0}, text);
        followFrom(text, position);
        return;
    }
    const double end = engine_->endOffset();
    const double target = std::clamp(to ? measurer_->heightUpTo(text, position) : 0.0, 0.0, end);
    engine_->setOffset(target);
    if (target < end)
        engine_->setFinished(false);
    followFrom(text, position);
}

void AppModel::followFrom(const QString &text, qsizetype position)
{
    tracker_->load(text);
    const QList<TextRange> &ranges = tracker_->ranges();
    const auto first =
        std::lower_bound(ranges.cbegin(), ranges.cend(), position,
                         [](const TextRange &r, qsizetype at) { return r.lower < at; });
    tracker_->setSpoken(first - ranges.cbegin());
}

void AppModel::moveToWord(qsizetype word)
{
    const std::optional<Script> current = store_->current();
    if (!current)
        return;
    tracker_->load(current->text);
    const QList<TextRange> &ranges = tracker_->ranges();
    if (word < 0 || word >= ranges.size())
        return;
    if (canMeasure()) {
        // Where following puts a word: its line on the reading line.
        const double h = measurer_->heightUpTo(current->text, ranges[word].upper);
        const double end = engine_->endOffset();
        const double target = std::clamp(h - lineHeight() - readingLineDepth(), 0.0, end);
        engine_->setOffset(target);
        if (target < end)
            engine_->setFinished(false);
    }
    tracker_->setSpoken(word);
}

void AppModel::faster()
{
    prefs_->setSpeed(std::min(std::max(prefs_->speed() + 1, minSpeed), maxSpeed));
}

void AppModel::slower()
{
    prefs_->setSpeed(std::min(std::max(prefs_->speed() - 1, minSpeed), maxSpeed));
}

// ----- Voice and follow coordination -----

bool AppModel::gateOpen() const
{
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

std::optional<double> AppModel::followTarget() const
{
    if (!prefs_->follow() || !tracker_->running())
        return std::nullopt;
    const std::optional<Cuts> cuts = tracker_->cuts();
    if (!cuts)
        return std::nullopt;
    double h = 0;
    if (cuts->nextEnd > 0 && canMeasure())
        h = measurer_->heightUpTo(tracker_->text(), cuts->nextEnd);
    // The next word's line sits on the reading line; the lines above show what
    // was just said.
    return h - lineHeight() - readingLineDepth();
}

double AppModel::readingLineDepth() const
{
    const double line = lineHeight();
    return ReadingLine::index(prefs_->get<Prefs::Key::ReadingLine>(), engine_->viewHeight(), line) *
           line;
}

void AppModel::setVoice(bool on)
{
    prefs_->setVoice(on);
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
    if (digits.isEmpty())
        return std::nullopt;
    // Accumulate toward the sign so that the most negative value fits too.
    qint64 value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int d = c.unicode() - u'0';
        if (negative) {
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
    if (at < 0 || at + 1 >= arguments_.size())
        return;
    const std::optional<qint64> count = parseDemoCount(arguments_[at + 1]);
    if (!count)
        return;
    const std::optional<Script> current = store_->current();
    tracker_->load(current ? current->text : QString());
    // A negative count says nothing was said yet.
    const qint64 words = qint64(tracker_->words().size());
    tracker_->setSpoken(qsizetype(std::clamp<qint64>(*count, 0, words)));
    panel_->show();
    Q_EMIT changed();
}
