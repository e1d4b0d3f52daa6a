/*
 * Checks how TextBox::of turns the preferences and a list of screens into a window, a text area, a
 * letter size and a line height. Each case starts from its own temporary settings store, sets
 * preferences, and only then asks for the box, which is compared with expected values or with a
 * box taken earlier. Screens are passed in as plain data, so the results don't depend on the
 * machine's monitors. The last test changes the settings table one entry at a time and holds the
 * outcome against TextBox::keys.
 */
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

#include "core/prefs.h"
#include "core/qsettingsstore.h"
#include "ui/panel/textbox.h"

using PanelGeometry::ScreenInfo;
using Key = SettingsTable::Key;

namespace {
// A laptop (primary, 24-point top panel) and a 1080-line projector to its right.
const QList<ScreenInfo> twoScreens{
    {QRectF(0, 0, 1440, 900), QRectF(0, 24, 1440, 876), true, QStringLiteral("eDP-1"), {}},
    {QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1080), false, QStringLiteral("HDMI-1"), {}},
};

struct PrefsRig {
    // Member order matters: the store needs the directory's path and the preferences need the
    // store. Destruction runs in reverse, so the directory is removed last, after its users are
    // gone.
    QTemporaryDir dir;
    QSettingsStore store{dir.filePath(QStringLiteral("Solvane.conf"))};
    Prefs prefs{store};
};

// Whole lines the text box holds.
int linesHeld(const TextBox &box)
{
    // Rounds down, so a line that only partly fits doesn't count: a height of 100 with lines of 30
    // gives 3.
    return int(std::floor(box.text.height() / box.lineHeight));
}

bool listed(Key key)
{
    return std::ranges::find(TextBox::keys, key) != std::end(TextBox::keys);
}

// Sets `key` to a value other than the one it has.
void change(Prefs &prefs, const SettingsTable::Entry &entry)
{
    switch (entry.type) {
    case SettingsTable::Type::Number: {
        const double now = prefs.number(entry.key);
        // Goes to the top of the entry's range, or to the bottom if it is there already, so the
        // value differs as long as the two ends do.
        prefs.setNumber(entry.key, now == entry.maximum ? entry.minimum : entry.maximum);
        break;
    }
    case SettingsTable::Type::Switch:
        prefs.setOn(entry.key, !prefs.isOn(entry.key));
        break;
    default:
        // These three keys need values with a meaning. Display flips between panel and full
        // screen, and the screen keys swap between the two names in twoScreens, so the new name is
        // still a connected screen. Other text just grows by a suffix, which makes it differ from
        // what it was.
        if (entry.key == Key::Display)
            prefs.setDisplay(QString::fromLatin1(prefs.fullScreen() ? Prefs::displayPanel
                                                                    : Prefs::displayFullScreen));
        else if (entry.key == Key::DisplayScreen)
            prefs.setDisplayScreen(prefs.displayScreen() == QLatin1String("HDMI-1")
                                       ? QStringLiteral("eDP-1")
                                       : QStringLiteral("HDMI-1"));
        else if (entry.key == Key::PanelScreen)
            prefs.set<Key::PanelScreen>(prefs.get<Key::PanelScreen>() == QLatin1String("HDMI-1")
                                            ? QStringLiteral("eDP-1")
                                            : QStringLiteral("HDMI-1"));
        else
            prefs.setText(entry.key, prefs.text(entry.key) + QStringLiteral("#0"));
        break;
    }
}
} // namespace

class TestTextBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The panel holds the number of lines set, whatever the letter size and the spacing
    // between the lines; the window's height is those lines and its chrome.
    void panelHoldsItsLines_data()
    {
        QTest::addColumn<double>("letterSize");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<double>("lines");
        QTest::newRow("single spacing") << 20.0 << 1.0 << 3.0;
        QTest::newRow("one and a half") << 20.0 << 1.5 << 3.0;
        QTest::newRow("double spacing") << 20.0 << 2.0 << 3.0;
        QTest::newRow("small letters, double, many lines") << 12.0 << 2.0 << 8.0;
        QTest::newRow("large letters, two lines") << 40.0 << 1.0 << 2.0;
    }
    void panelHoldsItsLines()
    {
        QFETCH(double, letterSize);
        QFETCH(double, spacing);
        QFETCH(double, lines);
        PrefsRig r;
        // The checks below compare with the row's own numbers, so rows must use values the
        // preferences keep unchanged.
        r.prefs.setFontSize(letterSize);
        r.prefs.setLineSpacing(spacing);
        r.prefs.setPanelLines(lines);
        const TextBox box = TextBox::of(r.prefs, twoScreens);
        QVERIFY(!box.fullScreen);
        QCOMPARE(box.screen, 0);
        QCOMPARE(box.letterSize, letterSize);
        QCOMPARE(box.lineHeight, Prefs::lineHeightFor(letterSize, spacing));
        QCOMPARE(linesHeld(box), int(lines));
        QCOMPARE(box.window.height(), lines * box.lineHeight + PanelGeometry::chromeHeight);
        QCOMPARE(box.window.top(), 24.0); // under the laptop's top panel
        // The inset is taken off twice, once for each side.
        QCOMPARE(box.text.width(), r.prefs.panelWidth() - 2 * TextBox::insetSide);
    }

    // Full screen only where its screen is connected; else the panel with its own size.
    void whichDisplay_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("fullScreen");
        QTest::addColumn<int>("index");
        QTest::newRow("panel") << "panel"
                               << "HDMI-1" << true << false << 0;
        QTest::newRow("full screen on the projector") << "fullscreen"
                                                      << "HDMI-1" << true << true << 1;
        // DP-3 is not in twoScreens, so the request falls back to the panel on screen 0.
        QTest::newRow("full screen on a screen that is gone") << "fullscreen"
                                                              << "DP-3" << true << false << 0;
        // With an empty list there is no index to give, hence -1, yet the panel must still hold
        // its lines.
        QTest::newRow("no screens at all") << "fullscreen"
                                           << "HDMI-1" << false << false << -1;
    }
    void whichDisplay()
    {
        QFETCH(QString, display);
        QFETCH(QString, screen);
        QFETCH(bool, connected);
        QFETCH(bool, fullScreen);
        QFETCH(int, index);
        PrefsRig r;
        r.prefs.setDisplay(display);
        r.prefs.setDisplayScreen(screen);
        const TextBox box = TextBox::of(r.prefs, connected ? twoScreens : QList<ScreenInfo>{});
        QCOMPARE(box.fullScreen, fullScreen);
        QCOMPARE(box.screen, index);
        // Each display has its own letter size, so a fallback to the panel must also switch to the
        // panel's.
        QCOMPARE(box.letterSize, fullScreen ? r.prefs.fullScreenFontSize() : r.prefs.fontSize());
        if (fullScreen) {
            // The whole screen, with room around the text in proportion to it.
            QCOMPARE(box.window, twoScreens[1].frame);
            QCOMPARE(box.scale, PanelGeometry::fullScreenScale(twoScreens[1]));
            // The text area is measured from the window's corner, not the desktop's, so it doesn't
            // start at 1440. The literal 3 is the scale expected for this 1920 by 1080 screen:
            // three insets on each side make six off the width. Another projector size in
            // twoScreens would need other numbers here.
            QCOMPARE(box.text, QRectF(3 * TextBox::insetSide, 3 * TextBox::insetTop,
                                      1920 - 6 * TextBox::insetSide,
                                      1080 - 3 * (TextBox::insetTop + TextBox::insetBottom)));
        } else {
            QCOMPARE(box.scale, 1.0);
            QCOMPARE(linesHeld(box), int(r.prefs.panelLines()));
        }
    }

    // The keys listed are all the answer reads: any other setting leaves it alone, and
    // each listed one changes it on one display or the other.
    void readsOnlyItsKeys()
    {
        // Both displays are tried because a setting may matter on just one of them.
        for (const bool fullScreen : {false, true}) {
            for (const SettingsTable::Entry &entry : SettingsTable::entries) {
                // A fresh rig for each entry keeps one change from carrying over into the next
                // comparison.
                PrefsRig r;
                // Names a connected screen before the first box is taken; otherwise the
                // full-screen pass could fall back to the panel and test the same display twice.
                r.prefs.setDisplayScreen(QStringLiteral("HDMI-1"));
                if (fullScreen)
                    r.prefs.setDisplay(QString::fromLatin1(Prefs::displayFullScreen));
                const TextBox before = TextBox::of(r.prefs, twoScreens);
                change(r.prefs, entry);
                const bool same = TextBox::of(r.prefs, twoScreens) == before;
                // Listed keys are let through here, since one may well have no effect on this
                // display; the loop below deals with them.
                if (!listed(entry.key))
                    QVERIFY2(same, entry.name);
            }
        }
        // The opposite direction: a key that is listed but never affects the box fails here.
        for (const Key key : TextBox::keys) {
            bool changes = false;
            for (const bool fullScreen : {false, true}) {
                PrefsRig r;
                r.prefs.setDisplayScreen(QStringLiteral("HDMI-1"));
                if (fullScreen)
                    r.prefs.setDisplay(QString::fromLatin1(Prefs::displayFullScreen));
                const TextBox before = TextBox::of(r.prefs, twoScreens);
                change(r.prefs, SettingsTable::of(key));
                // Gathers the result over both displays, so one difference is enough. Moving
                // DisplayScreen from HDMI-1 to eDP-1, for instance, shows up in the full-screen
                // pass, where the box goes from screen 1 to screen 0.
                changes = changes || !(TextBox::of(r.prefs, twoScreens) == before);
            }
            QVERIFY2(changes, SettingsTable::of(key).name);
        }
    }
};

// Runs on a QCoreApplication, without a window system, so tests added here can't create widgets.
QTEST_GUILESS_MAIN(TestTextBox)
#include "tst_textbox.moc"
