#include "ui/mainwindow/windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace WindowPlace {

QString describe(const QRect &geometry)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(geometry.x())
        .arg(geometry.y())
        .arg(geometry.width())
        .arg(geometry.height());
}

std::optional<QRect> parse(const QString &text)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (values[2] <= 0 || values[3] <= 0)
        return std::nullopt;
    return QRect(values[0], values[1], values[2], values[3]);
}

QRect fitted(const QRect &saved, const QList<QRect> &screens, const QMargins &frame)
{
    if (screens.isEmpty())
        return saved;
    // The window with its frame, as it is seen.
    const QSize border(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect seen(saved.topLeft(), saved.size() + border);
    // The screen holding the most of it.
    QRect room = screens.first();
    qint64 most = 0;
    for (const QRect &screen : screens) {
        const QRect common = screen.intersected(seen);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > most) {
            most = area;
            room = screen;
        }
    }
    QRect placed(seen.topLeft(), seen.size().boundedTo(room.size()));
    placed.moveLeft(std::clamp(placed.left(), room.left(), room.right() - placed.width() + 1));
    placed.moveTop(std::clamp(placed.top(), room.top(), room.bottom() - placed.height() + 1));
    return QRect(placed.topLeft(), placed.size() - border);
}

namespace {
QList<QRect> availableScreens()
{
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    return screens;
}

QMargins frameOf(const QWidget *window)
{
    const QRect outside = window->frameGeometry();
    const QRect inside = window->geometry();
    return {inside.left() - outside.left(), inside.top() - outside.top(),
            outside.right() - inside.right(), outside.bottom() - inside.bottom()};
}
} // namespace

bool restore(QWidget *window, const QString &saved)
{
    const std::optional<QRect> place = parse(saved);
    if (!place)
        return false;
    // Before the window is first shown its frame is not known, and a window manager
    // may put the frame, not the inside, where the inside was asked for: room for
    // a generous title bar twice over, so that it surely fits.
    QMargins frame = frameOf(window);
    if (frame.isNull())
        frame = QMargins(10, 48, 10, 48);
    const QRect inside(place->topLeft() - QPoint(frame.left(), frame.top()), place->size());
    window->setGeometry(
        fitted(inside, availableScreens(), frame).translated(frame.left(), frame.top()));
    return true;
}

QString describe(const QWidget *window)
{
    return describe(window->geometry());
}

} // namespace WindowPlace
