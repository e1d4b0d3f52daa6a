#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/appmodel.h"
#include "core/clickerkeys.h"
#include "core/fullscreenescape.h"
#include "core/presentationclicker.h"
#include "core/qsettingsstore.h"
#include "fakes.h"
#include "modelrig.h"

namespace {
constexpr quint32 pageDown = ClickerKeys::playPause.id;
constexpr quint32 pageUp = ClickerKeys::back.id;

// The clicker on a model whose hot keys are the clicker's alone, with a text 1000
// points high in a box 100 high.
struct ClickerRig : ModelRig {
    FakeHotKeys &keys = hotKeys;
    std::unique_ptr<PresentationClicker> clicker;

    ClickerRig()
        : ModelRig([](AppModel::Services &s) {
            s.hotKeys = nullptr;
            s.measurer = nullptr;
        })
    {
        engine().setContentHeight(1000);
        engine().setViewHeight(100);
        clicker = std::make_unique<PresentationClicker>(*model, keys);
    }
    // What the window does: the panel's visibility reaches the clicker.
    void show(bool shown)
    {
        panel.visible = shown;
        clicker->setPanelShown(shown);
    }
    [[nodiscard]] bool holding() const { return keys.has(pageDown) && keys.has(pageUp); }
    [[nodiscard]] bool holdingNone() const { return !keys.has(pageDown) && !keys.has(pageUp); }
};
} // namespace

class TestPresentationClicker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void holdsOnlyWhileOnAndShown_data()
    {
        // Each step: switch the option, then show or hide the panel.
        QTest::addColumn<QList<bool>>("options");
        QTest::addColumn<QList<bool>>("shown");
        QTest::addColumn<QList<bool>>("held");
        QTest::newRow("off by default, panel shown")
            << QList<bool>{false} << QList<bool>{true} << QList<bool>{false};
        QTest::newRow("shown, hidden, shown again")
            << QList<bool>{true, true, true} << QList<bool>{true, false, true}
            << QList<bool>{true, false, true};
        QTest::newRow("switched off and on while shown")
            << QList<bool>{true, false, true} << QList<bool>{true, true, true}
            << QList<bool>{true, false, true};
        QTest::newRow("switched on while hidden, then shown")
            << QList<bool>{true, true} << QList<bool>{false, true} << QList<bool>{false, true};
    }
    void holdsOnlyWhileOnAndShown()
    {
        QFETCH(QList<bool>, options);
        QFETCH(QList<bool>, shown);
        QFETCH(QList<bool>, held);
        ClickerRig r;
        for (qsizetype i = 0; i < options.size(); ++i) {
            r.model->prefs().setPresentationClicker(options[i]);
            r.show(shown[i]);
            QCOMPARE(r.clicker->held(), held[i]);
            QCOMPARE(r.holding(), held[i]);
            QVERIFY(held[i] || r.holdingNone());
        }
        // Plain Page Down and Page Up, by position, as clickers send them.
        r.model->prefs().setPresentationClicker(true);
        r.show(true);
        for (const Entry e : {Entry{pageDown, "PGDN"}, Entry{pageUp, "PGUP"}}) {
            const auto it = std::find_if(r.keys.entries.cbegin(), r.keys.entries.cend(),
                                         [&](const FakeHotKeys::Entry &k) { return k.id == e.id; });
            QCOMPARE(it->key, QLatin1String(e.position));
            QCOMPARE(it->mods, Qt::KeyboardModifiers(Qt::NoModifier));
        }
        // Going away gives them back too (quitting).
        r.clicker.reset();
        QVERIFY(r.holdingNone());
    }

    void pageDownPlaysAndPageUpStepsBack()
    {
        ClickerRig r;
        r.model->prefs().setPresentationClicker(true);
        r.show(true);
        r.keys.press(pageDown); // exactly the play hot key: the countdown first
        QCOMPARE(r.model->engine().countdown(), AppModel::countdownLength);
        r.keys.letGo(pageDown);
        r.keys.press(pageDown);
        r.keys.letGo(pageDown);
        QVERIFY(!r.model->engine().playing());
        QCOMPARE(r.model->engine().countdown(), 0);

        const double step = PresentationClicker::backLines * r.model->prefs().lineHeight();
        r.model->engine().setOffset(500);
        r.model->engine().setFinished(true);
        r.keys.press(pageUp);
        r.keys.letGo(pageUp);
        QCOMPARE(r.model->engine().offset(), 500 - step);
        QVERIFY(!r.model->engine().finished());
        r.model->engine().setOffset(step / 2);
        r.keys.press(pageUp); // never past the top, never anything else
        r.keys.letGo(pageUp);
        QCOMPARE(r.model->engine().offset(), 0.0);
        QCOMPARE(r.model->tracker().spoken(), qsizetype(0));
    }

    // Page Up held goes back a paragraph, once, and never the few lines too;
    // repeated presses of the held key change nothing. A hold cut short by the
    // prompter hiding does nothing.
    void pageUpHeldGoesBackAParagraph()
    {
        ClickerRig r;
        LinesMeasurer lines; // 26-point lines of 20 characters
        r.model->setTextMeasurer(&lines);
        r.model->store().setCurrentId(
            r.model->store()
                .add(QStringLiteral("T"),
                     QStringLiteral("First paragraph\nSecond one, longer than a "
                                    "line, longer than two\nThird"))
                .id);
        r.model->prefs().setPresentationClicker(true);
        r.show(true);
        r.model->engine().setOffset(70); // well into the second paragraph (26 to 104)
        r.keys.press(pageUp);
        QCOMPARE(r.model->engine().offset(), 70.0); // not known yet to be short
        QTRY_COMPARE(r.model->engine().offset(), 26.0);
        r.keys.press(pageUp); // the system's repeat
        r.keys.letGo(pageUp);
        QCOMPARE(r.model->engine().offset(), 26.0);
        r.keys.press(pageUp);
        QTRY_COMPARE(r.model->engine().offset(), 0.0);
        r.keys.letGo(pageUp);
        r.model->engine().setOffset(26);

        r.keys.press(pageUp);
        r.show(false);
        QTest::qWait(int(PresentationClicker::holdSeconds * 1000 * 2));
        QCOMPARE(r.model->engine().offset(), 26.0);
    }

    // Held, Page Down goes on to the next marker and Page Up back to the one
    // before, over the paragraphs between; Page Down plays at once, and a hold
    // leaves the prompter playing or paused as it was.
    void heldKeysGoByMarkers()
    {
        ClickerRig r;
        LinesMeasurer lines; // a line of 26 points per paragraph here
        r.model->setTextMeasurer(&lines);
        r.model->store().setCurrentId(
            r.model->store()
                .add(QStringLiteral("T"), QStringLiteral("## One\na\nb\n## Two\nc"))
                .id);
        r.model->prefs().setPresentationClicker(true);
        r.model->prefs().setCountdown(false);
        r.show(true);
        r.model->engine().setOffset(30);
        r.keys.press(pageDown);
        QVERIFY(r.model->engine().playing());
        QTRY_COMPARE(r.model->engine().offset(), 78.0);
        QVERIFY(!r.model->engine().playing());
        r.keys.letGo(pageDown);
        QVERIFY(!r.model->engine().playing());
        r.keys.press(pageUp);
        QTRY_COMPARE(r.model->engine().offset(), 0.0);
        r.keys.letGo(pageUp);
        QCOMPARE(r.model->engine().offset(), 0.0);
        r.keys.press(pageDown);
        r.keys.letGo(pageDown);
        QVERIFY(r.model->engine().playing());
        r.keys.press(pageDown); // held while playing: still playing, at the next marker
        QTRY_COMPARE(r.model->engine().offset(), 78.0);
        QVERIFY(r.model->engine().playing());
        r.keys.letGo(pageDown);
    }

    void refusedOrUnavailableKeysAreReported()
    {
        {
            ClickerRig r;
            r.keys.refused = {pageDown}; // another program holds Page Down
            QSignalSpy changed(r.clicker.get(), &PresentationClicker::changed);
            r.model->prefs().setPresentationClicker(true);
            r.show(true);
            QVERIFY(!r.clicker->held());
            QVERIFY(r.clicker->refused());
            QCOMPARE(changed.size(), 1);
            r.show(false);
            QVERIFY(!r.clicker->refused());
            QVERIFY(r.holdingNone());
            QCOMPARE(changed.size(), 2);
        }
        {
            // A desktop that would ask the user at every show: the keys are never taken.
            ClickerRig r;
            r.keys.releasable = false;
            r.model->prefs().setPresentationClicker(true);
            r.show(true);
            QVERIFY(!r.clicker->available());
            QVERIFY(!r.clicker->held() && !r.clicker->refused());
            QVERIFY(r.holdingNone());
        }
    }

private:
    struct Entry {
        quint32 id;
        const char *position;
    };

    // The other key taken on the fly: Esc, while the pointer rests on the
    // full-screen prompter, hides it; it is given back the moment that ends.
    void escapeHidesFullScreenUnderThePointer()
    {
        ClickerRig r;
        FullScreenEscape escape(*r.model, r.keys);
        r.panel.visible = true;
        r.model->setHovering(true);
        QVERIFY(!r.keys.has(FullScreenEscape::id)); // the panel keeps Esc for others
        r.model->setHovering(false);
        r.model->display().setFullScreen(true);
        escape.update();
        QVERIFY(!r.keys.has(FullScreenEscape::id)); // the pointer is elsewhere
        r.model->setHovering(true);
        QVERIFY(r.keys.has(FullScreenEscape::id));
        r.model->engine().play(0);
        r.keys.press(FullScreenEscape::id);
        QVERIFY(!r.panel.visible);
        QVERIFY(!r.model->engine().playing());
        QVERIFY(!r.keys.has(FullScreenEscape::id));
        r.keys.releasable = false; // a desktop that asks the user for every key
        r.panel.visible = true;
        r.model->setHovering(true);
        QVERIFY(!r.keys.has(FullScreenEscape::id));
    }
};

QTEST_GUILESS_MAIN(TestPresentationClicker)
#include "tst_presentationclicker.moc"
