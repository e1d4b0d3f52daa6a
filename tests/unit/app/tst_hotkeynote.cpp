/*
 * Pins the exact wording of two notes on hot keys: what the first start says and what the settings
 * say. Each test is a table in which a State is filled in by hand, turned into text and compared
 * as a whole string, so no desktop or portal is asked. In the settings' table one state is copied
 * and then changed from row to row. Those rows inherit whatever earlier lines set, so they cannot
 * be reordered freely.
 */
#include <QTest>

#include "app/desktopnote.h"
#include "app/hotkeynote.h"

using Action = UserAction;
using Key = HotKeyNote::Key;

// Both types are columns in the data tables below, which QTest stores by meta type.
Q_DECLARE_METATYPE(HotKeyNote::State)
Q_DECLARE_METATYPE(DesktopNote::State)

class TestHotKeyNote : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // What the first start says for what the system answered so far.
    void text_data()
    {
        QTest::addColumn<HotKeyNote::State>("state");
        QTest::addColumn<QString>("text");
        // The key's name is shown as given here, while the words beside it follow from the action:
        // "Ctrl+Alt+P" with PlayPause reads "Ctrl+Alt+P play or pause".
        const Key play{QStringLiteral("Ctrl+Alt+P"), Action::PlayPause};
        const Key faster{QStringLiteral("Ctrl+Alt+PgUp"), Action::Faster};
        const Key back{QStringLiteral("Ctrl+Alt+R"), Action::BackToStart};
        const Key next{QStringLiteral("Ctrl+Alt+Right"), Action::NextParagraph};
        // The state's fields go by position: keys that work, keys that were refused, and the
        // number still without an answer.
        QTest::newRow("all working")
            << HotKeyNote::State{{play, faster}, {}, 0}
            << "Hot keys, from any program: Ctrl+Alt+P play or pause · Ctrl+Alt+PgUp faster.";
        QTest::newRow("some refused")
            << HotKeyNote::State{{play}, {back, next}, 0}
            << "Hot keys, from any program: Ctrl+Alt+P play or pause. Taken by another program, "
               "so not working here: Ctrl+Alt+R (back to the start), Ctrl+Alt+Right (next "
               "paragraph).";
        // With no key working yet the sentence speaks of "the hot keys"; the next row has one and
        // speaks of "the others". The numbers 7 and 6 do not appear in the text.
        QTest::newRow("nothing answered yet")
            << HotKeyNote::State{{}, {}, 7} << "The desktop has yet to confirm the hot keys.";
        QTest::newRow("some answered")
            << HotKeyNote::State{{play}, {}, 6}
            << "Hot keys, from any program: Ctrl+Alt+P play or pause. The desktop has yet to "
               "confirm the others.";
        // When none works and none is awaited, the refused keys are not listed as they are two
        // rows up; the note points to the settings instead.
        QTest::newRow("all refused")
            << HotKeyNote::State{{}, {play, back}, 0}
            << "This desktop does not let Solvane take hot keys: the settings below say how to "
               "get them.";
        // Differs from the row above only in the fourth field, which changes the wording from a
        // desktop that cannot to a user who did not approve.
        QTest::newRow("all refused in the desktop's dialog")
            << HotKeyNote::State{{}, {play, back}, 0, true}
            << "The hot keys were not approved: the settings below say how to ask for them again.";
    }
    void text()
    {
        QFETCH(HotKeyNote::State, state);
        QFETCH(QString, text);
        QCOMPARE(HotKeyNote::text(state), text);
    }

    // The settings' note on how hot keys work on each kind of desktop.
    void desktopNote_data()
    {
        QTest::addColumn<DesktopNote::State>("state");
        QTest::addColumn<QString>("text");
        DesktopNote::State x11;
        x11.hotKeys = QStringLiteral("x11");
        // With no panel note either, the result is an empty text, not a blank line.
        QTest::newRow("X11: the grabs need no note") << x11 << QString();
        DesktopNote::State portal;
        portal.wayland = true;
        portal.panelNote = QStringLiteral("The panel runs through XWayland.");
        portal.hotKeys = QStringLiteral("portal");
        // Each key is named after its id, so the text shows which id was looked up: play or pause
        // reads Ctrl+F2, the prompter Ctrl+F1. A mix-up of ids would show as a wrong number.
        for (const UserActions::Row &row : UserActions::table)
            portal.assigned.insert(row.hotKey.id, QStringLiteral("Ctrl+F%1").arg(row.hotKey.id));
        // An action without a key must stay in the list as "(not set)" and not drop out.
        portal.assigned.remove(UserActions::of(UserAction::Slower).hotKey.id);
        QTest::newRow("the portal's keys, one not set")
            << portal
            << "The panel runs through XWayland.\nHot keys as set in the desktop's settings: play "
               "or pause Ctrl+F2 · show or hide the prompter Ctrl+F1 · back to the start Ctrl+F5 · "
               "next paragraph Ctrl+F6 · previous paragraph Ctrl+F7 · faster Ctrl+F3 · slower "
               "(not set) · next marker Ctrl+F8 · previous marker Ctrl+F9.";
        // Waiting for the desktop, or refused by it: whatever it assigned is not named.
        DesktopNote::State asking = portal;
        // Without the panel's note the expected texts hold the hot keys' line alone.
        asking.panelNote.clear();
        asking.approval = HotKeyApproval::Pending;
        QTest::newRow("another desktop confirms the portal's keys")
            << asking << "Hot keys: waiting for the desktop to confirm the shortcuts.";
        // Changes who is waited for: the user at GNOME's dialog, no longer the desktop. It stays
        // set for the two refused rows that follow.
        asking.gnomeDesktop = true;
        QTest::newRow("GNOME's dialog is up")
            << asking << "Hot keys: waiting for you to approve the shortcuts in GNOME's dialog.";
        asking.approval = HotKeyApproval::Refused;
        QTest::newRow("refused in GNOME's dialog, no keyboard settings")
            << asking
            << "Hot keys: the shortcuts were not approved in GNOME's dialog, so they do not work. "
               "Ask again to see the dialog once more.";
        // Adds only the last clause, the offer of GNOME's keyboard settings.
        asking.gnome = true;
        QTest::newRow("refused in GNOME's dialog")
            << asking
            << "Hot keys: the shortcuts were not approved in GNOME's dialog, so they do not work. "
               "Ask again to see the dialog once more, or add them to GNOME's keyboard settings.";
        // gnome is still true here, yet the text mentions neither the dialog nor the keyboard
        // settings: for a refusal, gnomeDesktop decides first.
        asking.gnomeDesktop = false;
        QTest::newRow("refused by another desktop")
            << asking
            << "Hot keys: the desktop did not approve the shortcuts, so they do not work. Ask "
               "again to try once more.";
        asking.approval = HotKeyApproval::Unanswered;
        QTest::newRow("the portal went away while asking")
            << asking
            << "Hot keys: the desktop's portal stopped before it answered, so they do not work. "
               "Ask again once it runs.";
        DesktopNote::State shortcuts;
        shortcuts.wayland = shortcuts.gnome = true;
        shortcuts.hotKeys = QStringLiteral("desktop-shortcuts");
        // Bindings are keyed by the option they run. "--faster" matches an action and is shown as
        // "faster"; "--someone-else" matches none and is shown as it stands.
        shortcuts.gnomeBindings = {{QStringLiteral("--faster"), QStringLiteral("Ctrl+Alt+Page Up")},
                                   {QStringLiteral("--someone-else"), QStringLiteral("Ctrl+Q")}};
        QTest::newRow("GNOME's shortcuts, named by what they do")
            << shortcuts
            << "This desktop does not let apps register global keys; the shortcuts in GNOME's "
               "keyboard settings run Solvane instead.\nShortcuts in GNOME's keyboard settings: "
               "faster Ctrl+Alt+Page Up · --someone-else Ctrl+Q.";
        // The same desktop with no bindings and "none" as its hot keys: the note then suggests
        // adding shortcuts where the row above lists them.
        DesktopNote::State gnome;
        gnome.wayland = gnome.gnome = true;
        gnome.hotKeys = QStringLiteral("none");
        QTest::newRow("GNOME without shortcuts yet")
            << gnome
            << "This desktop does not let apps register global keys, so the hot keys do not work "
               "here. Add them to GNOME's keyboard settings to use them.";
        // With gnome left unset, the note spells out the options to bind. The program's name comes
        // once, before the first of the nine.
        DesktopNote::State other;
        other.wayland = true;
        other.hotKeys = QStringLiteral("none");
        QTest::newRow("another desktop: every option to bind")
            << other
            << "This desktop does not let apps register global keys, so the hot keys do not work "
               "here. Set shortcuts in the desktop's settings that run solvane --play-pause, "
               "--toggle-panel, --back-to-start, --next-paragraph, --previous-paragraph, "
               "--faster, --slower, --next-marker, --previous-marker.";
    }
    void desktopNote()
    {
        QFETCH(DesktopNote::State, state);
        QFETCH(QString, text);
        QCOMPARE(DesktopNote::text(state), text);
    }
};

QTEST_GUILESS_MAIN(TestHotKeyNote)
#include "tst_hotkeynote.moc"
