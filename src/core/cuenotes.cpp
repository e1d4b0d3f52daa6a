/*
 * Finds bracketed notes in one pass with a stack of open brackets, then overwrites them with
 * spaces for callers that need the spoken words at unchanged positions.
 */
#include "core/cuenotes.h"

#include <algorithm>
#include <vector>

#include "core/paragraphbreak.h"

namespace CueNotes {

QList<TextRange> find(QStringView text)
{
    QList<TextRange> notes;
    std::vector<qsizetype> open; // positions of the "[" not closed yet
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'[') {
            open.push_back(i);
        } else if (c == u']' && !open.empty()) {
            // In "[a [b] c]" the first "]" records 3 to 6; the second closes the "[" at 0, drops
            // that range and records 0 to 9.
            const qsizetype from = open.back();
            open.pop_back();
            // An outer note takes in the inner ones found before it closed.
            while (!notes.isEmpty() && notes.last().lower > from)
                notes.removeLast();
            notes.append(TextRange{from, i + 1});
        } else if (isParagraphBreak(c)) {
            // Forgets only the unclosed brackets; notes already found stay.
            open.clear();
        }
    }
    return notes;
}

QString blanked(const QString &text)
{
    const QList<TextRange> notes = find(text);
    if (notes.isEmpty())
        return text;
    QString out = text;
    QChar *data = out.data();
    for (const TextRange &note : notes)
        std::fill(data + note.lower, data + note.upper, QChar(u' '));
    return out;
}

} // namespace CueNotes
