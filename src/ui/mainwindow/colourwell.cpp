/*
 * Draws a tool button as a framed colour swatch and lets a click choose a new colour. Picking and
 * showing are separate: the dialog's result is only emitted, and the swatch changes when the owner
 * calls setColour. Two static helpers convert between a colour and its stored hex string.
 */
#include "ui/mainwindow/colourwell.h"

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QStylePainter>

#include "core/colourstring.h"

namespace {
constexpr int wellWidth = 44;
constexpr int wellHeight = 24;
constexpr int swatchInset = 4;
constexpr double swatchRadius = 3;
} // namespace

ColourWell::ColourWell(const QString &name, QWidget *parent)
    : QToolButton(parent)
    , name_(name)
{
    setFixedSize(wellWidth, wellHeight);
    setAccessibleName(name);
    setToolTip(name);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QToolButton::clicked, this, &ColourWell::choose);
}

void ColourWell::setColour(const QColor &colour)
{
    // An unchanged colour costs no repaint; picked is not emitted from here, so setting a colour
    // in code does not echo back.
    if (colour_ == colour)
        return;
    colour_ = colour;
    setAccessibleDescription(colour.name(QColor::HexRgb).toUpper());
    update();
}

QString ColourWell::hexOf(const QColor &colour)
{
    // Extended RGB keeps components outside 0 to 1 instead of losing them in the conversion.
    const QColor c = colour.toExtendedRgb();
    return ColourString::hex(RgbColour{c.redF(), c.greenF(), c.blueF()});
}

QColor ColourWell::colourOf(const QString &hex)
{
    const RgbColour c = ColourString::fromHex(hex);
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue));
}

void ColourWell::choose()
{
    const QColor chosen = QColorDialog::getColor(colour_, this, name_);
    // A cancelled dialog returns an invalid colour, which must not reach the owner.
    if (chosen.isValid())
        Q_EMIT picked(chosen);
}

void ColourWell::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    opt.text.clear();
    opt.icon = QIcon();
    // A raised button frame around the swatch, like a push button.
    opt.state |= QStyle::State_Raised;
    p.drawComplexControl(QStyle::CC_ToolButton, opt);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF swatch =
        QRectF(rect()).adjusted(swatchInset, swatchInset, -swatchInset, -swatchInset);
    QPainterPath path;
    path.addRoundedRect(swatch, swatchRadius, swatchRadius);
    p.fillPath(path, colour_);
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.drawPath(path);
}
