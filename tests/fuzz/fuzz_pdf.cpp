// Feeds arbitrary bytes to one import reader; any crash, sanitizer report or
// hang is a fault to fix.
#include "import/pdfreader.h"
#include "import/scriptimport.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (const auto text = PdfReader::read(bytes))
        (void)ScriptImport::clean(*text);
    return 0;
}
