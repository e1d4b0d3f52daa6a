/*
 * Reads the whole dictionary into one buffer and sorts the offsets of its lines by the word each
 * begins with. The sort and the search both get their keys from keyAt, so a change there affects
 * both alike. Neither the buffer nor the index changes after construction.
 */
#include "speech/lexicon.h"

#include <QFile>

#include <algorithm>

#include "speech/speechlog.h"

Lexicon::Lexicon(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcSpeech) << "cannot read the pronunciation dictionary" << path;
        return;
    }
    text_ = file.readAll();
    std::uint32_t start = 0;
    const auto size = std::uint32_t(text_.size());
    while (start < size) {
        const qsizetype end = text_.indexOf('\n', start);
        const auto next = end < 0 ? size : std::uint32_t(end + 1);
        // A line holding only its newline has length 1 and is left out.
        if (next - start > 1)
            index_.push_back(start);
        start = next;
    }
    // Alternatives "word(2)" share the key "word"; a stable sort keeps their order.
    std::stable_sort(index_.begin(), index_.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return keyAt(a) < keyAt(b); });
}

QByteArrayView Lexicon::keyAt(std::uint32_t line) const
{
    const char *begin = text_.constData() + line;
    const char *end = text_.constData() + text_.size();
    const char *p = begin;
    while (p < end && *p != ' ' && *p != '\t' && *p != '\n')
        ++p;
    // "word(2)" → "word"
    if (p - begin > 3 && p[-1] == ')') {
        // For "word(2)" p stands at 7 and open walks from 5 back to the bracket at 4, so the key
        // is the first four bytes. Empty brackets, as in "ab()", fail the second test below and
        // stay in the key.
        const char *open = p - 2;
        while (open > begin && *open >= '0' && *open <= '9')
            --open;
        if (*open == '(' && open < p - 2)
            p = open;
    }
    return QByteArrayView(begin, p - begin);
}

QStringList Lexicon::pronunciations(const QString &word) const
{
    QStringList out;
    const QByteArray key = word.toUtf8();
    const QByteArrayView k(key);
    // Lands on the first of the equal keys, so alternatives come out in file order.
    auto it =
        std::lower_bound(index_.begin(), index_.end(), k,
                         [this](std::uint32_t line, QByteArrayView w) { return keyAt(line) < w; });
    for (; it != index_.end() && keyAt(*it) == k; ++it) {
        const char *line = text_.constData() + *it;
        const char *end = text_.constData() + text_.size();
        const char *p = line;
        while (p < end && *p != ' ' && *p != '\t')
            ++p;
        const char *eol = p;
        while (eol < end && *eol != '\n')
            ++eol;
        out.append(QString::fromUtf8(p, eol - p).simplified());
    }
    return out;
}
