#include "core/paragraphjump.h"

#include <algorithm>

#include "core/paragraphbreak.h"

namespace {

// Index of the first start whose offset is above `limit`: offsets grow with the
// position, so a binary search asks the layout only a few times.
qsizetype firstBeyond(const QList<qsizetype> &starts, const ParagraphJump::OffsetOf &offsetOf,
                      double limit)
{
    qsizetype low = 0;
    qsizetype high = starts.size();
    while (low < high) {
        const qsizetype mid = low + (high - low) / 2;
        if (offsetOf(starts[mid]) > limit)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

} // namespace

QList<qsizetype> ParagraphJump::starts(const QString &text)
{
    QList<qsizetype> out;
    qsizetype start = 0;
    bool visible = false;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i == text.size() || isParagraphBreak(text[i])) {
            if (visible)
                out.append(start);
            visible = false;
            start = i + 1;
            continue;
        }
        if (!visible && !text[i].isSpace())
            visible = true;
    }
    return out;
}

std::optional<qsizetype> ParagraphJump::next(const QList<qsizetype> &starts,
                                             const OffsetOf &offsetOf, double offset)
{
    const qsizetype i = firstBeyond(starts, offsetOf, offset + aheadSlack);
    if (i >= starts.size())
        return std::nullopt;
    return starts[i];
}

std::optional<qsizetype> ParagraphJump::previous(const QList<qsizetype> &starts,
                                                 const OffsetOf &offsetOf, double offset,
                                                 double lineHeight)
{
    // The paragraph the offset is in: the last one starting at or above it.
    const qsizetype current = firstBeyond(starts, offsetOf, offset + aheadSlack) - 1;
    if (current < 0)
        return std::nullopt;
    if (offset - offsetOf(starts[current]) > atStartLines * lineHeight)
        return starts[current];
    if (current == 0)
        return std::nullopt;
    return starts[current - 1];
}

std::optional<qsizetype> ParagraphJump::holding(const QList<qsizetype> &starts, const QString &text,
                                                qsizetype position)
{
    if (starts.isEmpty())
        return std::nullopt;
    qsizetype lineStart = std::clamp(position, qsizetype(0), text.size());
    while (lineStart > 0 && !isParagraphBreak(text[lineStart - 1]))
        --lineStart;
    // A paragraph starts where its line does, so a blank line is no start.
    const auto at = std::lower_bound(starts.cbegin(), starts.cend(), lineStart);
    if (at == starts.cend())
        return starts.last();
    return *at;
}
