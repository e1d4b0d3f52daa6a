// GNOME custom keyboard shortcuts through GSettings, on GSettings' in-memory
// backend over the installed GNOME schemas: what is written, what is left
// alone, and that removing gives back the user's list as it was.
#include <QtTest>

#include <array>

#include <gio/gio.h>

#include "platform/gnome/gnomeshortcuts.h"

namespace {

// Runs GnomeShortcuts' add() and remove() and compares the outcome they report with what is then
// stored in GSettings. A shortcut lives in two places: its path in the media-keys list, and its
// name, command and binding in an entry at that path. The helpers read and write both through
// settings objects of their own, which share one in-memory store with the code under test. main()
// must choose that backend before GSettings is first used, and init() clears the store's list and
// low-numbered entries before each test.
constexpr const char *mediaKeys = "org.gnome.settings-daemon.plugins.media-keys";
// This schema has no path of its own, so each use must supply one, made of base and "customN/".
constexpr const char *entrySchema =
    "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
const QString base =
    QStringLiteral("/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/");

// Reads through a fresh settings object, so it sees what the code under test has just written. The
// array ends with a null pointer and belongs to the caller.
QStringList list()
{
    GSettings *s = g_settings_new(mediaKeys);
    QStringList out;
    gchar **v = g_settings_get_strv(s, "custom-keybindings");
    for (gchar **p = v; *p; ++p)
        out << QString::fromUtf8(*p);
    g_strfreev(v);
    g_object_unref(s);
    return out;
}

// Tells a list never set from one set to empty, which list() cannot do where the default is empty
// too: the user value is null only when unset.
bool listIsDefault()
{
    GSettings *s = g_settings_new(mediaKeys);
    GVariant *user = g_settings_get_user_value(s, "custom-keybindings");
    const bool isDefault = user == nullptr;
    if (user)
        g_variant_unref(user);
    g_object_unref(s);
    return isDefault;
}

// Passing no paths stores an explicitly empty list; only g_settings_reset() makes it unset again.
void setList(const QStringList &paths)
{
    GSettings *s = g_settings_new(mediaKeys);
    QList<QByteArray> bytes;
    std::vector<const gchar *> ptrs;
    for (const QString &p : paths)
        bytes << p.toUtf8();
    // The pointers refer to text owned by bytes, which must live until the call below has stored
    // it; the array must end with a null pointer.
    for (const QByteArray &b : bytes)
        ptrs.push_back(b.constData());
    ptrs.push_back(nullptr);
    g_settings_set_strv(s, "custom-keybindings", ptrs.data());
    g_object_unref(s);
}

// A key that was never set gives the schema's default. The path must begin and end with a slash,
// or GLib aborts the process.
QString entry(const QString &path, const char *key)
{
    GSettings *s = g_settings_new_with_path(entrySchema, path.toUtf8().constData());
    gchar *v = g_settings_get_string(s, key);
    const QString out = QString::fromUtf8(v);
    g_free(v);
    g_object_unref(s);
    return out;
}

// Fills in the entry only; GNOME's list does not name it until setList() does.
void setEntry(const QString &path, const QString &name, const QString &command,
              const QString &binding)
{
    GSettings *s = g_settings_new_with_path(entrySchema, path.toUtf8().constData());
    g_settings_set_string(s, "name", name.toUtf8().constData());
    g_settings_set_string(s, "command", command.toUtf8().constData());
    g_settings_set_string(s, "binding", binding.toUtf8().constData());
    g_object_unref(s);
}

void resetAll()
{
    GSettings *s = g_settings_new(mediaKeys);
    g_settings_reset(s, "custom-keybindings");
    g_object_unref(s);
    // Covers custom0 to custom11. With two entries of the user's, nine new ones reach custom10 at
    // most.
    for (int n = 0; n < 12; ++n)
        for (const char *key : {"name", "command", "binding"}) {
            GSettings *e = g_settings_new_with_path(
                entrySchema, (base + QStringLiteral("custom%1/").arg(n)).toUtf8().constData());
            g_settings_reset(e, key);
            g_object_unref(e);
        }
}

} // namespace

class TestGnomeShortcuts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Skipping in initTestCase() skips every test of the class.
        if (!GnomeShortcuts::available())
            QSKIP("GNOME's keyboard-settings schema is not installed");
    }
    void init() { resetAll(); }

    void normalisedAccelerator_data();
    void normalisedAccelerator();
    void addAppendsAfterTheUsersEntriesAndNamesConflicts();
    void addingTwiceAddsNothing();
    void speedKeysFallBackWhereWorkspacesTakeTheArrows();
    void removeRestoresTheEarlierList();
    void removeFromAnUnsetListLeavesItUnset();
    void malformedPathsInTheListAreLeftAlone();
};

void TestGnomeShortcuts::normalisedAccelerator_data()
{
    // The rows compare two spellings rather than fix the normal form: aliases of a modifier, the
    // order of modifiers and the key's case must not matter.
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::newRow("primary is control") << "<Primary><Alt>p"
                                        << "<Control><Alt>p" << true;
    QTest::newRow("order and case") << "<Alt><Ctrl>P"
                                    << "<Control><Alt>p" << true;
    QTest::newRow("extra shift") << "<Control><Alt><Shift>Up"
                                 << "<Control><Alt>Up" << false;
    QTest::newRow("other key") << "<Control><Alt>Down"
                               << "<Control><Alt>Up" << false;
    QTest::newRow("mod1 is alt") << "<Control><Mod1>r"
                                 << "<Control><Alt>r" << true;
    QTest::newRow("empty is no binding") << ""
                                         << "" << true;
}

void TestGnomeShortcuts::normalisedAccelerator()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QCOMPARE(GnomeShortcuts::normalisedAccelerator(a) == GnomeShortcuts::normalisedAccelerator(b),
             same);
    // Two empty inputs would compare equal whatever they became, so the result itself is checked
    // here.
    if (a.isEmpty())
        QCOMPARE(GnomeShortcuts::normalisedAccelerator(a), QString());
}

void TestGnomeShortcuts::addAppendsAfterTheUsersEntriesAndNamesConflicts()
{
    // The user's own entries, with a gap in the numbering; "Screenshot" holds
    // Control+Alt+R, which must not be taken.
    const QStringList users{base + "custom2/", base + "custom0/"};
    // Spelled with Primary on purpose: the clash with Control+Alt+R shows only after both are
    // normalised.
    setEntry(users[0], "Screenshot", "gnome-screenshot", "<Primary><Alt>r");
    setEntry(users[1], "Terminal", "foot", "<Control><Alt>t");
    setList(users);

    const GnomeShortcuts::Outcome outcome = GnomeShortcuts::add("/opt/my tools/solvane");
    QVERIFY(outcome.added.contains("Control+Alt+P"));
    QVERIFY(outcome.added.contains("Control+Alt+H"));
    QVERIFY(!outcome.added.contains("Control+Alt+R"));
    QVERIFY(outcome.conflicts.contains("Control+Alt+R (used by “Screenshot”)"));
    // Each of the nine shortcuts is either added or reported as a conflict; none is dropped
    // silently.
    QCOMPARE(outcome.added.size() + outcome.conflicts.size(), 9);
    QVERIFY(outcome.message().contains("Control+Alt+R (used by “Screenshot”)"));

    const QStringList now = list();
    // The user's entries keep their places and their order, custom2 before custom0; new ones come
    // after them.
    QCOMPARE(now.mid(0, 2), users);
    QCOMPARE(now.size(), 2 + outcome.added.size());
    QCOMPARE(now[2], base + "custom1/"); // the first free number, as GNOME picks it
    QCOMPARE(now[3], base + "custom3/");
    QCOMPARE(entry(now[2], "name"), QStringLiteral("Solvane: play or pause"));
    // Without the quotes the space would end the program's name at "/opt/my".
    QCOMPARE(entry(now[2], "command"), QStringLiteral("'/opt/my tools/solvane' --play-pause"));
    QCOMPARE(entry(now[2], "binding"), QStringLiteral("<Control><Alt>p"));
    // The user's binding keeps its own spelling; normalising is for comparison only.
    QCOMPARE(entry(users[0], "binding"), QStringLiteral("<Primary><Alt>r"));
    // The user's two entries are not counted.
    QCOMPARE(GnomeShortcuts::installedCount(), outcome.added.size());
}

void TestGnomeShortcuts::addingTwiceAddsNothing()
{
    const GnomeShortcuts::Outcome first = GnomeShortcuts::add("solvane");
    QVERIFY(!first.added.isEmpty());
    const QStringList after = list();
    const GnomeShortcuts::Outcome second = GnomeShortcuts::add("solvane");
    QCOMPARE(second.added, QStringList());
    // The second run must recognise its own entries, not report their keys as taken.
    QCOMPARE(second.kept, first.added);
    QCOMPARE(list(), after);
}

void TestGnomeShortcuts::speedKeysFallBackWhereWorkspacesTakeTheArrows()
{
    // GNOME's defaults give Control+Alt and the four arrows to the workspaces.
    const GnomeShortcuts::Outcome outcome = GnomeShortcuts::add("solvane");
    QVERIFY(outcome.added.contains("Control+Alt+Page Up"));
    QVERIFY(outcome.added.contains("Control+Alt+Page Down"));
    QVERIFY(outcome.added.contains("Control+Alt+Period"));
    QVERIFY(outcome.added.contains("Control+Alt+]"));
    QVERIFY(outcome.added.contains("Control+Alt+Comma"));
    // Each occupied key found a substitute, so nothing counts as a conflict; the message tells
    // which key stands in for which.
    QCOMPARE(outcome.conflicts, QStringList());
    QVERIFY(outcome.message().contains(
        "Control+Alt+Page Up for faster (Control+Alt+Up is used by “Switch to workspace above”)"));
    const auto bindings = GnomeShortcuts::installedBindings();
    QVERIFY(bindings.contains(
        qMakePair(QStringLiteral("--faster"), QStringLiteral("Control+Alt+Page Up"))));
    QVERIFY(bindings.contains(
        qMakePair(QStringLiteral("--slower"), QStringLiteral("Control+Alt+Page Down"))));
    // Substitutes are recognised on a second run as well, though the arrows remain the first
    // choice.
    QCOMPARE(GnomeShortcuts::add("solvane").kept, outcome.added);

    // Where the user has given the arrows up, they are taken after all.
    GnomeShortcuts::remove();
    GSettings *wm = g_settings_new("org.gnome.desktop.wm.keybindings");
    // An array holding only the terminator is an empty list, which switches the key off; a reset
    // would bring the default back.
    const gchar *none[] = {nullptr};
    const std::array<const char *, 4> workspaceKeys{
        "switch-to-workspace-up", "switch-to-workspace-down", "switch-to-workspace-left",
        "switch-to-workspace-right"};
    for (const char *key : workspaceKeys)
        g_settings_set_strv(wm, key, none);
    const GnomeShortcuts::Outcome free = GnomeShortcuts::add("solvane");
    // Reset before the checks, because a failing QVERIFY leaves the function at once and
    // resetAll() does not touch these keys.
    for (const char *key : workspaceKeys)
        g_settings_reset(wm, key);
    g_object_unref(wm);
    QVERIFY(free.added.contains("Control+Alt+Up"));
    QVERIFY(free.added.contains("Control+Alt+Down"));
    QVERIFY(free.added.contains("Control+Alt+Right"));
    QCOMPARE(free.instead, QStringList());
}

void TestGnomeShortcuts::removeRestoresTheEarlierList()
{
    const QStringList users{base + "custom0/", base + "custom5/"};
    setEntry(users[0], "Terminal", "foot", "<Control><Alt>t");
    setEntry(users[1], "Mail", "thunderbird", "<Super>m");
    setList(users);
    const GnomeShortcuts::Outcome added = GnomeShortcuts::add("solvane");
    // An entry the user made after adding stays, in its place.
    const QString later = base + "custom19/";
    // Number 19 lies beyond those add() reaches here, so the entry cannot collide with one of
    // them.
    setEntry(later, "Notes", "gedit", "<Super>n");
    setList(list() << later);

    const GnomeShortcuts::Outcome removed = GnomeShortcuts::remove();
    QCOMPARE(removed.removed.size(), added.added.size());
    QCOMPARE(list(), users + QStringList{later});
    // custom0 and custom5 are the user's, so custom1 was the first number add() filled.
    QCOMPARE(entry(base + "custom1/", "command"), QString()); // cleared, not left behind
    QCOMPARE(entry(users[1], "command"), QStringLiteral("thunderbird"));
    QCOMPARE(GnomeShortcuts::installedCount(), 0);
    QCOMPARE(GnomeShortcuts::remove().removed, QStringList());
}

void TestGnomeShortcuts::removeFromAnUnsetListLeavesItUnset()
{
    QVERIFY(listIsDefault());
    GnomeShortcuts::add("solvane");
    QVERIFY(!listIsDefault());
    GnomeShortcuts::remove();
    // Writing back an empty list would leave a user value behind; the list has to be reset.
    QVERIFY(listIsDefault());
}

void TestGnomeShortcuts::malformedPathsInTheListAreLeftAlone()
{
    // GSettings aborts on such a path if it is ever opened.
    const QStringList users{QStringLiteral("not-a-path"), base + "custom0"};
    setList(users);
    GnomeShortcuts::add("solvane");
    // Getting this far already shows that neither path was opened, since that would have ended the
    // process.
    QCOMPARE(list().mid(0, 2), users);
    GnomeShortcuts::remove();
    QCOMPARE(list(), users);
}

int main(int argc, char **argv)
{
    // Nothing reaches the user's (or the machine's) real settings.
    qputenv("GSETTINGS_BACKEND", "memory");
    QCoreApplication app(argc, argv);
    TestGnomeShortcuts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gnomeshortcuts.moc"
