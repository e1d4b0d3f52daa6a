#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// Markers are kept in the script's text itself: a paragraph whose first visible
// characters are "##" (as Markdown writes a heading) is a marker, named by the
// rest of its line. So they travel with the text through every copy, export,
// older version of the scripts file and the phone's mirror, and no edit can
// leave one pointing at the wrong place. The recogniser takes "#" for no word,
// so follow mode reads straight over them.
namespace Markers {

inline constexpr QStringView sign = u"##";

struct Marker {
    // Where its paragraph starts (as ParagraphJump::starts() gives it).
    qsizetype position = 0;
    // The line after the sign, trimmed; empty for a line of signs alone.
    QString name;
    friend bool operator==(const Marker &, const Marker &) = default;
};

// Every marker of the text, in order.
[[nodiscard]] QList<Marker> find(const QString &text);
[[nodiscard]] QList<qsizetype> positions(const QList<Marker> &markers);

// The marker a user means by `name`: the first whose label (see label()) is equal
// to it, ignoring case and the spaces around it; or nothing.
[[nodiscard]] std::optional<qsizetype> named(const QList<Marker> &markers, const QString &name);

// Why `name` finds no marker, naming the ones there are, for the command line.
[[nodiscard]] QString notFound(const QList<Marker> &markers, const QString &name);

// What a list names a marker: its name, or "Marker N" (from 1) for one without.
[[nodiscard]] QString label(const Marker &marker, qsizetype index);

// Marking or unmarking one paragraph: replace `removed` characters at `at` by
// `inserted`, so that an editor can apply it as one undoable step.
struct Toggle {
    qsizetype at = 0;
    qsizetype removed = 0;
    QString inserted;
    friend bool operator==(const Toggle &, const Toggle &) = default;
};
// The change that marks `paragraph` (one line, without its break) or takes its
// marker off: the sign and the spaces after it go; or the sign and a space go in
// before its first visible character. A blank line is left alone (nothing).
[[nodiscard]] std::optional<Toggle> toggle(QStringView paragraph);

} // namespace Markers
