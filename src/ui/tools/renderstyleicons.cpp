// Draws the style's own icons at the sizes the main window shows them, as raw
// premultiplied ARGB32 pixels (what readPixels() reads), with a resource file
// naming them, so that the application draws these icons from its own
// resources: Qt reads its built-in ones in a way that loads every image plugin
// installed, and decoding a PNG would look through them all.
//
//   renderstyleicons OUTDIR SIZES ICON...
//
// SIZES is a comma-separated list of pixel sizes, each ICON a QStyle::StandardPixmap
// name (SP_FileIcon). Writes OUTDIR/ICON/WIDTHxHEIGHT.argb (the size the style
// drew, at most SIZE; .srgb for an image tagged sRGB) and OUTDIR/styleicons.qrc, whose
// prefix /icons/style/<style> names the style that drew them.
#include <QApplication>
#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaEnum>
#include <QStyle>

#include <cstdio>

namespace {
bool writePixels(const QImage &image, const QString &path)
{
    QFile file(path);
    const auto bytes = qint64(image.width()) * image.height() * 4;
    return image.bytesPerLine() == image.width() * 4 && file.open(QIODevice::WriteOnly) &&
           file.write(reinterpret_cast<const char *>(image.constBits()), bytes) == bytes;
}
} // namespace

int main(int argc, char **argv)
{
    // As the application draws them on a desktop without an icon theme.
    QApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: renderstyleicons OUTDIR SIZES ICON...\n");
        return 2;
    }
    const QDir out(args[1]);
    const QMetaEnum names = QMetaEnum::fromType<QStyle::StandardPixmap>();
    QStyle *style = QApplication::style();
    QString entries;
    for (qsizetype i = 3; i < args.size(); ++i) {
        bool known = false;
        const auto which =
            QStyle::StandardPixmap(names.keyToValue(args[i].toLatin1().constData(), &known));
        if (!known) {
            std::fprintf(stderr, "renderstyleicons: no such icon %s\n", qPrintable(args[i]));
            return 2;
        }
        const QIcon icon = style->standardIcon(which);
        if (!out.mkpath(args[i])) {
            std::fprintf(stderr, "renderstyleicons: cannot write to %s\n", qPrintable(args[1]));
            return 1;
        }
        QStringList written; // a style may draw two sizes asked for at one it has
        for (const QString &sizeText : args[2].split(u',')) {
            const int size = sizeText.toInt();
            const QImage image = size > 0
                                     ? icon.pixmap(QSize(size, size), 1.0)
                                           .toImage()
                                           .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                     : QImage();
            // Some of the style's icons are tagged sRGB: the name keeps the tag.
            const bool srgb = image.colorSpace().isValid();
            const QString name = QStringLiteral("%1/%2x%3.%4")
                                     .arg(args[i])
                                     .arg(image.width())
                                     .arg(image.height())
                                     .arg(srgb ? u"srgb" : u"argb");
            if (written.contains(name))
                continue;
            written.append(name);
            if (image.isNull() || (srgb && image.colorSpace() != QColorSpace::SRgb) ||
                !writePixels(image, out.filePath(name))) {
                std::fprintf(stderr, "renderstyleicons: cannot draw %s at %d\n",
                             qPrintable(args[i]), size);
                return 1;
            }
            entries +=
                QStringLiteral("  <file alias=\"%1\">%2</file>\n").arg(name, out.filePath(name));
        }
    }
    QFile qrc(out.filePath(QStringLiteral("styleicons.qrc")));
    if (!qrc.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "renderstyleicons: cannot write %s\n", qPrintable(qrc.fileName()));
        return 1;
    }
    qrc.write(QStringLiteral("<!DOCTYPE RCC><RCC version=\"1.0\">\n"
                             "<qresource prefix=\"/icons/style/%1\">\n%2</qresource>\n</RCC>\n")
                  .arg(style->name().toLower(), entries)
                  .toUtf8());
    return 0;
}
