/*
 * Builds the same text twice in one pass, as OpenDocument markup and as plain lines, so that an
 * importer's output can be compared with what went in. One random generator, seeded by the caller,
 * first makes the vocabulary and then picks lengths, words and punctuation. Adding, removing or
 * reordering a draw therefore changes everything after it. Whatever puts words into the markup
 * must put them into the plain text too.
 */
#include "documentgenerator.h"

#include <QStringList>

#include <random>

using namespace Qt::StringLiterals;

namespace {

constexpr int vocabularySize = 3000;
constexpr int minWords = 30;
constexpr int maxWords = 140;
constexpr int tableEvery = 60;
constexpr int emptyEvery = 25;

QStringList vocabulary(std::mt19937 &random)
{
    const QStringList syllables = {u"ka"_s,  u"ré"_s, u"mo"_s,  u"tan"_s, u"lü"_s,  u"si"_s,
                                   u"ver"_s, u"na"_s, u"ço"_s,  u"pel"_s, u"dú"_s,  u"gri"_s,
                                   u"o"_s,   u"ex"_s, u"bañ"_s, u"thi"_s, u"ste"_s, u"wa"_s};
    std::uniform_int_distribution<int> count(1, 4);
    // Both bounds are inclusive, hence the size minus one.
    std::uniform_int_distribution<qsizetype> pick(0, syllables.size() - 1);
    QStringList words;
    for (int i = 0; i < vocabularySize; ++i) {
        QString word;
        // The syllable count is drawn once, in the loop's initializer, and then counted down.
        for (int n = count(random); n > 0; --n)
            word += syllables[pick(random)];
        words << word;
    }
    return words;
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

namespace DocumentGenerator {

Document generate(qsizetype characters, unsigned seed)
{
    std::mt19937 random(seed);
    const QStringList words = vocabulary(random);
    std::uniform_int_distribution<qsizetype> pickWord(0, words.size() - 1);
    std::uniform_int_distribution<int> length(minWords, maxWords);
    // Inclusive bounds give 41 values, of which four add punctuation, so about one word in ten is
    // decorated.
    std::uniform_int_distribution<int> decoration(0, 40);

    QString body;
    QString plain;
    qsizetype written = 0;
    // The length is checked only between paragraphs, so the text can overshoot by up to one
    // paragraph and its table. A request for 0 gives an empty body.
    for (int paragraph = 0; written < characters; ++paragraph) {
        // Falls on paragraphs 24, 49, 74 and so on. The plain text gets no counterpart, as an
        // empty paragraph holds no words.
        if (paragraph % emptyEvery == emptyEvery - 1)
            body += u"<text:p/>\n"_s;
        if (paragraph % tableEvery == tableEvery - 1) {
            body += u"<table:table><table:table-column table:number-columns-repeated=\"2\"/>"_s;
            for (int row = 0; row < 2; ++row) {
                body += u"<table:table-row>"_s;
                for (int cell = 0; cell < 2; ++cell) {
                    const QString &w = words[pickWord(random)];
                    body += u"<table:table-cell office:value-type=\"string\"><text:p>"_s +
                            escaped(w) + u"</text:p></table:table-cell>"_s;
                    written += w.size() + 1;
                    plain += w + u'\n';
                }
                body += u"</table:table-row>"_s;
            }
            body += u"</table:table>\n"_s;
        }
        QString text;
        const int n = length(random);
        for (int i = 0; i < n; ++i) {
            if (i > 0)
                text += u' ';
            QString w = words[pickWord(random)];
            switch (decoration(random)) {
            case 0:
                w = u"“"_s + w + u"”"_s;
                break;
            case 1:
                // The space makes the dash a word of its own when texts are compared by white
                // space.
                w += u" —"_s;
                break;
            case 2:
                w += u","_s;
                break;
            case 3:
                w += u"."_s;
                break;
            default:
                break;
            }
            text += w;
        }
        text += u'.';
        written += text.size() + 1;
        plain += text + u'\n';
        QString markup = escaped(text);
        // Affects paragraphs 3, 10, 17 and so on. The tag goes in after escaping, or it would be
        // escaped itself. At least 30 words guarantee a space to replace, and the plain text keeps
        // that space.
        if (paragraph % 7 == 3)
            markup.replace(markup.indexOf(u' '), 1, u"<text:tab/>"_s);
        body += u"<text:p>"_s + markup + u"</text:p>\n"_s;
    }

    // The XML declaration must be the very first thing in the file, so the raw string starts with
    // it directly.
    const QString document = uR"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
<office:body><office:text>
)"_s + body + u"</office:text></office:body></office:document>\n"_s;
    return {document, plain};
}

} // namespace DocumentGenerator
