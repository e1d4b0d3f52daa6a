// Times each import reader against the reference tool for its format on the same
// large file, one after the other in one run, and says how alike the texts are.
// Each file is read twice: in this process, and as the application reads it,
// through the import process (solvane-import, found in the build tree).
//   bench_import [--scale=F] [--program=PATH] [work-folder]
// --scale makes every input F times as long (for a quick look; 0.001 for small files).
// The inputs (a 200-page PDF and about 5 MB each of doc, RTF and docx) are made
// with LibreOffice on the first run and kept in the work folder.
#include "documentgenerator.h"
#include "import/importprocess.h"
#include "import/plaintextdecoder.h"
#include "import/scriptimport.h"
#include "textsimilarity.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// An odd count, so that the median is one of the measured times: with 5 runs it is the third
// smallest.
constexpr int runs = 5;
// Both limits apply to the median time through the import process; the in-process time is printed
// but has no part in the verdict.
constexpr double budgetSeconds = 1.0;
constexpr double maxRatio = 1.5;
constexpr int conversionTimeoutMs = 30 * 60 * 1000;

// One input format with its target length. An empty `reference` means there is no tool to compare
// with: the ratio and its similarity are then printed as "-" and only the time budget and the
// equality of the two texts decide.
struct Case {
    const char *extension;
    qsizetype characters;  // of generated text, chosen for the target file size
    QStringList reference; // the tool and its arguments; FILE stands for the input
};

const std::vector<Case> cases = {
    {"pdf", 720'000, {u"pdftotext"_s, u"FILE"_s, u"-"_s}},
    {"doc", 2'450'000, {u"antiword"_s, u"-w"_s, u"0"_s, u"FILE"_s}},
    {"rtf", 2'300'000, {u"unrtf"_s, u"--text"_s, u"FILE"_s}},
    {"docx", 14'000'000, {}},
    {"odt", 1'900'000, {}}, // just under a script's length
};

// Takes a copy, so sorting leaves the caller's list in order. The list must not be empty, since
// index size / 2 would then lie outside it.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Returns the path of the input for `c`, converting it only when the work folder lacks it, and
// hands back the generated text in `sourceText`. `c` is a copy because its length is scaled here.
// The scaled length is part of the file name, so runs at different scales never reuse each other's
// files: the pdf case at 0.001 becomes bench-pdf-720.pdf.
QString makeInput(const QDir &work, Case c, double scale, QString *sourceText)
{
    c.characters = qsizetype(double(c.characters) * scale);
    const QString base = u"bench-%1-%2"_s.arg(QString::fromLatin1(c.extension)).arg(c.characters);
    const QString source = work.filePath(base + u".fodt"_s);
    const QString target = work.filePath(base + u"."_s + QString::fromLatin1(c.extension));
    // Generated even when the converted file is already there, because the caller compares the
    // imported text with this source.
    const DocumentGenerator::Document document = DocumentGenerator::generate(c.characters);
    *sourceText = document.text;
    if (QFileInfo::exists(target))
        return target;
    QFile file(source);
    if (!file.open(QIODevice::WriteOnly) || file.write(document.flatOpenDocument.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(source));
    // Closing writes out what is still buffered; LibreOffice opens the file by its path next and
    // must find it whole.
    file.close();
    std::printf("making %s with LibreOffice…\n", qPrintable(QFileInfo(target).fileName()));
    std::fflush(stdout);
    QProcess soffice;
    soffice.start(u"soffice"_s,
                  {u"--headless"_s, u"--convert-to"_s, QString::fromLatin1(c.extension),
                   u"--outdir"_s, work.path(), source});
    // The target's existence is tested as well, since a process can finish without having written
    // the file.
    if (!soffice.waitForFinished(conversionTimeoutMs) || !QFileInfo::exists(target))
        qFatal("LibreOffice could not make %s", qPrintable(target));
    return target;
}

// Gives a suffix for the size column, such as ", 200 pages", or an empty string when pdfinfo's
// output has no page count.
QString pdfPages(const QString &path)
{
    QProcess info;
    info.start(u"pdfinfo"_s, {path});
    info.waitForFinished();
    const auto match = QRegularExpression(u"Pages:\\s+(\\d+)"_s)
                           .match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? u", %1 pages"_s.arg(match.captured(1)) : QString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString workPath = QDir::temp().filePath(u"solvane-bench-import"_s);
    double scale = 1.0;
    QString program =
        QDir(QCoreApplication::applicationDirPath()).filePath(u"../../src/app/solvane-import"_s);
    for (const QString &arg : app.arguments().mid(1)) {
        if (arg.startsWith(u"--scale="_s))
            scale = arg.mid(8).toDouble();
        else if (arg.startsWith(u"--program="_s))
            program = arg.mid(10);
        else
            workPath = arg;
    }
    QDir().mkpath(workPath);
    const QDir work(workPath);

    // Checked before any input is made, as the conversions can take many minutes.
    if (!QFileInfo(program).isExecutable())
        qFatal("no import program at %s (--program=PATH)", qPrintable(program));
    std::printf("%-5s %9s %10s %10s %10s %7s %9s %9s %s\n", "file", "MB", "in-proc s", "process s",
                "ref s", "ratio", "sim ref", "sim src", "verdict");
    bool allPass = true;
    for (const Case &c : cases) {
        QString source;
        // Outside all the timers, so making an input never counts as reading time.
        const QString path = makeInput(work, c, scale, &source);
        const double megabytes = double(QFileInfo(path).size()) / (1024.0 * 1024.0);

        std::vector<double> inProcess;
        QString text;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            text = ScriptImport::text(path).value_or(QString());
            inProcess.push_back(double(timer.nsecsElapsed()) / 1e9);
        }
        std::vector<double> ours;
        bool same = true;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer timer;
            timer.start();
            const ScriptImport::Outcome read = ImportProcess::read(program, path, {});
            ours.push_back(double(timer.nsecsElapsed()) / 1e9);
            // One differing run is enough to fail the format, even if later runs agree again.
            same = same && read.text.value_or(QString()) == text;
        }

        double refSeconds = 0;
        // Zero is a possible similarity, so -1 marks that nothing was compared.
        double refSimilarity = -1;
        if (!c.reference.isEmpty()) {
            std::vector<double> times;
            QString refText;
            for (int i = 0; i < runs; ++i) {
                QStringList args = c.reference.mid(1);
                // `args` is a fresh copy in each run, so the placeholder is still there to replace
                // the next time.
                args.replaceInStrings(u"FILE"_s, path);
                QProcess tool;
                QElapsedTimer timer;
                timer.start();
                tool.start(c.reference.first(), args);
                tool.waitForFinished(-1);
                const QByteArray out = tool.readAllStandardOutput();
                // The time includes starting the tool and collecting its output, but not the
                // decoding below.
                times.push_back(double(timer.nsecsElapsed()) / 1e9);
                // unrtf writes Latin-1 bytes; the others UTF-8.
                refText = PlainTextDecoder::decode(out).value_or(QString());
            }
            refSeconds = median(times);
            refSimilarity = TextSimilarity::words(text, refText);
        }
        const double oursSeconds = median(ours);
        const double ratio = refSeconds > 0 ? oursSeconds / refSeconds : 0;
        // Without a reference time only the budget counts. With one, both limits must hold: 0.6 s
        // against 0.5 s gives 1.2 and passes, while 0.6 s against 0.3 s gives 2.0 and fails
        // although it is under a second.
        const bool pass =
            same && oursSeconds < budgetSeconds && (refSeconds == 0 || ratio <= maxRatio);
        allPass = allPass && pass;
        const QString size =
            u"%1%2"_s.arg(megabytes, 0, 'f', 2)
                .arg(QString::fromLatin1(c.extension) == u"pdf" ? pdfPages(path) : QString());
        // The strings behind `qPrintable` are temporaries that last until the whole call ends, so
        // their pointers stay valid while the row is printed.
        std::printf("%-5s %9s %10.4f %10.4f %10s %7s %9s %9.4f %s\n", c.extension, qPrintable(size),
                    median(inProcess), oursSeconds,
                    refSeconds > 0 ? qPrintable(QString::number(refSeconds, 'f', 3)) : "-",
                    refSeconds > 0 ? qPrintable(QString::number(ratio, 'f', 2)) : "-",
                    refSimilarity >= 0 ? qPrintable(QString::number(refSimilarity, 'f', 4)) : "-",
                    TextSimilarity::words(text, source),
                    !same  ? "TEXTS DIFFER"
                    : pass ? "ok"
                           : "TOO SLOW");
        // Shows each row as soon as its format is done, even when the output goes to a pipe or
        // file.
        std::fflush(stdout);
    }
    std::printf("budget (through the import process): under %.1f s each and at most %.1f x the "
                "reference tool; medians of %d runs\n",
                budgetSeconds, maxRatio, runs);
    // The exit status lets a calling script see that at least one format failed.
    return allPass ? 0 : 1;
}
