/*
 * Turns starting at login on and off by writing or deleting one desktop entry file, and reads the
 * state back from that file on each question. Nothing is cached, so path() links the two sides:
 * setEnabled() writes contents() there and isEnabled() parses whatever is there now.
 */
#include "core/autostartentry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

AutostartEntry::AutostartEntry(QString appId, QString command)
    : appId_(std::move(appId))
    , command_(std::move(command))
{}

QString AutostartEntry::path() const
{
    // GenericConfigLocation is $XDG_CONFIG_HOME, or ~/.config when that is unset.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + appId_ + QStringLiteral(".desktop");
}

// Scans line by line until a key switches the entry off; a file that is missing or cannot be
// opened counts as off.
bool AutostartEntry::isEnabled() const
{
    QFile file(path());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bool inMainGroup = false;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Only the main group decides: a Hidden=true under another group header is passed over.
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup)
            continue;
        // Splits at the first "=", so further ones stay in the value.
        const qsizetype eq = line.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        const QByteArray value = line.mid(eq + 1).trimmed();
        if (key == "Hidden" && value == "true")
            return false;
        if (key == "X-GNOME-Autostart-enabled" && value == "false")
            return false;
    }
    return true;
}

bool AutostartEntry::setEnabled(bool on, QString *error) const
{
    const QString file = path();
    if (!on) {
        QFile f(file);
        // An entry that is already gone counts as success, so switching off twice is harmless.
        if (!f.exists() || f.remove())
            return true;
        *error = f.errorString();
        return false;
    }
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
        *error = QStringLiteral("cannot make the folder %1").arg(QFileInfo(file).absolutePath());
        return false;
    }
    QSaveFile out(file);
    // The chain stops at the first step that fails. The new text replaces the whole entry, so a
    // Hidden=true added by hand goes too.
    if (!out.open(QIODevice::WriteOnly) || out.write(contents()) < 0 || !out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

// Uses the group name and switch that isEnabled() looks for, so a freshly written entry reads as
// on.
QByteArray AutostartEntry::contents() const
{
    // No option: with a tray Solvane starts with only its tray icon showing.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Solvane\n"
           "Comment=Start Solvane in the tray when you log in\n"
           "Exec=" +
           execQuoted(command_).toUtf8() +
           "\n"
           "Icon=" +
           appId_.toUtf8() +
           "\n"
           "Terminal=false\n"
           "StartupNotify=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

QString AutostartEntry::execQuoted(const QString &program)
{
    // An empty program is not plain and comes out as a pair of quotes.
    bool plain = !program.isEmpty();
    for (QChar c : program)
        plain = plain && (c.isLetterOrNumber() || QStringLiteral("/._-+").contains(c));
    if (plain)
        return program;
    // Inside double quotes the desktop entry format escapes ", `, $ and \ with a
    // backslash; the key's own escaping then doubles every backslash again.
    QString quoted;
    for (QChar c : program) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    // Must follow the loop, so that the backslashes it added are doubled as well: $ becomes \$ and
    // then \\$, and a literal backslash ends up as four.
    quoted.replace(u'\\', QStringLiteral("\\\\"));
    // A literal percent sign is a field code unless doubled.
    quoted.replace(u'%', QStringLiteral("%%"));
    return u'"' + quoted + u'"';
}
