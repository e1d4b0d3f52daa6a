/*
 * Packs an import outcome into one block of bytes and unpacks it again. Both directions step
 * through the same fields in the same widths: tag, problem, size, limit, text length, then the
 * text, so a change to one needs the same change in the other and in headerBytes. Numbers are
 * copied as they lie in memory, which requires both ends to share a byte order. decode() gives
 * either a fully checked outcome or nothing, never a partly filled one.
 */
#include "import/importframe.h"

#include <cstring>

namespace {

constexpr quint32 tag = 0x53'56'49'31; // "SVI1"

using ScriptImport::Outcome;
using ScriptImport::Problem;

// What a reader can give; the failures of the process itself are the parent's to tell.
bool isReaderProblem(quint32 problem)
{
    switch (Problem(problem)) {
    case Problem::None:
    case Problem::NotFound:
    case Problem::NotReadable:
    case Problem::Folder:
    case Problem::FileTooLarge:
    case Problem::ZipBomb:
    case Problem::Protected:
    case Problem::NoText:
    case Problem::TextTooLong:
    case Problem::TooManyElements:
    case Problem::OutOfMemory:
        return true;
    case Problem::ReaderCrashed:
    case Problem::TimedOut:
    case Problem::NoImporter:
    case Problem::Cancelled:
        return false;
    }
    // Reached by a number that matches no enumerator, which a damaged frame can carry.
    return false;
}

template <typename T> void put(QByteArray &out, T value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

// Moves the caller's pointer past the value and checks no bounds: decode() compares the frame with
// headerBytes before the first call. Copying with memcpy also works where the bytes are not
// aligned for T.
template <typename T> T take(const char *&at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

} // namespace

namespace ImportFrame {

QByteArray encode(const Outcome &outcome)
{
    const QString text = outcome.text.value_or(QString());
    QByteArray out;
    out.reserve(headerBytes + text.size() * qsizetype(sizeof(char16_t)));
    put<quint32>(out, tag);
    put<quint32>(out, quint32(outcome.problem));
    put<qint64>(out, outcome.size);
    put<qint64>(out, outcome.limit);
    put<quint32>(out, quint32(text.size()));
    out.append(reinterpret_cast<const char *>(text.utf16()), text.size() * sizeof(char16_t));
    return out;
}

std::optional<Outcome> decode(QByteArrayView frame)
{
    if (frame.size() < headerBytes)
        return std::nullopt;
    const char *at = frame.data();
    if (take<quint32>(at) != tag)
        return std::nullopt;
    const quint32 problem = take<quint32>(at);
    Outcome outcome;
    outcome.size = take<qint64>(at);
    outcome.limit = take<qint64>(at);
    const quint32 chars = take<quint32>(at);
    // The size must match exactly: 3 characters need 28 + 6 = 34 bytes, and 33 or 35 are refused.
    // This is what keeps the memcpy below inside the frame.
    if (!isReaderProblem(problem) || chars > quint32(ScriptImport::maxScriptChars) ||
        frame.size() != headerBytes + qsizetype(chars) * qsizetype(sizeof(char16_t)))
        return std::nullopt;
    outcome.problem = Problem(problem);
    // Text comes exactly with success, and success never without text.
    if ((outcome.problem == Problem::None) != (chars > 0))
        return std::nullopt;
    if (chars > 0) {
        QString text(qsizetype(chars), Qt::Uninitialized);
        std::memcpy(text.data(), at, chars * sizeof(char16_t));
        outcome.text = std::move(text);
    }
    return outcome;
}

} // namespace ImportFrame
