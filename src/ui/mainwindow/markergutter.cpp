/*
 * Draws a strip beside a plain text editor with a flag at each visible paragraph that holds a
 * marker, and a faint one under the mouse. It keeps no list of markers: every paint reads them
 * from the text again. A click only emits toggleRequested() with the paragraph, and the change to
 * the text is left to the receiver. Painting and hit testing both convert between the strip's and
 * the viewport's coordinates.
 */
#include "ui/mainwindow/markergutter.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "core/markers.h"

namespace {
constexpr double flagWidth = 8;
constexpr double flagNotch = 3;
constexpr double hoverOpacity = 0.3;

// The gutter and the text's viewport are apart: points go by the global place.
QPoint between(const QWidget &from, const QWidget &to, QPoint at)
{
    return to.mapFromGlobal(from.mapToGlobal(at));
}

bool isMarked(const QTextBlock &block)
{
    return !Markers::find(block.text()).isEmpty();
}
} // namespace

MarkerGutter::MarkerGutter(QPlainTextEdit &edit, QWidget *parent)
    : QWidget(parent)
    , edit_(edit)
{
    // Without tracking, move events come only while a button is held, and the hover flag would not
    // follow the mouse.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tr("Click to mark this paragraph or take its marker off (Ctrl+M)"));
    setAccessibleName(tr("Markers beside the text"));
    connect(&edit_, &QPlainTextEdit::updateRequest, this, [this] { update(); });
    connect(edit_.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { update(); });
}

QSize MarkerGutter::sizeHint() const
{
    // No height is asked for; the layout decides it.
    return {stripWidth, 0};
}

QRect MarkerGutter::firstLineOf(const QTextBlock &block) const
{
    // The caret at the start of the paragraph is as tall as one line, so a wrapped paragraph gets
    // its flag beside its first line.
    const QRect caret = edit_.cursorRect(QTextCursor(block));
    const int top = between(*edit_.viewport(), *this, caret.topLeft()).y();
    return {0, top, width(), caret.height()};
}

QTextBlock MarkerGutter::blockAt(int y) const
{
    const QPoint inViewport = between(*this, *edit_.viewport(), QPoint(0, y));
    const QTextBlock block = edit_.cursorForPosition(QPoint(0, inViewport.y())).block();
    // Below the last line the text has no paragraph.
    QTextCursor end(block);
    // cursorForPosition() gives the nearest paragraph even for a point below the text. The end of
    // the paragraph lies on its last wrapped line; if that line's bottom is at 100, a y of 101
    // gives an invalid block.
    end.movePosition(QTextCursor::EndOfBlock);
    const int bottom = between(*edit_.viewport(), *this, edit_.cursorRect(end).bottomLeft()).y();
    if (y > bottom)
        return {};
    return block;
}

void MarkerGutter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = palette().color(QPalette::Highlight);
    const int viewportBottom =
        between(*edit_.viewport(), *this, QPoint(0, edit_.viewport()->height())).y();
    // Starts at the paragraph at the viewport's top and stops below its bottom, so a long script
    // costs no more than its visible part.
    for (QTextBlock block = edit_.cursorForPosition(QPoint(0, 0)).block(); block.isValid();
         block = block.next()) {
        const QRect line = firstLineOf(block);
        if (line.top() > viewportBottom)
            break;
        const bool marked = isMarked(block);
        if (!marked && block.blockNumber() != hoveredBlock_)
            continue;
        QColor colour = accent;
        if (!marked)
            colour.setAlphaF(hoverOpacity);
        // A small flag with a notch, as bookmarks are drawn.
        const double left = (width() - flagWidth) / 2;
        // A line at 10 with height 20 gives a flag from 14 to 26, its notch reaching up to 23.
        const double top = line.top() + line.height() * 0.2;
        const double bottom = line.top() + line.height() * 0.8;
        QPainterPath flag;
        flag.moveTo(left, top);
        flag.lineTo(left + flagWidth, top);
        flag.lineTo(left + flagWidth, bottom);
        flag.lineTo(left + flagWidth / 2, bottom - flagNotch);
        flag.lineTo(left, bottom);
        flag.closeSubpath();
        p.fillPath(flag, colour);
    }
}

void MarkerGutter::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    const QTextBlock block = blockAt(int(event->position().y()));
    // Blank paragraphs cannot be toggled; mouseMoveEvent() makes the same test, so the faint flag
    // shows only where a click acts.
    if (block.isValid() && !block.text().trimmed().isEmpty())
        Q_EMIT toggleRequested(block);
}

void MarkerGutter::mouseMoveEvent(QMouseEvent *event)
{
    const QTextBlock block = blockAt(int(event->position().y()));
    const int hovered =
        block.isValid() && !block.text().trimmed().isEmpty() ? block.blockNumber() : -1;
    // Repaints only when the paragraph changes. Block numbers start at 0, so -1 matches none.
    if (hovered != hoveredBlock_) {
        hoveredBlock_ = hovered;
        update();
    }
}

void MarkerGutter::leaveEvent(QEvent *event)
{
    hoveredBlock_ = -1;
    update();
    QWidget::leaveEvent(event);
}
