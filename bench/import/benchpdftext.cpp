// How much a PDF's imported text reads like the document it was printed from:
// LibreOffice prints generated documents (one and two columns, headers and
// footers, lists, paragraphs set apart by gaps or by indents) to PDF and saves
// them as Word files; both are imported and compared.
//   bench_pdftext [--pages=N] [work-folder]
// "words" is the share of words both texts hold (running headers and page
// numbers lower it), "paragraphs" the share of whole lines both hold (a
// paragraph cut at every printed line lowers it). The Word reader writes no list
// labels, so the bullets the PDF shows are taken off before comparing.
#include "import/scriptimport.h"
#include "layoutdocuments.h"
#include "textsimilarity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int defaultPages = 6;
constexpr int conversionTimeoutMs = 5 * 60 * 1000;

void convert(const QString &source, const QString &format, const QDir &work)
{
    const QString target = work.filePath(QFileInfo(source).completeBaseName() + u'.' + format);
    if (QFileInfo::exists(target))
        return;
    QProcess soffice;
    soffice.start(u"soffice"_s,
                  {u"--headless"_s, u"--convert-to"_s, format, u"--outdir"_s, work.path(), source});
    if (!soffice.waitForFinished(conversionTimeoutMs) || !QFileInfo::exists(target))
        qFatal("LibreOffice could not make %s", qPrintable(target));
}

QString withoutBullets(QString text)
{
    static const QRegularExpression bullet(u"^• "_s, QRegularExpression::MultilineOption);
    return text.remove(bullet);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString workPath = QDir::temp().filePath(u"solvane-bench-pdftext"_s);
    int pages = defaultPages;
    for (const QString &arg : app.arguments().mid(1)) {
        if (arg.startsWith(u"--pages="_s))
            pages = arg.mid(8).toInt();
        else
            workPath = arg;
    }
    QDir().mkpath(workPath);
    const QDir work(workPath);

    std::printf("%-24s %8s %11s\n", "document", "words", "paragraphs");
    double wordSum = 0;
    double paragraphSum = 0;
    int index = 0;
    for (const LayoutDocuments::Layout &layout : LayoutDocuments::layouts()) {
        const QString base = work.filePath(u"layout-%1-%2p"_s.arg(++index).arg(pages));
        QFile file(base + u".fodt"_s);
        if (!file.exists()) {
            if (!file.open(QIODevice::WriteOnly) ||
                file.write(LayoutDocuments::flatOpenDocument(layout, pages).toUtf8()) < 0)
                qFatal("cannot write %s", qPrintable(file.fileName()));
            file.close();
        }
        convert(file.fileName(), u"pdf"_s, work);
        convert(file.fileName(), u"docx"_s, work);
        const QString pdf =
            withoutBullets(ScriptImport::text(base + u".pdf"_s).value_or(QString()));
        const QString docx = ScriptImport::text(base + u".docx"_s).value_or(QString());
        const double words = TextSimilarity::words(pdf, docx);
        const double paragraphs = TextSimilarity::lines(pdf, docx);
        wordSum += words;
        paragraphSum += paragraphs;
        std::printf("%-24s %8.4f %11.4f\n", layout.name, words, paragraphs);
    }
    const auto count = double(LayoutDocuments::layouts().size());
    std::printf("%-24s %8.4f %11.4f\n", "mean", wordSum / count, paragraphSum / count);
    return 0;
}
