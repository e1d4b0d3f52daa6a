/*
 * Writes and parses the import process's command line, three pairs of option and value in a fixed
 * order. toArguments() leaves out the program name, so its six entries reach parse() with an argc
 * of 7 and the values at indices 2, 4 and 6.
 */
#include "import/importrequest.h"

namespace {
constexpr const char *readOption = "--read";
constexpr const char *memoryOption = "--memory";
constexpr const char *secondsOption = "--seconds";
constexpr int argumentCount = 7;

// "12" gives 12; "0", "-3", "12x", an empty text and a number too large for qint64 give nothing.
std::optional<qint64> positive(const char *text)
{
    bool ok = false;
    const qint64 value = QByteArray(text).toLongLong(&ok);
    return ok && value > 0 ? std::optional<qint64>(value) : std::nullopt;
}
} // namespace

QList<QByteArray> ImportRequest::toArguments() const
{
    return {readOption,    extension.toUtf8(),
            memoryOption,  QByteArray::number(memoryBytes),
            secondsOption, QByteArray::number(seconds)};
}

std::optional<ImportRequest> ImportRequest::parse(int argc, const char *const *argv)
{
    if (argc != argumentCount || qstrcmp(argv[1], readOption) != 0 ||
        qstrcmp(argv[3], memoryOption) != 0 || qstrcmp(argv[5], secondsOption) != 0)
        return std::nullopt;
    const std::optional<qint64> memory = positive(argv[4]);
    const std::optional<qint64> seconds = positive(argv[6]);
    if (!memory || !seconds)
        return std::nullopt;
    return ImportRequest{QString::fromUtf8(argv[2]), *memory, *seconds};
}
