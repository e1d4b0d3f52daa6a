// Telling a Wayland session from Qt's platform, and the platform asked for.
#include <QtTest>

#include "platform/desktopsession.h"

// Hands DesktopSession environments built by each test in place of the process's own. The
// environment first gives a kind of session, and together with the layer-shell flag it gives the
// platform list to ask Qt for. The panel notes are checked by key words only, so their wording may
// change around those words. Test data sits in the _data functions, one row per case.
class TestDesktopSession : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sessionAndPlatform_data();
    void sessionAndPlatform();
    void panelNoteSaysWhatCannotBePromised();
    void gnomeAmongTheDesktopNames_data();
    void gnomeAmongTheDesktopNames();
};

void TestDesktopSession::sessionAndPlatform_data()
{
    // Environment as NAME=value pairs; "-" for an unset variable.
    QTest::addColumn<QStringList>("env");
    QTest::addColumn<QString>("session");
    // Empty where preferredPlatform() has nothing to ask for.
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<bool>("layerShell"); // the compositor offers layer surfaces
    QTest::newRow("X11") << QStringList{"DISPLAY=:0"} << "x11" << QByteArray() << false;
    // Qt tries the platforms of such a list in order, so "xcb;wayland" means XWayland first and
    // native Wayland if that fails.
    QTest::newRow("Wayland with XWayland") << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"}
                                           << "wayland" << QByteArray("xcb;wayland") << false;
    QTest::newRow("session type only") << QStringList{"XDG_SESSION_TYPE=wayland", "DISPLAY=:1"}
                                       << "wayland" << QByteArray("xcb;wayland") << false;
    QTest::newRow("without XWayland")
        << QStringList{"WAYLAND_DISPLAY=wayland-0"} << "wayland" << QByteArray() << false;
    // A set QT_QPA_PLATFORM yields an empty result, not a copy of its value.
    QTest::newRow("the user's choice stands")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM=wayland"}
        << "wayland" << QByteArray() << false;
    // WAYLAND_DISPLAY is set but empty here and must not count as a Wayland session.
    QTest::newRow("X11 session type with a stray variable")
        << QStringList{"XDG_SESSION_TYPE=x11", "DISPLAY=:0", "WAYLAND_DISPLAY="} << "x11"
        << QByteArray() << false;
    QTest::newRow("layer surfaces: native Wayland first")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0"} << "wayland"
        << QByteArray("wayland;xcb") << true;
    // Unlike the row without layer surfaces, a missing DISPLAY does not empty the list.
    QTest::newRow("layer surfaces without XWayland")
        << QStringList{"WAYLAND_DISPLAY=wayland-0"} << "wayland" << QByteArray("wayland;xcb")
        << true;
    QTest::newRow("layer surfaces, the user's choice stands")
        << QStringList{"WAYLAND_DISPLAY=wayland-0", "DISPLAY=:0", "QT_QPA_PLATFORM=xcb"}
        << "wayland" << QByteArray() << true;
}

void TestDesktopSession::sessionAndPlatform()
{
    QFETCH(QStringList, env);
    QFETCH(QString, session);
    QFETCH(QByteArray, platform);
    QFETCH(bool, layerShell);
    QProcessEnvironment e;
    // Splits at the first equals sign only, so a value may contain more of them;
    // "WAYLAND_DISPLAY=" inserts the variable with an empty value.
    for (const QString &pair : env)
        e.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    QCOMPARE(DesktopSession::name(DesktopSession::kindOf(e)), session);
    QCOMPARE(DesktopSession::preferredPlatform(e, layerShell), platform);
}

void TestDesktopSession::gnomeAmongTheDesktopNames_data()
{
    QTest::addColumn<QString>("desktops");
    QTest::addColumn<bool>("gnome");
    QTest::newRow("GNOME") << "GNOME" << true;
    QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME" << true;
    QTest::newRow("classic session") << "GNOME-Classic:GNOME" << true;
    // XDG_CURRENT_DESKTOP is a colon-separated list whose entries must match whole: "ubuntu:GNOME"
    // counts, this one does not.
    QTest::newRow("a name containing it is another desktop") << "GNOME-Flashback" << false;
    QTest::newRow("KDE") << "KDE" << false;
    QTest::newRow("unset") << QString() << false;
}

void TestDesktopSession::gnomeAmongTheDesktopNames()
{
    QFETCH(QString, desktops);
    QFETCH(bool, gnome);
    QProcessEnvironment e;
    // A null string leaves the variable out altogether, which is not the same as setting it to
    // nothing.
    if (!desktops.isNull())
        e.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktops);
    QCOMPARE(DesktopSession::isGnome(e), gnome);
}

void TestDesktopSession::panelNoteSaysWhatCannotBePromised()
{
    using DesktopSession::Kind;
    QCOMPARE(DesktopSession::panelNote(Kind::X11, "xcb", false), QString());
    QVERIFY(DesktopSession::panelNote(Kind::Wayland, "xcb", false).contains("XWayland"));
    // The third argument decides between two notes for native Wayland: true names QT_QPA_PLATFORM,
    // false blames the missing XWayland. With the fourth set as well, the note promises that the
    // panel never takes the focus.
    const QString chosen = DesktopSession::panelNote(Kind::Wayland, "wayland", true);
    QVERIFY(chosen.contains("QT_QPA_PLATFORM") && chosen.contains("focus"));
    const QString fallback = DesktopSession::panelNote(Kind::Wayland, "wayland", false);
    QVERIFY(fallback.contains("XWayland is not available") && fallback.contains("focus"));
    const QString layer = DesktopSession::panelNote(Kind::Wayland, "wayland", false, true);
    QVERIFY(layer.contains("layer") && layer.contains("never takes the focus"));
}

// Needs no display, since only a QCoreApplication is created.
QTEST_GUILESS_MAIN(TestDesktopSession)
#include "tst_desktopsession.moc"
