// The neural recogniser process: serves the recogniser protocol on standard
// input and output as the application's own recogniser process does, with an
// ONNX CTC model from a folder (model.onnx and its vocab.json).
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

#include <unistd.h>

#include "speech/neural/onnxctcmodel.h"
#include "speech/neuralworker.h"
#include "speech/recogniserserver.h"

namespace {
constexpr char modelOption[] = "--model";
constexpr char threadsOption[] = "--threads";
// The chunk and its context on either side, in seconds.
constexpr char chunkOption[] = "--chunk";
constexpr char leftOption[] = "--left";
constexpr char rightOption[] = "--right";
// The aligner's penalties, for measuring: "margin=3,hold=3,garbage=1.5".
constexpr char tuneOption[] = "--tune";

// Reads "key=value" pairs over the default tuning. Penalties not named keep their defaults,
// unknown keys are ignored, and a value that is not a number becomes 0. "margin=3,hold=2.7" sets
// margin to 3 and holdFrames to 2, since the frame count is truncated.
ScriptAligner::Tuning tuned(const QString &penalties)
{
    ScriptAligner::Tuning t;
    for (const QString &pair : penalties.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString key = pair.section(QLatin1Char('='), 0, 0);
        const float v = pair.section(QLatin1Char('='), 1).toFloat();
        if (key == u"margin")
            t.margin = v;
        else if (key == u"hold")
            t.holdFrames = int(v);
        else if (key == u"garbage")
            t.garbageFrame = v;
        else if (key == u"enter")
            t.garbageEnter = v;
        else if (key == u"step")
            t.tokenStep = v;
        else if (key == u"skip")
            t.skipFirst = v;
    }
    return t;
}
const QString modelFile = QStringLiteral("model.onnx");
const QString vocabularyFile = QStringLiteral("vocab.json");
constexpr qint64 largestVocabularyBytes = 1024 * 1024;
} // namespace

int main(int argc, char **argv)
{
    // Comes before the application object is made; the descriptor returned here, not
    // STDOUT_FILENO, is the one handed to the server at the end.
    const int answers = RecogniserServer::takeOutput(STDOUT_FILENO);
    QCoreApplication app(argc, argv);
    QString folder;
    int threads = OnnxCtcModel::defaultThreads;
    CtcStream::Shape shape;
    ScriptAligner::Tuning tuning;
    const QStringList args = QCoreApplication::arguments();
    // Accepts 0 up to and including longestSeconds; text, negative numbers and "nan" all give the
    // fallback, which is the shape's current value.
    const auto seconds = [](const QString &value, double fallback) {
        bool ok = false;
        const double v = value.toDouble(&ok);
        return ok && v >= 0 && v <= CtcStream::longestSeconds ? v : fallback;
    };
    // Stops one short of the end because every option takes a value: an option standing last is
    // ignored. The inner ++i steps over the value, so it is not read as an option itself.
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String(modelOption))
            folder = args[++i];
        else if (args[i] == QLatin1String(threadsOption))
            threads = args[++i].toInt();
        else if (args[i] == QLatin1String(chunkOption))
            shape.chunkSeconds = seconds(args[++i], shape.chunkSeconds);
        else if (args[i] == QLatin1String(leftOption))
            shape.leftSeconds = seconds(args[++i], shape.leftSeconds);
        else if (args[i] == QLatin1String(rightOption))
            shape.rightSeconds = seconds(args[++i], shape.rightSeconds);
        else if (args[i] == QLatin1String(tuneOption))
            tuning = tuned(args[++i]);
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr,
                     "usage: %s --model FOLDER [--threads N] [--chunk S] [--left S] [--right S]\n",
                     argv[0]);
        return 2;
    }
    const QDir dir(folder);
    QFile vocab(dir.filePath(vocabularyFile));
    CtcVocabulary vocabulary;
    // The size is checked before reading, so an oversized file is never taken into memory; it
    // leaves the vocabulary as invalid as a missing one does.
    if (vocab.open(QIODevice::ReadOnly) && vocab.size() <= largestVocabularyBytes)
        vocabulary = CtcVocabulary::fromJson(vocab.readAll());
    // Only reported, not fatal: the loader below then returns null, and the worker answers each
    // task it picks up with an error.
    if (!vocabulary.valid())
        std::fprintf(stderr, "no usable %s in %s\n", qPrintable(vocabularyFile),
                     qPrintable(folder));
    const QString model = dir.filePath(modelFile);
    // The loader runs later on the worker's decoding thread, so it captures the path, the thread
    // count and the vocabulary's validity by value.
    NeuralWorker worker(
        [model, threads, ok = vocabulary.valid()]() -> std::unique_ptr<FrameModel> {
            if (!ok)
                return nullptr;
            QString error;
            std::unique_ptr<OnnxCtcModel> m = OnnxCtcModel::load(model, threads, &error);
            if (!m)
                std::fprintf(stderr, "the model %s did not load: %s\n", qPrintable(model),
                             qPrintable(error));
            return m;
        },
        vocabulary, shape, tuning);
    return RecogniserServer::run(STDIN_FILENO, answers, worker);
}
