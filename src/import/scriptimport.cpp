#include "scriptimport.h"

#include "docreader.h"
#include "docxreader.h"
#include "htmlreader.h"
#include "importlog.h"
#include "pdfreader.h"
#include "plaintextdecoder.h"
#include "rtfreader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

struct Kind {
    const char *label;
    QStringList extensions;
};

const QList<Kind> &kinds()
{
    static const QList<Kind> list = {
        {QT_TRANSLATE_NOOP("ScriptImport", "Plain text"), {u"txt"_qs, u"text"_qs}},
        {QT_TRANSLATE_NOOP("ScriptImport", "Rich text"), {u"rtf"_qs}},
        {QT_TRANSLATE_NOOP("ScriptImport", "Web pages"), {u"html"_qs, u"htm"_qs}},
        {QT_TRANSLATE_NOOP("ScriptImport", "PDF documents"), {u"pdf"_qs}},
        {QT_TRANSLATE_NOOP("ScriptImport", "Markdown"), {u"md"_qs}},
        {QT_TRANSLATE_NOOP("ScriptImport", "Word documents"), {u"docx"_qs}},
        {QT_TRANSLATE_NOOP("ScriptImport", "Older Word documents"), {u"doc"_qs}},
    };
    return list;
}

QString patterns(const QStringList &extensions)
{
    QStringList out;
    for (const QString &ext : extensions)
        out << u"*."_qs + ext;
    return out.join(u' ');
}

QString tr(const char *text)
{
    return QCoreApplication::translate("ScriptImport", text);
}

std::optional<QString> readByExtension(const QByteArray &bytes, const QString &extension)
{
    if (extension == u"pdf")
        return PdfReader::read(bytes);
    if (extension == u"rtf")
        return RtfReader::read(bytes);
    if (extension == u"html" || extension == u"htm")
        return HtmlReader::read(bytes);
    if (extension == u"docx")
        return DocxReader::read(bytes);
    if (extension == u"doc")
        return DocReader::read(bytes);
    return PlainTextDecoder::decode(bytes);
}

} // namespace

namespace ScriptImport {

QStringList types()
{
    QStringList all;
    for (const Kind &kind : kinds())
        all << kind.extensions;
    QStringList filters{tr(QT_TRANSLATE_NOOP("ScriptImport", "Scripts")) + u" ("_qs +
                        patterns(all) + u')'};
    for (const Kind &kind : kinds())
        filters << tr(kind.label) + u" ("_qs + patterns(kind.extensions) + u')';
    return filters;
}

QStringList extensions()
{
    QStringList all;
    for (const Kind &kind : kinds())
        all << kind.extensions;
    return all;
}

std::optional<QString> text(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxFileBytes) {
        qCDebug(lcImport) << "not a file or too large:" << path;
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read at most one byte past the limit, in case the file grew since it was looked at.
    const QByteArray bytes = file.read(maxFileBytes + 1);
    if (bytes.size() > maxFileBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return text(bytes, info.suffix().toLower());
}

std::optional<QString> text(const QByteArray &bytes, const QString &extension)
{
    std::optional<QString> raw = readByExtension(bytes, extension);
    if (!raw)
        return std::nullopt;
    QString cleaned = clean(std::move(*raw));
    if (cleaned.isEmpty())
        return std::nullopt;
    return cleaned;
}

QString clean(QString text)
{
    // One pass for the first four steps: carriage returns (alone or before a line
    // feed) become one line feed, no-break spaces become spaces, and a run of line
    // feeds keeps at most two.
    const qsizetype size = text.size();
    QChar *data = text.data();
    qsizetype out = 0;
    int feeds = 0;
    for (qsizetype i = 0; i < size; ++i) {
        QChar c = data[i];
        if (c == u'\r') {
            c = u'\n';
            if (i + 1 < size && data[i + 1] == u'\n')
                ++i;
        } else if (c.unicode() == 0x00A0) {
            c = u' ';
        }
        feeds = c == u'\n' ? feeds + 1 : 0;
        if (feeds <= 2)
            data[out++] = c;
    }
    text.truncate(out);
    return std::move(text).trimmed();
}

QString noTextMessage(const QString &path)
{
    return tr(QT_TRANSLATE_NOOP("ScriptImport", "No text could be read from: %1"))
        .arg(QFileInfo(path).fileName());
}

} // namespace ScriptImport
