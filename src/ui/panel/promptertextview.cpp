#include "promptertextview.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "script.h"
#include "scrollengine.h"

PrompterTextView::PrompterTextView(ScrollEngine &engine, QWidget *parent)
    : QWidget(parent)
    , engine_(engine)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&engine_, &ScrollEngine::offsetChanged, this, &PrompterTextView::offsetMoved);
    nextSlice_.setInterval(0);
    connect(&nextSlice_, &QTimer::timeout, this, &PrompterTextView::layOutSlice);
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
    if (!content_.text.isEmpty())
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

void PrompterTextView::relayout()
{
    // Until the view has its real size there is nothing worth laying out: a long
    // script laid out at a width of nothing would cost more than the real layout.
    if (!testAttribute(Qt::WA_Resized) && !isVisible())
        return;
    const bool empty = content_.text.isEmpty();
    const QString shown = empty ? Script::emptyText() : content_.text;
    const PrompterLayout::Style style{content_.fontSize, content_.spacing, content_.alignLeft,
                                      double(width())};
    if (layout_.freshCharacters(shown, style) <= wholeLayoutLimit) {
        nextSlice_.stop();
        if (layout_.setContent(shown, style))
            strips_.clear();
        reportHeight();
        return;
    }
    if (layout_.beginContent(shown, style)) {
        strips_.clear();
        layOutSlice(); // the first lines at once
    }
}

void PrompterTextView::layOutSlice()
{
    const int knownLines = layout_.lineCount();
    const bool complete = layout_.continueLayout(std::chrono::steady_clock::now() +
                                                 std::chrono::milliseconds(sliceMs));
    // The strip that held the last line known so far was cut off below it.
    if (layout_.lineCount() != knownLines)
        strips_.dropFrom(std::max(0, knownLines - 1) * layout_.lineHeight());
    reportHeight();
    if (complete)
        nextSlice_.stop();
    else if (!nextSlice_.isActive())
        nextSlice_.start();
    const double shownBottom = engine_.offset() + height();
    if ((knownLines + 1) * layout_.lineHeight() < shownBottom || complete)
        update();
}

void PrompterTextView::reportHeight()
{
    // The block's height reaches the engine each time it takes a new value. While a
    // long layout is still being made, the height is estimated from the part laid out,
    // so that neither playing nor the progress bar meets a false end meanwhile.
    double height = layout_.height();
    if (!layout_.isComplete() && layout_.laidOutTo() > 0)
        height = std::max(height, std::ceil(height * double(layout_.text().size()) /
                                            double(layout_.laidOutTo())));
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
        engine_.setViewWidth(width());
    }
    relayout();
}

void PrompterTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    engine_.setViewHeight(height());
    engine_.setViewWidth(width());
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
        // The text fades to nothing toward the bottom edge. The panel under it is
        // one opaque colour, so fading to that colour looks exactly like fading the
        // text's opacity, at a fraction of the cost of masking an offscreen image.
        QColor clear = content_.background;
        clear.setAlpha(0);
        QLinearGradient fade(0, height() * fadeStart, 0, height());
        fade.setColorAt(0, clear);
        fade.setColorAt(1, content_.background);
        p.fillRect(QRectF(0, height() * fadeStart, width(), height() * (1 - fadeStart)), fade);
    }
}
