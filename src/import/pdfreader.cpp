#include "pdfreader.h"

#include "importlog.h"

#include <QStringList>

#include <memory>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

namespace {

const QString pageSeparator = QStringLiteral("\n\n");

// poppler reports problems with a file on standard error by default.
void quietPoppler()
{
    static const bool once = [] {
        poppler::set_debug_error_function([](const std::string &, void *) {}, nullptr);
        return true;
    }();
    (void)once;
}

QString pageText(const poppler::page &page)
{
    const poppler::byte_array utf8 =
        page.text(poppler::rectf(), poppler::page::non_raw_non_physical_layout).to_utf8();
    QString text = QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    // poppler ends the page's text with a form feed; it is not part of the page.
    text.replace(u'\f', u'\n');
    return text;
}

} // namespace

namespace PdfReader {

std::optional<QString> read(QByteArrayView bytes, ImportRefusal *why)
{
    quietPoppler();
    if (bytes.size() > std::numeric_limits<int>::max())
        return std::nullopt;
    std::unique_ptr<poppler::document> document(
        poppler::document::load_from_raw_data(bytes.data(), int(bytes.size())));
    if (!document) {
        qCDebug(lcImport) << "PDF could not be opened";
        return std::nullopt;
    }
    if (document->is_locked()) {
        qCDebug(lcImport) << "PDF needs a password";
        if (why)
            *why = ImportRefusal::Protected;
        return std::nullopt;
    }
    QStringList pages;
    const int count = document->pages();
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        if (!page)
            continue;
        QString text = pageText(*page);
        if (!text.trimmed().isEmpty())
            pages << text;
    }
    return pages.join(pageSeparator);
}

} // namespace PdfReader
