/*
 * Resolves what a person typed to one script, trying it as an id first and as a title only when no
 * id matches. The result carries either an id or a message that helps the person choose again,
 * never both.
 */
#include "core/scriptchoice.h"

#include <QStringList>

namespace ScriptChoice {
namespace {
// The error lists the scripts there are, up to this many.
constexpr qsizetype listedTitles = 10;

// A script without a title is listed, and so found, as the app shows it.
QString shownTitle(const Script &s)
{
    return s.title.trimmed().isEmpty() ? QStringLiteral("Untitled") : s.title;
}

QString quoted(const QString &text)
{
    return QStringLiteral("“%1”").arg(text);
}
} // namespace

Found find(const QList<Script> &scripts, const QString &titleOrId)
{
    const QString wanted = titleOrId.trimmed();
    // Text that is no UUID parses to a null id. One that parses but belongs to no script still
    // goes on to the title search.
    const QUuid asId = QUuid::fromString(wanted);
    if (!asId.isNull())
        for (const Script &s : scripts)
            if (s.id == asId)
                return {s.id, {}};

    // Holds pointers into the caller's list, which stays unchanged during the call.
    QList<const Script *> titled;
    for (const Script &s : scripts)
        if (shownTitle(s).trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            titled.append(&s);
    if (titled.size() == 1)
        return {titled.first()->id, {}};
    if (titled.size() > 1) {
        QStringList ids;
        for (const Script *s : titled)
            ids << uuidText(s->id);
        // Title and ids go in through one arg() call, so a "%2" typed in the title is not taken
        // for a placeholder.
        return {{},
                QStringLiteral("%1 scripts are titled %2; give one's id: %3.")
                    .arg(titled.size())
                    .arg(quoted(wanted), ids.join(QStringLiteral(", ")))};
    }
    if (scripts.isEmpty())
        return {{},
                QStringLiteral("No script is titled %1. There are no scripts yet.")
                    .arg(quoted(wanted))};
    QStringList titles;
    for (qsizetype i = 0; i < scripts.size() && i < listedTitles; ++i)
        titles << quoted(shownTitle(scripts[i]));
    // With 12 scripts, ten titles are followed by "and 2 more".
    if (scripts.size() > listedTitles)
        titles << QStringLiteral("and %1 more (see --list-scripts)")
                      .arg(scripts.size() - listedTitles);
    return {{},
            QStringLiteral("No script is titled %1. Scripts: %2.")
                .arg(quoted(wanted), titles.join(QStringLiteral(", ")))};
}

} // namespace ScriptChoice
