/*
 * Edits GNOME's custom keybindings, kept as one list of paths plus a name, a command and a binding
 * stored at each path. add() and remove() walk the list, tell this application's entries from
 * others by parsing their commands, and return an Outcome that message() turns into text. GIO is
 * reached through function pointers that gio() resolves once, so available() has to succeed before
 * settings objects are created. Combinations are compared in the form normalisedAccelerator()
 * gives, since GNOME accepts several spellings of one. New entries are filled in before the list
 * that names them is written.
 */
#include "platform/gnome/gnomeshortcuts.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>
#include <QList>
#include <QRegularExpression>

#include <gio/gio.h>

#include "core/useractions.h"

#include <memory>
#include <type_traits>
#include <vector>

namespace GnomeShortcuts {

namespace {

constexpr const char *mediaKeysSchema = "org.gnome.settings-daemon.plugins.media-keys";
// This schema is relocatable: it has no path of its own, so each entry is opened with
// settings_new_with_path().
constexpr const char *entrySchema =
    "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr const char *listKey = "custom-keybindings";
// freeEntryPath() appends a number and a slash, as in "custom0/".
constexpr const char *entryPathPrefix =
    "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom";

// Where GNOME keeps its own key bindings, searched for combinations in use.
constexpr std::array<const char *, 5> bindingSchemas{
    "org.gnome.desktop.wm.keybindings", "org.gnome.shell.keybindings",
    "org.gnome.mutter.keybindings", "org.gnome.mutter.wayland.keybindings", mediaKeysSchema};

// GIO is opened the first time GNOME's settings are asked for, not linked:
// it and the libraries it pulls in would be loaded, and their symbols bound,
// at every start, and only GNOME sessions ever use it. Its types and macros
// come from its headers; glib's own functions are linked, as Qt loads glib.
struct Gio {
    decltype(&::g_object_unref) object_unref = nullptr;
    decltype(&::g_settings_get_string) settings_get_string = nullptr;
    decltype(&::g_settings_get_strv) settings_get_strv = nullptr;
    decltype(&::g_settings_get_value) settings_get_value = nullptr;
    decltype(&::g_settings_new) settings_new = nullptr;
    decltype(&::g_settings_new_with_path) settings_new_with_path = nullptr;
    decltype(&::g_settings_reset) settings_reset = nullptr;
    decltype(&::g_settings_schema_get_key) settings_schema_get_key = nullptr;
    decltype(&::g_settings_schema_key_get_summary) settings_schema_key_get_summary = nullptr;
    decltype(&::g_settings_schema_key_unref) settings_schema_key_unref = nullptr;
    decltype(&::g_settings_schema_list_keys) settings_schema_list_keys = nullptr;
    decltype(&::g_settings_schema_source_get_default) settings_schema_source_get_default = nullptr;
    decltype(&::g_settings_schema_source_lookup) settings_schema_source_lookup = nullptr;
    decltype(&::g_settings_schema_unref) settings_schema_unref = nullptr;
    decltype(&::g_settings_set_string) settings_set_string = nullptr;
    decltype(&::g_settings_set_strv) settings_set_strv = nullptr;
    decltype(&::g_settings_sync) settings_sync = nullptr;
    // True only when every pointer above was resolved; lookup() tests it before it calls through
    // any of them.
    bool loaded = false;
};

// Runs the loading once and keeps the result for the life of the process. A failure is kept too,
// so a missing library is not tried again.
const Gio &gio()
{
    static const Gio opened = [] {
        Gio g;
        // The 0 is the library's major version, so the runtime file is found without the
        // development package's plain name. QLibrary does not unload when it is destroyed, so the
        // pointers stay valid after this local goes away.
        QLibrary library(QStringLiteral("gio-2.0"), 0);
        if (!library.load())
            return g;
        bool all = true;
        // Each pointer's own type is deduced from the member passed in, so the cast always matches
        // the declaration in GIO's header. One missing symbol leaves `all` false for good.
        const auto resolve = [&library, &all](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                library.resolve(name));
            all = all && function;
        };
        resolve(g.object_unref, "g_object_unref");
        resolve(g.settings_get_string, "g_settings_get_string");
        resolve(g.settings_get_strv, "g_settings_get_strv");
        resolve(g.settings_get_value, "g_settings_get_value");
        resolve(g.settings_new, "g_settings_new");
        resolve(g.settings_new_with_path, "g_settings_new_with_path");
        resolve(g.settings_reset, "g_settings_reset");
        resolve(g.settings_schema_get_key, "g_settings_schema_get_key");
        resolve(g.settings_schema_key_get_summary, "g_settings_schema_key_get_summary");
        resolve(g.settings_schema_key_unref, "g_settings_schema_key_unref");
        resolve(g.settings_schema_list_keys, "g_settings_schema_list_keys");
        resolve(g.settings_schema_source_get_default, "g_settings_schema_source_get_default");
        resolve(g.settings_schema_source_lookup, "g_settings_schema_source_lookup");
        resolve(g.settings_schema_unref, "g_settings_schema_unref");
        resolve(g.settings_set_string, "g_settings_set_string");
        resolve(g.settings_set_strv, "g_settings_set_strv");
        resolve(g.settings_sync, "g_settings_sync");
        g.loaded = all;
        return g;
    }();
    return opened;
}

// unique_ptr calls its deleter only for a non-null pointer, so object_unref is not reached when
// GIO failed to load and no object was created.
struct GObjectDeleter {
    void operator()(gpointer p) const { gio().object_unref(p); }
};
using Settings = std::unique_ptr<GSettings, GObjectDeleter>;

struct SchemaDeleter {
    void operator()(GSettingsSchema *s) const { gio().settings_schema_unref(s); }
};
using Schema = std::unique_ptr<GSettingsSchema, SchemaDeleter>;

// Returns null for a schema that is not installed. Callers need this test first because
// g_settings_new() aborts the process on an unknown schema.
Schema lookup(const char *id)
{
    if (!gio().loaded)
        return {};
    GSettingsSchemaSource *source = gio().settings_schema_source_get_default();
    // The default source is null when the system has no compiled schemas at all. TRUE extends the
    // search to the parent sources, such as the system's behind the user's own.
    return Schema(source ? gio().settings_schema_source_lookup(source, id, TRUE) : nullptr);
}

QStringList readStrv(GSettings *settings, const char *key)
{
    QStringList out;
    // The caller owns both the array and its strings, so g_strfreev() releases them together once
    // they are copied.
    gchar **values = gio().settings_get_strv(settings, key);
    for (gchar **v = values; v && *v; ++v)
        out << QString::fromUtf8(*v);
    g_strfreev(values);
    return out;
}

void writeStrv(GSettings *settings, const char *key, const QStringList &values)
{
    // The byte arrays own the text that `pointers` refers to, so they have to outlive the
    // settings_set_strv() call.
    QList<QByteArray> bytes;
    for (const QString &v : values)
        bytes << v.toUtf8();
    std::vector<const gchar *> pointers;
    for (const QByteArray &b : bytes)
        pointers.push_back(b.constData());
    // GLib finds the end of a string array by its null element; an empty list is passed as that
    // element alone.
    pointers.push_back(nullptr);
    gio().settings_set_strv(settings, key, pointers.data());
}

QString readString(GSettings *settings, const char *key)
{
    // entryAt() gives null for a malformed path, and this turns it into an empty string, so
    // callers can read an entry without checking it first.
    if (!settings)
        return {};
    gchar *value = gio().settings_get_string(settings, key);
    QString out = QString::fromUtf8(value);
    g_free(value);
    return out;
}

Settings entryAt(const QString &path)
{
    // GSettings aborts the process on a malformed path; a hand-edited list
    // may hold one, which then counts as someone else's entry.
    static const QRegularExpression valid(QStringLiteral("^(/[A-Za-z0-9_.-]+)+/$"));
    // "/a/b/" passes; "a/b/", "/a//b/" and "/a/b" do not.
    if (!valid.match(path).hasMatch())
        return {};
    // The entry schema has to be installed by now, or GSettings aborts; add(), remove() and
    // installedBindings() check available() before they get here.
    return Settings(gio().settings_new_with_path(entrySchema, path.toUtf8().constData()));
}

// The option of this application a command runs ("--play-pause"), or empty
// when the command is someone else's.
QString ownOption(const QString &command)
{
    gchar **argv = nullptr;
    gint argc = 0;
    // An empty command or an unclosed quote fails to parse. Nothing is allocated then, so there is
    // nothing to free.
    if (!g_shell_parse_argv(command.toUtf8().constData(), &argc, &argv, nullptr))
        return {};
    QString option;
    // Exactly a program and one option are accepted, and the program is judged by its file name.
    // "/usr/bin/solvane --play-pause" is ours whatever the directory, while the same command with
    // a further argument is left to its owner.
    if (argc == 2 && QFileInfo(QString::fromUtf8(argv[0])).fileName() == QLatin1String("solvane")) {
        const QString candidate = QString::fromUtf8(argv[1]);
        // An option that table() does not offer counts as someone else's, so remove() leaves such
        // an entry alone.
        for (const Shortcut &s : table())
            if (candidate == s.option)
                option = candidate;
    }
    g_strfreev(argv);
    return option;
}

// Builds the command that ownOption() later has to recognise, so the quoting must survive
// g_shell_parse_argv(). "/opt/my app/solvane" is put in single quotes because of the space;
// "/usr/bin/solvane" stays as it is.
QString commandFor(const QString &program, const QString &option)
{
    gchar *quoted = g_shell_quote(program.toUtf8().constData());
    // Plain names stay unquoted, as a person would type them.
    const QString prog = program.contains(QRegularExpression(QStringLiteral("[^A-Za-z0-9_./-]")))
                             ? QString::fromUtf8(quoted)
                             : program;
    g_free(quoted);
    return prog + u' ' + option;
}

// Who already uses each combination: GNOME's own bindings by their summary,
// custom entries by their name.
QHash<QString, QString> combinationsInUse(const QStringList &otherEntries)
{
    QHash<QString, QString> used;
    // The first owner noted for a combination stays. GNOME's own schemas are read before the
    // custom entries, so a conflict names GNOME's binding when both hold it. Unset bindings
    // normalise to nothing and are passed over.
    auto note = [&used](const QString &accel, const QString &owner) {
        const QString key = normalisedAccelerator(accel);
        if (!key.isEmpty() && !used.contains(key))
            used.insert(key, owner);
    };
    for (const char *id : bindingSchemas) {
        // The schemas differ between GNOME versions, and one that is absent is skipped rather than
        // opened.
        const Schema schema = lookup(id);
        if (!schema)
            continue;
        const Settings settings(gio().settings_new(id));
        gchar **keys = gio().settings_schema_list_keys(schema.get());
        for (gchar **k = keys; k && *k; ++k) {
            // This key holds entry paths, not combinations, and the entries are read separately
            // below.
            if (qstrcmp(*k, listKey) == 0)
                continue;
            GSettingsSchemaKey *key = gio().settings_schema_get_key(schema.get(), *k);
            const char *summary = gio().settings_schema_key_get_summary(key);
            // A key without a summary is named by its key name, so the conflict message still has
            // an owner to show.
            const QString owner = summary ? QString::fromUtf8(summary) : QString::fromUtf8(*k);
            GVariant *value = gio().settings_get_value(settings.get(), *k);
            // Most bindings are lists of alternatives and some are single strings; values of other
            // types hold no combination and are ignored.
            if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING_ARRAY)) {
                gsize n = 0;
                const gchar **items = g_variant_get_strv(value, &n);
                for (gsize i = 0; i < n; ++i)
                    note(QString::fromUtf8(items[i]), owner);
                // g_variant_get_strv() allocates only the array, while the strings belong to
                // `value`. Hence g_free() rather than g_strfreev(), and the items are used before
                // `value` is released.
                g_free(items);
            } else if (g_variant_is_of_type(value, G_VARIANT_TYPE_STRING)) {
                note(QString::fromUtf8(g_variant_get_string(value, nullptr)), owner);
            }
            g_variant_unref(value);
            gio().settings_schema_key_unref(key);
        }
        g_strfreev(keys);
    }
    for (const QString &path : otherEntries) {
        const Settings entry = entryAt(path);
        note(readString(entry.get(), "binding"), readString(entry.get(), "name"));
    }
    return used;
}

// Gives the lowest numbered path that is neither on the list nor in use. With custom0 and custom2
// listed it returns custom1, provided nothing is stored there.
QString freeEntryPath(const QStringList &list)
{
    for (int n = 0;; ++n) {
        const QString path = QLatin1String(entryPathPrefix) + QString::number(n) + u'/';
        if (list.contains(path))
            continue;
        // Skip leftovers of an entry taken off the list without being cleared.
        const Settings entry = entryAt(path);
        // A leftover name alone does not keep a path occupied; add() overwrites it.
        if (readString(entry.get(), "command").isEmpty() &&
            readString(entry.get(), "binding").isEmpty())
            return path;
    }
}

} // namespace

// Letters and digits are computed, as Qt numbers them in sequence: Key_P lies 15 after Key_A,
// which gives "p". Other keys need a row in `names`.
QString accelerator(Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    QString name;
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        name = QChar(u'a' + (key - Qt::Key_A));
    else if (key >= Qt::Key_0 && key <= Qt::Key_9)
        name = QChar(u'0' + (key - Qt::Key_0));
    else {
        static const QHash<int, QString> names{
            {Qt::Key_Up, QStringLiteral("Up")},
            {Qt::Key_Down, QStringLiteral("Down")},
            {Qt::Key_Left, QStringLiteral("Left")},
            {Qt::Key_Right, QStringLiteral("Right")},
            {Qt::Key_PageUp, QStringLiteral("Page_Up")},
            {Qt::Key_PageDown, QStringLiteral("Page_Down")},
            {Qt::Key_Period, QStringLiteral("period")},
            {Qt::Key_Comma, QStringLiteral("comma")},
            {Qt::Key_BracketLeft, QStringLiteral("bracketleft")},
            {Qt::Key_BracketRight, QStringLiteral("bracketright")},
        };
        name = names.value(key);
    }
    // Without a key name the result is empty, never a bare row of modifiers.
    if (name.isEmpty())
        return {};
    QString out;
    if (modifiers & Qt::ControlModifier)
        out += QLatin1String("<Control>");
    if (modifiers & Qt::AltModifier)
        out += QLatin1String("<Alt>");
    if (modifiers & Qt::ShiftModifier)
        out += QLatin1String("<Shift>");
    if (modifiers & Qt::MetaModifier)
        out += QLatin1String("<Super>");
    return out + name;
}

const QList<Shortcut> &table()
{
    // GNOME 43 to 48 switch workspaces with Control+Alt and the arrows; the
    // hot keys' fallbacks (Page Up and Down, period and comma) are bound to
    // nothing there.
    static const QList<Shortcut> shortcuts = [] {
        QList<Shortcut> out;
        for (const UserActions::Row &row : UserActions::table) {
            // Only rows marked for GNOME are offered, and what is left out here is also unknown to
            // ownOption().
            if (!row.gnomeShortcut)
                continue;
            const UserActions::HotKey &key = row.hotKey;
            const QString what = QString::fromUtf8(row.phrase);
            // A fallback keeps the modifiers and changes only the key. A row without a fallback
            // position gets an empty string, which add() takes as having no second choice.
            out.append(
                {QLatin1String("--") + QLatin1String(row.name), accelerator(key.modifiers, key.key),
                 what, QLatin1String("Solvane: ") + what,
                 key.fallbackPosition ? accelerator(key.modifiers, key.fallbackKey) : QString()});
        }
        return out;
    }();
    return shortcuts;
}

// The result is a key for comparing, not for display or for writing back. "<Shift><Ctl>F5" becomes
// "control+shift+f5": modifiers in lower case, aliases resolved, sorted, and the key last.
QString normalisedAccelerator(const QString &accelerator)
{
    static const QHash<QString, QString> aliases{
        {QStringLiteral("primary"), QStringLiteral("control")},
        {QStringLiteral("ctrl"), QStringLiteral("control")},
        {QStringLiteral("ctl"), QStringLiteral("control")},
        {QStringLiteral("mod1"), QStringLiteral("alt")},
        {QStringLiteral("mod4"), QStringLiteral("super")},
    };
    static const QRegularExpression modifier(QStringLiteral("<([^>]*)>"));
    QStringList mods;
    qsizetype end = 0;
    for (auto it = modifier.globalMatch(accelerator); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Only modifiers that follow one another from the start count; at the first gap the rest
        // is taken as the key.
        if (m.capturedStart() != end)
            break;
        const QString mod = m.captured(1).toLower();
        mods << aliases.value(mod, mod);
        end = m.capturedEnd();
    }
    const QString key = accelerator.mid(end).trimmed().toLower();
    // A binding of modifiers alone, such as "<Super>", also ends here and so never conflicts with
    // anything.
    if (key.isEmpty())
        return {};
    // Sorting makes the written order irrelevant. Duplicates arise when two aliases mean one
    // modifier, as in "<Primary><Ctrl>a".
    mods.sort();
    mods.removeDuplicates();
    mods << key;
    return mods.join(u'+');
}

// "<Control><Alt>Page_Up" first becomes "<Control+Alt>Page_Up", then "Control+Alt+Page_Up", and at
// last "Control+Alt+Page Up". Modifier names are kept as written, so "<Primary>" is shown as
// "Primary".
QString readableAccelerator(const QString &accelerator)
{
    QString out = accelerator;
    out.replace(QLatin1String("><"), QLatin1String("+"));
    out.replace(u'<', QString()).replace(u'>', QLatin1String("+"));
    // The key starts after the last plus and gets a capital, so "Control+Alt+p" ends in "P". This
    // has to come before the bracket replacements below, which look for the capital B. A key
    // without modifiers has no plus and is left as it is.
    const qsizetype plus = out.lastIndexOf(u'+');
    if (plus >= 0 && plus + 1 < out.size())
        out[plus + 1] = out[plus + 1].toUpper();
    out.replace(u'_', u' '); // "Page_Up" is "Page Up" on the key
    // Brackets are named by what is printed on the key.
    out.replace(QLatin1String("+Bracketright"), QLatin1String("+]"));
    out.replace(QLatin1String("+Bracketleft"), QLatin1String("+["));
    return out;
}

// Both are needed: one schema holds the list, the other describes its entries. It is also false
// when GIO could not be loaded.
bool available()
{
    return lookup(mediaKeysSchema) && lookup(entrySchema);
}

int installedCount()
{
    return int(installedBindings().size());
}

QList<QPair<QString, QString>> installedBindings()
{
    QList<QPair<QString, QString>> out;
    if (!available())
        return out;
    const Settings settings(gio().settings_new(mediaKeysSchema));
    for (const QString &path : readStrv(settings.get(), listKey)) {
        const Settings entry = entryAt(path);
        // Other people's entries and malformed paths both give an empty option and are left out.
        // Two entries for the same option are both returned, and installedCount() counts both.
        const QString option = ownOption(readString(entry.get(), "command"));
        if (!option.isEmpty())
            out.append({option, readableAccelerator(readString(entry.get(), "binding"))});
    }
    return out;
}

// Splits the list into this application's entries and the others, gathers the combinations in use,
// then goes through table() and adds what is absent. A conflict does not stop the run: it is noted
// in the outcome and the next shortcut is tried.
Outcome add(const QString &program)
{
    Outcome outcome;
    if (!available()) {
        outcome.error = QCoreApplication::translate(
            "GnomeShortcuts", "GNOME's keyboard settings are not installed on this computer.");
        return outcome;
    }
    const Settings settings(gio().settings_new(mediaKeysSchema));
    QStringList list = readStrv(settings.get(), listKey);
    // Holds the binding as stored, which the user may have changed since; that one is reported as
    // kept, not the one in table().
    QHash<QString, QString> present; // option -> its binding
    QStringList others;
    for (const QString &path : list) {
        const Settings entry = entryAt(path);
        const QString option = ownOption(readString(entry.get(), "command"));
        if (option.isEmpty())
            others << path;
        else
            present.insert(option, readString(entry.get(), "binding"));
    }
    QHash<QString, QString> used = combinationsInUse(others);
    // Our entries were left out of `others`, so their combinations are entered here. If the user
    // moved one shortcut onto a combination that table() gives to another, the second is then
    // treated as held and not bound twice.
    for (auto it = present.cbegin(); it != present.cend(); ++it)
        used.insert(normalisedAccelerator(it.value()), QStringLiteral("Solvane"));
    bool changed = false;
    for (const Shortcut &s : table()) {
        const QString readable = readableAccelerator(s.accelerator);
        // The option decides, not the combination, so a shortcut the user has changed is neither
        // added again nor set back.
        if (present.contains(s.option)) {
            outcome.kept << readableAccelerator(present.value(s.option));
            continue;
        }
        QString accelerator = s.accelerator;
        const QString owner = used.value(normalisedAccelerator(s.accelerator));
        if (!owner.isEmpty()) {
            const QString conflict =
                QCoreApplication::translate("GnomeShortcuts", "%1 (used by “%2”)")
                    .arg(readable, owner);
            // The fallback is tried only when the first choice is held. With Control+Alt+Up taken
            // and Control+Alt+Page Up free, the latter is written; if both are held, the shortcut
            // is reported as a conflict and not added.
            if (s.fallback.isEmpty() || used.contains(normalisedAccelerator(s.fallback))) {
                outcome.conflicts << conflict;
                continue;
            }
            accelerator = s.fallback;
            outcome.instead << QCoreApplication::translate("GnomeShortcuts",
                                                           "%1 for %2 (%3 is used by “%4”)")
                                   .arg(readableAccelerator(accelerator), s.what, readable, owner);
        }
        // `list` already holds the paths chosen earlier in this loop, so each new entry gets a
        // path of its own.
        const QString path = freeEntryPath(list);
        const Settings entry = entryAt(path);
        if (!entry)
            continue;
        // The entry is complete before its path reaches the stored list, which is written once
        // after the loop.
        gio().settings_set_string(entry.get(), "name", s.name.toUtf8().constData());
        gio().settings_set_string(entry.get(), "command",
                                  commandFor(program, s.option).toUtf8().constData());
        gio().settings_set_string(entry.get(), "binding", accelerator.toUtf8().constData());
        list << path;
        // Later rows of the table have to see this combination as held, above all when it is a
        // fallback.
        used.insert(normalisedAccelerator(accelerator), s.name);
        outcome.added << readableAccelerator(accelerator);
        changed = true;
    }
    // When nothing was added the stored list is not touched, so a list still at its default stays
    // there.
    if (changed)
        writeStrv(settings.get(), listKey, list);
    // GSettings writes asynchronously. This waits until the changes have been handed over, as a
    // process that exits right after could otherwise lose them.
    gio().settings_sync();
    return outcome;
}

// Clears each of our entries as well as its place in the list, so that freeEntryPath() finds the
// path empty the next time. The order of the remaining entries is kept.
Outcome remove()
{
    Outcome outcome;
    if (!available()) {
        outcome.error = QCoreApplication::translate(
            "GnomeShortcuts", "GNOME's keyboard settings are not installed on this computer.");
        return outcome;
    }
    const Settings settings(gio().settings_new(mediaKeysSchema));
    const QStringList list = readStrv(settings.get(), listKey);
    QStringList kept;
    for (const QString &path : list) {
        const Settings entry = entryAt(path);
        if (ownOption(readString(entry.get(), "command")).isEmpty()) {
            kept << path;
            continue;
        }
        // The binding has to be read before the resets below clear it.
        outcome.removed << readableAccelerator(readString(entry.get(), "binding"));
        // ownOption() found a command, so the entry exists.
        for (const char *key : {"name", "command", "binding"})
            gio().settings_reset(entry.get(), key);
    }
    // The sizes differ only when an entry was dropped; otherwise the list is not written.
    if (kept.size() != list.size()) {
        // An empty list goes back to GNOME's default rather than to an
        // explicit empty one, as it was before anything was added.
        if (kept.isEmpty())
            gio().settings_reset(settings.get(), listKey);
        else
            writeStrv(settings.get(), listKey, kept);
    }
    gio().settings_sync();
    return outcome;
}

// An error stands alone; otherwise each non-empty list gives one line, in a fixed order. A
// combination in `instead` appears in the "Added" line too, and its own line says why it was
// chosen.
QString Outcome::message() const
{
    if (!error.isEmpty())
        return error;
    QStringList lines;
    if (!added.isEmpty())
        lines << QCoreApplication::translate("GnomeShortcuts",
                                             "Added to GNOME's keyboard settings: %1.")
                     .arg(added.join(QStringLiteral(", ")));
    if (!kept.isEmpty())
        lines << QCoreApplication::translate("GnomeShortcuts",
                                             "Already in GNOME's keyboard settings: %1.")
                     .arg(kept.join(QStringLiteral(", ")));
    if (!instead.isEmpty())
        lines << QCoreApplication::translate("GnomeShortcuts", "Taken instead: %1.")
                     .arg(instead.join(QStringLiteral(", ")));
    if (!conflicts.isEmpty())
        lines << QCoreApplication::translate(
                     "GnomeShortcuts",
                     "Not added, because another shortcut uses the combination: %1.")
                     .arg(conflicts.join(QStringLiteral(", ")));
    if (!removed.isEmpty())
        lines << QCoreApplication::translate("GnomeShortcuts",
                                             "Removed from GNOME's keyboard settings: %1.")
                     .arg(removed.join(QStringLiteral(", ")));
    // Reached when every list is empty, for instance after remove() found none of our entries.
    if (lines.isEmpty())
        lines << QCoreApplication::translate(
            "GnomeShortcuts", "GNOME's keyboard settings hold no Solvane shortcuts.");
    return lines.join(u'\n');
}

} // namespace GnomeShortcuts
