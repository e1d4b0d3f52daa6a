#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include "core/wordmatching.h"

// Cue notes: text in [square brackets] is a note to the reader ("[smile]",
// "[slide 4]"), shown dimmed and never read. Everything that counts or follows
// the words a reader says takes them from the text with its notes blanked out.
//
// A note runs from a "[" to the "]" that closes it; brackets nest, so
// "[a [b] c]" is one note. A note never crosses a paragraph break: a "[" still
// open at the end of its paragraph opens no note (a stray bracket must not hide
// the rest of a script), and neither does a "]" that closes nothing.
namespace CueNotes {

// Every note of `text`, brackets included, in order and never overlapping.
[[nodiscard]] QList<TextRange> find(QStringView text);

// `text` with each character of its notes turned into a space: as long as the
// text, so a position in one is the same place in the other.
[[nodiscard]] QString blanked(const QString &text);

// The text whose words are read: blanked when notes are skipped, else `text`.
[[nodiscard]] inline QString spoken(const QString &text, bool skipNotes)
{
    return skipNotes ? blanked(text) : text;
}

} // namespace CueNotes
