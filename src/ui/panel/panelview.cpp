#include "ui/panel/panelview.h"

#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

#include "core/appmodel.h"
#include "core/cuenotes.h"
#include "core/readingline.h"
#include "layout/prompterlayout.h"
#include "layout/promptlayout.h"
#include "ui/hotkeylabels.h"
#include "ui/mainwindow/readingtimeline.h"
#include "ui/panel/panelcolours.h"
#include "ui/panel/panelgeometry.h"
#include "ui/panel/paneltimer.h"
#include "ui/panel/promptertextview.h"
#include "ui/panel/speednote.h"
#include "ui/panel/stripcache.h"

namespace {
// A transparent layer that paints with the view's own function.
class PaintLayer final : public QWidget {
public:
    PaintLayer(std::function<void(QPainter &)> paint, QWidget *parent)
        : QWidget(parent)
        , paint_(std::move(paint))
    {
        // The layer covers the whole view, so without this it would take the clicks and wheel
        // turns meant for what lies below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paint_(p);
    }

private:
    std::function<void(QPainter &)> paint_;
};

} // namespace

PanelView::PanelView(AppModel &model, PromptLayout &layout, QWidget *parent)
    : QWidget(parent)
    , model_(model)
    , layout_(layout)
    , text_(new PrompterTextView(model.engine(), layout, this))
    , overlay_(new PaintLayer(
          [this](QPainter &p) {
              // Upside down, the labels and the progress row turn over with the text,
              // so the glass shows the panel as it is meant to be read.
              if (layout_.style().flipped) {
                  p.translate(0, height());
                  p.scale(1, -1);
              }
              drawOverlay(p, rect());
              drawProgressRow(p);
          },
          this))
    , speedNote_(new SpeedNote(
          model.prefs(), [this] { return wordsPerMinute(); }, this))
    , timer_(std::make_unique<PanelTimer>(model.timer()))
{
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);

    ScrollEngine &engine = model.engine();
    Prefs &prefs = model.prefs();
    WordTracker &tracker = model.tracker();
    auto redraw = [this] {
        update();
        overlay_->update();
    };
    auto retext = [this] { refreshText(); };

    // Keeping recognition in step with playing and stopping on the last word are
    // the model's own rules; the panel only lays itself out and redraws.
    using Key = Prefs::Key;
    // Everything drawn follows the model.
    for (auto signal : {&ScrollEngine::playingChanged, &ScrollEngine::countdownChanged,
                        &ScrollEngine::finishedChanged})
        connect(&engine, signal, this, redraw);
    // At 60 Hz only the text (which repaints itself) and the progress row change.
    connect(&engine, &ScrollEngine::offsetChanged, this, [this] {
        // The bar's fill moves by a fraction of a pixel per frame: redraw it only
        // when it reaches another pixel.
        const int fill =
            qRound(std::clamp(model_.engine().progress(), 0.0, 1.0) * progressBarWidth());
        if (fill != drawnFill_) {
            drawnFill_ = fill;
            overlay_->update(shownRect(progressRowRect()).toAlignedRect());
        }
    });
    // The script, its style or the box changed.
    connect(&layout_, &PromptLayout::changed, this, retext);
    prefs.watch(this, {Key::Follow}, retext);
    prefs.watch(this, {Key::Voice, Key::PauseOnHover, Key::ReadingLineShown, Key::ReadingLine},
                redraw);
    prefs.watch(this, {Key::ReadingLine}, retext);
    connect(&tracker, &WordTracker::spokenChanged, this, retext);
    connect(&tracker, &WordTracker::runningChanged, this, redraw);
    connect(&tracker, &WordTracker::problemChanged, this, redraw);
    connect(&tracker, &WordTracker::recoveringChanged, this, redraw);
    connect(&model.voice(), &VoiceGate::speakingChanged, this, redraw);
    connect(&model.voice(), &VoiceGate::problemChanged, this, redraw);
    connect(&model.voiceWait(), &VoiceWait::waitingChanged, this, redraw);
    connect(&model, &AppModel::hoveringChanged, this, redraw);
    connect(&HotKeyLabels::shared(), &HotKeyLabels::changed, this, redraw);
    connect(speedNote_, &SpeedNote::changed, overlay_, qOverload<>(&QWidget::update));
    // The timer's figures change a few times a second at most: only their row is drawn again.
    connect(&model.timer(), &ReadingTimer::changed, this, [this] {
        if (timerShown() && timer_->refresh())
            overlay_->update(shownRect(progressRowRect()).toAlignedRect());
    });
    prefs.watch(this, {Key::ShowTimer}, [this, redraw] {
        timer_->refresh(); // not kept up to date while hidden
        redraw();
    });
    refreshText();
}

PanelView::~PanelView() = default;

bool PanelView::timerShown() const
{
    return model_.prefs().get<Prefs::Key::ShowTimer>();
}

void PanelView::setFullScreen(bool fullScreen, double scale)
{
    if (fullScreen == fullScreen_ && scale == scale_)
        return;
    fullScreen_ = fullScreen;
    scale_ = scale;
    drawnFill_ = -1;
    // The shared layout takes the new display's letter size by itself; the box changes here.
    placeText();
    refreshText();
    update();
    overlay_->update();
    Q_EMIT outlineChanged();
}

void PanelView::refreshText()
{
    const WordTracker &tracker = model_.tracker();
    const std::optional<Script> current = model_.store().current();
    const QString text = current ? current->text : QString();
    const PromptStyle &style = layout_.style();
    PrompterTextView::Content c;
    c.mirrored = style.mirrored;
    c.flipped = style.flipped;
    c.color = colourFromHex(style.textHex);
    c.background = colourFromHex(style.backHex);
    c.fade = true;
    // Full screen shows the end of a text well above the bottom edge: the last line
    // is read there and must not fade.
    c.fadeOnlyWithMoreBelow = fullScreen_;
    c.lit = colourFromHex(style.litHex);
    c.readingLine = model_.prefs().get<Prefs::Key::ReadingLine>();
    c.cuts = tracker.litCuts(text, model_.prefs().follow());
    text_->setContent(c);
    update();
    overlay_->update();
}

void PanelView::placeText()
{
    text_->setGeometry(TextBox::textArea(size(), scale_).toRect());
}

void PanelView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeText();
    // The layer draws in the view's own coordinates, so it has to cover the view exactly, and
    // raising it keeps the pill and countdown above the text.
    overlay_->setGeometry(rect());
    overlay_->raise();
    Q_EMIT outlineChanged();
}

QString PanelView::topLine() const
{
    return shownLine(0);
}

QString PanelView::readingLine() const
{
    const double line = layout_.style().lineHeight();
    return shownLine(
        ReadingLine::index(model_.prefs().get<Prefs::Key::ReadingLine>(), text_->height(), line));
}

QString PanelView::shownLine(int below) const
{
    const PrompterLayout &layout = text_->layout();
    const std::vector<qsizetype> &starts = layout.lineStarts();
    // The frame is drawn at whole device pixels, and lines start at fractions of one:
    // a line whose top shows at most a pixel below the top of the box is the top line
    // (and 1.3 × 20 is not exact in binary).
    constexpr double rounding = 1e-6;
    const double pixel = 1 / devicePixelRatioF();
    const double drawn = StripCache::snapped(model_.engine().offset(), devicePixelRatioF());
    const auto top =
        qsizetype(std::floor((drawn + pixel) / std::max(layout.lineHeight(), 1.0) + rounding)) +
        below;
    if (top < 0 || top >= qsizetype(starts.size()))
        return {};
    const qsizetype end =
        top + 1 < qsizetype(starts.size()) ? starts[size_t(top + 1)] : layout.text().size();
    return layout.text().mid(starts[size_t(top)], end - starts[size_t(top)]).trimmed();
}

// A plain rectangle in full screen, otherwise a clockwise path with rounded corners. Each negative
// sweep of 90 degrees continues from the end of the edge before it, so the edges and arcs must
// stay in this order.
QPainterPath PanelView::outline() const
{
    if (fullScreen_) {
        QPainterPath path;
        path.addRect(rect());
        return path;
    }
    const double top = topRadius;
    const QRectF r = rect();
    const double b = bottomRadius;
    QPainterPath path;
    path.moveTo(r.left() + top, r.top());
    path.lineTo(r.right() - top, r.top());
    path.arcTo(QRectF(r.right() - 2 * top, r.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(r.right(), r.bottom() - b);
    path.arcTo(QRectF(r.right() - 2 * b, r.bottom() - 2 * b, 2 * b, 2 * b), 0, -90);
    path.lineTo(r.left() + b, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * b, 2 * b, 2 * b), 270, -90);
    path.lineTo(r.left(), r.top() + top);
    path.arcTo(QRectF(r.left(), r.top(), 2 * top, 2 * top), 180, -90);
    path.closeSubpath();
    return path;
}

// Voice mode borrows the tracker's wording, so a lost microphone reads the same in both modes. No
// problem gives an empty string.
QString PanelView::voiceProblemText(VoiceGate::Problem problem)
{
    switch (problem) {
    case VoiceGate::Problem::none:
        break;
    case VoiceGate::Problem::noMicrophone:
        return WordTracker::noMicrophone();
    case VoiceGate::Problem::failed:
        return WordTracker::microphoneFailed();
    }
    return {};
}

PanelView::Overlay PanelView::overlay() const
{
    const ScrollEngine &e = model_.engine();
    if (e.countdown() > 0)
        return Overlay::Countdown;
    if (e.playing() && model_.prefs().follow() &&
        (!model_.tracker().running() || model_.tracker().recovering()))
        return Overlay::Listening;
    // Voice mode holds the text while the microphone is lost: say why.
    if (e.playing() && model_.prefs().voice() && !model_.prefs().follow() &&
        model_.voice().denied())
        return Overlay::Listening;
    if (model_.voiceWait().waiting())
        return Overlay::Pill;
    if (e.playing() && !model_.hoverHolds())
        return Overlay::None;
    return Overlay::Pill;
}

QString PanelView::overlayText() const
{
    switch (overlay()) {
    case Overlay::Countdown:
        return tr("%1").arg(model_.engine().countdown());
    case Overlay::Listening: {
        if (!model_.prefs().follow())
            return voiceProblemText(model_.voice().problem());
        const QString problem = model_.tracker().problem();
        if (problem.isEmpty() && model_.tracker().recovering())
            return tr("Listening again\u2026");
        return problem.isEmpty() ? tr("Waiting to listen: starting speech recognition "
                                      "and the microphone")
                                 : problem;
    }
    case Overlay::None:
        return {};
    case Overlay::Pill:
        break;
    }
    if (model_.voiceWait().waiting())
        return tr("Waiting for your voice");
    if (model_.engine().playing() && model_.hoverHolds())
        return tr("Held while the pointer is over the prompter");
    if (model_.engine().finished())
        return tr("End of the script  \u00B7  %1 back to the start")
            .arg(HotKeyLabels::shared().text(UserAction::BackToStart));
    if (model_.hovering())
        return tr("Click to play");
    return tr("Paused  \u00B7  %1").arg(HotKeyLabels::shared().text(UserAction::PlayPause));
}

void PanelView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Just the outline is filled, so in the panel the corners outside the curves are left
    // unpainted here.
    p.fillPath(outline(), colourFromHex(layout_.style().backHex));
}

std::optional<double> PanelView::wordsPerMinute() const
{
    const PrompterLayout &lines = text_->layout();
    const std::optional<Script> current = model_.store().current();
    if (!current || !lines.isComplete() || lines.text() != current->text)
        return std::nullopt;
    const Prefs &prefs = model_.prefs();
    // The same inputs as the main window's reading-time line, so the two agree.
    ReadingTimeLine::Inputs in;
    in.hasScript = true;
    in.words =
        Script::countWords(CueNotes::spoken(current->text, prefs.get<Prefs::Key::CueNotes>()));
    in.contentHeight = lines.height();
    in.viewHeight = text_->height();
    in.lineHeight = lines.lineHeight();
    in.speed = prefs.speed();
    in.steady = !prefs.follow() && !prefs.voice();
    return ReadingTimeLine::wordsPerMinute(in, lines.lineCount());
}

void PanelView::mousePressEvent(QMouseEvent *event)
{
    event->accept(); // the release that follows is the click
}

void PanelView::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the view before letting go cancels the click, and other buttons do nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        model_.playPause();
}

void PanelView::enterEvent(QEnterEvent *)
{
    // The view reports the pointer and leaves it to the model whether that holds the text;
    // hoveringChanged then brings the repaint.
    model_.setHovering(true);
}

void PanelView::leaveEvent(QEvent *)
{
    model_.setHovering(false);
}

void PanelView::wheelEvent(QWheelEvent *event)
{
    // A scroll that would move a document's content up moves the text up: precise
    // deltas (touchpads) are points already, a wheel notch is a line of 8 points.
    double delta;
    // A null pixel delta means the device reports angles alone. 120 units make one notch, so finer
    // wheels add fractions: 30 units give a quarter of a line.
    if (!event->pixelDelta().isNull())
        delta = event->pixelDelta().y();
    else
        delta = event->angleDelta().y() / 120.0 * wheelLinePoints;
    // Turning the wheel down gives negative deltas, so the sign is flipped: two notches down, -240
    // units, become a nudge of +16.
    model_.engine().nudge(-delta);
    event->accept();
}
