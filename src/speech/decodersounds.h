#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class Lexicon;

// What the decoder's words sound like: published by the decoding thread
// whenever it learns a script, read by any thread.
class DecoderSounds {
public:
    // The script's words with their pronunciations, the everyday words the
    // decoder may return besides them, and the dictionary for the rest.
    void publish(std::shared_ptr<const Lexicon> lexicon, QMap<QString, QStringList> script,
                 QStringList offScript);

    // The first pronunciation of a word the decoder may return, as phones;
    // empty until a script has been learnt, or for a word it does not know.
    [[nodiscard]] QStringList pronunciation(const QString &word) const;
    // Every word the decoder may return with its first pronunciation ("D AO G").
    [[nodiscard]] QMap<QString, QString> dictionary() const;
    // The everyday words of the script learnt last.
    [[nodiscard]] QStringList offScript() const;

private:
    struct Known {
        std::shared_ptr<const Lexicon> lexicon;
        QMap<QString, QStringList> script;
        QStringList offScript;
    };
    std::atomic<std::shared_ptr<const Known>> known_;
};
