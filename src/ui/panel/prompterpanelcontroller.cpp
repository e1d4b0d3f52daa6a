#include "prompterpanelcontroller.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

#include "appmodel.h"
#include "panelgeometry.h"
#include "panelview.h"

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
} // namespace

PrompterPanelController::PrompterPanelController(AppModel &model, WindowSupport support,
                                                 QObject *parent)
    : QObject(parent)
    , model_(model)
    , support_(std::move(support))
{}

PrompterPanelController::~PrompterPanelController()
{
    delete window_.data();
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
    view_ = new PanelView(model_, *this, window);
    box->addWidget(view_);
    connect(view_, &PanelView::outlineChanged, this, &PrompterPanelController::applyShape);
    window->winId(); // the native window must exist before its hints are set
    window_ = window;
}

void PrompterPanelController::applyShape()
{
    // Without a compositor transparent pixels come out black: cut the corners off.
    if (window_ && view_ && !translucent_)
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
    const std::optional<PanelGeometry::ScreenInfo> screen =
        PanelGeometry::chooseScreen(PanelGeometry::screens());
    if (!screen)
        return;
    const Prefs &prefs = model_.prefs();
    if (support_.excludeFromCapture)
        support_.excludeFromCapture(window_, prefs.hideFromCapture());
    const QRectF frame =
        PanelGeometry::frame(*screen, prefs.panelWidth(), prefs.panelLines(), prefs.lineHeight());
    window_->setGeometry(frame.toAlignedRect());
    window_->setFixedSize(frame.toAlignedRect().size()); // not resizable, not draggable
    applyShape();
}
