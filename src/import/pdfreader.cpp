#include "import/pdfreader.h"

#include "import/importlog.h"
#include "import/pdflayout.h"
#include "import/scriptimport.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

namespace {

// poppler reports problems with a file on standard error by default.
void quietPoppler()
{
    static const bool once = [] {
        poppler::set_debug_error_function([](const std::string &, void *) {}, nullptr);
        return true;
    }();
    (void)once;
}

// Symbol fonts without a Unicode map (Symbol, Wingdings, a Windows-1252 font
// embedded as a symbol font) come out as U+F000 plus the font's own code. These
// are the codes word processors use for list bullets.
constexpr char16_t symbolFontBullets[] = {
    0xF095, // bullet in a Windows-1252 symbol font
    0xF0A7, // Wingdings small square
    0xF0B7, // Symbol bullet
    0xF06C, // Wingdings black circle
    0xF06E, // Wingdings black square
    0xF071, // Wingdings hollow square
    0xF076, // Wingdings diamond of four
    0xF0A8, // Wingdings white square
    0xF0D8, // Wingdings arrowhead
    0xF0E8, // Wingdings heavy right arrow
    0xF0FC, // Wingdings tick
};

// Private-use characters show as empty boxes in the editor and the prompter:
// the bullets among them become "•", the rest are left out.
QString withoutPrivateUse(const QString &text)
{
    constexpr char16_t firstPrivate = 0xE000;
    constexpr char16_t lastPrivate = 0xF8FF;
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < firstPrivate || u > lastPrivate) {
            out += c;
            continue;
        }
        if (std::find(std::begin(symbolFontBullets), std::end(symbolFontBullets), u) !=
            std::end(symbolFontBullets))
            out += QChar(u'\u2022');
    }
    return out;
}

PdfLayout::Page pageWords(const poppler::page &page)
{
    PdfLayout::Page out;
    const poppler::rectf box = page.page_rect();
    out.width = box.width();
    out.height = box.height();
    const std::vector<poppler::text_box> words = page.text_list();
    out.words.reserve(words.size());
    for (const poppler::text_box &word : words) {
        // poppler's strings are UTF-16 already; its own conversion opens a
        // converter for every word.
        const poppler::ustring text = word.text();
        const poppler::rectf r = word.bbox();
        out.words.push_back({withoutPrivateUse(QString(reinterpret_cast<const QChar *>(text.data()),
                                                       qsizetype(text.size()))),
                             r.left(), r.top(), r.right(), r.bottom(), word.has_space_after()});
    }
    return out;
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
    // A word with its place costs several times its text. Past the length a
    // script may have, the import refuses the text anyway and only needs its
    // length, so the remaining pages keep their words' text alone.
    std::vector<PdfLayout::Page> pages;
    QString beyondLimit;
    qsizetype characters = 0;
    const int count = document->pages();
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<poppler::page> page(document->create_page(i));
        if (!page)
            continue;
        PdfLayout::Page words = pageWords(*page);
        if (characters <= ScriptImport::maxScriptChars) {
            for (const PdfLayout::Word &word : words.words)
                characters += word.text.size() + 1;
            pages.push_back(std::move(words));
            continue;
        }
        for (const PdfLayout::Word &word : words.words)
            beyondLimit += word.text + QChar(u' ');
    }
    return PdfLayout::assemble(pages) + beyondLimit;
}

} // namespace PdfReader
