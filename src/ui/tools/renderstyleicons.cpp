// Draws the style's own icons to PNG files at the sizes the main window shows
// them, with a resource file naming them, so that the application draws these
// icons from its own resources: Qt reads its built-in ones in a way that loads
// every image plugin installed.
//
//   renderstyleicons OUTDIR SIZES ICON...
//
// SIZES is a comma-separated list of pixel sizes, each ICON a QStyle::StandardPixmap
// name (SP_FileIcon). Writes OUTDIR/ICON/SIZE.png and OUTDIR/styleicons.qrc, whose
// prefix /icons/style/<style> names the style that drew them.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMetaEnum>
#include <QStyle>

#include <cstdio>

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
        for (const QString &sizeText : args[2].split(u',')) {
            const int size = sizeText.toInt();
            const QString name = QStringLiteral("%1/%2.png").arg(args[i]).arg(size);
            if (size <= 0 || !icon.pixmap(QSize(size, size), 1.0).save(out.filePath(name), "PNG")) {
                std::fprintf(stderr, "renderstyleicons: cannot draw %s\n", qPrintable(name));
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
