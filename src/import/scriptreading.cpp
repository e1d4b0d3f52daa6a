// The reading half of ScriptImport: the document readers. Only the import
// process (and the tests and benchmarks of the readers) link it.
#include "import/scriptimport.h"

#include "import/docreader.h"
#include "import/docxreader.h"
#include "import/htmlreader.h"
#include "import/odtreader.h"
#include "import/pdfreader.h"
#include "import/plaintextdecoder.h"
#include "import/rtfreader.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Extensions are compared in lower case. Whatever matches none of the names, such as txt, md or an
// empty string, is decoded as plain text. `why` stays as the caller set it for RTF and plain text,
// whose readers are not given it, so their failures end as NoText.
std::optional<QString> readByExtension(const QByteArray &bytes, const QString &extension,
                                       ImportRefusal *why)
{
    if (extension == u"pdf")
        return PdfReader::read(bytes, why);
    if (extension == u"rtf")
        return RtfReader::read(bytes);
    if (extension == u"html" || extension == u"htm")
        return HtmlReader::read(bytes, why);
    if (extension == u"docx")
        return DocxReader::read(bytes, DocxReader::maxInflatedBytes, why);
    if (extension == u"doc")
        return DocReader::read(bytes, why);
    if (extension == u"odt" || extension == u"fodt")
        return OdtReader::read(bytes, OdtReader::maxInflatedBytes, why);
    return PlainTextDecoder::decode(bytes);
}

} // namespace

namespace ScriptImport {

std::optional<QString> text(const QString &path)
{
    return read(path).text;
}

std::optional<QString> text(const QByteArray &bytes, const QString &extension)
{
    return read(bytes, extension).text;
}

Outcome read(const QString &path)
{
    // `opened` holds the descriptor and outlives the inner read(), so the file stays open until
    // the text is out.
    OpenedFile opened = open(path);
    if (!opened.fd.isValid())
        return opened.refusal;
    return read(opened.fd.get(), opened.extension);
}

Outcome read(int fd, const QString &extension)
{
    QFile file;
    // DontCloseHandle leaves the descriptor open for the caller when the QFile goes away.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return {std::nullopt, Problem::NotReadable, 0};
    const qint64 limit = maxBytesFor(extension);
    // Read at most one byte past the limit, in case the file grew since it was looked at.
    const QByteArray bytes = file.read(limit + 1);
    // The reported size is then limit + 1, not the file's full length; a file of exactly the limit
    // passes.
    if (bytes.size() > limit)
        return {std::nullopt, Problem::FileTooLarge, bytes.size(), limit};
    // A failed read may still have returned a part of the bytes, so the error state has to be
    // asked before they are used.
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, Problem::NotReadable, 0};
    return read(bytes, extension);
}

Outcome read(const QByteArray &bytes, const QString &extension)
{
    ImportRefusal why = ImportRefusal::None;
    std::optional<QString> raw = readByExtension(bytes, extension, &why);
    if (!raw) {
        switch (why) {
        case ImportRefusal::Protected:
            return {std::nullopt, Problem::Protected, 0};
        case ImportRefusal::ZipBomb:
            return {std::nullopt, Problem::ZipBomb, 0};
        case ImportRefusal::TooLarge:
            return {std::nullopt, Problem::FileTooLarge, bytes.size(), maxBytesFor(extension)};
        case ImportRefusal::TooManyElements:
            return {std::nullopt, Problem::TooManyElements, 0, HtmlReader::maxElements};
        case ImportRefusal::None:
            break;
        }
        return {std::nullopt, Problem::NoText, 0};
    }
    // Cleaning comes before both checks, so dropped line feeds and trimmed white space do not
    // count towards the length.
    QString cleaned = clean(std::move(*raw));
    if (cleaned.isEmpty())
        return {std::nullopt, Problem::NoText, 0};
    // size() counts UTF-16 units, so a character beyond U+FFFF counts as two. Exactly 2,000,000 is
    // still accepted.
    if (cleaned.size() > maxScriptChars)
        return {std::nullopt, Problem::TextTooLong, cleaned.size(), maxScriptChars};
    return {std::move(cleaned), Problem::None, 0};
}

} // namespace ScriptImport
