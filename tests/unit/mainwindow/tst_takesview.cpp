#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "temphome.h"
#include "ui/mainwindow/editorcolumn.h"
#include "ui/mainwindow/mainview.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/paceplot.h"
#include "ui/mainwindow/takesview.h"

namespace {
// Three sentences of ten words.
const QString threeSentences = QStringLiteral(
    "One two three four five six seven eight nine ten. Alpha bravo charlie delta echo foxtrot "
    "golf hotel india juliet. Red orange yellow green blue indigo violet black white grey.");

// Members are destroyed in reverse order, so the window goes before the model it was built on, and
// the model before the settings it was given. The clock function captures this, so a Rig has to
// stay at the address where it was built.
struct Rig {
    TempHome home;
    QSettingsStore settings{QDir(home.path()).filePath(QStringLiteral("settings.ini"))};
    double now = 0;
    std::unique_ptr<AppModel> model;
    std::unique_ptr<MainWindow> window;
    Script script;

    Rig()
    {
        AppModel::Services s;
        s.settings = &settings;
        s.scriptsFolder = QDir(home.path()).filePath(QStringLiteral("scripts"));
        // Time passes only where now is added to, so a take gives the same figures on a slow
        // machine as on a fast one.
        s.takeClock = [this] { return now; };
        model = std::make_unique<AppModel>(s);
        model->prefs().setFollow(true);
        model->prefs().setCountdown(false);
        script = model->store().add(QStringLiteral("Three"), threeSentences);
        window = std::make_unique<MainWindow>(*model, MainWindowServices{});
        window->resize(1000, 760);
        window->show();
    }
    TakesView &takes() const { return *window->view()->editorColumn()->takesView(); }
    // Here to is a total, not a number of words to add: with 22 words spoken, read(25, 0.4) says
    // three more and takes 1.2 s. If the count is already at to or beyond it, nothing happens.
    void read(qsizetype to, double each)
    {
        for (qsizetype w = model->tracker().spoken() + 1; w <= to; ++w) {
            now += each;
            model->tracker().setSpoken(w);
        }
    }
    // The second sentence passed over, the first half of the third read twice
    // after going back, and a pause of three seconds.
    void recordTake(double each)
    {
        // A finished take leaves the count at 30. Unless it goes back to the start, the first
        // read(10, each) of the next take has nothing to do.
        model->backToStart();
        model->engine().play(0);
        read(10, each);
        now += 2 * each; // found again two words into the third sentence
        model->tracker().setSpoken(22);
        read(25, each);
        // The count drops from 25 to 20, so words 20 to 24, counted from 0, are covered again:
        // "Red" to "blue", the five read twice.
        now += 0.2;
        model->tracker().setSpoken(20);
        read(26, each);
        // Word 26, "violet", still takes its own time after the pause, so at 0.4 s a word the gap
        // before it is 3.4 s.
        now += 3;
        read(30, each);
        model->engine().pause();
    }
    QTextCharFormat formatAt(qsizetype position) const
    {
        QTextCursor c(takes().text()->document());
        // QTextCursor::charFormat describes the character before the cursor. Without the added 1,
        // a word's first letter would give the format of the space in front of it.
        c.setPosition(int(position) + 1);
        return c.charFormat();
    }
};
} // namespace

class TestTakesView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void reportOfOneTake()
    {
        Rig r;
        QTabWidget *tabs = r.window->view()->editorColumn()->tabs();
        tabs->setCurrentWidget(&r.takes());
        QVERIFY(r.takes().summary()->text().startsWith(QStringLiteral("No takes of this script")));
        QVERIFY(!r.takes().exportButton()->isEnabled());
        r.recordTake(0.4);
        QCOMPARE(r.takes().takeChooser()->count(), 1);
        const QString summary = r.takes().summary()->text();
        QVERIFY2(summary.contains(QStringLiteral("longest pause 3.4 s before “violet”")),
                 qPrintable(summary));
        QVERIFY2(
            summary.contains(QStringLiteral("20 of 30 words read, 10 passed over, 5 read twice")),
            qPrintable(summary));
        // Passed over: struck through; read twice: underlined; the rest plain.
        const qsizetype alpha = threeSentences.indexOf(QStringLiteral("Alpha"));
        const qsizetype red = threeSentences.indexOf(QStringLiteral("Red"));
        const qsizetype indigo = threeSentences.indexOf(QStringLiteral("indigo"));
        QVERIFY(r.formatAt(alpha).fontStrikeOut());
        QVERIFY(!r.formatAt(alpha).fontUnderline());
        QVERIFY(r.formatAt(red).fontUnderline());
        QVERIFY(!r.formatAt(red).fontStrikeOut());
        QVERIFY(!r.formatAt(indigo).fontUnderline());
        QVERIFY(!r.formatAt(0).fontStrikeOut());
        QCOMPARE(r.takes().plot()->take()->skipped(), (QList<TakeReport::Span>{{10, 20}}));
        QCOMPARE(r.takes().plot()->legend().size(), 3); // no other take to name

        // A click on a word moves the prompter there.
        QTextEdit *text = r.takes().text();
        QTextCursor at(text->document());
        at.setPosition(int(threeSentences.indexOf(QStringLiteral("charlie"))) + 2);
        const QPoint point = text->cursorRect(at).center();
        QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, point);
        QCOMPARE(r.model->tracker().spoken(), qsizetype(12));

        // Export: the CSV with a row per word and the plot as a picture beside it.
        const QString csv = QDir(r.home.path()).filePath(QStringLiteral("out/take.csv"));
        QDir().mkpath(QFileInfo(csv).absolutePath());
        QString error;
        QVERIFY2(r.takes().exportTo(csv, &error), qPrintable(error));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = file.readAll().split('\n');
        QCOMPARE(rows.size(), 32); // heading, 30 words, the final line break
        QCOMPARE(rows[11], QByteArray("Alpha,10,,1,0"));
        QVERIFY(rows[21].startsWith("Red,20,"));
        QVERIFY(rows[21].endsWith(",0,1"));
        // The picture says what it shows: a title above, the axes named left and below.
        const QImage png(QDir(r.home.path()).filePath(QStringLiteral("out/take.png")));
        QCOMPARE(png.size(), PacePlot::pictureSize);
        QCOMPARE(png.text(QStringLiteral("Title")),
                 QStringLiteral("Three · ") + r.takes().takeChooser()->currentText());
        const QColor paper = png.pixelColor(0, 0);
        const auto inked = [&](const QRect &band) {
            for (int y = band.top(); y <= band.bottom(); ++y)
                for (int x = band.left(); x <= band.right(); ++x)
                    if (png.pixelColor(x, y) != paper)
                        return true;
            return false;
        };
        const int w = png.width();
        const int h = png.height();
        QVERIFY2(inked(QRect(0, 0, w, 40)), "the title");
        QVERIFY2(inked(QRect(0, h / 3, 30, h / 3)), "the pace's axis title");
        QVERIFY2(inked(QRect(w / 3, h - 30, w / 3, 30)), "the script's axis title");
    }

    // Cue notes are never read: the report neither counts their words nor
    // marks them passed over, and the words after a note keep their own rows.
    void cueNotesAreNotCounted()
    {
        Rig r;
        Script s = r.script;
        s.text = QStringLiteral("One two [look up, then smile] three four.");
        r.model->store().update(s);
        r.window->view()->editorColumn()->tabs()->setCurrentWidget(&r.takes());
        r.model->backToStart();
        r.model->engine().play(0);
        r.read(4, 0.4);
        r.model->engine().pause();
        QCOMPARE(r.takes().takeChooser()->count(), 1);
        const QString summary = r.takes().summary()->text();
        QVERIFY2(summary.contains(QStringLiteral("4 of 4 words read")), qPrintable(summary));
        QVERIFY(!r.formatAt(s.text.indexOf(QStringLiteral("smile"))).fontStrikeOut());
        const QString csv = QDir(r.home.path()).filePath(QStringLiteral("notes.csv"));
        QString error;
        QVERIFY2(r.takes().exportTo(csv, &error), qPrintable(error));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = file.readAll().split('\n');
        QCOMPARE(rows.size(), 6); // heading, 4 words, the final line break
        QVERIFY2(rows[3].startsWith("three,"), rows[3].constData());
    }

    // A second take lays its curve over the first; the newest shows first.
    void secondTakeCompares()
    {
        Rig r;
        r.window->view()->editorColumn()->tabs()->setCurrentWidget(&r.takes());
        r.recordTake(0.4);
        r.recordTake(0.3);
        QCOMPARE(r.takes().takeChooser()->count(), 2);
        QVERIFY(r.takes().takeChooser()->currentText().startsWith(QStringLiteral("Take 2")));
        QVERIFY(!r.takes().plot()->other());
        r.takes().compareChooser()->setCurrentIndex(1); // take 1, the take shown not offered
        QVERIFY(r.takes().plot()->other());
        QCOMPARE(r.takes().plot()->other()->take().reached.first().at, 0.4);
        // The legend names both curves and the marks under them.
        using Mark = PacePlot::Mark;
        QCOMPARE(r.takes().plot()->legend(),
                 (QList<PacePlot::LegendEntry>{{Mark::Take, QStringLiteral("Take 2")},
                                               {Mark::Other, QStringLiteral("Take 1")},
                                               {Mark::Skipped, QStringLiteral("passed over")},
                                               {Mark::Reread, QStringLiteral("read twice")}}));
        // ...drawn above the curves, where only the legend is: the re-read orange shows there.
        const QImage plot = r.takes().plot()->grab().toImage();
        bool orangeAbove = false;
        for (int y = 0; y < 20 && !orangeAbove; ++y)
            for (int x = 0; x < plot.width() && !orangeAbove; ++x)
                orangeAbove = plot.pixelColor(x, y) == QColor(0xE0, 0x8A, 0x00);
        QVERIFY(orangeAbove);
        // Deleting the script takes its takes along.
        r.model->store().remove(r.script.id);
        QVERIFY(r.model->takes().takes(r.script.id).isEmpty());
    }

    // The comparison's list holds every take but the one shown, and keeps the
    // take compared with when another is chosen, unless that one is now shown.
    void compareNeverOffersTheTakeShown()
    {
        Rig r;
        r.window->view()->editorColumn()->tabs()->setCurrentWidget(&r.takes());
        for (double each : {0.4, 0.3, 0.5})
            r.recordTake(each);
        QComboBox *chooser = r.takes().takeChooser();
        QComboBox *compare = r.takes().compareChooser();
        const auto offered = [compare] {
            QList<int> takes;
            for (int i = 1; i < compare->count(); ++i)
                takes.append(compare->itemData(i).toInt());
            return takes;
        };
        QCOMPARE(chooser->currentData().toInt(), 2); // the newest, take 3
        QCOMPARE(offered(), (QList<int>{1, 0}));
        compare->setCurrentIndex(compare->findData(0));
        QCOMPARE(r.takes().plot()->other()->take().reached.first().at, 0.4);

        chooser->setCurrentIndex(chooser->findData(1));
        QCOMPARE(offered(), (QList<int>{2, 0}));
        QCOMPARE(compare->currentData().toInt(), 0); // still take 1
        QVERIFY(r.takes().plot()->other());

        chooser->setCurrentIndex(chooser->findData(0)); // take 1 itself
        QCOMPARE(offered(), (QList<int>{2, 1}));
        QCOMPARE(compare->currentIndex(), 0);
        QVERIFY(!r.takes().plot()->other());
    }
};

QTEST_MAIN(TestTakesView)
#include "tst_takesview.moc"
