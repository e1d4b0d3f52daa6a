#include "ui/mainwindow/themeicon.h"

#include <QApplication>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIconEngine>
#include <QMetaEnum>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>

#include <functional>
#include <memory>

namespace {
// Larger than any icon we draw: a bigger size in a name is no icon of ours.
constexpr int maxDrawnSide = 1024;
// The size an engine's scaledPixmap() is asked for, in device-independent pixels:
// Qt 6.8 passes it so, earlier versions multiplied it by the scale.
QSize independentSize(const QSize &size, qreal scale)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(scale)
    return size;
#else
    return (QSizeF(size) / scale).toSize();
#endif
}

// Stands for an icon that is made on first use, then answers for it at the size
// and scale each request asks for.
class DeferredIconEngine : public QIconEngine {
public:
    using Make = std::function<QIcon()>;

    explicit DeferredIconEngine(Make make)
        : state_(std::make_shared<State>(State{std::move(make), {}}))
    {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        return icon().pixmap(independentSize(size, scale), scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Never null (see deferredIcon()): widgets ask when the icon is set, long
    // before it is drawn, and the answer must not make it.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("DeferredIconEngine"); }
    QIconEngine *clone() const override { return new DeferredIconEngine(state_); }

private:
    struct State {
        Make make;
        std::optional<QIcon> icon;
    };
    explicit DeferredIconEngine(std::shared_ptr<State> state)
        : state_(std::move(state))
    {}

    const QIcon &icon()
    {
        if (!state_->icon)
            state_->icon = state_->make();
        return *state_->icon;
    }

    // Shared by copies, so that an icon is made once however often it is copied.
    std::shared_ptr<State> state_;
};
} // namespace

bool desktopHasIconTheme()
{
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
}

std::optional<QIcon> desktopThemeIcon(const QString &name)
{
    if (desktopHasIconTheme() && QIcon::hasThemeIcon(name))
        return QIcon::fromTheme(name);
    return std::nullopt;
}

std::optional<QIcon> drawnAtBuildTime(const QStyle &style, QStyle::StandardPixmap icon)
{
    Q_INIT_RESOURCE(styleicons); // they live in a static library
    const QStyle *drawing = &style;
    while (const auto *proxy = qobject_cast<const QProxyStyle *>(drawing))
        drawing = proxy->baseStyle();
    const QDir sizes(
        QStringLiteral(":/icons/style/%1/%2")
            .arg(drawing->name().toLower(),
                 QLatin1String(QMetaEnum::fromType<QStyle::StandardPixmap>().valueToKey(icon))));
    const QStringList files = sizes.entryList({QStringLiteral("*.argb"), QStringLiteral("*.srgb")});
    if (files.isEmpty())
        return std::nullopt;
    QIcon drawn;
    for (const QString &file : files)
        drawn.addPixmap(QPixmap::fromImage(readPixels(sizes.filePath(file))));
    return drawn;
}

QIcon styleIcon(const QStyle &style, QStyle::StandardPixmap icon, const QStyleOption *option,
                const QWidget *widget)
{
    if (desktopHasIconTheme())
        return style.standardIcon(icon, option, widget);
    // Drawn left to right by the same style at build time: read from our own resources.
    const Qt::LayoutDirection direction =
        option ? option->direction : QGuiApplication::layoutDirection();
    if (direction != Qt::RightToLeft)
        if (std::optional<QIcon> drawn = drawnAtBuildTime(style, icon))
            return *drawn;
    // Styles look in the theme only while the application follows the desktop's settings.
    const bool aware = QGuiApplication::desktopSettingsAware();
    QGuiApplication::setDesktopSettingsAware(false);
    QIcon made = style.standardIcon(icon, option, widget);
    QGuiApplication::setDesktopSettingsAware(aware);
    return made;
}

QIcon deferredIcon(std::function<QIcon()> make)
{
    return QIcon(new DeferredIconEngine(std::move(make)));
}

QIcon themeIcon(const QString &name, QStyle::StandardPixmap fallback)
{
    return deferredIcon([name, fallback] {
        if (std::optional<QIcon> themed = desktopThemeIcon(name))
            return *themed;
        return styleIcon(*QApplication::style(), fallback);
    });
}

QImage readPixels(const QString &path)
{
    const QStringList size = QFileInfo(path).baseName().split(u'x');
    const int width = size.value(0).toInt();
    const int height = size.value(1).toInt();
    if (size.size() != 2 || width <= 0 || height <= 0 || width > maxDrawnSide ||
        height > maxDrawnSide)
        return {};
    QFile file(path);
    const qint64 bytes = qint64(width) * height * 4;
    if (!file.open(QIODevice::ReadOnly) || file.size() != bytes)
        return {};
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    if (file.read(reinterpret_cast<char *>(image.bits()), bytes) != bytes)
        return {};
    if (QFileInfo(path).suffix() == u"srgb")
        image.setColorSpace(QColorSpace::SRgb);
    return image;
}
