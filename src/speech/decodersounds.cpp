/*
 * Shares one immutable snapshot of word sounds between threads. publish() swaps in a new one
 * whole, and readers work on the one they loaded, without a lock of their own.
 */
#include "speech/decodersounds.h"

#include "speech/lexicon.h"

void DecoderSounds::publish(std::shared_ptr<const Lexicon> lexicon,
                            QMap<QString, QStringList> script, QStringList offScript)
{
    // A replaced snapshot lives until its last reader lets go.
    known_.store(std::make_shared<const Known>(
        Known{std::move(lexicon), std::move(script), std::move(offScript)}));
}

QMap<QString, QString> DecoderSounds::dictionary() const
{
    QMap<QString, QString> out;
    // Loaded once, so the script and lexicon used below belong together and stay alive.
    const std::shared_ptr<const Known> known = known_.load();
    if (!known)
        return out;
    for (auto it = known->script.cbegin(); it != known->script.cend(); ++it)
        if (!it.value().isEmpty())
            out.insert(it.key(), it.value().first());
    if (known->lexicon) {
        for (const QString &w : known->offScript) {
            // A script word keeps its own pronunciation; words the lexicon cannot sound out are
            // left out.
            const QStringList all = known->lexicon->pronunciations(w);
            if (!all.isEmpty() && !out.contains(w))
                out.insert(w, all.first());
        }
    }
    return out;
}

QStringList DecoderSounds::pronunciation(const QString &word) const
{
    const std::shared_ptr<const Known> known = known_.load();
    if (!known)
        return {};
    // The script's pronunciations go before the lexicon's; "D AO G" is returned as three phones.
    QStringList all = known->script.value(word);
    if (all.isEmpty() && known->lexicon)
        all = known->lexicon->pronunciations(word);
    return all.isEmpty() ? QStringList() : all.first().split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QStringList DecoderSounds::offScript() const
{
    const std::shared_ptr<const Known> known = known_.load();
    return known ? known->offScript : QStringList();
}
