#include "docxreader.h"

#include "importlog.h"
#include "textsink.h"
#include "xmlscanner.h"

#include <memory>
#include <zip.h>

namespace {

constexpr const char *documentPart = "word/document.xml";
constexpr qint64 readChunk = 256 * 1024;

struct ZipArchiveCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
struct ZipSourceFree {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};

constexpr QByteArrayView markupCompatibility =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";
constexpr QByteArrayView transitionalWord =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr QByteArrayView strictWord = "http://purl.oclc.org/ooxml/wordprocessingml/main";

// Walks document.xml and collects the body's text.
class BodyReader {
public:
    explicit BodyReader(QByteArrayView xml)
        : xml_(xml)
    {}

    std::optional<QString> read()
    {
        for (;;) {
            switch (xml_.next()) {
            case XmlScanner::Token::StartElement:
                start();
                break;
            case XmlScanner::Token::EndElement:
                end();
                break;
            case XmlScanner::Token::Text:
                if (skipDepth_ == 0 && inText_ && fieldInstructions_ == 0) {
                    QString text;
                    if (!xml_.appendText(text))
                        return std::nullopt;
                    sink_.append(text);
                }
                break;
            case XmlScanner::Token::End:
                if (!sawBody_)
                    return std::nullopt;
                return sink_.take();
            case XmlScanner::Token::Error:
                qCDebug(lcImport) << "docx document part is not well-formed";
                return std::nullopt;
            }
        }
    }

private:
    // WordprocessingML in its transitional and its strict namespace; the prefix
    // a document binds it to is its own choice.
    bool inWordNamespace()
    {
        const QByteArrayView uri = xml_.namespaceUri();
        if (uri == wordUri_)
            return true;
        if (uri == transitionalWord || uri == strictWord) {
            wordUri_ = uri;
            return true;
        }
        return false;
    }

    void start()
    {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return;
        }
        if (xml_.localName() == "Fallback" && xml_.namespaceUri() == markupCompatibility) {
            skipDepth_ = 1; // the same content again for older readers
            return;
        }
        if (!inWordNamespace())
            return;
        const QByteArrayView name = xml_.localName();
        if (name == "t") {
            inText_ = true;
        } else if (name == "body") {
            sawBody_ = true;
        } else if (name == "pPr" || name == "rPr" || name == "sectPr" || name == "tblPr" ||
                   name == "trPr" || name == "tcPr" || name == "tblGrid" || name == "delText" ||
                   name == "instrText") {
            skipDepth_ = 1; // formatting, and deleted or instruction text
        } else if (name == "tab") {
            put(QChar(u'\t'));
        } else if (name == "br") {
            const QByteArrayView type = xml_.attribute(wordUri_, "type");
            if (type == "page" || type == "column") {
                if (fieldInstructions_ == 0)
                    sink_.endLine();
            } else {
                put(QChar(u'\n'));
            }
        } else if (name == "cr") {
            put(QChar(u'\n'));
        } else if (name == "noBreakHyphen") {
            put(QChar(0x2011));
        } else if (name == "tc") {
            ++cellDepth_;
        } else if (name == "fldChar") {
            field(xml_.attribute(wordUri_, "fldCharType"));
        }
    }

    void field(QByteArrayView type)
    {
        if (type == "begin") {
            fields_.push_back(true);
            ++fieldInstructions_;
        } else if (type == "separate" && !fields_.empty() && fields_.back()) {
            fields_.back() = false;
            --fieldInstructions_;
        } else if (type == "end" && !fields_.empty()) {
            if (fields_.back())
                --fieldInstructions_;
            fields_.pop_back();
        }
    }

    void end()
    {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return;
        }
        if (!inWordNamespace())
            return;
        const QByteArrayView name = xml_.localName();
        if (name == "t") {
            inText_ = false;
        } else if (name == "p") {
            // An empty paragraph is an empty line, except in a table cell, where
            // every cell stands on a line of its own.
            if (cellDepth_ > 0)
                sink_.endLine();
            else
                sink_.lineBreak();
        } else if (name == "tc") {
            cellDepth_ = std::max(0, cellDepth_ - 1);
        }
    }

    void put(QChar c)
    {
        if (fieldInstructions_ == 0)
            sink_.append(c);
    }

    XmlScanner xml_;
    QByteArrayView wordUri_ = transitionalWord;
    TextSink sink_;
    int skipDepth_ = 0;
    int cellDepth_ = 0;
    int fieldInstructions_ = 0;
    std::vector<bool> fields_; // per open field: still in its instructions
    bool inText_ = false;
    bool sawBody_ = false;
};

} // namespace

namespace DocxReader {

std::optional<QString> read(QByteArrayView bytes, qint64 inflateLimit, ImportRefusal *why)
{
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, ZipSourceFree> source(
        zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, &error));
    zip_error_fini(&error);
    if (!source)
        return std::nullopt;
    zip_error_init(&error);
    std::unique_ptr<zip_t, ZipArchiveCloser> archive(
        zip_open_from_source(source.get(), ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!archive) {
        qCDebug(lcImport) << "docx is not a zip archive";
        return std::nullopt;
    }
    (void)source.release(); // the archive owns it now

    const zip_int64_t index = zip_name_locate(archive.get(), documentPart, 0);
    if (index < 0)
        return std::nullopt;
    std::unique_ptr<zip_file_t, ZipFileCloser> file(
        zip_fopen_index(archive.get(), zip_uint64_t(index), 0));
    if (!file)
        return std::nullopt;

    QByteArray xml;
    zip_stat_t stat;
    // The declared size is only a hint; the bound holds for the bytes really inflated.
    if (zip_stat_index(archive.get(), zip_uint64_t(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE) && stat.size <= zip_uint64_t(inflateLimit))
        xml.reserve(qsizetype(stat.size));
    QByteArray chunk(readChunk, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), chunk.data(), zip_uint64_t(chunk.size()));
        if (n < 0)
            return std::nullopt; // corrupt or encrypted entry
        if (n == 0)
            break;
        if (xml.size() + n > inflateLimit) {
            qCDebug(lcImport) << "docx document part inflates past the limit";
            if (why)
                *why = ImportRefusal::ZipBomb;
            return std::nullopt;
        }
        xml.append(chunk.constData(), qsizetype(n));
    }
    return readDocumentXml(xml);
}

std::optional<QString> readDocumentXml(QByteArrayView xml)
{
    return BodyReader(xml).read();
}

} // namespace DocxReader
