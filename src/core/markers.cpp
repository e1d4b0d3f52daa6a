/*
 * Finds, names and toggles the markers written into a script's text. find() takes paragraph starts
 * from ParagraphJump and keeps those that open with the sign; the lookup and the error message
 * then work on that list, both through label(), so a marker is found under the same name it is
 * shown by.
 */
#include "core/markers.h"

#include <QCoreApplication>
#include <QStringList>

#include "core/paragraphjump.h"

namespace {

// The error lists the markers there are, up to this many.
constexpr qsizetype listedNames = 10;

// The first visible character of the line from `from` (the end of the line, or of
// the text, when there is none).
qsizetype firstVisible(QStringView text, qsizetype from)
{
    // Stops at a newline so that a blank line does not pick up the first character of the line
    // below.
    qsizetype i = from;
    while (i < text.size() && text[i].isSpace() && text[i] != u'\n')
        ++i;
    return i;
}

// The result is the index of the line break itself, or the text's size, so a slice up to it leaves
// the break out.
qsizetype lineEnd(QStringView text, qsizetype from)
{
    qsizetype i = from;
    while (i < text.size() && text[i] != u'\n' && text[i] != u'\r' && text[i] != QChar(0x2029) &&
           text[i] != QChar(0x2028))
        ++i;
    return i;
}

} // namespace

QList<Markers::Marker> Markers::find(const QString &text)
{
    QList<Marker> out;
    for (const qsizetype start : ParagraphJump::starts(text)) {
        const qsizetype first = firstVisible(text, start);
        if (!QStringView(text).sliced(first).startsWith(sign))
            continue;
        qsizetype nameStart = first;
        // Takes in every further sign character, so "### Intro" is named "Intro" and not "#
        // Intro".
        while (nameStart < text.size() && text[nameStart] == sign.front())
            ++nameStart;
        const qsizetype end = lineEnd(text, nameStart);
        // The position is the paragraph's start, before any leading spaces, not the place of the
        // sign.
        out.append({start, text.sliced(nameStart, end - nameStart).trimmed()});
    }
    return out;
}

QList<qsizetype> Markers::positions(const QList<Marker> &markers)
{
    QList<qsizetype> out;
    out.reserve(markers.size());
    for (const Marker &m : markers)
        out.append(m.position);
    return out;
}

std::optional<qsizetype> Markers::named(const QList<Marker> &markers, const QString &name)
{
    const QString wanted = name.trimmed();
    // Comparing labels lets "marker 2" find an unnamed second marker. Where several share a label,
    // the first wins.
    for (qsizetype i = 0; i < markers.size(); ++i)
        if (label(markers[i], i).compare(wanted, Qt::CaseInsensitive) == 0)
            return i;
    return std::nullopt;
}

QString Markers::notFound(const QList<Marker> &markers, const QString &name)
{
    const QString wanted = QStringLiteral("“%1”").arg(name.trimmed());
    if (markers.isEmpty())
        return QStringLiteral("No marker is named %1: this script has no markers (lines "
                              "starting with ##).")
            .arg(wanted);
    QStringList names;
    for (qsizetype i = 0; i < markers.size() && i < listedNames; ++i)
        names << QStringLiteral("“%1”").arg(label(markers[i], i));
    // With 12 markers, ten are listed and then "and 2 more".
    if (markers.size() > listedNames)
        names << QStringLiteral("and %1 more").arg(markers.size() - listedNames);
    return QStringLiteral("No marker is named %1. Markers: %2.")
        .arg(wanted, names.join(QStringLiteral(", ")));
}

QString Markers::label(const Marker &marker, qsizetype index)
{
    if (!marker.name.isEmpty())
        return marker.name;
    // The number counts all markers, named ones too: an unnamed one after two named ones is
    // "Marker 3".
    return QCoreApplication::translate("Markers", "Marker %1").arg(index + 1);
}

// Only describes the edit and changes no text. "  Intro" gives at 2, remove 0, insert "## "; "  ##
// Intro" gives at 2, remove 3, insert nothing. Leading spaces stay either way.
std::optional<Markers::Toggle> Markers::toggle(QStringView paragraph)
{
    const qsizetype first = firstVisible(paragraph, 0);
    if (first >= paragraph.size())
        return std::nullopt;
    if (!paragraph.sliced(first).startsWith(sign))
        return Toggle{first, 0, sign.toString() + u' '};
    qsizetype end = first;
    // All the signs must go: taking just two off "#### Intro" would leave it a marker.
    while (end < paragraph.size() && paragraph[end] == sign.front())
        ++end;
    while (end < paragraph.size() && paragraph[end].isSpace())
        ++end;
    return Toggle{first, end - first, {}};
}
