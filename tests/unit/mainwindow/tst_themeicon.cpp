/*
 * Draws icons from themeIcon(), from a line edit under DeferredIconStyle and from
 * TrayMenu::ownIcon(), then checks their pixels and sizes. The two tests of themeIcon() work on a
 * small icon theme that initTestCase() writes to a temporary folder once; they point QIcon at it
 * themselves. Those QIcon settings are global to the process, so cleanup() resets them after each
 * test and data row. Fallback icons are compared with what a style returns directly.
 */
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "ui/mainwindow/deferrediconstyle.h"
#include "ui/mainwindow/themeicon.h"
#include "ui/tray/traymenu.h"

// Icons made when first drawn must draw what eager ones did: the desktop
// theme's where it has the icon, the style's otherwise, sharp at any scale.
class TestThemeIcon : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void followsTheDesktopTheme_data();
    void followsTheDesktopTheme();
    void drawsAtTheDevicePixelRatio();
    void clearButtonStillHasItsIcon();
    void trayIconHasItsSizes();

private:
    // Lives as long as the test object, since the folder and the icons in it are deleted with it.
    QTemporaryDir themes_;
    QStringList searchPaths_;
};

namespace {
const QColor themeRed(255, 0, 0);

QColor centre(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}
} // namespace

void TestThemeIcon::initTestCase()
{
    // A desktop theme with one red icon at 16 pixels and twice that for HiDPI;
    // the same in hicolor, which is no desktop's theme but every one's fallback.
    const QDir root(themes_.path());
    // Both themes get identical files, so a red icon found through hicolor looks just like one
    // from desk; only the expected outcome in the data rows tells them apart.
    for (const char *theme : {"desk", "hicolor"}) {
        const QString dir = root.filePath(QLatin1String(theme));
        QFile index(dir + QStringLiteral("/index.theme"));
        // QFile creates no folders, so the path has to exist before the index is opened.
        QVERIFY(root.mkpath(dir));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write(QByteArray("[Icon Theme]\nName=") + theme +
                    "\nDirectories=16x16/actions,32x32/actions\n"
                    "[16x16/actions]\nSize=16\nType=Fixed\n"
                    "[32x32/actions]\nSize=32\nType=Fixed\n");
        index.close();
        for (int size : {16, 32}) {
            const QString actions = dir + QStringLiteral("/%1x%1/actions").arg(size);
            QVERIFY(root.mkpath(actions));
            QImage red(size, size, QImage::Format_ARGB32);
            red.fill(themeRed);
            QVERIFY(red.save(actions + QStringLiteral("/list-add.png")));
        }
    }
    // Saved before any test replaces the paths, so cleanup() has the original list to restore.
    searchPaths_ = QIcon::themeSearchPaths();
}

void TestThemeIcon::cleanup()
{
    QIcon::setThemeSearchPaths(searchPaths_);
    QIcon::setThemeName(QString());
}

void TestThemeIcon::followsTheDesktopTheme_data()
{
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fromTheme");
    QTest::newRow("the theme has it") << "desk"
                                      << "list-add" << true;
    QTest::newRow("the theme lacks it") << "desk"
                                        << "no-such-icon" << false;
    // The icon file does exist in hicolor, yet the style's icon is expected: a hit in the fallback
    // theme alone must not count as the desktop's.
    QTest::newRow("no desktop theme") << "hicolor"
                                      << "list-add" << false;
}

void TestThemeIcon::followsTheDesktopTheme()
{
    QFETCH(QString, theme);
    QFETCH(QString, name);
    QFETCH(bool, fromTheme);
    QIcon::setThemeSearchPaths({themes_.path()});
    QIcon::setThemeName(theme);
    const QIcon icon = themeIcon(name, QStyle::SP_FileIcon);
    QVERIFY(!icon.isNull());
    // The explicit ratio of 1.0 keeps the result at 16 device pixels whatever the screen's own
    // ratio is.
    const QPixmap drawn = icon.pixmap(QSize(16, 16), 1.0);
    QCOMPARE(drawn.size(), QSize(16, 16));
    if (fromTheme) {
        QCOMPARE(centre(drawn), themeRed);
    } else {
        QCOMPARE(drawn.toImage(), QApplication::style()
                                      ->standardIcon(QStyle::SP_FileIcon)
                                      .pixmap(QSize(16, 16), 1.0)
                                      .toImage());
    }
    // A copy is the same icon, made once.
    const QIcon copy = icon; // NOLINT(performance-unnecessary-copy-initialization)
    QCOMPARE(copy.pixmap(QSize(16, 16), 1.0).toImage(), drawn.toImage());
}

void TestThemeIcon::drawsAtTheDevicePixelRatio()
{
    QIcon::setThemeSearchPaths({themes_.path()});
    QIcon::setThemeName(QStringLiteral("desk"));
    // One pass for each source: list-add comes from the theme, none-here exists nowhere and falls
    // back to the style.
    for (const QStyle::StandardPixmap fallback : {QStyle::SP_FileIcon, QStyle::SP_TrashIcon}) {
        const QIcon icon = themeIcon(fallback == QStyle::SP_FileIcon ? QStringLiteral("list-add")
                                                                     : QStringLiteral("none-here"),
                                     fallback);
        const QPixmap sharp = icon.pixmap(QSize(16, 16), 2.0);
        QCOMPARE(sharp.size(), QSize(32, 32));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
        // Drawn by a painter on a HiDPI device, as widgets draw icons.
        QImage target(32, 32, QImage::Format_ARGB32);
        // With the ratio set, the painter works in logical units, so the 16 by 16 rectangle below
        // covers all 32 by 32 device pixels.
        target.setDevicePixelRatio(2.0);
        // A new QImage holds undefined pixels; cleared first, any alpha found later comes from the
        // icon.
        target.fill(Qt::transparent);
        {
            QPainter p(&target);
            icon.paint(&p, QRect(0, 0, 16, 16));
        }
        // pixelColor() counts device pixels, so 16, 16 is the middle of the image.
        QVERIFY(target.pixelColor(16, 16).alpha() > 0);
    }
}

void TestThemeIcon::clearButtonStillHasItsIcon()
{
    // Declared before the line edit, so it outlives it: setStyle() takes no ownership.
    DeferredIconStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    const std::unique_ptr<QStyle> eager(QStyleFactory::create(QStringLiteral("Fusion")));
    QLineEdit edit;
    edit.setStyle(&style);
    // QLineEdit takes the icon from its current style when the button is enabled, so the style
    // must be set first.
    edit.setClearButtonEnabled(true);
    edit.setText(QStringLiteral("typed"));
    // Qt's internal object name for the clear action.
    QAction *clear = edit.findChild<QAction *>(QStringLiteral("_q_qlineeditclearaction"));
    QVERIFY(clear);
    const QPixmap drawn = clear->icon().pixmap(QSize(16, 16), 1.0);
    QVERIFY(!drawn.isNull());
    QCOMPARE(
        drawn.toImage(),
        eager->standardIcon(QStyle::SP_LineEditClearButton).pixmap(QSize(16, 16), 1.0).toImage());
}

void TestThemeIcon::trayIconHasItsSizes()
{
    const QIcon icon = TrayMenu::ownIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 22, 24, 32, 48})
        QVERIFY2(sizes.contains(QSize(size, size)), qPrintable(QString::number(size)));
    // Drawn, not blank, at a tray's size and at twice it on HiDPI.
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap drawn = icon.pixmap(QSize(22, 22), ratio);
        // At ratio 2.0 the 22 pixel icon must come back 44 by 44.
        QCOMPARE(drawn.size(), QSize(22, 22) * ratio);
        QVERIFY(centre(drawn).alpha() > 0);
    }
    // The pixels read back as drawn: the same picture as the desktop's PNG.
    const QImage png = QImage(QStringLiteral(SOLVANE_ICON_PNG_48))
                           .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A file that fails to load gives a null image, caught here before the comparison. Both sides
    // are converted to one format because QImage equality also depends on the format.
    QVERIFY(!png.isNull());
    QCOMPARE(icon.pixmap(QSize(48, 48), 1.0)
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied),
             png);
}

QTEST_MAIN(TestThemeIcon)
#include "tst_themeicon.moc"
