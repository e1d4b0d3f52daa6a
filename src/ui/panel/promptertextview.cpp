#include "ui/panel/promptertextview.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "core/readingline.h"
#include "core/scrollengine.h"

PrompterTextView::PrompterTextView(ScrollEngine &engine, PromptLayout &layout, QWidget *parent)
    : QWidget(parent)
    , engine_(engine)
    , layout_(layout)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&engine_, &ScrollEngine::offsetChanged, this, &PrompterTextView::offsetMoved);
    connect(&layout_, &PromptLayout::linesChanged, this, &PrompterTextView::linesChanged);
}

void PrompterTextView::setContent(const Content &content)
{
    content_ = content;
    relayout();
    StripCache::Style style;
    style.color = content_.color;
    style.lit = content_.lit;
    style.background = content_.background;
    style.mirrored = content_.mirrored;
    style.flipped = content_.flipped;
    style.cuts = content_.cuts;
    strips_.setStyle(style);
    update();
}

void PrompterTextView::offsetMoved()
{
    // Frames are drawn at whole device pixels: an offset that lands on the same pixel
    // as the last frame shows nothing new.
    if (StripCache::snapped(engine_.offset(), devicePixelRatioF()) != drawnOffset_)
        update();
}

bool PrompterTextView::measured() const
{
    return testAttribute(Qt::WA_Resized) || isVisible();
}

void PrompterTextView::relayout()
{
    // Until the view has its real size there is nothing worth laying out: a long
    // script laid out at a width of nothing would cost more than the real layout.
    if (!measured())
        return;
    layout_.setWidth(width());
    (void)layout_.lines(); // linesChanged() follows when they were laid out again
    reportHeight();        // they may have been laid out for the phone meanwhile
}

void PrompterTextView::linesChanged(int firstLine)
{
    const PrompterLayout &lines = layout_.laidOut();
    if (firstLine == 0)
        strips_.clear();
    else
        strips_.dropFrom(firstLine * lines.lineHeight());
    // Lines laid out before this view had a size are not at its width.
    if (!measured())
        return;
    reportHeight();
    const double shownBottom = engine_.offset() + height();
    if (firstLine * lines.lineHeight() < shownBottom || lines.isComplete())
        update();
}

void PrompterTextView::reportHeight()
{
    // The block's height reaches the engine each time it takes a new value. While a
    // long layout is still being made, the height is estimated from the part laid out,
    // so that neither playing nor the progress bar meets a false end meanwhile.
    const PrompterLayout &lines = layout_.laidOut();
    double height = lines.height();
    if (!lines.isComplete() && lines.laidOutTo() > 0)
        height = std::max(
            height, std::ceil(height * double(lines.text().size()) / double(lines.laidOutTo())));
    if (height != reportedHeight_) {
        reportedHeight_ = height;
        engine_.setContentHeight(height);
    }
}

void PrompterTextView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!measuredOnce_) {
        measuredOnce_ = true;
        engine_.setViewHeight(height());
    }
    relayout();
}

void PrompterTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    engine_.setViewHeight(height());
    relayout();
}

void PrompterTextView::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    const QRectF box(0, 0, width(), height());
    // The view paints its own background (the panel's colour), so nothing below it
    // is repainted 60 times a second.
    p.fillRect(box, content_.background);
    p.setRenderHint(QPainter::Antialiasing); // the fade's fractional top edge blends
    p.setClipRect(box);                      // a hard edge
    // The offset moves the laid-out block, rendered once into strips; nothing is laid
    // out or drawn glyph by glyph again while scrolling.
    drawnOffset_ = strips_.compose(p, width(), height(), engine_.offset(), devicePixelRatioF());
    if (content_.fade) {
        if (content_.flipped) {
            p.translate(0, height());
            p.scale(1, -1);
        }
        drawFade(p);
    }
}

void PrompterTextView::drawFade(QPainter &p)
{
    // The text fades to nothing toward the bottom edge. The panel under it is one
    // opaque colour, so fading to that colour looks exactly like fading the text's
    // opacity, at a fraction of the cost of masking an offscreen image.
    const double line = layout_.laidOut().lineHeight();
    const double clearTo =
        line > 0 ? (ReadingLine::index(content_.readingLine, height(), line) + 1) * line : 0;
    const double start = std::max(height() * fadeStart, clearTo);
    const double band = height() - start;
    if (band <= 0)
        return;
    double shift = 0;
    if (content_.fadeOnlyWithMoreBelow) {
        // As the end of the text rises above the bottom edge the band moves down by as
        // much, out of the box; it is whole again once a band's height of text is below.
        const double below = engine_.contentHeight() - engine_.offset() - height();
        shift = std::clamp(band - below, 0.0, band);
    }
    if (shift >= band)
        return;
    QColor clear = content_.background;
    clear.setAlpha(0);
    const double top = start + shift;
    QLinearGradient fade(0, top, 0, top + band);
    fade.setColorAt(0, clear);
    fade.setColorAt(1, content_.background);
    p.fillRect(QRectF(0, top, width(), height() - top), fade);
}
