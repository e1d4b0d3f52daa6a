#include "ui/panel/prompterpanelcontroller.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

#include <algorithm>

#include "core/appmodel.h"
#include "core/paneloffsets.h"
#include "ui/panel/paneldrag.h"
#include "ui/panel/panelgeometry.h"
#include "ui/panel/panelview.h"
#include "ui/panel/textbox.h"

namespace {
// Notes when the window first paints, to measure how fast the panel appears.
class FirstPaintWatcher final : public QObject {
public:
    FirstPaintWatcher(std::function<void()> onFirstPaint, QObject *parent)
        : QObject(parent)
        , onFirstPaint_(std::move(onFirstPaint))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && onFirstPaint_) {
            auto f = std::move(onFirstPaint_);
            onFirstPaint_ = nullptr;
            f();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onFirstPaint_;
};

// Reports every show and hide of a window, whoever causes it; the events come
// synchronously from inside show() and hide().
class VisibilityWatcher final : public QObject {
public:
    VisibilityWatcher(std::function<void(bool)> onChange, QObject *parent)
        : QObject(parent)
        , onChange_(std::move(onChange))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == parent() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            onChange_(event->type() == QEvent::Show);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(bool)> onChange_;
};
} // namespace

PrompterPanelController::PrompterPanelController(AppModel &model, PromptLayout &promptLayout,
                                                 WindowSupport support, QObject *parent)
    : QObject(parent)
    , model_(model)
    , promptLayout_(promptLayout)
    , support_(std::move(support))
{
    // A screen plugged in or out may bring back or take away the full-screen prompter.
    auto relayout = [this] {
        if (isVisible())
            layout();
    };
    model_.setPanel(this);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, relayout);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, relayout);
    // Any setting the text box is read from may change the window's size; its screen
    // and place along the top, the window itself. A hidden window takes another
    // display or place when it is shown next, as with a screen.
    connect(&model_.prefs(), &Prefs::changed, this, [this, relayout](Prefs::Key key) {
        static constexpr Prefs::Key placing[] = {Prefs::Key::Display, Prefs::Key::DisplayScreen,
                                                 Prefs::Key::PanelScreen, Prefs::Key::PanelOffsets,
                                                 Prefs::Key::ClickThrough};
        if (std::ranges::find(placing, key) != std::end(placing))
            relayout();
        else if (std::ranges::find(TextBox::keys, key) != std::end(TextBox::keys) ||
                 key == Prefs::Key::HideFromCapture)
            layout();
    });
}

PrompterPanelController::~PrompterPanelController()
{
    model_.setPanel(nullptr);
    delete window_.data();
}

bool PrompterPanelController::isFullScreen() const
{
    return model_.display().fullScreen();
}

bool PrompterPanelController::isVisible() const
{
    return window_ && window_->isVisible();
}

void PrompterPanelController::create()
{
    auto *window =
        new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                 Qt::WindowDoesNotAcceptFocus);
    window->setObjectName(QStringLiteral("prompterPanel"));
    window->setWindowTitle(QStringLiteral("Solvane prompter"));
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setFocusPolicy(Qt::NoFocus);
    translucent_ = support_.compositorActive && support_.compositorActive();
    if (translucent_)
        window->setAttribute(Qt::WA_TranslucentBackground);
    auto *box = new QVBoxLayout(window);
    box->setContentsMargins(0, 0, 0, 0);
    view_ = new PanelView(model_, promptLayout_, window);
    box->addWidget(view_);
    connect(view_, &PanelView::outlineChanged, this, &PrompterPanelController::applyShape);
    new PanelDrag(
        window, view_, [this](int x) { return clampedPanelX(x); },
        [this](int x) { keepPanelX(x); });
    window->winId(); // the native window must exist before its hints are set
    window->installEventFilter(new VisibilityWatcher(
        [this](bool visible) {
            model_.display().setShown(visible);
            Q_EMIT visibleChanged(visible);
        },
        window));
    window_ = window;
}

void PrompterPanelController::applyShape()
{
    if (!window_ || !view_)
        return;
    // Without a compositor transparent pixels come out black: cut the corners off.
    // The full-screen prompter is a plain rectangle.
    if (isFullScreen())
        window_->clearMask();
    else if (!translucent_)
        window_->setMask(QRegion(view_->outline().toFillPolygon().toPolygon()));
}

void PrompterPanelController::show()
{
    QElapsedTimer clock;
    clock.start();
    const bool first = !window_;
    if (first) {
        create();
        window_->installEventFilter(
            new FirstPaintWatcher([this, clock] { firstFrameMs_ = clock.elapsed(); }, window_));
    }
    layout();
    if (window_) {
        // Again at every show: a window manager may drop them when the window is withdrawn.
        if (support_.applyHints)
            support_.applyHints(window_);
        window_->show();
        window_->raise();
    }
}

void PrompterPanelController::hide()
{
    if (window_)
        window_->hide();
}

void PrompterPanelController::layout()
{
    if (!window_)
        return;
    const QList<PanelGeometry::ScreenInfo> screens = PanelGeometry::screens();
    const Prefs &prefs = model_.prefs();
    // The full-screen prompter needs its screen; without it the panel takes over.
    const TextBox box = TextBox::of(prefs, screens);
    if (box.screen < 0)
        return;
    const int index = box.screen;
    const bool fullScreen = box.fullScreen;
    const PanelGeometry::ScreenInfo &screen = screens[index];
    if (support_.excludeFromCapture)
        support_.excludeFromCapture(window_, prefs.hideFromCapture());
    screenName_ = screen.name;
    model_.display().setFullScreen(fullScreen);
    view_->setFullScreen(fullScreen, box.scale);
    // Screens of separate X displays each start at 0, 0: the window has to be told its
    // screen, not only its position. Changing it makes a new native window, which needs
    // the window manager hints again.
    if (QScreen *target = QGuiApplication::screens().value(index);
        target && window_->screen() != target) {
        const bool shown = window_->isVisible();
        if (shown && support_.remapsForScreen && support_.remapsForScreen())
            window_->hide();
        window_->setScreen(target);
        if (support_.applyHints)
            support_.applyHints(window_);
        if (shown && !window_->isVisible())
            window_->show();
    }
    QRect frame = box.window.toAlignedRect();
    if (!fullScreen)
        frame = placedAlongTop(frame, screen);
    if (support_.place)
        support_.place(window_, fullScreen);
    window_->setGeometry(frame);
    window_->setFixedSize(frame.size()); // not resizable; the panel drags itself (PanelDrag)
    applyShape();
    applyClickThrough();
}

// ----- Where the panel sits along the top edge, and whether it takes clicks -----

QRect PrompterPanelController::placedAlongTop(const QRect &centred,
                                              const PanelGeometry::ScreenInfo &screen)
{
    panelScreen_ = screen;
    centredX_ = centred.x();
    const double offset =
        PanelOffsets::offsetOn(model_.prefs().get<Prefs::Key::PanelOffsets>(), screen.name);
    return PanelGeometry::movedAlongTop(centred, screen, offset).toAlignedRect();
}

std::optional<int> PrompterPanelController::clampedPanelX(int x) const
{
    // The full-screen prompter stays put; a Wayland compositor places windows itself.
    if (model_.display().fullScreen() || !window_ || (support_.movable && !support_.movable()))
        return std::nullopt;
    const double width = window_->width();
    return centredX_ +
           int(std::lround(PanelGeometry::clampOffset(panelScreen_, width, double(x - centredX_))));
}

void PrompterPanelController::keepPanelX(int x)
{
    const std::optional<int> left = clampedPanelX(x);
    if (!left)
        return;
    Prefs &prefs = model_.prefs();
    prefs.set<Prefs::Key::PanelOffsets>(PanelOffsets::withOffset(
        prefs.get<Prefs::Key::PanelOffsets>(), panelScreen_.name, *left - centredX_));
}

void PrompterPanelController::applyClickThrough()
{
    QWindow *handle = window_ ? window_->windowHandle() : nullptr;
    if (!handle)
        return;
    // The full-screen prompter covers its screen: clicks there never mean the window below.
    const bool through =
        !model_.display().fullScreen() && model_.prefs().get<Prefs::Key::ClickThrough>();
    if (handle->flags().testFlag(Qt::WindowTransparentForInput) != through) {
        // An empty input region on the native window (an X input shape, a Wayland
        // surface's input region): the pointer never reaches the panel, so it
        // cannot be hovering either.
        handle->setFlag(Qt::WindowTransparentForInput, through);
        if (through)
            model_.setHovering(false);
    }
    // Every time: a new screen may have brought a new native window.
    if (support_.passClicks)
        support_.passClicks(window_, through);
}
