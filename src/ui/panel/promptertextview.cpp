#include "promptertextview.h"

#include <QLinearGradient>
#include <QPainter>

#include "scrollengine.h"

const QString PrompterTextView::emptyScriptLine = QStringLiteral("This script is empty.");

PrompterTextView::PrompterTextView(ScrollEngine &engine, QWidget *parent)
    : QWidget(parent)
    , engine_(engine)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(&engine_, &ScrollEngine::offsetChanged, this, qOverload<>(&QWidget::update));
}

void PrompterTextView::setContent(const Content &content)
{
    content_ = content;
    relayout();
    update();
}

void PrompterTextView::relayout()
{
    const bool empty = content_.text.isEmpty();
    const QString shown = empty ? tr("This script is empty.") : content_.text;
    layout_.setContent(shown, {content_.fontSize, content_.spacing, content_.alignLeft, double(width())});
    // The block's height reaches the engine each time it takes a new value.
    if (layout_.height() != reportedHeight_) {
        reportedHeight_ = layout_.height();
        engine_.contentHeight = reportedHeight_;
    }
}

void PrompterTextView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!measuredOnce_) {
        measuredOnce_ = true;
        engine_.viewHeight = height();
        engine_.viewWidth = width();
    }
}

void PrompterTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    engine_.viewHeight = height();
    engine_.viewWidth = width();
    relayout();
}

void PrompterTextView::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    const qreal dpr = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * dpr).toSize();
    if (frame_.size() != pixels) {
        frame_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        frame_.setDevicePixelRatio(dpr);
    }
    frame_.fill(Qt::transparent);
    {
        QPainter p(&frame_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QRectF box(0, 0, width(), height());
        p.setClipRect(box); // a hard edge: the image ends there
        const std::optional<Cuts> cuts = content_.text.isEmpty() ? std::nullopt : content_.cuts;
        const QColor lit = content_.lit.isValid() ? content_.lit : content_.color;
        // The offset moves the laid-out block; nothing is laid out again while scrolling.
        layout_.draw(&p, QPointF(0, -engine_.offset()), content_.color, lit, cuts, box);
        if (content_.fade) {
            QLinearGradient mask(0, 0, 0, height());
            mask.setColorAt(0, Qt::black);
            mask.setColorAt(fadeStart, Qt::black);
            mask.setColorAt(1, Qt::transparent);
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.fillRect(box, mask);
        }
    }
    QPainter out(this);
    if (content_.mirrored) {
        // About the centre: lines run right to left at the same height.
        out.translate(width(), 0);
        out.scale(-1, 1);
    }
    out.drawImage(QPointF(0, 0), frame_);
}
