#pragma once

#include <QObject>
#include <QString>

#include <memory>

#include "core/speechrecognizer.h"
#include "speech/recognitionworker.h"
#include "speech/speechmodelfiles.h"

// Speech recognition on this machine; a missing model makes the recogniser unavailable.
// English locales get a PocketSphinx recogniser, other languages none. The recognisers share one
// decoding thread, started with the first of them, so the decoder's state (the learnt script, the
// speaker's cepstral mean) carries over from one start of following to the next.
class PocketSphinxService : public QObject, public SpeechService {
    Q_OBJECT
public:
    // `cepstralFile` keeps the speaker's cepstral mean between sessions; empty for none.
    explicit PocketSphinxService(SpeechModelFiles files = SpeechModelFiles::installed(),
                                 QString cepstralFile = defaultCepstralFile(),
                                 QObject *parent = nullptr);
    ~PocketSphinxService() override;
    Q_DISABLE_COPY_MOVE(PocketSphinxService)

    std::unique_ptr<SpeechRecognizer> recognizer(const QString &locale) override;
    [[nodiscard]] QString currentLocale() const override;

    [[nodiscard]] static QString defaultCepstralFile();
    // Waits until all audio given so far has been decoded (tests, benchmarks).
    bool waitUntilIdle(int timeoutMs);
    [[nodiscard]] RecognitionWorker::Stats stats() const;

private:
    std::shared_ptr<RecognitionWorker> worker();

    SpeechModelFiles files_;
    QString cepstralFile_;
    std::shared_ptr<RecognitionWorker> worker_;
};
