#include "docxreader.h"

#include "importlog.h"
#include "textsink.h"

#include <QXmlStreamReader>

#include <memory>
#include <zip.h>

namespace {

constexpr const char *documentPart = "word/document.xml";
constexpr qint64 readChunk = 64 * 1024;

struct ZipArchiveCloser {
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
struct ZipSourceFree {
    void operator()(zip_source_t *source) const { zip_source_free(source); }
};

// WordprocessingML in its transitional and its strict namespace.
bool isWordNamespace(QStringView uri) {
    return uri == u"http://schemas.openxmlformats.org/wordprocessingml/2006/main" ||
           uri == u"http://purl.oclc.org/ooxml/wordprocessingml/main";
}

bool isMarkupCompatibilityFallback(const QXmlStreamReader &xml) {
    return xml.name() == u"Fallback" &&
           xml.namespaceUri() == u"http://schemas.openxmlformats.org/markup-compatibility/2006";
}

// Walks document.xml as it is inflated, one chunk at a time.
class BodyReader {
public:
    // Feeds more XML; false when the document is malformed or not WordprocessingML.
    bool feed(const QByteArray &chunk) {
        xml_.addData(chunk);
        return pump();
    }

    std::optional<QString> finish() {
        if (xml_.hasError() || !sawBody_)
            return std::nullopt;
        return sink_.take();
    }

private:
    bool pump() {
        while (!xml_.atEnd()) {
            const QXmlStreamReader::TokenType token = xml_.readNext();
            switch (token) {
            case QXmlStreamReader::DTD:
                // Word never writes a DTD; refusing one rules out entity expansion.
                qCDebug(lcImport) << "docx part with a DTD";
                return false;
            case QXmlStreamReader::StartElement:
                start();
                break;
            case QXmlStreamReader::EndElement:
                end();
                break;
            case QXmlStreamReader::Characters:
                if (skipDepth_ == 0 && inText_ && fieldInstructions_ == 0)
                    sink_.append(xml_.text().toString());
                break;
            default:
                break;
            }
        }
        if (xml_.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            return true; // more data to come
        return !xml_.hasError();
    }

    void start() {
        if (skipDepth_ > 0) {
            ++skipDepth_;
            return;
        }
        if (isMarkupCompatibilityFallback(xml_)) {
            skipDepth_ = 1; // the same content again for older readers
            return;
        }
        if (!isWordNamespace(xml_.namespaceUri()))
            return;
        const QStringView name = xml_.name();
        if (name == u"body") {
            sawBody_ = true;
        } else if (name == u"t") {
            inText_ = true;
        } else if (name == u"pPr" || name == u"rPr" || name == u"sectPr" || name == u"tblPr" ||
                   name == u"trPr" || name == u"tcPr" || name == u"tblGrid" || name == u"delText" ||
                   name == u"instrText") {
            skipDepth_ = 1; // formatting and deleted or instruction text
        } else if (name == u"tab") {
            put(QChar(u'\t'));
        } else if (name == u"br") {
            const QStringView type = attribute(u"type");
            if (type == u"page" || type == u"column") {
                if (fieldInstructions_ == 0)
                    sink_.endLine();
            } else {
                put(QChar(u'\n'));
            }
        } else if (name == u"cr") {
            put(QChar(u'\n'));
        } else if (name == u"noBreakHyphen") {
            put(QChar(0x2011));
        } else if (name == u"tc") {
            ++cellDepth_;
        } else if (name == u"fldChar") {
            const QStringView type = attribute(u"fldCharType");
            if (type == u"begin") {
                fields_.push_back(true);
                ++fieldInstructions_;
            } else if (type == u"separate" && !fields_.empty() && fields_.back()) {
                fields_.back() = false;
                --fieldInstructions_;
            } else if (type == u"end" && !fields_.empty()) {
                if (fields_.back())
                    --fieldInstructions_;
                fields_.pop_back();
            }
        }
    }

    void end() {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return;
        }
        if (!isWordNamespace(xml_.namespaceUri()))
            return;
        const QStringView name = xml_.name();
        if (name == u"t") {
            inText_ = false;
        } else if (name == u"p") {
            // An empty paragraph is an empty line, except in a table cell, where
            // every cell stands on a line of its own.
            if (cellDepth_ > 0)
                sink_.endLine();
            else
                sink_.lineBreak();
        } else if (name == u"tc") {
            cellDepth_ = std::max(0, cellDepth_ - 1);
        }
    }

    void put(QChar c) {
        if (fieldInstructions_ == 0)
            sink_.append(c);
    }

    QStringView attribute(QStringView localName) const {
        for (const QXmlStreamAttribute &a : xml_.attributes()) {
            if (a.name() == localName && isWordNamespace(a.namespaceUri()))
                return a.value();
        }
        return {};
    }

    QXmlStreamReader xml_;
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

std::optional<QString> read(QByteArrayView bytes, qint64 inflateLimit) {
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

    BodyReader body;
    QByteArray chunk(readChunk, Qt::Uninitialized);
    qint64 inflated = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), chunk.data(), zip_uint64_t(chunk.size()));
        if (n < 0)
            return std::nullopt; // corrupt or encrypted entry
        if (n == 0)
            break;
        inflated += n;
        if (inflated > inflateLimit) {
            qCDebug(lcImport) << "docx document part inflates past the limit";
            return std::nullopt;
        }
        if (!body.feed(chunk.first(n)))
            return std::nullopt;
    }
    return body.finish();
}

} // namespace DocxReader
