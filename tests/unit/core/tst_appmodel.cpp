#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "core/appmodel.h"
#include "core/qsettingsstore.h"
#include "fakes.h"
#include "modelrig.h"

// The model on stand-ins, with a text 1000 points high in a box 100 high; `args`
// follow the program's name on the command line.
struct Rig : ModelRig {
    // The arguments are added through the callback because the services must be complete when the
    // model is built. The heights can only be set afterwards, on the finished model's engine.
    explicit Rig(const QStringList &args = {})
        : ModelRig([&args](AppModel::Services &s) { s.arguments += args; })
    {
        engine().setContentHeight(1000);
        engine().setViewHeight(100);
    }
};

// Lines of 26 points: "Alpha…" takes lines 0–2, an empty line, "Bravo" line 4 (104),
// a line of spaces, "Charlie…" lines 6–7 (156), "Delta" line 8 (208).
const QString paragraphText =
    QStringLiteral("Alpha one two three four five six seven eight\n\nBravo\n  \nCharlie delta echo "
                   "foxtrot golf\nDelta");

// Each test that needs a model builds its own Rig, so settings, scripts and offsets do not carry
// over from one test to the next.
class TestAppModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void speedFollowsPrefsAtEveryTick()
    {
        Rig r;
        QCOMPARE(r.engine().speed(), 15.6); // 26 × 6 / 10
        r.prefs().setSpeed(10);
        r.prefs().setFontSize(30);
        QCOMPARE(r.engine().speed(), 39.0);
    }

    // The script last chosen is current again after a restart; one deleted
    // meanwhile leaves the store's own choice.
    void currentScriptSurvivesARestart()
    {
        Rig r;
        r.model->store().add(QStringLiteral("First"), QStringLiteral("one"));
        // Neither the first nor the last script added, so a store that simply picks one end of the
        // list cannot pass.
        const Script second = r.model->store().add(QStringLiteral("Second"), QStringLiteral("two"));
        r.model->store().add(QStringLiteral("Third"), QStringLiteral("three"));
        r.model->store().setCurrentId(second.id);
        auto restart = [&r] {
            // The panel is detached and the old model destroyed before the new one is built. Only
            // what was written to the shared settings and scripts folder can therefore reach the
            // new model.
            r.model->setPanel(nullptr);
            r.model.reset();
            AppModel::Services s;
            s.settings = &r.settings;
            s.scriptsFolder = r.dir.filePath(QStringLiteral("Solvane"));
            return std::make_unique<AppModel>(s);
        };
        std::unique_ptr<AppModel> again = restart();
        QCOMPARE(again->store().current()->title, QStringLiteral("Second"));
        // The store picks another current script here. The restart after it must come to the same
        // one, although the remembered script no longer exists.
        again->store().remove(second.id);
        const QString fallback = again->store().current()->title;
        // restart() destroys whatever r.model holds, so the running model is handed to the rig
        // first. Otherwise two models would work on the same folder.
        r.model = std::move(again);
        again = restart();
        QCOMPARE(again->store().current()->title, fallback);
    }

    void playPauseFromTheTopCountsDown()
    {
        Rig r;
        QSignalSpy changed(r.model.get(), &AppModel::changed);
        // The first press from the top shows the panel and starts counting from 3; the text does
        // not move yet.
        r.model->playPause();
        QVERIFY(r.panel.visible);
        QCOMPARE(r.engine().countdown(), 3);
        r.model->playPause(); // cancels the countdown
        QCOMPARE(r.engine().countdown(), 0);
        QVERIFY(!r.engine().playing());
        // The cancelling press did not show the panel a second time.
        QCOMPARE(r.panel.shows, 1);

        r.prefs().setCountdown(false);
        r.model->playPause();
        QVERIFY(r.engine().playing());
        // Half a second moves the text off the top, which is what makes the next start one from
        // midway.
        r.engine().tick(0.5);
        r.model->playPause();
        QVERIFY(!r.engine().playing());
        r.prefs().setCountdown(true);
        r.model->playPause(); // midway: at once, whatever the setting
        QVERIFY(r.engine().playing());
        QCOMPARE(r.engine().countdown(), 0);
    }

    void playPauseAfterTheEndRestartsAtOnce()
    {
        Rig r;
        // 950 is as far as this text goes: its height of 1000 less half the view of 100.
        r.engine().setOffset(950);
        r.engine().setFinished(true);
        r.model->playPause();
        // The countdown is left on here, yet a finished text plays again without one.
        QVERIFY(r.engine().playing());
        QCOMPARE(r.engine().offset(), 0.0);
    }

    void togglePanelPausesAndDoesNotResume()
    {
        Rig r;
        QSignalSpy changed(r.model.get(), &AppModel::changed);
        r.prefs().setCountdown(false);
        r.model->playPause();
        r.model->togglePanel();
        QVERIFY(!r.panel.visible);
        QVERIFY(!r.engine().playing());
        // Showing the panel again must leave the text paused; only playPause() starts it.
        r.model->togglePanel();
        QVERIFY(r.panel.visible);
        QVERIFY(!r.engine().playing());
        // The spy counts from its construction, so this covers all three calls, not only the two
        // toggles.
        QCOMPARE(changed.size(), 2);
    }

    void backToStart()
    {
        Rig r;
        r.prefs().setCountdown(false);
        r.model->playPause();
        r.engine().setOffset(300);
        r.engine().setFinished(true);
        // Words spoken and words heard are separate values in the tracker. Both are set to
        // something other than zero so that the test sees each of them cleared.
        r.model->tracker().setSpoken(3);
        r.model->tracker().setHeard(2);
        r.model->backToStart();
        QCOMPARE(r.engine().offset(), 0.0);
        QVERIFY(!r.engine().finished());
        QCOMPARE(r.model->tracker().spoken(), qsizetype(0));
        QCOMPARE(r.model->tracker().heard(), 0);
        QVERIFY(r.engine().playing()); // does not pause
    }

    // Where next (forward) and previous paragraph take the text from an offset;
    // "spoken" is the word following goes on from (3: left as it was).
    void paragraphJump_data()
    {
        QTest::addColumn<double>("contentHeight");
        QTest::addColumn<double>("viewHeight");
        QTest::addColumn<double>("from");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("spoken");
        QTest::newRow("next from the top") << 1000.0 << 100.0 << 0.0 << true << 104.0 << 9;
        QTest::newRow("next from mid-paragraph") << 1000.0 << 100.0 << 50.0 << true << 104.0 << 9;
        QTest::newRow("next over blank lines") << 1000.0 << 100.0 << 104.0 << true << 156.0 << 10;
        // Half a point short of a start counts as being there. Without that tolerance a press
        // would move the text by 0.5 points and seem to do nothing.
        QTest::newRow("next all but there") << 1000.0 << 100.0 << 103.5 << true << 156.0 << 10;
        // With no paragraph below, neither the offset nor the spoken word changes: the 3 set
        // beforehand stays.
        QTest::newRow("next in the last") << 1000.0 << 100.0 << 220.0 << true << 220.0 << 3;
        QTest::newRow("next at the last") << 1000.0 << 100.0 << 208.0 << true << 208.0 << 3;
        // Delta starts at 208, but the text ends at 300 - 200 / 2 = 200, so the offset stops
        // there. The spoken word is still Delta's, 15.
        QTest::newRow("next, never past the end") << 300.0 << 200.0 << 156.0 << true << 200.0 << 15;
        // Half the view, 300, is more than the text's 234, so the offset cannot leave 0. Following
        // still moves on to Bravo.
        QTest::newRow("next, text shorter than the panel")
            << 234.0 << 600.0 << 0.0 << true << 0.0 << 9;
        // 34 points into Charlie's paragraph, previous returns to its own start. Compare the row
        // starting at 170, only 14 points in, which goes on to the paragraph before.
        QTest::newRow("previous from mid-paragraph")
            << 1000.0 << 100.0 << 190.0 << false << 156.0 << 10;
        QTest::newRow("previous from blank lines after one")
            << 1000.0 << 100.0 << 140.0 << false << 104.0 << 9;
        QTest::newRow("previous at a start") << 1000.0 << 100.0 << 156.0 << false << 104.0 << 9;
        // Just after a start, previous goes one paragraph further back; otherwise, while the text
        // is playing, repeated presses would keep returning to the same start.
        QTest::newRow("previous just past a start")
            << 1000.0 << 100.0 << 170.0 << false << 104.0 << 9;
        QTest::newRow("previous in the first") << 1000.0 << 100.0 << 50.0 << false << 0.0 << 0;
        QTest::newRow("previous at the top") << 1000.0 << 100.0 << 0.0 << false << 0.0 << 0;
        // The end, 200, lies above Delta's start at 208, so the paragraph to return to is
        // Charlie's at 156.
        QTest::newRow("previous from the end") << 300.0 << 200.0 << 200.0 << false << 156.0 << 10;
    }
    void paragraphJump()
    {
        QFETCH(double, contentHeight);
        QFETCH(double, viewHeight);
        QFETCH(double, from);
        QFETCH(bool, forward);
        QFETCH(double, to);
        QFETCH(int, spoken);
        Rig r;
        LinesMeasurer lines;
        r.model->setTextMeasurer(&lines);
        r.model->store().setCurrentId(r.model->store().add(QStringLiteral("T"), paragraphText).id);
        // These replace the heights set by Rig, since the end of the text depends on both.
        r.engine().setContentHeight(contentHeight);
        r.engine().setViewHeight(viewHeight);
        // Loads the script into the tracker first; the spoken word set next refers to that text. 3
        // is a value no jump in the table produces, so an untouched position can be told from a
        // reset one.
        r.model->syncTracker();
        r.model->tracker().setSpoken(3);
        // Set after the script is chosen, because a change of current script takes the text back
        // to the top.
        r.engine().setOffset(from);
        if (forward)
            r.model->nextParagraph();
        else
            r.model->previousParagraph();
        QCOMPARE(r.engine().offset(), to);
        QCOMPARE(r.model->tracker().spoken(), qsizetype(spoken));
    }

    // A jump keeps playing, takes back "finished", and following goes on from the
    // paragraph's first word: the follow target is where the jump put the text.
    void paragraphJumpWhilePlaying()
    {
        // Both modes must give the same offsets; only following has a spoken word and a target to
        // check as well.
        for (const bool follow : {false, true}) {
            Rig r;
            LinesMeasurer lines;
            r.model->setTextMeasurer(&lines);
            r.model->store().setCurrentId(
                r.model->store().add(QStringLiteral("T"), paragraphText).id);
            r.prefs().setCountdown(false);
            r.prefs().setFollow(follow);
            r.model->start();
            r.model->playPause();
            if (follow)
                QTRY_VERIFY(r.model->tracker().running());
            // The end of the text, marked finished by hand while the engine still plays, so the
            // jump has something to take back.
            r.engine().setOffset(950);
            r.engine().setFinished(true);
            r.model->previousParagraph();
            QCOMPARE(r.engine().offset(), 208.0);
            QVERIFY(!r.engine().finished());
            QVERIFY(r.engine().playing());
            r.model->previousParagraph();
            QCOMPARE(r.engine().offset(), 156.0);
            r.model->nextParagraph();
            QCOMPARE(r.engine().offset(), 208.0);
            QVERIFY(r.engine().playing());
            if (follow) {
                QCOMPARE(r.model->tracker().spoken(), qsizetype(15));
                // The target agrees with the offset, so the tick below has no distance to glide.
                // Had the spoken word stayed behind, the tick would pull the text away from where
                // the jump put it.
                QCOMPARE(*r.model->followTarget(), 208.0);
                r.engine().tick(0.1);
                QCOMPARE(r.engine().offset(), 208.0);
            }
        }
    }

    // Markers move the text as paragraphs do, over the unmarked ones; before the
    // first marker there is only the top. Lines (26 points, one a paragraph): "Alpha"
    // 0, "## Bravo" 26, "Charlie" 52, "## Delta" 78, "Echo" 104.
    void markerJump_data()
    {
        QTest::addColumn<double>("from");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("spoken");
        QTest::addColumn<QString>("error");
        const QString none;
        // The hashes are not words: Alpha is word 0, Bravo 1, Charlie 2 and Delta 3.
        QTest::newRow("next from the top") << 0.0 << "next-marker" << none << 26.0 << 1 << none;
        QTest::newRow("next over a paragraph")
            << 30.0 << "next-marker" << none << 78.0 << 3 << none;
        // No marker further down is no error: the text stays where it is and the returned message
        // is empty.
        QTest::newRow("next past the last") << 80.0 << "next-marker" << none << 80.0 << 0 << none;
        QTest::newRow("previous from within")
            << 110.0 << "previous-marker" << none << 78.0 << 3 << none;
        QTest::newRow("previous at one") << 78.0 << "previous-marker" << none << 26.0 << 1 << none;
        // Above the first marker previous goes to the top of the text, though no marker stands
        // there.
        QTest::newRow("previous at the first")
            << 26.0 << "previous-marker" << none << 0.0 << 0 << none;
        // The name is matched without regard to case: "delta" finds "Delta".
        QTest::newRow("by name") << 0.0 << "marker"
                                 << "delta" << 78.0 << 3 << none;
        // An unknown name moves nothing, and the message lists the names there are, in the order
        // of the text.
        QTest::newRow("by a name there is not")
            << 50.0 << "marker"
            << "Foxtrot" << 50.0 << 0 << "No marker is named “Foxtrot”. Markers: “Bravo”, “Delta”.";
    }
    void markerJump()
    {
        QFETCH(double, from);
        QFETCH(QString, action);
        QFETCH(QString, value);
        QFETCH(double, to);
        QFETCH(int, spoken);
        QFETCH(QString, error);
        Rig r;
        LinesMeasurer lines;
        r.model->setTextMeasurer(&lines);
        r.model->store().setCurrentId(
            r.model->store()
                .add(QStringLiteral("T"),
                     QStringLiteral("Alpha\n## Bravo\nCharlie\n## Delta\nEcho"))
                .id);
        r.model->syncTracker();
        r.engine().setOffset(from);
        // Goes through the action's public name and run(), which returns the message for the user,
        // empty when the action was carried out.
        QCOMPARE(r.model->run(UserActions::named(action)->action, value), error);
        QCOMPARE(r.engine().offset(), to);
        QCOMPARE(r.model->tracker().spoken(), qsizetype(spoken));
    }

    // Prompting from the caret's paragraph shows the prompter, keeps it playing or
    // paused, and following listens from the paragraph's first word.
    void promptFrom()
    {
        for (const bool playing : {false, true}) {
            Rig r;
            LinesMeasurer lines;
            r.model->setTextMeasurer(&lines);
            r.model->store().setCurrentId(
                r.model->store().add(QStringLiteral("T"), paragraphText).id);
            r.prefs().setCountdown(false);
            r.prefs().setFollow(true);
            r.model->start();
            if (playing)
                r.model->playPause();
            else
                r.panel.visible = false;
            // The caret is in the third word of its paragraph, word 12 of the text, yet the
            // prompter goes to the paragraph's start, word 10 at 156.
            const qsizetype inCharlie = paragraphText.indexOf(QStringLiteral("echo"));
            r.model->promptFrom(inCharlie);
            QVERIFY(r.panel.visible);
            QCOMPARE(r.engine().offset(), 156.0);
            QCOMPARE(r.engine().playing(), playing);
            QCOMPARE(r.model->tracker().spoken(), qsizetype(10));
            // From the blank line of spaces, the paragraph below it.
            r.model->promptFrom(paragraphText.indexOf(QStringLiteral("  \n")) + 1);
            QCOMPARE(r.engine().offset(), 156.0);
            // One past the last character is a valid caret position and belongs to the last
            // paragraph.
            r.model->promptFrom(paragraphText.size()); // the caret after the last word
            QCOMPARE(r.engine().offset(), 208.0);
            r.model->promptFrom(0);
            QCOMPARE(r.engine().offset(), 0.0);
            QCOMPARE(r.model->tracker().spoken(), qsizetype(0));
        }
    }

    void hotKeyTable()
    {
        Rig r;
        r.model->start();
        QCOMPARE(r.hotKeys.entries.size(), size_t(9));
        // These are XKB key names, which stand for places on the keyboard and not for letters, so
        // they hold in any layout. The key at index i belongs to hot key id i + 1.
        const QStringList keys{
            QStringLiteral("AC06"), QStringLiteral("AD10"), QStringLiteral("UP"),
            QStringLiteral("DOWN"), QStringLiteral("AD04"), QStringLiteral("RGHT"),
            QStringLiteral("LEFT"), QStringLiteral("AD12"), QStringLiteral("AD11")};
        for (const FakeHotKeys::Entry &entry : r.hotKeys.entries) {
            // Checked before the id is used as an index. The entries are looked up by id, so the
            // order in which they were registered does not matter.
            QVERIFY(entry.id >= 1 && entry.id <= 9);
            QCOMPARE(entry.key, keys[qsizetype(entry.id - 1)]);
            QCOMPARE(entry.mods, Qt::ControlModifier | Qt::AltModifier);
        }
        // Pairs of speed before and after. The step of 1 is taken first and the result then kept
        // within 1 to 20: -5 becomes -4 and so 1.
        const QList<QPair<double, double>> up{{20, 20}, {6.5, 7.5}, {0, 1}, {-5, 1}};
        for (auto [from, to] : up) {
            r.prefs().setSpeed(from);
            r.hotKeys.press(3);
            QCOMPARE(r.prefs().speed(), to);
        }
        // The same order downwards: 30 becomes 29 and then 20, not 19, and 0.4 ends at the lower
        // limit.
        const QList<QPair<double, double>> down{{1, 1}, {0.4, 1}, {6.5, 5.5}, {30, 20}};
        for (auto [from, to] : down) {
            r.prefs().setSpeed(from);
            r.hotKeys.press(4);
            QCOMPARE(r.prefs().speed(), to);
        }
        r.hotKeys.press(1);
        QVERIFY(r.panel.visible);
        r.hotKeys.press(2);
        QCOMPARE(r.engine().countdown(), 3);
        LinesMeasurer lines;
        r.model->setTextMeasurer(&lines);
        // The paragraph keys need a text of known lines. Choosing it also puts the offset back to
        // 0, where the jumps below start.
        r.model->store().setCurrentId(r.model->store().add(QStringLiteral("T"), paragraphText).id);
        r.hotKeys.press(6);
        QCOMPARE(r.engine().offset(), 104.0);
        r.hotKeys.press(7);
        QCOMPARE(r.engine().offset(), 0.0);
    }

    // Where another program (GNOME's window manager) holds Control+Alt+Up or
    // Right, the key beside it works instead; only where this application picks
    // its keys itself, not where the desktop assigns them.
    void refusedKeysFallBack()
    {
        for (const bool picksItsKeys : {true, false}) {
            Rig r;
            r.hotKeys.releasable = picksItsKeys;
            r.hotKeys.heldKeys = {QStringLiteral("UP"), QStringLiteral("RGHT")};
            r.model->start();
            QStringList keys;
            for (const FakeHotKeys::Entry &e : r.hotKeys.entries)
                keys << e.key;
            // The seven keys that are free in both cases. Where the desktop assigns the keys,
            // nothing else is registered and the two refused actions go without an entry.
            QStringList expected{QStringLiteral("AC06"), QStringLiteral("AD10"),
                                 QStringLiteral("DOWN"), QStringLiteral("AD04"),
                                 QStringLiteral("LEFT"), QStringLiteral("AD12"),
                                 QStringLiteral("AD11")};
            if (picksItsKeys)
                expected << QStringLiteral("PGUP") << QStringLiteral("AB09");
            // Sorted because a replacement may be registered at another place in the list than the
            // key it stands for.
            keys.sort();
            expected.sort();
            QCOMPARE(keys, expected);
            QCOMPARE(r.model->fellBack(3), picksItsKeys);
            QCOMPARE(r.model->fellBack(6), picksItsKeys);
            QVERIFY(!r.model->fellBack(4));
            if (picksItsKeys) {
                r.prefs().setSpeed(5);
                // The replacement keeps the id of the refused key, so pressing id 3 still raises
                // the speed by one.
                r.hotKeys.press(3);
                QCOMPARE(r.prefs().speed(), 6.0);
            }
        }
    }

    // How the text moves while playing, row by row of the modes table.
    void motionTable_data()
    {
        QTest::addColumn<bool>("follow");
        QTest::addColumn<bool>("recognising");
        QTest::addColumn<bool>("voice");
        QTest::addColumn<bool>("speaking");
        QTest::addColumn<bool>("hover");
        // One of "still", "steady" or "glides", with " full" added where the row is to run in full
        // screen.
        QTest::addColumn<QString>("motion");
        // The pointer holds the text only outside follow mode; here the reader's voice leads and
        // hovering changes nothing.
        QTest::newRow("follow, listening, hovering")
            << true << true << false << false << true << "glides";
        QTest::newRow("follow, listening, voice on")
            << true << true << true << false << false << "glides";
        // Without recognition, follow mode keeps the text where it is and does not fall back to
        // steady scrolling.
        QTest::newRow("follow, not listening")
            << true << false << false << false << false << "still";
        QTest::newRow("hover pauses steady") << false << false << false << false << true << "still";
        // Hovering wins over a reader who is speaking.
        QTest::newRow("hover pauses voice") << false << false << true << true << true << "still";
        // "full": the pointer rests on the full-screen prompter, which never holds.
        QTest::newRow("hover full screen")
            << false << false << false << false << true << "steady full";
        QTest::newRow("voice, speaking") << false << false << true << true << false << "steady";
        QTest::newRow("voice, silent") << false << false << true << false << false << "still";
        QTest::newRow("steady") << false << false << false << false << false << "steady";
    }
    void motionTable()
    {
        QFETCH(bool, follow);
        QFETCH(bool, recognising);
        QFETCH(bool, voice);
        QFETCH(bool, speaking);
        QFETCH(bool, hover);
        QFETCH(QString, motion);
        Rig r;
        // 400 letters become 100 short words, so the 60 set as spoken below are well into the text
        // but do not finish it.
        r.model->store().add(
            QStringLiteral("T"),
            QString(400, QLatin1Char('w')).replace(QLatin1String("wwww"), QLatin1String("wor ")));
        r.prefs().setCountdown(false);
        r.prefs().setFollow(follow);
        r.prefs().setVoice(voice);
        r.model->start();
        r.model->setHovering(hover);
        r.model->display().setFullScreen(motion.endsWith(QLatin1String(" full")));
        QCOMPARE(r.model->hoverHolds(), hover && !follow && !r.model->display().fullScreen());
        // Removed only after the full-screen setting was read from it, so that the comparisons
        // below see the plain motion.
        motion.remove(QLatin1String(" full"));
        // The quiet level has to come first: it gives the gate a background against which the loud
        // one counts as speech.
        if (speaking) {
            r.model->voice().update(0.002f); // the room, then the reader
            r.model->voice().update(0.5f);
        }
        r.model->playPause();
        // Rows without recognition tick straight after playPause(), before the tracker has had a
        // chance to start.
        if (recognising)
            QTRY_VERIFY(r.model->tracker().running());
        r.model->tracker().setSpoken(60); // far into the text
        r.engine().tick(0.05);
        const double moved = r.engine().offset();
        // A steady tick moves speed / 10 lines a second, of the size in effect
        // (full screen has its own letter size).
        const double steady = 0.05 * r.model->lineHeight() * r.prefs().speed() / 10.0;
        // With lines of 26 points and speed 6, steady is 0.05 × 26 × 0.6 = 0.78 points. A glide is
        // known only by moving forward by some other amount.
        if (motion == QLatin1String("still"))
            QCOMPARE(moved, 0.0);
        else if (motion == QLatin1String("steady"))
            QCOMPARE(moved, steady);
        else
            QVERIFY(moved > 0 && moved != steady);
    }

    void followTarget()
    {
        Rig r;
        r.model->store().add(QStringLiteral("T"), QStringLiteral("one two three four five six"));
        r.prefs().setFollow(true);
        r.model->start();
        // No target at all, which differs from a target of 0: that would draw the text to the top.
        QVERIFY(!r.model->followTarget()); // not recognising
        r.prefs().setCountdown(false);
        r.model->playPause();
        QTRY_VERIFY(r.model->tracker().running());
        // Next word on the first line: about one line, the target near 0.
        QCOMPARE(*r.model->followTarget(), 26.0 - 26.0);
        // All but the last word said (the last one would finish the text): the
        // next word ends the text, so the whole text counts.
        r.model->tracker().setSpoken(5);
        r.measurer.perChar = 100; // 27 characters over 400 points: 7 lines
        // 27 × 100 = 2700 points in a box 400 wide make 6.75, so 7 lines. One line is taken off so
        // that the line being read is still in view: 182 - 26 = 156.
        QCOMPARE(*r.model->followTarget(), 7 * 26.0 - 26.0);
        r.measurer.boxWidth = 0; // panel never shown: −lineHeight
        QCOMPARE(*r.model->followTarget(), -26.0);
        // Adding a script also makes it the current one; syncTracker() then gives its empty text
        // to the tracker.
        r.model->store().add(QStringLiteral("Empty"), QString());
        r.model->syncTracker();
        QVERIFY(!r.model->followTarget()); // no words
    }

    void voiceAndFollowSwitches()
    {
        Rig r;
        r.model->setVoice(true);
        QTRY_VERIFY(r.model->voice().running());
        r.model->setFollow(true); // follow wins: the gate stops
        QVERIFY(!r.model->voice().running());
        // Only the gate stops; the voice preference stays on. That is how switching follow off can
        // bring the gate back.
        QVERIFY(r.prefs().follow() && r.prefs().voice());
        r.model->setFollow(false); // and comes back
        QTRY_VERIFY(r.model->voice().running());
        r.model->setVoice(false);
        QVERIFY(!r.model->voice().running());

        // Voice on at launch starts the gate; follow on at launch starts nothing.
        Rig launch;
        // Preferences are set before start(), so it is start() that has to act on them, not
        // setVoice().
        launch.prefs().setVoice(true);
        launch.model->start();
        QTRY_VERIFY(launch.model->voice().running());
        Rig following;
        following.prefs().setVoice(true);
        following.prefs().setFollow(true);
        following.model->start();
        // The gate and the tracker start with a delay, so checking at once would pass even if one
        // of them were about to run.
        QTest::qWait(20);
        QVERIFY(!following.model->voice().running());
        QVERIFY(!following.model->tracker().running());
    }

    // Voice mode tells when it waits for the reader: from play until the reader is
    // heard, and again after a silence longer than a breath, never in follow mode.
    void voiceModeSaysWhenItWaits()
    {
        Rig r;
        r.prefs().setCountdown(false);
        r.model->setVoice(true);
        r.model->start();
        QTRY_VERIFY(r.model->voice().running());
        // A reference, so every check below reads the model's present state and not a copy taken
        // here.
        const VoiceWait &wait = r.model->voiceWait();
        QVERIFY(!wait.waiting()); // paused
        r.model->playPause();
        // Nobody has spoken since play was pressed, so the wait shows at once, without the pause
        // allowed for a breath.
        QVERIFY(wait.waiting());
        r.model->voice().update(0.002f); // the room, then the reader
        r.model->voice().update(0.5f);
        QVERIFY(r.model->voice().speaking());
        QVERIFY(!wait.waiting());
        // The hold ends; a breath later the prompter says it waits again.
        QTRY_VERIFY_WITH_TIMEOUT((r.model->voice().update(0.002f), !r.model->voice().speaking()),
                                 3000);
        // The gate has only just closed, and a silence no longer than a breath must not be
        // reported.
        QVERIFY(!wait.waiting());
        QTRY_VERIFY_WITH_TIMEOUT(wait.waiting(), 5000);
        r.model->playPause();
        QVERIFY(!wait.waiting());
        r.model->setFollow(true);
        r.model->playPause();
        // Text that follows recognised words does not wait for the gate, even with the voice
        // preference still on.
        QVERIFY(!wait.waiting());
    }

    void syncTrackerRunsRecognitionExactlyWhilePlaying()
    {
        Rig r;
        r.prefs().setFollow(true);
        r.model->start();
        r.model->playPause(); // the countdown already listens
        QCOMPARE(r.engine().countdown(), 3);
        QTRY_VERIFY(r.model->tracker().running());
        QCOMPARE(r.model->tracker().text(), r.model->store().current()->text);
        // Pressing during the countdown cancels it, and listening must end with it although the
        // text never played.
        r.model->playPause();
        QVERIFY(!r.model->tracker().running());
        r.model->playPause();
        QTRY_VERIFY(r.model->tracker().running());
        // Hiding the panel pauses the text, so recognition must stop too; the next playPause()
        // starts both again.
        r.model->togglePanel();
        QVERIFY(!r.model->tracker().running());
        r.model->playPause();
        QTRY_VERIFY(r.model->tracker().running());
        // Here the text goes on playing; recognition ends because nothing follows it any more.
        r.model->setFollow(false);
        QVERIFY(!r.model->tracker().running());
    }

    void recognitionProblemHoldsTheText()
    {
        Rig r;
        // Set before start(), so that the first attempt to listen already meets the missing
        // recogniser.
        r.speech.state->available = false;
        r.prefs().setFollow(true);
        r.prefs().setCountdown(false);
        r.model->start();
        r.model->playPause();
        QTRY_COMPARE(r.model->tracker().problem(), WordTracker::notAvailable());
        // The engine stays in play while the text is held at 0. The problem is reported by the
        // tracker, not by pausing.
        QVERIFY(r.engine().playing());
        r.engine().tick(0.1);
        QCOMPARE(r.engine().offset(), 0.0);
    }

    // The model's own rules hold with no view at all.
    void lastWordFinishesAndScriptChangeRewinds()
    {
        Rig r;
        r.model->store().add(QStringLiteral("T"), QStringLiteral("one two three"));
        r.model->tracker().load(QStringLiteral("one two three"));
        r.prefs().setFollow(true);
        r.prefs().setCountdown(false);
        r.model->start();
        // The last word said while playing ends the script and stops listening.
        r.model->playPause();
        QTRY_VERIFY(r.model->tracker().running());
        // All three words are said. Reaching the word count is what ends the script, without the
        // offset being near the end of the text.
        r.model->tracker().setSpoken(3);
        QVERIFY(!r.engine().playing());
        QVERIFY(r.engine().finished());
        QVERIFY(!r.model->tracker().running());
        // While paused, nothing happens.
        r.model->backToStart();
        // The same call as above, but the engine is paused, so the last word must not mark the
        // script finished.
        r.model->tracker().setSpoken(3);
        QVERIFY(!r.engine().finished());

        // Another current script, also while playing: paused, at the top, no words said.
        r.prefs().setFollow(false);
        r.model->backToStart();
        r.model->playPause();
        r.now += 1;
        r.engine().tick(1);
        QVERIFY(r.engine().playing() && r.engine().offset() > 0);
        // No other call is needed: the store's change of current script is enough for the model to
        // pause, rewind and forget the spoken words.
        r.model->store().add(QStringLiteral("U"), QStringLiteral("four five"));
        QVERIFY(!r.engine().playing());
        QCOMPARE(r.engine().offset(), 0.0);
        QCOMPARE(r.model->tracker().spoken(), qsizetype(0));
    }

    void demoSpoken_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<qsizetype>("spoken");
        // False where the argument gives no usable number: the demo is then ignored and the panel
        // stays hidden.
        QTest::addColumn<bool>("shown");
        // The number is limited to the script's ten words, and one below 0 becomes 0. Both still
        // count as numbers, so the panel is shown.
        QTest::newRow("12 of 10 words")
            << QStringList{QStringLiteral("-demoSpoken"), QStringLiteral("12")} << qsizetype(10)
            << true;
        QTest::newRow("plus sign")
            << QStringList{QStringLiteral("-demoSpoken"), QStringLiteral("+3")} << qsizetype(3)
            << true;
        QTest::newRow("negative gives 0")
            << QStringList{QStringLiteral("-demoSpoken"), QStringLiteral("-3")} << qsizetype(0)
            << true;
        QTest::newRow("last argument")
            << QStringList{QStringLiteral("-demoSpoken")} << qsizetype(0) << false;
        QTest::newRow("not a number")
            << QStringList{QStringLiteral("-demoSpoken"), QStringLiteral("five")} << qsizetype(0)
            << false;
        QTest::newRow("space inside")
            << QStringList{QStringLiteral("-demoSpoken"), QStringLiteral(" 5")} << qsizetype(0)
            << false;
        // 2^63 does not fit in 64 bits and counts as no number. The next row, one less, is read
        // and then limited to 10.
        QTest::newRow("beyond 64 bits")
            << QStringList{QStringLiteral("-demoSpoken"), QStringLiteral("9223372036854775808")}
            << qsizetype(0) << false;
        QTest::newRow("64-bit maximum")
            << QStringList{QStringLiteral("-demoSpoken"), QStringLiteral("9223372036854775807")}
            << qsizetype(10) << true;
        // The first occurrence decides even when its value is useless; a valid later one is not
        // looked for.
        QTest::newRow("only the first counts")
            << QStringList{QStringLiteral("-demoSpoken"), QStringLiteral("x"),
                           QStringLiteral("-demoSpoken"), QStringLiteral("4")}
            << qsizetype(0) << false;
    }
    void demoSpoken()
    {
        QFETCH(QStringList, args);
        QFETCH(qsizetype, spoken);
        QFETCH(bool, shown);
        Rig r(args);
        r.model->store().add(QStringLiteral("Ten"), QStringLiteral("a b c d e f g h i j"));
        r.model->demoIfAsked();
        QCOMPARE(r.model->tracker().spoken(), spoken);
        QCOMPARE(r.panel.visible, shown);
        // The demo shows a position in the text but must not set it moving.
        QVERIFY(!r.engine().playing());
    }

    void parseDemoCountBounds()
    {
        // The smallest 64-bit value must be read exactly, although its magnitude is one more than
        // the largest positive value. One step below it there is no result.
        QCOMPARE(AppModel::parseDemoCount(QStringLiteral("-9223372036854775808")),
                 std::numeric_limits<qint64>::min());
        QVERIFY(!AppModel::parseDemoCount(QStringLiteral("-9223372036854775809")));
        // A sign is allowed only in front of at least one digit.
        QVERIFY(!AppModel::parseDemoCount(QStringLiteral("+")));
        QVERIFY(!AppModel::parseDemoCount(QStringLiteral("١٢"))); // digits, but not ASCII
    }
};

// Runs the tests under a QCoreApplication: no display is needed, but there is an event loop for
// the delayed starts that QTRY_VERIFY waits for.
QTEST_GUILESS_MAIN(TestAppModel)
#include "tst_appmodel.moc"
