// Renders the scalable application icon to the PNG sizes desktops look for in the
// hicolor theme, with Qt's own SVG renderer so they match what the app draws.
//
//   rendericon [--raw] ICON.svg OUTDIR NAME SIZE...   writes OUTDIR/SIZExSIZE/apps/NAME.png
//
// --raw writes NAME.argb instead: the premultiplied ARGB32 pixels as they lie in
// memory, row after row, for the program built beside this tool to copy without
// decoding (so in this machine's byte order; see readPixels()).
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {
bool writeRaw(const QImage &image, const QString &path)
{
    QFile file(path);
    const auto bytes = qint64(image.width()) * image.height() * 4;
    return image.bytesPerLine() == image.width() * 4 && file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char *>(image.constBits()), bytes) == bytes;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments();
    const bool raw = args.size() > 1 && args[1] == QLatin1String("--raw");
    if (raw)
        args.removeAt(1);
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: rendericon [--raw] ICON.svg OUTDIR NAME SIZE...\n");
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "rendericon: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    for (qsizetype i = 4; i < args.size(); ++i) {
        const int size = args[i].toInt();
        if (size <= 0) {
            std::fprintf(stderr, "rendericon: bad size %s\n", qPrintable(args[i]));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(args[2]).arg(size);
        const QString file =
            dir + QLatin1Char('/') + args[3] + (raw ? QStringLiteral(".argb") : QStringLiteral(".png"));
        if (!QDir().mkpath(dir) || !(raw ? writeRaw(image, file) : image.save(file, "PNG"))) {
            std::fprintf(stderr, "rendericon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
