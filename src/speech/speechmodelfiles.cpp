/*
 * Builds the model's paths from a folder fixed at compile time and checks on disk that the needed
 * files exist.
 */
#include "speech/speechmodelfiles.h"

#include <QDir>
#include <QFileInfo>

SpeechModelFiles SpeechModelFiles::installed()
{
    const QDir root(QStringLiteral(SOLVANE_SPEECH_MODEL_DIR));
    return {root.filePath(QStringLiteral("en-us")),
            root.filePath(QStringLiteral("cmudict-en-us.dict"))};
}

bool SpeechModelFiles::present() const
{
    const QDir model(acousticModel);
    for (const char *name : {"mdef", "means", "variances", "transition_matrices", "sendump",
                             "feat.params", "noisedict"}) {
        // Rejects a folder of that name too, and the first missing file settles it.
        if (!QFileInfo(model.filePath(QLatin1String(name))).isFile())
            return false;
    }
    return QFileInfo(dictionary).isFile();
}
