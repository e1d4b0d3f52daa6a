// Feeds arbitrary bytes to one import reader; any crash, sanitizer report or
// hang is a fault to fix.
#include "import/docxreader.h"
#include "import/scriptimport.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // Mutated zip archives mostly fail their checksums, so the document part's
    // scanner gets inputs of its own: anything that is not a zip archive.
    const bool zip = bytes.startsWith("PK");
    if (const auto text = zip ? DocxReader::read(bytes) : DocxReader::readDocumentXml(bytes))
        (void)ScriptImport::clean(*text);
    return 0;
}
