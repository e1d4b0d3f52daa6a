/*
 * Drives the preferences pane and the reading controls beside the editor through a whole main
 * window, in both directions: a widget is moved and the preference read, then the preference is
 * changed and the widget read. What the desktop would provide, such as opening links, autostart or
 * hiding windows from capture, comes in through a services structure that a test fills before it
 * builds the window. A service left empty stands for a desktop without that ability. Notes and
 * messages are checked for their text, for whether they show and, where they report a problem, for
 * their red colour.
 */
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/autostartentry.h"
#include "core/buildinfo.h"
#include "core/support.h"
#include "fakes.h"
#include "mainwindowfixture.h"
#include "ui/hotkeylabels.h"
#include "ui/mainwindow/colourwell.h"
#include "ui/mainwindow/editorcolumn.h"
#include "ui/mainwindow/fontsection.h"
#include "ui/mainwindow/hotkeysection.h"
#include "ui/mainwindow/preferenceswindow.h"
#include "ui/mainwindow/prefslider.h"
#include "ui/mainwindow/readingcontrols.h"
#include "ui/mainwindow/scripttiming.h"
#include "ui/mainwindow/settingspane.h"
#include "ui/mainwindow/uistyle.h"

namespace {
SettingsPane &pane(MainWindowFixture &f)
{
    return *f.window->settings();
}
// The speed, the letter size and where the prompter shows, beside the editor.
ReadingControls &controls(MainWindowFixture &f)
{
    return *f.view().editorColumn()->readingControls();
}
// Shown within its window (the window itself need not be on screen).
bool shown(MainWindowFixture &, QWidget *w)
{
    return w->isVisibleTo(w->window());
}
// Reads the label's palette, so the red has to be set there; a colour given only in a style sheet
// would not be found.
bool isRed(QLabel *label)
{
    return label->palette().color(QPalette::WindowText) == UiStyle::errorRed;
}
} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. Each test
// builds its own window, so preferences do not carry over from one to the next. The hot key labels
// are the exception: they are shared by the whole process, and the test that changes them puts
// them back.
class TestSettingsPane : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void slidersWriteOnTheirSteps_data();
    void slidersWriteOnTheirSteps();
    void valueBoxShowsWholeNumberTowardZero_data();
    void valueBoxShowsWholeNumberTowardZero();
    void controlsFollowChangesMadeElsewhere();
    void switchesWritePrefs();
    void fontSectionBindsTheTypeface();
    void scriptTimingBelongsToTheCurrentScript();
    void followNoteAndVoiceSwitch();
    void microphoneMessageFollowsVoiceAndGate();
    void microphoneMessageNamesTheProblem_data();
    void microphoneMessageNamesTheProblem();
    void lineSpacingSegments();
    void coloursStoreUpperCaseHexAndReset();
    void captureNote();
    void hotKeySectionNamesTheKeys();
    void colourContrastIsWatched();
    void hintsMoveNothingBelowThem();
    void requestFeatureOpensTheMailLink();
    void desktopShortcutButtonsShowWhatHappened();
    void autostartSwitchFollowsTheEntryFile();
};

// The first column is an index into the two arrays of the test below, so the order named there
// must stay the same in all three places. Width moves in steps of 20 from 260: 289 lies 1.45 steps
// up and ends at 280.
void TestSettingsPane::slidersWriteOnTheirSteps_data()
{
    QTest::addColumn<int>("which"); // speed, size, width, lines
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("expected");
    QTest::newRow("speed lowest") << 0 << 1 << 1.0;
    QTest::newRow("speed highest") << 0 << 20 << 20.0;
    QTest::newRow("size") << 1 << 40 << 40.0;
    QTest::newRow("width lowest") << 2 << 260 << 260.0;
    QTest::newRow("width step") << 2 << 280 << 280.0;
    QTest::newRow("width between steps") << 2 << 289 << 280.0;
    QTest::newRow("width highest") << 2 << 900 << 900.0;
    QTest::newRow("lines") << 3 << 8 << 8.0;
}

void TestSettingsPane::slidersWriteOnTheirSteps()
{
    QFETCH(int, which);
    QFETCH(int, position);
    QFETCH(double, expected);
    MainWindowFixture f;
    SettingsPane &p = pane(f);
    ReadingControls &c = controls(f);
    PrefSlider *sliders[] = {c.speedSlider(), c.fontSizeSlider(),
                             p.sliderFor(SettingsTable::Key::PanelWidth),
                             p.sliderFor(SettingsTable::Key::PanelLines)};
    // Pointers to the const getters, in the same order as the sliders above. One row index then
    // picks both the control to move and the preference to read.
    double (Prefs::*reads[])()
        const = {&Prefs::speed, &Prefs::fontSize, &Prefs::panelWidth, &Prefs::panelLines};
    QSlider *slider = sliders[which]->slider();
    // Start elsewhere so that the move is a change.
    slider->setValue(slider->maximum());
    slider->setValue(position);
    QCOMPARE((f.model->prefs().*reads[which])(), expected);
    // A screen reader reads the slider's value: the setting itself, not a step count.
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(slider);
    QVERIFY(a && a->valueInterface());
    QCOMPARE(a->valueInterface()->currentValue().toDouble(), expected);
    // Only the part before the first space is compared, so a box that reads \"280 px\" matches 280
    // and one without a unit matches as well.
    QCOMPARE(sliders[which]->valueBox()->text().section(u' ', 0, 0),
             QString::number(qint64(expected)));
    QVERIFY(sliders[which]->valueBox()->width() >= PrefSlider::valueBoxWidth);
    QVERIFY(sliders[which]->valueBox()->alignment() & Qt::AlignRight);
}

// The fraction is cut off, not rounded, so 19.999 reads 19 and -0.5 reads 0 without a minus sign.
// 1e20 is beyond a 64-bit integer, which ends near 9.2e18, so the text cannot come from a cast to
// one. Values that are not finite give an empty text.
void TestSettingsPane::valueBoxShowsWholeNumberTowardZero_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("half") << 6.5 << QStringLiteral("6");
    QTest::newRow("just below") << 19.999 << QStringLiteral("19");
    QTest::newRow("negative") << -0.5 << QStringLiteral("0");
    QTest::newRow("negative whole") << -3.7 << QStringLiteral("-3");
    QTest::newRow("huge") << 1e20 << QStringLiteral("100000000000000000000");
    QTest::newRow("not a number") << std::nan("") << QString();
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << QString();
}

void TestSettingsPane::valueBoxShowsWholeNumberTowardZero()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(PrefSlider::valueText(value), text);
    // The same value set from elsewhere shows the same way and does not stop anything.
    MainWindowFixture f;
    // The box must show the same text as the plain function, so the preference has to pass even
    // -3.7 or 1e20 on to the box without limiting it to the slider's range.
    f.model->prefs().setSpeed(value);
    QCOMPARE(controls(f).speedSlider()->valueBox()->text(), text);
}

void TestSettingsPane::controlsFollowChangesMadeElsewhere()
{
    MainWindowFixture f;
    SettingsPane &p = pane(f);
    f.model->prefs().setSpeed(6);
    f.model->faster(); // a hot key
    // One step of faster() takes 6 to 7, and both halves of the control, the box and the slider,
    // have to follow.
    QCOMPARE(controls(f).speedSlider()->valueBox()->text(), QStringLiteral("7"));
    QCOMPARE(controls(f).speedSlider()->slider()->value(), 7);

    // A width off the steps shows as it is; it is not rewritten by being shown.
    f.model->prefs().setPanelWidth(430);
    // 430 is 8.5 steps above 260, so the slider has no step for it. If showing the value wrote the
    // slider's position back, the stored width would change here.
    QCOMPARE(p.sliderFor(SettingsTable::Key::PanelWidth)->valueBox()->text(),
             QStringLiteral("430 px"));
    QCOMPARE(f.model->prefs().panelWidth(), 430.0);
    // Moving the slider then snaps to the steps from 260.
    QTest::keyClick(p.sliderFor(SettingsTable::Key::PanelWidth)->slider(), Qt::Key_Right);
    // The remainder after taking off 260 must be zero, as it is for 440 = 260 + 9 × 20. The test
    // leaves open which step the key reaches.
    QCOMPARE(std::fmod(f.model->prefs().panelWidth() - 260, 20), 0.0);

    f.model->prefs().setMirror(true);
    QVERIFY(p.switchFor(SettingsTable::Key::Mirror)->isChecked());
    f.model->prefs().setTextHex(QStringLiteral("#112233"));
    QCOMPARE(p.wellFor(SettingsTable::Key::TextHex)->colour(), QColor(0x11, 0x22, 0x33));
}

void TestSettingsPane::switchesWritePrefs()
{
    // Every switch of the settings table is offered here, bound by its key, but
    // for the two voice switches (which go through the model), the phone
    // remote's and the prompter view's (each in its own section) and whether the
    // prompter was shown at quit, which no one sets by hand.
    using Key = SettingsTable::Key;
    const QList<Key> elsewhere{Key::Voice, Key::Follow, Key::Remote, Key::PrompterView,
                               Key::PanelShown};
    MainWindowServices services;
    // Without this ability the switch for hiding from capture is disabled and unchecked, and the
    // loop below would fail on it.
    services.canExcludeFromCapture = true;
    MainWindowFixture f(services);
    SettingsPane &p = pane(f);
    Prefs &prefs = f.model->prefs();
    // Going through the table itself means that a new row of type Switch without a control in the
    // pane fails here, with the row's name in the message. A switch that belongs in another
    // section has to be added to the list above.
    for (const SettingsTable::Entry &row : SettingsTable::entries) {
        if (row.type != SettingsTable::Type::Switch || elsewhere.contains(row.key))
            continue;
        QCheckBox *box = p.switchFor(row.key);
        QVERIFY2(box, row.name);
        const bool before = prefs.isOn(row.key);
        QCOMPARE(box->isChecked(), before);
        // click() goes the way of a user's press, so the handler that writes the preference runs
        // too.
        box->click();
        QCOMPARE(prefs.isOn(row.key), !before);
        // Written to the settings file, as a new start would read it.
        f.settings.flush();
        QSettingsStore reread(f.settings.fileName());
        QCOMPARE(Prefs(reread).isOn(row.key), !before);
        // A change made elsewhere shows.
        prefs.setOn(row.key, before);
        // Putting the old value back also keeps one row's change from reaching the rows after it.
        QCOMPARE(box->isChecked(), before);
    }
    // For a key it does not offer, the pane returns null.
    for (Key key : elsewhere)
        QVERIFY(!p.switchFor(key));
}

void TestSettingsPane::followNoteAndVoiceSwitch()
{
    MainWindowFixture f;
    SettingsPane &p = pane(f);
    // Voice is turned on first, so that the checks below can tell a switch that is greyed out but
    // still on from one that was simply off.
    f.model->prefs().setVoice(true);
    QVERIFY(!shown(f, p.followNote()));
    p.followSwitch()->click();
    QVERIFY(f.model->prefs().follow());
    QVERIFY(shown(f, p.followNote()));
    QVERIFY(p.followNote()->text().startsWith(
        QStringLiteral("The words are recognised on this computer only.")));
    QVERIFY(!isRed(p.followNote()));
    // Greyed out, still showing the stored value.
    QVERIFY(!p.voiceSwitch()->isEnabled());
    QVERIFY(p.voiceSwitch()->isChecked());

    // Recognition cannot start here (no speech service): its problem replaces the note.
    f.model->tracker().start(true);
    // Makes sure that there is a problem to show; otherwise the next comparison could pass with
    // two empty texts.
    QVERIFY(!f.model->tracker().problem().isEmpty());
    QCOMPARE(p.followNote()->text(), f.model->tracker().problem());
    QVERIFY(isRed(p.followNote()));

    // Turning following off hides the note, problem included, and gives the voice switch back.
    p.followSwitch()->click();
    QVERIFY(!f.model->prefs().follow());
    QVERIFY(!shown(f, p.followNote()));
    QVERIFY(p.voiceSwitch()->isEnabled());
}

void TestSettingsPane::microphoneMessageFollowsVoiceAndGate()
{
    MainWindowFixture f; // no microphone at all: the gate says none was found
    SettingsPane &p = pane(f);
    QVERIFY(!shown(f, p.microphoneMessage()));
    p.voiceSwitch()->click();
    QVERIFY(f.model->prefs().voice());
    // The gate must have refused the start already when click() returns; nothing here waits for
    // it.
    QVERIFY(f.model->voice().denied());
    QVERIFY(shown(f, p.microphoneMessage()));
    QCOMPARE(p.microphoneMessage()->text(), WordTracker::noMicrophone());
    QVERIFY(isRed(p.microphoneMessage()));
    p.voiceSwitch()->click();
    QVERIFY(!f.model->prefs().voice());
    QVERIFY(!shown(f, p.microphoneMessage()));
}

void TestSettingsPane::microphoneMessageNamesTheProblem_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("message");
    QTest::newRow("no microphone") << false << true << WordTracker::noMicrophone();
    QTest::newRow("fails to start") << true << false << WordTracker::microphoneFailed();
}

// The fake audio state is shared with the window's audio factory, so the test can go on steering
// it after the window is built. The first row covers a missing device, the second a device that is
// there but does not start. Each has its own message.
void TestSettingsPane::microphoneMessageNamesTheProblem()
{
    QFETCH(bool, present);
    QFETCH(bool, starts);
    QFETCH(QString, message);
    auto audio = std::make_shared<FakeAudioState>();
    if (!present)
        audio->format = {0, 0};
    audio->startSucceeds = starts;
    MainWindowFixture f({}, fakeAudioFactory(audio));
    SettingsPane &p = pane(f);
    p.voiceSwitch()->click();
    QTRY_VERIFY(shown(f, p.microphoneMessage()));
    QCOMPARE(p.microphoneMessage()->text(), message);
    if (!starts) {
        // A sound server that comes back clears the message by itself.
        audio->startSucceeds = true;
        // Voice is still on from the click above, so this click turns it off and the next one
        // turns it on again. That makes a fresh start, which now succeeds.
        p.voiceSwitch()->click();
        p.voiceSwitch()->click();
        QTRY_VERIFY(f.model->voice().running());
        // A failure while running brings the message back, and a report of capturing takes it away
        // with no click in between.
        audio->report(AudioInput::Status::failed);
        QVERIFY(shown(f, p.microphoneMessage()));
        audio->report(AudioInput::Status::capturing);
        QVERIFY(!shown(f, p.microphoneMessage()));
    }
}

void TestSettingsPane::lineSpacingSegments()
{
    MainWindowFixture f;
    const QList<QPushButton *> &segments = pane(f).spacingSegments();
    QCOMPARE(segments.size(), 3);
    QCOMPARE(segments[0]->text(), QStringLiteral("Normal"));
    QCOMPARE(segments[1]->text(), QStringLiteral("1.5 lines"));
    QCOMPARE(segments[2]->text(), QStringLiteral("Double"));
    QVERIFY(segments[0]->isChecked());

    // 1.2 is none of the three offered spacings, so no segment may be checked; marking the nearest
    // one would show a value that is not stored.
    f.model->prefs().setLineSpacing(1.2);
    for (QPushButton *b : segments)
        QVERIFY(!b->isChecked());
    segments[1]->click();
    QCOMPARE(f.model->prefs().lineSpacing(), 1.5);
    QVERIFY(segments[1]->isChecked());
    QVERIFY(!segments[0]->isChecked());
    // Clicking the chosen segment again keeps it chosen.
    segments[1]->click();
    QVERIFY(segments[1]->isChecked());
    segments[2]->click();
    QCOMPARE(f.model->prefs().lineSpacing(), 2.0);
    // The segments exclude each other: choosing Double must release 1.5 lines.
    QVERIFY(!segments[1]->isChecked());
}

void TestSettingsPane::coloursStoreUpperCaseHexAndReset()
{
    MainWindowFixture f;
    SettingsPane &p = pane(f);
    // The signal is sent directly, as if a colour had been picked, so no dialog opens.
    // QColor::name() writes lower-case digits, so the stored form needs its own conversion to
    // capitals.
    Q_EMIT p.wellFor(SettingsTable::Key::TextHex)->picked(QColor(0xab, 0xcd, 0xef));
    QCOMPARE(f.model->prefs().textHex(), QStringLiteral("#ABCDEF"));
    // A wide-gamut pick beyond sRGB is clamped.
    Q_EMIT p.wellFor(SettingsTable::Key::BackHex)
        ->picked(QColor::fromRgbF(1.3f, -0.2f, 0.5f).toExtendedRgb());
    // Each channel is limited to 0 to 1 before it becomes a byte: 1.3 gives FF, -0.2 gives 00, and
    // 0.5 × 255 = 127.5 rounds up to 128, which is 80 in hex.
    QCOMPARE(f.model->prefs().backHex(), QStringLiteral("#FF0080"));
    Q_EMIT p.wellFor(SettingsTable::Key::LitHex)->picked(QColor(Qt::blue));
    QCOMPARE(p.wellFor(SettingsTable::Key::LitHex)->colour(), QColor(Qt::blue));

    // One click writes all three colours, the highlight included, and the wells have to follow the
    // preferences.
    p.whiteOnBlackButton()->click();
    QCOMPARE(f.model->prefs().textHex(), QStringLiteral("#FFFFFF"));
    QCOMPARE(f.model->prefs().backHex(), QStringLiteral("#000000"));
    QCOMPARE(f.model->prefs().litHex(), QStringLiteral("#FFC83D"));
    QCOMPARE(p.wellFor(SettingsTable::Key::TextHex)->colour(), QColor(Qt::white));
    QCOMPARE(p.wellFor(SettingsTable::Key::BackHex)->colour(), QColor(Qt::black));
    QCOMPARE(p.wellFor(SettingsTable::Key::LitHex)->colour(), QColor(0xFF, 0xC8, 0x3D));
}

void TestSettingsPane::captureNote()
{
    {
        // The desktop cannot keep windows out of screen capture: the switch says
        // nothing it cannot keep and cannot be clicked, and the note says why.
        MainWindowFixture f;
        // The preference is on by default, yet the switch below must be off: on this desktop it
        // shows what really happens, not what is stored.
        QVERIFY(f.model->prefs().hideFromCapture());
        QVERIFY(shown(f, pane(f).captureNote()));
        QVERIFY(!pane(f).switchFor(SettingsTable::Key::HideFromCapture)->isEnabled());
        QVERIFY(!pane(f).switchFor(SettingsTable::Key::HideFromCapture)->isChecked());
        // Qt ignores click() on a disabled button, so the stored value stays as it was.
        pane(f).switchFor(SettingsTable::Key::HideFromCapture)->click();
        QVERIFY(f.model->prefs().hideFromCapture()); // kept for a desktop that can
    }
    MainWindowServices services;
    services.canExcludeFromCapture = true;
    MainWindowFixture f(services);
    QVERIFY(!shown(f, pane(f).captureNote()));
    QVERIFY(pane(f).switchFor(SettingsTable::Key::HideFromCapture)->isEnabled());
    // The same untouched default now shows as checked, because this desktop can do what it asks.
    QVERIFY(pane(f).switchFor(SettingsTable::Key::HideFromCapture)->isChecked());
}

void TestSettingsPane::hotKeySectionNamesTheKeys()
{
    MainWindowFixture f;
    auto *section = new HotKeySection({}, {});
    // The section has to be in the pane before shown() means anything, since that helper asks
    // whether the label would be visible within its window.
    pane(f).addSection(section);
    QVERIFY(!shown(f, section->problem()));
    section->setUnregisteredHotKeys({QStringLiteral("Ctrl+Alt+P"), QStringLiteral("Ctrl+Alt+Up")});
    QVERIFY(shown(f, section->problem()));
    QVERIFY(section->problem()->text().endsWith(QStringLiteral("Ctrl+Alt+P, Ctrl+Alt+Up")));

    // The reminder names the keys in the desktop's notation, and the ones the
    // desktop assigned where it chose others.
    QLabel *reminder = section->reminder();
    QCOMPARE(reminder->text(),
             QStringLiteral("Ctrl+Alt+P play · Ctrl+Alt+H show or hide · Ctrl+Alt+Up/Down speed · "
                            "Ctrl+Alt+R start · Ctrl+Alt+Left/Right paragraph"));
    // The number is a hot key's id; 3 is speed up and 4 is speed down. While both keys have the
    // same modifiers the reminder joins them, as in \"Ctrl+Alt+Up/Down\". Once one differs, both
    // are written out with a spaced slash.
    HotKeyLabels::shared().setAssigned(3, QStringLiteral("Meta+F7"));
    QCOMPARE(reminder->text(),
             QStringLiteral("Ctrl+Alt+P play · Ctrl+Alt+H show or hide · Meta+F7 / Ctrl+Alt+Down "
                            "speed · Ctrl+Alt+R start · Ctrl+Alt+Left/Right paragraph"));
    // The keys taken where the window manager holds the arrows.
    for (const quint32 id : {3u, 4u})
        HotKeyLabels::shared().setAssigned(
            id, HotKeyLabels::nativeFallback(UserActions::withHotKey(id)->hotKey));
    QVERIFY(reminder->text().contains(QStringLiteral("Ctrl+Alt+PgUp/PgDown speed")));
    // An empty name brings the built-in key back. It also has to be done for the tests that
    // follow, because the labels are shared by the whole process.
    for (const quint32 id : {3u, 4u})
        HotKeyLabels::shared().setAssigned(id, QString());
    QVERIFY(reminder->text().contains(QStringLiteral("Ctrl+Alt+Up/Down speed")));
}

void TestSettingsPane::desktopShortcutButtonsShowWhatHappened()
{
    // Without the desktop's shortcut settings no button is offered, whatever is asked.
    {
        MainWindowFixture f;
        auto *section = new HotKeySection({}, {});
        pane(f).addSection(section);
        // Both flags ask for a button, but the section was built with empty functions, so neither
        // button may show.
        section->setDesktopNote(QStringLiteral("No global keys here."), true, true);
        QVERIFY(shown(f, section->desktopNote()));
        QVERIFY(!shown(f, section->addShortcutsButton()));
        QVERIFY(!shown(f, section->removeShortcutsButton()));
    }
    // The function below holds a reference to this counter, so it is declared before the window
    // and outlives it.
    int added = 0;
    MainWindowFixture f;
    auto *section = new HotKeySection(
        [&added] {
            ++added;
            return QStringLiteral("Added to GNOME's keyboard settings: Control+Alt+P.");
        },
        [] { return QString(); });
    pane(f).addSection(section);
    QVERIFY(!shown(f, section->desktopNote())); // an X11 session has nothing to say
    // The two flags stand for the add and the remove button, in that order. Both functions are
    // given this time, so the flags alone decide.
    section->setDesktopNote(QStringLiteral("No global keys here."), true, false);
    QVERIFY(shown(f, section->addShortcutsButton()));
    QVERIFY(!shown(f, section->removeShortcutsButton()));
    section->addShortcutsButton()->click();
    QCOMPARE(added, 1);
    // What the function returns goes on a line of its own under the note, so the reason for the
    // button stays readable.
    QCOMPARE(
        section->desktopNote()->text(),
        QStringLiteral("No global keys here.\nAdded to GNOME's keyboard settings: Control+Alt+P."));
}

void TestSettingsPane::colourContrastIsWatched()
{
    MainWindowFixture f;
    SettingsPane &p = pane(f);
    Prefs &prefs = f.model->prefs();
    QVERIFY(p.contrastNote()->isHidden());
    prefs.setTextHex(QStringLiteral("#777777"));
    prefs.setBackHex(QStringLiteral("#5A5A5A"));
    QVERIFY(!p.contrastNote()->isHidden());
    // By the WCAG formula the two greys have luminances of about 0.184 and 0.102, and (0.184 +
    // 0.05) / (0.102 + 0.05) is about 1.5. White text on the same background reaches about 6.9,
    // and the note goes away.
    QVERIFY2(p.contrastNote()->text().contains(QStringLiteral("too close to read (contrast 1.5:1")),
             qPrintable(p.contrastNote()->text()));
    prefs.setTextHex(QStringLiteral("#FFFFFF"));
    QVERIFY(p.contrastNote()->isHidden());
}

// A hint that took up space only while it shows would push the controls under it down as the user
// works. The test takes the place of the first spacing segment before, during and after a hint.
void TestSettingsPane::hintsMoveNothingBelowThem()
{
    MainWindowFixture f;
    f.window->showPreferences();
    SettingsPane &p = pane(f);
    // The window has to be on screen first, so that the layout has given the widgets their real
    // places.
    QVERIFY(QTest::qWaitForWindowExposed(p.window()));
    QWidget *below = p.spacingSegments().first();
    // Measured from the pane rather than the screen, so moving the window does not change the
    // result.
    const auto top = [below, &p] { return below->mapTo(&p, QPoint()).y(); };
    const int before = top();
    p.setClickerProblem(QStringLiteral("Another program holds Page Down."));
    QVERIFY(p.clickerProblem()->isVisible());
    // Qt applies layout changes from the event loop. Without this call the old position would be
    // read and the check could pass for the wrong reason.
    QApplication::processEvents();
    QCOMPARE(top(), before);
    p.setClickerProblem(QString());
    QApplication::processEvents();
    QCOMPARE(top(), before);
}

void TestSettingsPane::requestFeatureOpensTheMailLink()
{
    QList<QUrl> opened;
    std::function<void()> failed;
    MainWindowServices services;
    // Records the link instead of opening it and keeps the failure callback, so the test can
    // decide later that no mail program took it. Both captured variables are declared before the
    // window and outlive it.
    services.openUrl = [&opened, &failed](const QUrl &url, std::function<void()> onFailure) {
        opened.append(url);
        failed = std::move(onFailure);
    };
    MainWindowFixture f(services);
    pane(f).requestFeatureButton()->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first(), Support::featureRequestUrl());

    // Where no mail program takes the link, the message shows in a window to copy.
    QVERIFY(failed);
    failed();
    // This local variable hides the shown() helper for the rest of the test.
    QDialog *shown = nullptr;
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    // The test has no direct way to the fallback window, so it searches the top-level widgets for
    // its object name and takes the first match.
    for (QWidget *w : windows)
        if (!shown && w->objectName() == QLatin1String("linkFallback"))
            shown = qobject_cast<QDialog *>(w);
    QVERIFY(shown);
    const QString text = shown->findChild<QPlainTextEdit *>()->toPlainText();
    QVERIFY2(text.startsWith(QStringLiteral("To: %1\nSubject: Solvane: a feature I would like\n\n")
                                 .arg(QLatin1String(BuildInfo::supportAddress))),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("What I would like Solvane to do:")));
    const QList<QPushButton *> buttons = shown->findChildren<QPushButton *>();
    const auto copy = std::find_if(buttons.begin(), buttons.end(), [](QPushButton *b) {
        return b->text() == QStringLiteral("Copy");
    });
    QVERIFY(copy != buttons.end());
    (*copy)->click();
    // The whole message is copied, with the address and subject lines, so it can be pasted into
    // any mail program.
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
    shown->close();
}

void TestSettingsPane::autostartSwitchFollowsTheEntryFile()
{
    // The services below work on this same entry, so the test can check the file's state without
    // going through the switch.
    const AutostartEntry entry(QStringLiteral("app.example.Prompter"),
                               QStringLiteral("/usr/bin/solvane"));
    QString failure;
    MainWindowServices services;
    services.autostartEnabled = [&entry] { return entry.isEnabled(); };
    // An empty text means success and any other text is the reason for failure. While failure is
    // set, the entry is not touched.
    services.setAutostart = [&entry, &failure](bool on) {
        if (!failure.isEmpty())
            return failure;
        QString error;
        entry.setEnabled(on, &error);
        return error;
    };
    MainWindowFixture f(services); // its private home is where the entry goes
    QCheckBox *box = pane(f).autostartSwitch();
    QVERIFY(box);
    f.window->preferences()->show();
    QVERIFY2(!box->isChecked(), "off by default");

    box->click();
    QVERIFY(entry.isEnabled());
    QVERIFY(!shown(f, pane(f).autostartNote()));

    // Removed by hand while the preferences are closed: the switch shows it when it opens.
    f.window->preferences()->hide();
    // A successful remove also proves that the switch had written a real file.
    QVERIFY(QFile::remove(entry.path()));
    f.window->preferences()->show();
    QVERIFY(!box->isChecked());

    // A failure is named, and the switch keeps the file's real state.
    failure = QStringLiteral("Permission denied");
    box->click();
    // The click has checked the box by itself, so after a refusal it must be set back to what the
    // file says.
    QVERIFY(!box->isChecked());
    QVERIFY(shown(f, pane(f).autostartNote()));
    QVERIFY(pane(f).autostartNote()->text().endsWith(failure));
    QVERIFY(isRed(pane(f).autostartNote()));

    // Without the services there is no switch to offer.
    MainWindowFixture plain;
    // The accessor returns null when the services are left out, so callers have to test it before
    // use.
    QVERIFY(!pane(plain).autostartSwitch());
}

// The family, weight and spacing write their settings and follow changes made
// elsewhere; a family that is not installed keeps its name in the settings.
void TestSettingsPane::fontSectionBindsTheTypeface()
{
    MainWindowFixture f;
    Prefs &prefs = f.model->prefs();
    FontSection *font = pane(f).fontSection();
    QVERIFY(font);
    // The weight is compared by the item's data, which is the word kept in the settings, not by
    // the label on screen.
    QCOMPARE(font->weightBox()->currentData().toString(), QStringLiteral("semibold"));
    font->weightBox()->setCurrentIndex(font->weightBox()->findData(QStringLiteral("regular")));
    QCOMPARE(prefs.get<SettingsTable::Key::FontWeight>(), QStringLiteral("regular"));
    prefs.set<SettingsTable::Key::FontWeight>(QStringLiteral("bold"));
    QCOMPARE(font->weightBox()->currentData().toString(), QStringLiteral("bold"));

    font->familyBox()->setCurrentFont(QFont(QStringLiteral("DejaVu Sans")));
    QCOMPARE(prefs.get<SettingsTable::Key::FontFamily>(), QStringLiteral("DejaVu Sans"));
    prefs.set<SettingsTable::Key::FontFamily>(QStringLiteral("Quicksand"));
    QCOMPARE(font->familyBox()->currentFont().family(), QStringLiteral("Quicksand"));
    prefs.set<SettingsTable::Key::FontFamily>(QStringLiteral("No Such Family 9"));
    // The font box can offer only installed families. If its own fallback were written back, the
    // user's choice would be lost on a machine without that font.
    QCOMPARE(prefs.get<SettingsTable::Key::FontFamily>(), QStringLiteral("No Such Family 9"));

    font->spacingSlider()->slider()->setValue(12);
    QCOMPARE(prefs.get<SettingsTable::Key::LetterSpacing>(), 12.0);
}

// The target time and the remember switch speak of the current script alone.
void TestSettingsPane::scriptTimingBelongsToTheCurrentScript()
{
    MainWindowFixture f;
    const QUuid talk = f.store().add(QStringLiteral("Talk"), QStringLiteral("a b c")).id;
    const QUuid other = f.store().add(QStringLiteral("Other"), QStringLiteral("d")).id;
    f.store().setCurrentId(talk);
    ScriptTiming *timing = controls(f).scriptTiming();
    QLineEdit *target = timing->targetField();
    // setText() does not emit editingFinished(), which Qt sends when the user presses Enter or
    // leaves the field, so the helper sends it itself.
    const auto type = [target](const QString &text) {
        target->setText(text);
        Q_EMIT target->editingFinished();
    };
    type(QStringLiteral("4:30"));
    // 4 × 60 + 30 = 270 seconds.
    QCOMPARE(f.store().current()->reading.targetSeconds, std::optional<double>(270));
    QVERIFY(!shown(f, timing->targetNote()));
    type(QStringLiteral("4:75")); // refused, said so, and the target kept
    // 75 is no valid number of seconds, so the note shows and the 270 from before stays.
    QVERIFY(shown(f, timing->targetNote()));
    QCOMPARE(f.store().current()->reading.targetSeconds, std::optional<double>(270));
    type(QStringLiteral("12"));
    // A number alone counts as minutes, and the field is rewritten in full as 12:00.
    QCOMPARE(target->text(), QStringLiteral("12:00"));

    timing->rememberSwitch()->click();
    QVERIFY(f.model->ownSpeedAndSize().remembers());
    f.store().setCurrentId(other);
    // The other script has no target of its own, so the field must be emptied rather than keep the
    // last script's time.
    QVERIFY(target->text().isEmpty());
    QVERIFY(!timing->rememberSwitch()->isChecked());
    f.store().setCurrentId(talk);
    QCOMPARE(target->text(), QStringLiteral("12:00"));
    QVERIFY(timing->rememberSwitch()->isChecked());
    type(QString()); // no target any more
    // An empty field removes the target altogether; it does not store zero seconds.
    QVERIFY(!f.store().current()->reading.targetSeconds);
}

// Makes the QApplication that widgets need and runs the slots. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestSettingsPane)
#include "tst_settingspane.moc"
