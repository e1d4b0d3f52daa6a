/*
 * Gives out recognisers for English locales that share one worker. The worker is created by the
 * first such request and kept; waiting and statistics do not create it.
 */
#include "speech/pocketsphinxservice.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMetaObject>
#include <QStandardPaths>

#include "speech/pocketsphinxrecognizer.h"

PocketSphinxService::PocketSphinxService(SpeechModelFiles files, QString cepstralFile,
                                         QObject *parent)
    : QObject(parent)
    , files_(std::move(files))
    , cepstralFile_(std::move(cepstralFile))
{}

PocketSphinxService::~PocketSphinxService() = default;

QString PocketSphinxService::defaultCepstralFile()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // No cache location means an empty path, which stands for keeping no mean between sessions.
    if (cache.isEmpty())
        return {};
    return QDir(cache).filePath(QStringLiteral("Solvane/speech-cepstral-mean"));
}

std::unique_ptr<SpeechRecognizer> PocketSphinxService::recognizer(const QString &locale)
{
    // The model is US English; it serves every English locale better than nothing.
    const QString language = locale.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    // Both "en-GB" and "en_US" have been cut down to "en" here.
    if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0)
        return nullptr;
    // A recogniser is returned even when the model files are missing; it then reports itself
    // unavailable.
    return std::make_unique<PocketSphinxRecognizer>(worker(), files_.present());
}

QString PocketSphinxService::currentLocale() const
{
    return QLocale().name().replace(QLatin1Char('_'), QLatin1Char('-'));
}

std::shared_ptr<RecognitionWorker> PocketSphinxService::worker()
{
    if (!worker_)
        worker_ = std::make_shared<RecognitionWorker>(files_.acousticModel, files_.dictionary,
                                                      cepstralFile_);
    return worker_;
}

bool PocketSphinxService::waitUntilIdle(int timeoutMs)
{
    // Without a worker no audio was given, so the service counts as idle at once.
    return !worker_ || worker_->waitUntilIdle(timeoutMs);
}

RecognitionWorker::Stats PocketSphinxService::stats() const
{
    return worker_ ? worker_->stats() : RecognitionWorker::Stats{};
}
