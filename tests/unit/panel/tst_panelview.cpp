#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "bridgerig.h"
#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "fakes.h"
#include "layout/promptlayout.h"
#include "modelrig.h"
#include "prompterrig.h"
#include "temphome.h"
#include "ui/hotkeylabels.h"
#include "ui/mainwindow/editorcolumn.h"
#include "ui/mainwindow/mainview.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/readingcontrols.h"
#include "ui/panel/panelview.h"
#include "ui/panel/prompterpanelcontroller.h"
#include "ui/panel/promptertextview.h"
#include "ui/panel/speednote.h"
#include "webremote/webremotebridge.h"
#include "webremote/webremoteserver.h"

// The panel's view on the offscreen platform, driven through the model.
struct PanelRig : PrompterRig {
    PrompterPanelController *panel = &prompter;
    PanelView &view() { return *panel->view(); }
};

class TestPanelView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showMeasuresAndPlaces()
    {
        PanelRig r;
        QVERIFY(!r.panel->isVisible());
        r.panel->show();
        QVERIFY(r.panel->isVisible());
        QCOMPARE(r.panel->window()->size(), QSize(420, 104));
        QTRY_VERIFY(r.layout->width() > 0);
        // The text area is inset 16 on the sides, 6 at the top and 10 at the bottom.
        QCOMPARE(r.layout->width(), 388.0);
        QCOMPARE(r.engine().viewHeight(), 88.0);
        QVERIFY(r.engine().contentHeight() > 3 * 26);
        QCOMPARE(std::fmod(r.engine().contentHeight(), 26.0), 0.0);
        // Hiding keeps the window; showing again creates nothing new.
        QWidget *window = r.panel->window();
        r.model->togglePanel();
        QVERIFY(!r.panel->isVisible());
        r.model->togglePanel();
        QCOMPARE(r.panel->window(), window);
    }

    // The model measures the lines the panel shows: the same figures a layout of
    // its own would give, without laying anything out again. A text the tracker
    // still holds from before an edit is measured in the same style, on the side.
    void measuresTheShownLines()
    {
        PanelRig r;
        const QString text = QStringLiteral("First paragraph of the script.\n\nA second one, "
                                            "long enough to take more than one line here.");
        r.model->store().setCurrentId(r.model->store().add(QStringLiteral("T"), text).id);
        r.panel->show();
        QTRY_VERIFY(r.layout->width() > 0);
        const int made = r.layout->layoutsMade();
        const TextMeasurer::Style style = r.model->promptStyle().layoutAt(r.layout->width());
        const auto reference = [&style](const QString &t, qsizetype end) {
            PrompterLayout own;
            own.setContent(t, style);
            return own.heightUpTo(end);
        };
        for (const qsizetype end : {qsizetype(0), qsizetype(5), qsizetype(32), text.size()})
            QCOMPARE(r.layout->heightUpTo(text, end), reference(text, end));
        const QString before = text.left(40);
        QCOMPARE(r.layout->heightUpTo(before, 36), reference(before, 36));
        QCOMPARE(r.layout->laidOut().text(), text);
        QCOMPARE(r.layout->layoutsMade(), made);
    }

    // The phone tells whether the prompter shows, whoever showed or hid the window.
    void phoneSeesThePrompterShown()
    {
        PanelRig r;
        WebRemoteServer server; // not listening: the messages are built all the same
        WebRemoteBridge bridge(bridgeSources(*r.model), *r.layout, server);
        const auto shown = [&bridge] {
            return QJsonDocument::fromJson(bridge.stateMessage().toUtf8())
                .object()
                .value(QLatin1String("panelVisible"))
                .toBool();
        };
        QVERIFY(!shown());
        r.model->togglePanel();
        QVERIFY(shown());
        r.panel->window()->hide(); // as a window manager may
        QVERIFY(!shown());
        r.model->playPause(); // playing shows the prompter
        QVERIFY(shown());
    }

    // The panel, the follow target and the phone read one layout: after the box
    // takes another width a word is on the same line for all three, and each
    // change of width or style lays the script out once, whoever asks after it.
    void panelFollowAndPhoneShareOneLayout()
    {
        PanelRig r;
        WebRemoteServer server; // not listening: the messages are built all the same
        WebRemoteBridge bridge(bridgeSources(*r.model), *r.layout, server);
        QString text;
        for (int i = 0; i < 12; ++i)
            text += QStringLiteral("Paragraph %1 holds a sentence long enough to wrap.\n").arg(i);
        r.model->store().setCurrentId(r.model->store().add(QStringLiteral("T"), text).id);
        r.model->prefs().setCountdown(false);
        r.model->prefs().setFollow(true);
        r.model->start();
        r.model->playPause();
        QTRY_VERIFY(r.model->tracker().running());
        QCOMPARE(&r.view().textView()->layout(), &r.layout->laidOut());

        const auto phoneLineOf = [&bridge](qsizetype pos) {
            const QJsonObject script =
                QJsonDocument::fromJson(bridge.scriptMessage().toUtf8()).object();
            const QJsonArray starts = script.value(QLatin1String("starts")).toArray();
            int line = 0;
            while (line + 1 < starts.size() && starts[line + 1].toDouble() <= double(pos))
                ++line;
            return line;
        };
        const struct {
            const char *change;
            std::function<void(Prefs &)> apply;
        } changes[] = {
            {"narrower", [](Prefs &p) { p.setPanelWidth(300); }},
            {"wider", [](Prefs &p) { p.setPanelWidth(700); }},
            {"larger letters", [](Prefs &p) { p.setFontSize(26); }},
            {"more spacing", [](Prefs &p) { p.setLineSpacing(1.5); }},
            {"left aligned", [](Prefs &p) { p.setAlignLeft(true); }},
        };
        const qsizetype word = 60; // in the fifth paragraph
        for (const auto &c : changes) {
            const int made = r.layout->layoutsMade();
            c.apply(r.model->prefs());
            // The panel's box takes its new size from the window system.
            QTRY_COMPARE(r.layout->width(),
                         r.model->prefs().panelWidth() - 2 * PanelView::textInsetSide);
            r.model->tracker().setSpoken(word);
            const qsizetype at = r.model->tracker().ranges()[word].lower;
            const PrompterLayout &shown = r.view().textView()->layout();
            const int line = shown.lineOf(at);
            QVERIFY2(line > 4, c.change);
            // The target brings the word's line to the top.
            QCOMPARE(int(*r.model->followTarget() / shown.lineHeight()), line);
            QCOMPARE(phoneLineOf(at), line);
            QCOMPARE(r.layout->layoutsMade(), made + 1);
        }
    }

    // A new layout keeps the same line at the top of the text, with the same share of
    // it already passed: the reader's place is a place in the text, not in points.
    void placeKeptAcrossLayouts_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<double>("share"); // of the top line already passed
        QTest::newRow("larger letters") << "fontSize" << 0.37;
        QTest::newRow("narrower") << "panelWidth" << 0.37;
        QTest::newRow("double spacing") << "lineSpacing" << 0.37;
        // Where following leaves the text: within a hair of the line's top.
        QTest::newRow("narrower, a hair short") << "panelWidth" << -0.0002;
    }
    void placeKeptAcrossLayouts()
    {
        QFETCH(QString, change);
        QFETCH(double, share);
        PanelRig r;
        QString text;
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("Paragraph %1 holds a sentence long enough to wrap.\n").arg(i);
        r.model->store().add(QStringLiteral("T"), text);
        r.model->prefs().setPanelWidth(700);
        r.panel->show();
        QTRY_COMPARE(r.layout->width(), 700 - 2 * PanelView::textInsetSide);
        const PrompterLayout &shown = r.view().textView()->layout();
        r.engine().setOffset((12 + share) * shown.lineHeight());
        const qsizetype top = shown.lineStarts()[12];
        const QString before = r.view().topLine();

        Prefs &prefs = r.model->prefs();
        if (change == QLatin1String("fontSize"))
            prefs.setFontSize(26);
        else if (change == QLatin1String("panelWidth"))
            prefs.setPanelWidth(420);
        else
            prefs.setLineSpacing(2);
        QTRY_COMPARE(r.layout->width(),
                     r.model->prefs().panelWidth() - 2 * PanelView::textInsetSide);
        const double lines = r.engine().offset() / shown.lineHeight();
        QCOMPARE(int(lines), shown.lineOf(top));
        QCOMPARE(lines - int(lines), std::max(share, 0.0));
        QVERIFY2(r.view().topLine().startsWith(before.left(before.indexOf(u' ', 10))),
                 qPrintable(r.view().topLine()));
    }

    // An edit above the place moves the place with its words; one below leaves it.
    void placeFollowsEditsAbove()
    {
        PanelRig r;
        QString text;
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("Paragraph %1 is one line.\n").arg(i);
        r.model->store().add(QStringLiteral("T"), text);
        r.panel->show();
        QTRY_VERIFY(r.layout->width() > 0);
        const double lh = r.view().textView()->layout().lineHeight();
        r.engine().setOffset(10 * lh);
        QCOMPARE(r.view().topLine(), QStringLiteral("Paragraph 10 is one line."));
        const auto edit = [&r](qsizetype at, qsizetype removed, const QString &inserted) {
            Script s = *r.model->store().current();
            s.text.replace(at, removed, inserted);
            r.model->store().update(s);
        };
        edit(0, 0, QStringLiteral("A new first paragraph.\nAnd a second.\n"));
        QCOMPARE(r.view().topLine(), QStringLiteral("Paragraph 10 is one line."));
        QCOMPARE(r.engine().offset(), 12 * lh);
        edit(text.indexOf(QStringLiteral("Paragraph 20")), 0, QStringLiteral("Below.\n"));
        QCOMPARE(r.engine().offset(), 12 * lh);
        // The top line itself taken out: the place goes to where it was.
        const QString shownText = r.model->store().current()->text;
        const qsizetype from = shownText.indexOf(QStringLiteral("Paragraph 9 "));
        edit(from, shownText.indexOf(QStringLiteral("Paragraph 11")) - from, {});
        QCOMPARE(r.view().topLine(), QStringLiteral("Paragraph 11 is one line."));
    }

    // At the end, the text stays finished only while the new layout still reaches it.
    void finishedOnlyWhileTheEndIsReached()
    {
        PanelRig r;
        QString text;
        for (int i = 0; i < 20; ++i)
            text += QStringLiteral("Paragraph %1 holds a sentence long enough to wrap.\n").arg(i);
        r.model->store().add(QStringLiteral("T"), text);
        r.model->prefs().setPanelWidth(600);
        r.panel->show();
        QTRY_VERIFY(r.layout->width() > 0);
        ScrollEngine &e = r.engine();
        // Following leaves the text a hair short of the end, where it finished.
        e.setOffset(e.endOffset() - 0.01);
        e.setFinished(true);
        r.model->prefs().setAlignLeft(true); // laid out again, every line where it was
        QVERIFY(e.finished());
        // Narrower letters: the place lies past the new end, which is reached still.
        r.model->prefs().setFontSize(14);
        QCOMPARE(e.offset(), e.endOffset());
        QVERIFY(e.finished());
        QCOMPARE(r.view().overlayText().left(17), QStringLiteral("End of the script"));
        // Double spacing: the same words on top, but the end lies further down.
        const QString top = r.view().topLine();
        r.model->prefs().setLineSpacing(2);
        QCOMPARE(r.view().topLine(), top);
        QVERIFY(e.offset() < e.endOffset());
        QVERIFY(!e.finished());
    }

    // A change of speed, from wherever it comes, shows a note on the prompter that
    // names the new speed and, where the speed is used, the words a minute it gives,
    // then fades. Following the reader leaves the speed unused: no note then.
    void speedChangeShowsANoteThatFades()
    {
        PanelRig r;
        QString text;
        for (int i = 0; i < 30; ++i)
            text += QStringLiteral("Paragraph %1 holds a sentence long enough to wrap.\n").arg(i);
        const Script script = r.model->store().add(QStringLiteral("T"), text);
        r.model->store().setCurrentId(script.id);
        r.panel->show();
        QTRY_VERIFY(r.view().textView()->layout().isComplete() &&
                    r.view().textView()->layout().text() == text);
        const SpeedNote &note = r.view().speedNote();
        QVERIFY(note.text().isEmpty());

        r.model->prefs().setSpeed(6);
        r.model->run(UserAction::Faster);
        // Steady motion: the words over the time the text takes to scroll at speed 7,
        // the figure the main window's reading-time line gives too.
        const ScrollEngine &e = r.engine();
        const double pointsPerSecond = r.model->lineHeight() * 7 / 10.0;
        const double seconds =
            std::trunc((e.contentHeight() - 0.5 * e.viewHeight()) / pointsPerSecond);
        const long wpm = std::lround(double(script.words()) * 60 / seconds);
        QCOMPARE(note.text(), QStringLiteral("Speed 7  \u00B7  about %1 words a minute").arg(wpm));
        QCOMPARE(note.opacity(), 1.0);
        QTRY_VERIFY(note.text().isEmpty());

        // Nothing to count the words of: the speed alone.
        r.model->store().setCurrentId(r.model->store().add(QStringLiteral("E"), QString()).id);
        r.model->run(UserAction::Slower);
        QCOMPARE(note.text(), QStringLiteral("Speed 6"));

        // Following: the note that showed goes, and no other comes.
        r.model->prefs().setFollow(true);
        QVERIFY(note.text().isEmpty());
        r.model->run(UserAction::Faster);
        QVERIFY(note.text().isEmpty());
    }

    // The note and the main window give one figure, in steady motion and in voice
    // mode (which moves at the speed while the reader speaks).
    void speedNoteAgreesWithTheMainWindow_data()
    {
        QTest::addColumn<bool>("voice");
        QTest::newRow("steady") << false;
        QTest::newRow("voice") << true;
    }
    void speedNoteAgreesWithTheMainWindow()
    {
        QFETCH(bool, voice);
        TempHome home;
        PanelRig r;
        QString text;
        for (int i = 0; i < 12; ++i)
            text +=
                QStringLiteral("Paragraph %1 says what it has to say in a line or two.\n").arg(i);
        r.model->store().setCurrentId(r.model->store().add(QStringLiteral("T"), text).id);
        r.model->prefs().setVoice(voice);
        MainWindow window(*r.model, {});
        window.show();
        r.panel->show();
        QTRY_VERIFY(r.view().textView()->layout().isComplete() &&
                    r.view().textView()->layout().text() == text);
        r.model->run(UserAction::Faster);
        const QLabel *label = window.view()->editorColumn()->readingControls()->wordsPerMinute();
        const QString note = r.view().speedNote().text();
        QVERIFY2(note.contains(QStringLiteral(" words a minute")), qPrintable(note));
        QTRY_COMPARE(label->text(), note.section(QStringLiteral("  \u00B7  "), 1));
    }

    // The top line is the one drawn there: following glides toward a line's top and
    // comes within a hair of it, and frames are drawn at whole pixels, which shows
    // that line on top, not the one above.
    void topLineIsTheDrawnOne()
    {
        PanelRig r;
        r.model->store().add(QStringLiteral("T"), QStringLiteral("One.\nTwo.\nThree.\nFour."));
        r.panel->show();
        QTRY_VERIFY(r.layout->width() > 0);
        const double lh = r.view().textView()->layout().lineHeight();
        r.engine().setOffset(2 * lh - 0.004);
        QCOMPARE(r.view().topLine(), QStringLiteral("Three."));
        r.engine().setOffset(2 * lh - 0.6); // drawn a pixel short
        QCOMPARE(r.view().topLine(), QStringLiteral("Three."));
        r.engine().setOffset(2 * lh - 1.6);
        QCOMPARE(r.view().topLine(), QStringLiteral("Two."));
    }

    void overlayTable()
    {
        PanelRig r;
        r.panel->show();
        PanelView &v = r.view();
        QCOMPARE(v.overlayText(), QStringLiteral("Paused  \u00B7  Ctrl+Alt+P"));
        // Keys the desktop assigned instead are the ones named.
        HotKeyLabels::shared().setAssigned(2, QStringLiteral("Shift+F9"));
        QCOMPARE(v.overlayText(), QStringLiteral("Paused  \u00B7  Shift+F9"));
        HotKeyLabels::shared().setAssigned(2, QString());
        r.model->setHovering(true);
        QCOMPARE(v.overlayText(), QStringLiteral("Click to play"));
        r.model->playPause();
        QCOMPARE(v.overlay(), PanelView::Overlay::Countdown);
        QCOMPARE(v.overlayText(), QStringLiteral("3"));
        r.model->playPause();
        r.model->prefs().setCountdown(false);
        r.model->playPause();
        // The pointer holds the text: the panel says so rather than seem stuck.
        QCOMPARE(v.overlayText(), QStringLiteral("Held while the pointer is over the prompter"));
        r.model->setHovering(false);
        QCOMPARE(v.overlay(), PanelView::Overlay::None); // steady playing: no label
        r.engine().pause();
        r.engine().setFinished(true);
        QCOMPARE(v.overlayText(),
                 QStringLiteral("End of the script  \u00B7  Ctrl+Alt+R back to the start"));

        // Follow on and playing while recognition has not started: the waiting text,
        // then the problem, then nothing once it runs.
        r.engine().setFinished(false);
        r.model->prefs().setFollow(true);
        r.speech.state->available = false;
        r.model->playPause();
        QCOMPARE(v.overlay(), PanelView::Overlay::Listening);
        QCOMPARE(
            v.overlayText(),
            QStringLiteral("Waiting to listen: starting speech recognition and the microphone"));
        QTRY_COMPARE(v.overlayText(), WordTracker::notAvailable());
    }

    // Voice mode holds the text while the microphone is lost, and says why.
    void voiceModeNamesALostMicrophone()
    {
        PanelRig r;
        r.panel->show();
        PanelView &v = r.view();
        r.model->prefs().setCountdown(false);
        r.model->setVoice(true);
        r.model->playPause();
        QTRY_VERIFY(r.model->voice().running());
        // Nobody has spoken yet: the prompter says what it waits for.
        QCOMPARE(v.overlay(), PanelView::Overlay::Pill);
        QCOMPARE(v.overlayText(), QStringLiteral("Waiting for your voice"));
        r.audio->report(AudioInput::Status::failed);
        QCOMPARE(v.overlay(), PanelView::Overlay::Listening);
        QCOMPARE(v.overlayText(), WordTracker::microphoneFailed());
        r.audio->report(AudioInput::Status::noDevice);
        QCOMPARE(v.overlayText(), WordTracker::noMicrophone());
        r.audio->report(AudioInput::Status::capturing);
        QCOMPARE(v.overlayText(), QStringLiteral("Waiting for your voice"));
    }

    void relayoutOnSizeSettings()
    {
        PanelRig r;
        r.panel->show();
        // The panel shows the number of lines set, whatever the spacing between them.
        const auto linesShown = [&r] {
            return r.engine().viewHeight() / r.model->prefs().lineHeight();
        };
        for (const double spacing : {2.0, 1.5, 1.0}) {
            r.model->prefs().setLineSpacing(spacing);
            QTRY_VERIFY2(linesShown() >= 3 && linesShown() < 4,
                         qPrintable(QString::number(spacing)));
        }
        const QSize before = r.panel->window()->size();
        r.model->prefs().setPanelLines(4);
        QVERIFY(r.panel->window()->height() > before.height());
        r.model->prefs().setPanelWidth(600);
        QCOMPARE(r.panel->window()->width(), 600);
    }

    void cutsOnlyForTheTrackersText()
    {
        PanelRig r;
        r.model->store().add(QStringLiteral("T"), QStringLiteral("alpha beta gamma"));
        r.model->prefs().setFollow(true);
        r.panel->show();
        r.model->syncTracker();
        r.model->tracker().setSpoken(1);
        QVERIFY(r.model->tracker().text() == r.model->store().current()->text);
        // After an edit the tracker still has the old text: the view draws no cuts.
        Script s = *r.model->store().current();
        s.text = QStringLiteral("alpha beta gamma delta");
        r.model->store().update(s);
        QVERIFY(r.model->tracker().text() != r.model->store().current()->text);
    }

    // The reading line is where following keeps the next word's line, where its
    // marker shows, and where the fade has not begun; a line past those shown is
    // the last one shown.
    void readingLineHoldsTheNextWord_data()
    {
        QTest::addColumn<double>("setting");
        QTest::addColumn<int>("index");
        QTest::newRow("top line, as before") << 1.0 << 0;
        QTest::newRow("second line") << 2.0 << 1;
        QTest::newRow("the last line") << 3.0 << 2;
        QTest::newRow("below the lines shown") << 8.0 << 2;
    }
    void readingLineHoldsTheNextWord()
    {
        QFETCH(double, setting);
        QFETCH(int, index);
        PanelRig r;
        QString text;
        for (int i = 0; i < 12; ++i)
            text += QStringLiteral("Paragraph %1 holds a sentence long enough to wrap.\n").arg(i);
        r.model->store().setCurrentId(r.model->store().add(QStringLiteral("T"), text).id);
        Prefs &prefs = r.model->prefs();
        prefs.setCountdown(false);
        prefs.setFollow(true);
        prefs.setPanelLines(3);
        prefs.set<Prefs::Key::ReadingLine>(setting);
        prefs.set<Prefs::Key::ReadingLineShown>(true);
        prefs.setTextHex(QStringLiteral("#FFFFFF"));
        prefs.setLitHex(QStringLiteral("#FF0000"));
        r.model->start();
        r.panel->show();
        QTRY_VERIFY(r.layout->width() > 0);
        r.model->playPause();
        QTRY_VERIFY(r.model->tracker().running());
        const qsizetype word = 60;
        r.model->tracker().setSpoken(word);
        const PrompterLayout &shown = r.view().textView()->layout();
        const double lh = shown.lineHeight();
        const int line = shown.lineOf(r.model->tracker().ranges()[word].lower);
        // The word's line, moved up by the target, lies `index` lines below the top.
        const double target = *r.model->followTarget();
        QCOMPARE(line * lh - target, index * lh);

        r.model->playPause();
        r.engine().setOffset(target);
        const QRectF marker = r.view().readingLineRect();
        const QRect box = r.view().textView()->geometry();
        QCOMPARE(marker.top(), box.top() + index * lh);
        QImage image(r.view().size(), QImage::Format_RGB32);
        r.view().render(&image);
        // The arrow in the left margin, in the lit colour, at that line only.
        const auto redIn = [&image](const QRectF &area) {
            int n = 0;
            for (int y = int(area.top()); y < int(area.bottom()); ++y)
                for (int x = int(area.left()); x < int(area.right()); ++x)
                    n += image.pixelColor(x, y).red() > 200 && image.pixelColor(x, y).green() < 80;
            return n;
        };
        const QRectF margin(0, 0, box.left(), image.height());
        QVERIFY(redIn(margin.intersected(marker.adjusted(-box.left(), 0, 0, 0))) > 10);
        QCOMPARE(redIn(margin), redIn(margin.intersected(marker.adjusted(-box.left(), 0, 0, 0))));
        // The reading line's words read at full strength down to their baseline,
        // however low the line sits.
        int brightest = 0;
        for (int y = int(marker.top() + 0.6 * marker.height()); y < int(marker.bottom()); ++y)
            for (int x = box.left(); x < box.right(); ++x)
                brightest = std::max(brightest, image.pixelColor(x, y).green());
        QVERIFY2(brightest > 200, qPrintable(QString::number(brightest)));
    }

    void wheelNudges_data()
    {
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<double>("offset");
        QTest::newRow("three wheel lines down") << QPoint() << QPoint(0, -360) << 24.0;
        QTest::newRow("precise 3 points") << QPoint(0, -3) << QPoint(0, -360) << 3.0;
        QTest::newRow("back toward the start") << QPoint() << QPoint(0, 360) << 0.0;
    }
    void wheelNudges()
    {
        QFETCH(QPoint, pixel);
        QFETCH(QPoint, angle);
        QFETCH(double, offset);
        PanelRig r;
        r.panel->show();
        QWheelEvent e(QPointF(10, 10), QPointF(10, 10), pixel, angle, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&r.view(), &e);
        QCOMPARE(r.engine().offset(), offset);
    }

    void clickPlaysAndPauses()
    {
        PanelRig r;
        r.model->prefs().setCountdown(false);
        r.panel->show();
        QTest::mouseClick(&r.view(), Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(r.engine().playing());
        QTest::mouseClick(&r.view(), Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(!r.engine().playing());
    }

    void emptyScriptShowsItsLine()
    {
        PanelRig r;
        r.model->store().add(QStringLiteral("Empty"), QString());
        r.panel->show();
        QCOMPARE(r.view().textView()->layout().text(), QStringLiteral("This script is empty."));
        QCOMPARE(r.engine().contentHeight(), 26.0);
    }

    // A long script shows its first lines at once and is laid out between frames,
    // while the engine reads an estimated height that no reading can run past.
    void longScriptIsLaidOutBetweenFrames()
    {
        PanelRig r;
        QString text;
        for (int i = 0; text.size() <= 4 * PromptLayout::wholeLayoutLimit; ++i)
            text +=
                QStringLiteral("Paragraph %1 of a long speech, with a few words more.\n").arg(i);
        r.model->store().add(QStringLiteral("Long"), text);
        r.panel->show();
        const PrompterLayout &layout = r.view().textView()->layout();
        QCOMPARE(layout.text(), text);
        QVERIFY(!layout.isComplete());
        QVERIFY(layout.lineCount() * layout.lineHeight() > r.engine().viewHeight());
        QVERIFY(r.engine().contentHeight() > layout.height());
        const QImage first = r.view().textView()->grab().toImage();
        QTRY_VERIFY(layout.isComplete());
        QCOMPARE(r.engine().contentHeight(), layout.height());
        QCOMPARE(r.view().textView()->grab().toImage(), first);

        // Read on, then a change of size: laid out afresh, the same line on top once
        // its part of the text is laid out.
        r.engine().setOffset(layout.height() / 2);
        const qsizetype top =
            layout.lineStarts()[size_t(r.engine().offset() / layout.lineHeight())];
        r.model->prefs().setFontSize(r.model->prefs().fontSize() + 2);
        QVERIFY(!layout.isComplete());
        r.engine().nudge(10); // the wheel meanwhile: not lost
        QTRY_VERIFY(layout.isComplete());
        QCOMPARE(r.engine().offset(), layout.lineOf(top) * layout.lineHeight() + 10);
        // An edit of the laid-out text is laid out at once.
        r.model->store().update([&] {
            Script s = *r.model->store().current();
            s.text.insert(10, QStringLiteral("new "));
            return s;
        }());
        QVERIFY(layout.isComplete());
        QVERIFY(layout.text().contains(QStringLiteral("new ")));
    }
};

QTEST_MAIN(TestPanelView)
#include "tst_panelview.moc"
