#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdlib>

#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "core/scrollengine.h"
#include "layout/promptlayout.h"
#include "modelrig.h"
#include "ui/panel/promptertextview.h"

// The text view draws from cached strips; every frame must match, pixel for pixel,
// the block drawn directly glyph by glyph at the same offset. Run once per device
// pixel ratio (QT_SCALE_FACTOR).
namespace {

const QString script = QStringLiteral(
    "Good evening and welcome. Tonight we look at the river that floods every spring, "
    "the people who live beside it and the walls they built.\n\n"
    "First, the numbers: forty villages, three dams and a budget nobody agrees on.\n"
    "Then the voices from the valley, and what comes next for the region, told by the "
    "engineers who measure the water every morning before the sun is up.");

// The text as it was drawn before strips: the whole block straight onto the box.
QImage directDrawing(const PrompterTextView &view, const PrompterTextView::Content &c,
                     const QString &text, double offset)
{
    const double dpr = view.devicePixelRatioF();
    QImage image(view.size() * dpr, QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    QPainter p(&image);
    const QRectF box(0, 0, view.width(), view.height());
    p.fillRect(box, c.background);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(box);
    // Upside down, the whole box turns over, the fade with it.
    const QTransform flip = c.flipped ? QTransform(1, 0, 0, -1, 0, view.height()) : QTransform();
    p.setTransform(flip);
    if (c.mirrored) {
        p.translate(view.width(), 0);
        p.scale(-1, 1);
    }
    const std::optional<Cuts> cuts = text.isEmpty() ? std::nullopt : c.cuts;
    view.layout().draw(&p, QPointF(0, -offset), c.color, c.lit, cuts, box);
    if (c.fade) {
        p.setTransform(flip);
        QColor clear = c.background;
        clear.setAlpha(0);
        const double top = view.height() * PrompterTextView::fadeStart;
        QLinearGradient fade(0, top, 0, view.height());
        fade.setColorAt(0, clear);
        fade.setColorAt(1, c.background);
        p.fillRect(QRectF(0, top, view.width(), view.height() - top), fade);
    }
    return image;
}

// Whether two frames look the same: glyphs drawn through a transform (mirrored) may
// take their antialiased edges a level lighter or darker at another place on the device;
// anything a reader could notice (a wrong offset, colour or stale strip) differs more.
bool alike(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    constexpr int levels = 2;
    qsizetype differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *p = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *q = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (p[x] == q[x])
                continue;
            ++differing;
            if (std::abs(qRed(p[x]) - qRed(q[x])) > levels ||
                std::abs(qGreen(p[x]) - qGreen(q[x])) > levels ||
                std::abs(qBlue(p[x]) - qBlue(q[x])) > levels)
                return false;
        }
    }
    return differing * 1000 < qsizetype(a.width()) * a.height();
}

QImage frame(PrompterTextView &view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct Rig {
    ModelRig rig;
    AppModel &model = *rig.model;
    PromptLayout layout{{model.store(), model.prefs(), model.display()}};
    ScrollEngine &engine = model.engine();
    PrompterTextView view{engine, layout};
    PrompterTextView::Content content;
    QString text;

    explicit Rig(QSize size = {388, 160})
    {
        setText(script);
        content.color = QColor(0xf2, 0xf2, 0xf2);
        content.lit = QColor(0xff, 0xc8, 0x3d);
        content.background = QColor(0x1c, 0x1c, 0x22);
        view.resize(size);
        view.show();
        view.setContent(content);
    }
    // The script shown; setContent() brings the view up to date.
    void setText(const QString &t)
    {
        text = t;
        model.store().setCurrentId(model.store().add(QStringLiteral("T"), t).id);
    }
    void at(double offset) { engine.setOffset(offset); }
    // The frame and the direct drawing at the offset the frame was drawn at.
    bool matches(const char *what)
    {
        const QImage got = frame(view);
        const double drawnAt = StripCache::snapped(engine.offset(), view.devicePixelRatioF());
        const QImage want = directDrawing(view, content, text, drawnAt);
        if (alike(got, want))
            return true;
        got.save(QStringLiteral("strip-%1.png").arg(QLatin1String(what)));
        want.save(QStringLiteral("direct-%1.png").arg(QLatin1String(what)));
        return false;
    }
};

} // namespace

class TestStripDrawing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameAsDirectDrawing_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("mirrored");
        QTest::addColumn<bool>("alignLeft");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<int>("said"); // -1: no cuts
        QTest::addColumn<int>("nextEnd");
        QTest::addColumn<bool>("fade");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("flipped"); // upside down
        // Lit, underlined and plain runs spread over several strips and scrolled across
        // strip edges, whole and fractional offsets, mirrored and left-aligned.
        QTest::newRow("top, plain")
            << 0.0 << false << false << 20.0 << -1 << 0 << true << script << false;
        QTest::newRow("runs across strips")
            << 61.0 << false << false << 20.0 << 170 << 177 << true << script << false;
        QTest::newRow("fractional offset")
            << 97.3 << false << false << 20.0 << 170 << 177 << true << script << false;
        QTest::newRow("mirrored, left")
            << 40.0 << true << true << 20.0 << 120 << 128 << true << script << false;
        QTest::newRow("mirrored, centred, large")
            << 150.25 << true << false << 48.0 << 250 << 255 << true << script << false;
        QTest::newRow("all said, no fade") << 33.0 << false << false << 26.0 << int(script.size())
                                           << int(script.size()) << false << script << false;
        QTest::newRow("stale cuts")
            << 0.0 << false << false << 20.0 << 5000 << 5001 << true << script << false;
        QTest::newRow("flipped, fractional offset")
            << 97.3 << false << false << 20.0 << 170 << 177 << true << script << true;
        QTest::newRow("flipped and mirrored, large")
            << 150.25 << true << false << 48.0 << 250 << 255 << true << script << true;
        QTest::newRow("empty script")
            << 0.0 << false << false << 20.0 << 0 << 0 << true << QString() << false;
    }
    void sameAsDirectDrawing()
    {
        QFETCH(double, offset);
        QFETCH(bool, mirrored);
        QFETCH(bool, alignLeft);
        QFETCH(double, fontSize);
        QFETCH(int, said);
        QFETCH(int, nextEnd);
        QFETCH(bool, fade);
        QFETCH(QString, text);
        QFETCH(bool, flipped);
        Rig r;
        r.setText(text);
        r.model.prefs().setAlignLeft(alignLeft);
        r.model.prefs().setFontSize(fontSize);
        r.content.mirrored = mirrored;
        r.content.flipped = flipped;
        r.content.fade = fade;
        if (said >= 0)
            r.content.cuts = Cuts{said, nextEnd};
        r.view.setContent(r.content);
        r.at(offset);
        QVERIFY(r.matches(QTest::currentDataTag()));
        // Scrolling on by a little over a strip draws from other strips, still alike.
        r.at(offset + 3 * StripCache::linesPerStrip * r.view.layout().lineHeight() / 2 + 0.5);
        QVERIFY(r.matches(QTest::currentDataTag()));
    }

    // What a strip shows follows every change of what it was drawn from.
    void stripsFollowChanges()
    {
        Rig r;
        r.at(30);
        QVERIFY(r.matches("start"));

        // The next word moves on: only the strip holding the changed words is drawn again.
        r.content.cuts = Cuts{100, 106};
        r.view.setContent(r.content);
        QVERIFY(r.matches("first word"));
        const int renders = r.view.strips().renderCount();
        r.content.cuts = Cuts{107, 112};
        r.view.setContent(r.content);
        QVERIFY(r.matches("next word"));
        QCOMPARE(r.view.strips().renderCount(), renders + 1);

        r.content.lit = Qt::green;
        r.view.setContent(r.content);
        QVERIFY(r.matches("lit colour"));
        r.content.color = Qt::cyan;
        r.view.setContent(r.content);
        QVERIFY(r.matches("text colour"));
        r.content.background = QColor(0x30, 0x10, 0x10);
        r.view.setContent(r.content);
        QVERIFY(r.matches("background"));
        r.content.mirrored = true;
        r.view.setContent(r.content);
        QVERIFY(r.matches("mirrored"));
        r.model.prefs().setFontSize(31);
        r.view.setContent(r.content);
        QVERIFY(r.matches("size"));
        r.setText(script.left(200) + QStringLiteral(" and a new ending."));
        r.view.setContent(r.content);
        QVERIFY(r.matches("text"));
        r.view.resize(300, 160);
        QVERIFY(r.matches("width"));
    }

    // Scrolling a long script keeps only the strips around the shown part.
    void memoryStaysBounded()
    {
        Rig r;
        r.setText(script.repeated(40));
        r.view.setContent(r.content);
        const double dpr = r.view.devicePixelRatioF();
        const double strip =
            std::ceil(StripCache::linesPerStrip * r.view.layout().lineHeight() * dpr);
        const int shown = int(std::ceil(r.view.height() * dpr / strip)) + 1;
        const qsizetype stripBytes = qsizetype(std::ceil(r.view.width() * dpr) * strip * 4);
        for (double offset = 0; offset < r.view.layout().height(); offset += 37) {
            r.at(offset);
            frame(r.view);
            QVERIFY(r.view.strips().stripCount() <= std::size_t(shown + 2));
            QVERIFY(r.view.strips().bytes() <= (shown + 2) * stripBytes);
        }
        QVERIFY(r.matches("long"));
    }
};

QTEST_MAIN(TestStripDrawing)
#include "tst_stripdrawing.moc"
