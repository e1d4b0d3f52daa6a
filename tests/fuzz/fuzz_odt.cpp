// Feeds arbitrary bytes to one import reader; any crash, sanitizer report or
// hang is a fault to fix.
#include "import/odtreader.h"
#include "import/scriptimport.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // Zipped documents go through the container; anything else is read as a flat
    // document, so the XML scanner and the list labels get inputs of their own.
    // A first byte of 'S' splits the rest in two: a content and a styles part.
    const qsizetype half = (bytes.size() - 1) / 2;
    if (const auto text = bytes.startsWith('S')
                              ? OdtReader::readXml(bytes.sliced(1, half), bytes.sliced(1 + half))
                              : OdtReader::read(bytes))
        (void)ScriptImport::clean(*text);
    return 0;
}
