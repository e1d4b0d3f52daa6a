// The neural recogniser process: serves the recogniser protocol on standard
// input and output as the application's own recogniser process does, with an
// ONNX CTC model from a folder (model.onnx and its vocab.json).
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

#include <unistd.h>

#include "neuralworker.h"
#include "onnxctcmodel.h"
#include "recogniserserver.h"

namespace {
constexpr char modelOption[] = "--model";
constexpr char threadsOption[] = "--threads";
const QString modelFile = QStringLiteral("model.onnx");
const QString vocabularyFile = QStringLiteral("vocab.json");
constexpr qint64 largestVocabularyBytes = 1024 * 1024;
} // namespace

int main(int argc, char **argv)
{
    const int answers = RecogniserServer::takeOutput(STDOUT_FILENO);
    QCoreApplication app(argc, argv);
    QString folder;
    int threads = OnnxCtcModel::defaultThreads;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String(modelOption))
            folder = args[++i];
        else if (args[i] == QLatin1String(threadsOption))
            threads = args[++i].toInt();
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "usage: %s --model FOLDER [--threads N]\n", argv[0]);
        return 2;
    }
    const QDir dir(folder);
    QFile vocab(dir.filePath(vocabularyFile));
    CtcVocabulary vocabulary;
    if (vocab.open(QIODevice::ReadOnly) && vocab.size() <= largestVocabularyBytes)
        vocabulary = CtcVocabulary::fromJson(vocab.readAll());
    if (!vocabulary.valid())
        std::fprintf(stderr, "no usable %s in %s\n", qPrintable(vocabularyFile),
                     qPrintable(folder));
    const QString model = dir.filePath(modelFile);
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
        vocabulary);
    return RecogniserServer::run(STDIN_FILENO, answers, worker);
}
