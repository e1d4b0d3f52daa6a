/*
 * Turns a script into what the decoder needs: pronunciations for its words, its sentences, and a
 * trigram model in ARPA form. build() splits the text, has pronounce() find the sounds of each
 * written form from the lexicon and eSpeak, and gathers them under the matching token. Everyday
 * words from the lexicon are added last, once the script's own words are known, and the language
 * model is made from the finished lists.
 */
#include "speech/scriptmodel.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include "core/wordmatching.h"
#include "speech/lexicon.h"
#include "speech/trigrammodel.h"

namespace {

// Abbreviations whose full stop does not end a sentence.
const QSet<QString> &abbreviations()
{
    // Entries are in lower case and without the final full stop, because endsSentence() looks up
    // the trimmed word: "e.g." comes in as "e.g".
    static const QSet<QString> set{
        QStringLiteral("mr"),  QStringLiteral("mrs"),  QStringLiteral("ms"),
        QStringLiteral("dr"),  QStringLiteral("st"),   QStringLiteral("jr"),
        QStringLiteral("sr"),  QStringLiteral("prof"), QStringLiteral("vs"),
        QStringLiteral("etc"), QStringLiteral("no"),   QStringLiteral("mt"),
        QStringLiteral("e.g"), QStringLiteral("i.e"),  QStringLiteral("col"),
        QStringLiteral("gen"), QStringLiteral("capt"), QStringLiteral("lt"),
        QStringLiteral("sgt"), QStringLiteral("rev"),
    };
    return set;
}

// Symbols that are spoken ("5%" is "five percent") and so stay on a word.
bool spokenSymbol(QChar c)
{
    return c == QLatin1Char('%') || c == QLatin1Char('&') || c == QLatin1Char('@') ||
           c == QLatin1Char('#');
}

bool trimmable(QChar c)
{
    // Currency signs stay as well, so "$5," becomes "$5" and the sign can still be spoken.
    return (c.isPunct() || c.isSymbol() || c.isSpace()) && !spokenSymbol(c) &&
           c.category() != QChar::Symbol_Currency;
}

QString trimmed(const QString &written)
{
    // Only the ends are trimmed; marks inside a word, as in "ill-disposed" or "don't", are kept.
    qsizetype begin = 0;
    qsizetype end = written.size();
    while (begin < end && trimmable(written[begin]))
        ++begin;
    while (end > begin && trimmable(written[end - 1]))
        --end;
    QString out = written.mid(begin, end - begin);
    out.replace(QChar(0x2019), QLatin1Char('\'')); // typographic apostrophe
    return out;
}

bool endsSentence(const QString &written)
{
    qsizetype end = written.size();
    static const QString closers = QStringLiteral("\"')]}»”’");
    // Closing quotes and brackets are passed over first, so that a sentence ending in 'done.")' is
    // still seen to end at its full stop.
    while (end > 0 && closers.contains(written[end - 1]))
        --end;
    if (end == 0)
        return false;
    const QChar last = written[end - 1];
    if (last == QLatin1Char('!') || last == QLatin1Char('?') || last == QChar(0x2026))
        return true;
    if (last != QLatin1Char('.'))
        return false;
    // "Dr." is found as "dr" and does not end the sentence. The price is that "etc." at a real end
    // does not either, unless a line break follows.
    return !abbreviations().contains(trimmed(written).toLower());
}

// Everyday spoken English (fillers, function words, common verbs and nouns) that
// covers the language's sounds: what an ad-lib is made of.
const QStringList &everydayWords()
{
    static const QStringList words =
        QStringLiteral(
            "a about actually after again ah all alright also always am an and another any anyway "
            "are around as ask at away back bad be because been before being best better big bit "
            "both but by call came can come could day did do does doing done down each else even "
            "ever every everyone everything excuse face fact feel few find fine first for forgot "
            "friend from fun get give glad go going good got great guess guys had half hand happy "
            "hard has have he hear hello help her here hey him his hold home honestly hope how huh "
            "i if im in into is it its just keep kind know last later least left let life like "
            "listen little long look lot love made make man many may maybe me mean meant minute "
            "moment more most much must my name need never new next nice night no not nothing now "
            "of off oh ok okay old on once one only or other our out over people person place "
            "please point pretty probably put question quick quite really right said same saw say "
            "second see seem seen sense she should show side since so some something sometimes "
            "sorry start still stuff such sure take talk tell than thank thanks that thats the "
            "their them then there these they thing things think this those though thought three "
            "through time to today told too took true try turn two uh um under until up us use "
            "very want was water way we week well went were what when where which while who why "
            "will wish with without wonder word words work world would wow wrong yeah year yes "
            "yet you your")
            .split(QLatin1Char(' '));
    return words;
}

// Keeps the order in which pronunciations are found, which decides what survives the cut at
// maxPronunciations.
void addUnique(QStringList &list, const QString &phones)
{
    if (!phones.isEmpty() && !list.contains(phones))
        list.append(phones);
}

} // namespace

QByteArray ScriptModel::dictionary() const
{
    QByteArray out;
    for (auto it = pronunciations.cbegin(); it != pronunciations.cend(); ++it) {
        const QByteArray word = it.key().toUtf8();
        for (qsizetype i = 0; i < it->size(); ++i) {
            out += word;
            // PocketSphinx tells further pronunciations of a word apart by a number: the first
            // line is "read", the second "read(2)".
            if (i > 0)
                out += '(' + QByteArray::number(i + 1) + ')';
            out += ' ' + it->at(i).toUtf8() + '\n';
        }
    }
    return out;
}

ScriptModelBuilder::ScriptModelBuilder(std::shared_ptr<const Lexicon> lexicon)
    : lexicon_(std::move(lexicon))
{}

// Tries the most trusted source first: the lexicon with the lower-case word, then with its plain
// form, then with the parts of a compound, and eSpeak's default accent only if all of these fail.
// The British form and the halves of a year are added to whatever was found. Gives an empty list
// for a word of nothing but punctuation.
QStringList ScriptModelBuilder::pronounce(const QString &written) const
{
    QStringList out;
    const QString word = trimmed(written);
    if (word.isEmpty())
        return out;
    const QString lower = word.toLower();
    if (lexicon_) {
        out = lexicon_->pronunciations(lower);
        if (out.isEmpty())
            out = lexicon_->pronunciations(WordMatching::plain(word));
        if (out.isEmpty() &&
            (lower.contains(QLatin1Char('-')) || lower.contains(QLatin1Char('/')))) {
            // "ill-disposed": the parts' pronunciations in a row
            static const QRegularExpression joiners(QStringLiteral("[-/]+"));
            QStringList joined;
            for (const QString &part : lower.split(joiners, Qt::SkipEmptyParts)) {
                const QStringList p = lexicon_->pronunciations(part);
                if (p.isEmpty()) {
                    // One unknown part spoils the whole compound, since half a word's sounds would
                    // mislead the decoder. The empty join is then ignored by addUnique(), and
                    // eSpeak gets the word instead.
                    joined.clear();
                    break;
                }
                joined.append(p.first());
            }
            addUnique(out, joined.join(QLatin1Char(' ')));
        }
    }
    if (out.isEmpty())
        addUnique(out, espeak_.phones(word));
    // The acoustic model learnt American speech; a British reader's vowels, the
    // missing R and "two hundred and twelve" are easier to hear as themselves.
    addUnique(out, espeak_.phones(word, EspeakPhonemizer::Accent::british));
    // A year such as "1984" is also said in two halves, "nineteen eighty-four".
    static const QRegularExpression year(QStringLiteral("^1[1-9][1-9][0-9]$"));
    // "1984" is given to eSpeak as "19 84". The pattern wants a third digit other than zero, so
    // "1905" and "1900" are left out, as is anything before 1110.
    if (year.match(word).hasMatch())
        addUnique(out, espeak_.phones(word.left(2) + QLatin1Char(' ') + word.mid(2)));
    // The additions come last and so are the first to be cut when the lexicon already gave many.
    if (out.size() > maxPronunciations)
        out.resize(maxPronunciations);
    return out;
}

ScriptModel ScriptModelBuilder::build(const QString &text) const
{
    ScriptModel model;
    model.text = text;
    const WordMatching::Split split = WordMatching::split(text);
    // Keyed by the written form, not the token, because different spellings may share a token and
    // yet be pronounced differently. Failures are kept too, so a repeated word is worked out only
    // once.
    QHash<QString, QStringList> cache;
    QStringList sentence;
    for (qsizetype i = 0; i < split.words.size(); ++i) {
        const TextRange range = split.ranges[i];
        const QString written = text.mid(range.lower, range.upper - range.lower);
        const QString &token = split.words[i];
        auto known = model.pronunciations.find(token);
        QStringList found = cache.contains(written) ? cache.value(written) : pronounce(written);
        cache.insert(written, found);
        // An entry is made only when there are sounds for it, so a word without any never reaches
        // the dictionary.
        if (known == model.pronunciations.end() && !found.isEmpty())
            known = model.pronunciations.insert(token, {});
        if (known != model.pronunciations.end()) {
            // Each spelling of a token adds its pronunciations to the same entry, up to the limit.
            for (const QString &p : std::as_const(found))
                if (known->size() < maxPronunciations)
                    addUnique(*known, p);
            // Only words with an entry join the sentence, so the language model names no script
            // word that the dictionary lacks. A spelling without sounds still counts if an earlier
            // spelling of its token had some.
            sentence.append(token);
        } else if (!model.unpronounceable.contains(token)) {
            model.unpronounceable.append(token);
        }
        // A sentence ends at its full stop, or at a line break.
        const qsizetype gapEnd =
            i + 1 < split.ranges.size() ? split.ranges[i + 1].lower : text.size();
        const bool lineBreak =
            text.mid(range.upper, gapEnd - range.upper).contains(QLatin1Char('\n'));
        // A sentence whose words all lacked sounds is empty here and is not added.
        if ((endsSentence(written) || lineBreak) && !sentence.isEmpty()) {
            model.sentences.append(sentence);
            sentence.clear();
        }
    }
    // The text may stop without a full stop or line break; its last words are a sentence all the
    // same.
    if (!sentence.isEmpty())
        model.sentences.append(sentence);
    // With no script word to listen for, the model is returned without a language model rather
    // than with one made of everyday words alone.
    if (model.pronunciations.isEmpty())
        return model;
    // Everyday words stand for speech that is not in the script, so none may
    // pass for a script word in the tracker's eyes.
    const QStringList scriptWords = model.pronunciations.keys();
    for (const QString &w : everydayWords()) {
        if (std::any_of(scriptWords.cbegin(), scriptWords.cend(),
                        [&w](const QString &s) { return WordMatching::same(w, s); }))
            continue;
        // Everyday words come from the lexicon alone; one it does not know is left out rather than
        // given to eSpeak. Without a lexicon there are no off-script words at all.
        const QStringList phones = lexicon_ ? lexicon_->pronunciations(w) : QStringList();
        if (phones.isEmpty())
            continue;
        model.offScript.append(w);
        model.pronunciations.insert(w, phones.mid(0, maxPronunciations));
    }
    model.arpa = TrigramModel::arpa(model.sentences, model.offScript, offScriptMass);
    return model;
}
