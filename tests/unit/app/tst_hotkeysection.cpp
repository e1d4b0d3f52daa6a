// The settings' hot-key section as the user sees it while the desktop's portal
// asks for approval, once it answered, and where nothing is asked.
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QtTest>

#include "app/desktopnote.h"
#include "ui/mainwindow/hotkeysection.h"

// QTest keeps each cell of a data table in a QVariant, so the enum has to be a known metatype
// before addColumn() and QFETCH can carry it.
Q_DECLARE_METATYPE(HotKeyApproval)

namespace {
// Handed to offersAdd() beside the 0 shortcuts already added, so there is still something left to
// add. It is a fixed number here, not read from the program's own table.
constexpr int gnomeShortcuts = 7;

// isVisibleTo() tells whether the widget would show once its window does. That makes the answer
// meaningful for a section whose window is not shown, where isVisible() would be false for every
// child.
bool shown(QWidget *w)
{
    return w->isVisibleTo(w->window());
}
} // namespace

class TestHotKeySection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sectionInEachState_data();
    void sectionInEachState();
};

void TestHotKeySection::sectionInEachState_data()
{
    QTest::addColumn<HotKeyApproval>("approval");
    // Selects the wording, not the session: the two pending rows differ in this flag alone, and
    // the note names GNOME's dialog in one and just the desktop in the other.
    QTest::addColumn<bool>("gnomeDesktop");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("askAgain");
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("screenshot");
    QTest::newRow("GNOME's dialog is up")
        << HotKeyApproval::Pending << true
        << "Hot keys: waiting for you to approve the shortcuts in GNOME's dialog." << false << false
        << "hotkeys-pending.png";
    QTest::newRow("another desktop still to confirm")
        << HotKeyApproval::Pending << false
        << "Hot keys: waiting for the desktop to confirm the shortcuts." << false << false
        << QString();
    // The note lists the actions in another order than the ids: play or pause comes first here,
    // while id 1 belongs to show or hide. A mix-up of ids and actions would therefore change the
    // text.
    QTest::newRow("approved")
        << HotKeyApproval::Approved << true
        << "Hot keys as set in the desktop's settings: play or pause Ctrl+Alt+P · show or hide the "
           "prompter Ctrl+Alt+H · back to the start Ctrl+Alt+R · next paragraph Ctrl+Alt+Right · "
           "previous paragraph Ctrl+Alt+Left · faster Ctrl+Alt+Up · slower Ctrl+Alt+Down · "
           "next marker Ctrl+Alt+] · previous marker Ctrl+Alt+[."
        << false << false << "hotkeys-approved.png";
    QTest::newRow("refused in GNOME's dialog")
        << HotKeyApproval::Refused << true
        << "Hot keys: the shortcuts were not approved in GNOME's dialog, so they do not work. Ask "
           "again to see the dialog once more, or add them to GNOME's keyboard settings."
        << true << true << "hotkeys-refused.png";
    QTest::newRow("the portal went away")
        << HotKeyApproval::Unanswered << true
        << "Hot keys: the desktop's portal stopped before it answered, so they do not work. Ask "
           "again once it runs."
        << true << true << QString();
}

void TestHotKeySection::sectionInEachState()
{
    QFETCH(HotKeyApproval, approval);
    QFETCH(bool, gnomeDesktop);
    QFETCH(QString, note);
    QFETCH(bool, askAgain);
    QFETCH(bool, add);
    QFETCH(QString, screenshot);

    // A GNOME 48 session: the portal binds the keys, GNOME's keyboard
    // settings are there to fall back on, none of its shortcuts added yet.
    DesktopNote::State state;
    state.wayland = state.gnome = true;
    state.hotKeys = QStringLiteral("portal");
    state.approval = approval;
    state.gnomeDesktop = gnomeDesktop;
    const QStringList given{"Ctrl+Alt+H",    "Ctrl+Alt+P", "Ctrl+Alt+Up",
                            "Ctrl+Alt+Down", "Ctrl+Alt+R", "Ctrl+Alt+Right",
                            "Ctrl+Alt+Left", "Ctrl+Alt+]", "Ctrl+Alt+["};
    // Ids count from 1 and the list from 0: id 1 takes Ctrl+Alt+H and id 9 takes Ctrl+Alt+[. In
    // the other states nothing is assigned.
    if (approval == HotKeyApproval::Approved)
        for (quint32 id = 1; id <= quint32(given.size()); ++id)
            state.assigned.insert(id, given[int(id) - 1]);

    // Both counters are captured by reference, so they are declared ahead of the section and
    // outlive it.
    int asked = 0;
    int added = 0;
    HotKeySection section(
        [&added] {
            ++added;
            return QString();
        },
        {});
    section.setAskAgainAction([&asked] { ++asked; });
    // The text and both offers are worked out by DesktopNote from one state, so a row checks the
    // decision as well as its display.
    section.setDesktopNote(DesktopNote::text(state),
                           DesktopNote::offersAdd(state, 0, gnomeShortcuts), false,
                           DesktopNote::offersAskAgain(state));
    // The layout gives the height the content needs at 640 pixels, which leaves room for a wrapped
    // note in the picture.
    section.resize(640, section.layout()->totalHeightForWidth(640));
    section.show();

    QVERIFY(shown(section.desktopNote()));
    QCOMPARE(section.desktopNote()->text(), note);
    QCOMPARE(shown(section.askAgainButton()), askAgain);
    QCOMPARE(shown(section.addShortcutsButton()), add);
    QVERIFY(!shown(section.removeShortcutsButton()));
    // Pictures are a by-product: without the variable, or in a row with no file name, the step is
    // skipped.
    const QString shots = qEnvironmentVariable("SOLVANE_SCREENSHOTS");
    if (!shots.isEmpty() && !screenshot.isEmpty())
        section.grab().save(shots + u'/' + screenshot);

    if (askAgain) {
        // Asked once; the button goes until the desktop answers.
        section.askAgainButton()->click();
        QCOMPARE(asked, 1);
        QVERIFY(!shown(section.askAgainButton()));
    }
    // Without an action to run, asking again is never offered.
    HotKeySection bare({}, {});
    // The offer is passed as true whatever the state, so the missing action alone must keep the
    // button hidden.
    bare.setDesktopNote(DesktopNote::text(state), false, false, true);
    QVERIFY(!shown(bare.askAgainButton()));
    // Neither showing the note nor asking again may run the action that adds shortcuts.
    QCOMPARE(added, 0);
}

QTEST_MAIN(TestHotKeySection)
#include "tst_hotkeysection.moc"
