/*
 * Counts the words, pairs and triples of the sentences, turns the counts into discounted
 * probabilities with back-off weights, and prints them as ARPA text. Words become integer ids that
 * index the name, count and probability tables alike. The order matters: unigrams must be final
 * before the bigram back-offs are computed, and bigram probabilities before those of the trigrams,
 * since each weight depends on the level below.
 */
#include "speech/trigrammodel.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <vector>

namespace {

const QString sentenceStart = QStringLiteral("<s>");
const QString sentenceEnd = QStringLiteral("</s>");
// ARPA's conventional "never" for the sentence start as a predicted word.
constexpr double impossible = -99.0;
// Keeps a back-off weight finite when a history's seen words hold nearly all the mass.
constexpr double smallestRest = 1e-6;

using Bigram = std::array<int, 2>;
using Trigram = std::array<int, 3>;

void appendLine(QByteArray &out, double logProb, const QStringList &words, const double *backoff)
{
    out += QByteArray::number(logProb, 'f', 6);
    for (const QString &w : words) {
        out += ' ';
        out += w.toUtf8();
    }
    if (backoff) {
        out += ' ';
        out += QByteArray::number(*backoff, 'f', 6);
    }
    out += '\n';
}

} // namespace

QByteArray TrigramModel::arpa(const QList<QStringList> &sentences, const QStringList &otherWords,
                              double otherMass)
{
    QStringList names{sentenceStart, sentenceEnd};
    QHash<QString, int> ids{{sentenceStart, 0}, {sentenceEnd, 1}};
    std::vector<int> unigramCount(2, 0);
    std::map<Bigram, int> bigrams;
    std::map<Trigram, int> trigrams;

    for (const QStringList &sentence : sentences) {
        if (sentence.isEmpty())
            continue;
        // The sentence "a" becomes <s> a </s>, which gives two bigrams and one trigram.
        std::vector<int> seq{0};
        for (const QString &w : sentence) {
            auto it = ids.find(w);
            if (it == ids.end()) {
                it = ids.insert(w, int(names.size()));
                names.append(w);
                unigramCount.push_back(0);
            }
            seq.push_back(it.value());
        }
        seq.push_back(1);
        // Starts at 1 because <s> is never predicted, only used as history.
        for (std::size_t i = 1; i < seq.size(); ++i) {
            ++unigramCount[seq[i]];
            ++bigrams[{seq[i - 1], seq[i]}];
            if (i >= 2)
                ++trigrams[{seq[i - 2], seq[i - 1], seq[i]}];
        }
    }
    // Taken before the other words join, so that the text's shares add up to its own mass; </s>
    // keeps it at least 1 even without sentences.
    const int vocabulary = int(names.size()) - 1; // every word but <s> can be predicted
    double total = 0;
    for (int c : unigramCount)
        total += c;
    const int textWords = int(names.size());
    for (const QString &w : otherWords) {
        // Skips words of the text and repeats, so each word has one unigram entry.
        if (!ids.contains(w)) {
            ids.insert(w, int(names.size()));
            names.append(w);
        }
    }
    const int others = int(names.size()) - textWords;
    // When no new word was added the text keeps the whole mass, whatever otherMass says.
    const double textMass = others > 0 ? 1.0 - otherMass : 1.0;
    std::vector<double> unigram(names.size(), 0.0);
    // For the sentences "a b" and "a c" alone, "a" has 2 of 6 counts and the vocabulary is 4: 0.5
    // * 2/6 + 0.5/4 = 0.292, and "b" gets 0.208.
    for (int w = 1; w < textWords; ++w)
        unigram[w] = textMass * (total > 0 ? unigramShare * unigramCount[w] / total +
                                                 (1 - unigramShare) / vocabulary
                                           : 1.0 / vocabulary);
    for (int w = textWords; w < int(names.size()); ++w)
        unigram[w] = otherMass / others;

    // Bigram probabilities and, per history, the mass left for backing off.
    std::map<int, int> historyTotal, historyKinds;
    for (const auto &[key, c] : bigrams) {
        historyTotal[key[0]] += c;
        ++historyKinds[key[0]];
    }
    std::map<Bigram, double> bigramProb;
    std::map<int, double> seenUnigramMass;
    for (const auto &[key, c] : bigrams) {
        // After "a", seen twice, "b" gets (1 - 0.5) / 2 = 0.25, and so does "c".
        bigramProb[key] = (c - discount) / historyTotal[key[0]];
        seenUnigramMass[key[0]] += unigram[key[1]];
    }
    std::vector<double> bigramBackoff(names.size(), 1.0);
    for (const auto &[h, c] : historyTotal) {
        // The discount taken from each distinct successor is what is left: 0.5 * 2 / 2 = 0.5 after
        // "a". Dividing by the unigram mass of the unseen words, 1 - 0.417, gives a weight of
        // 0.857, so that seen and unseen words together sum to 1.
        const double left = discount * historyKinds[h] / c;
        bigramBackoff[h] = left / std::max(smallestRest, 1.0 - seenUnigramMass[h]);
    }

    std::map<Bigram, int> pairTotal, pairKinds;
    for (const auto &[key, c] : trigrams) {
        pairTotal[{key[0], key[1]}] += c;
        ++pairKinds[{key[0], key[1]}];
    }
    std::map<Trigram, double> trigramProb;
    std::map<Bigram, double> seenBigramMass;
    for (const auto &[key, c] : trigrams) {
        const Bigram h{key[0], key[1]};
        trigramProb[key] = (c - discount) / pairTotal[h];
        // The shorter bigram is always there, as both were counted in the same pass.
        seenBigramMass[h] += bigramProb[{key[1], key[2]}];
    }

    QByteArray out;
    out += "\\data\\\n";
    out += "ngram 1=" + QByteArray::number(qsizetype(names.size())) + '\n';
    out += "ngram 2=" + QByteArray::number(qsizetype(bigramProb.size())) + '\n';
    out += "ngram 3=" + QByteArray::number(qsizetype(trigramProb.size())) + "\n\n";
    out += "\\1-grams:\n";
    for (int w = 0; w < int(names.size()); ++w) {
        const double p = w == 0 ? impossible : std::log10(unigram[w]);
        const double bo = std::log10(bigramBackoff[w]);
        // </s> ends a sentence and is never a history, so it carries no back-off weight.
        appendLine(out, p, {names[w]}, w == 1 ? nullptr : &bo);
    }
    out += "\n\\2-grams:\n";
    for (const auto &[key, p] : bigramProb) {
        double bo = 0;
        const double *backoff = nullptr;
        // Only pairs that some trigram continues need a weight; those ending in </s> have none.
        if (auto it = pairTotal.find(key); it != pairTotal.end()) {
            const double left = discount * pairKinds[key] / it->second;
            bo = std::log10(left / std::max(smallestRest, 1.0 - seenBigramMass[key]));
            backoff = &bo;
        }
        appendLine(out, std::log10(p), {names[key[0]], names[key[1]]}, backoff);
    }
    out += "\n\\3-grams:\n";
    for (const auto &[key, p] : trigramProb)
        appendLine(out, std::log10(p), {names[key[0]], names[key[1]], names[key[2]]}, nullptr);
    out += "\n\\end\\\n";
    return out;
}
