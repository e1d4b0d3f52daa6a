/*
 * Checks how text is split into plain words with ranges, how heard words move a position through a
 * script, and how a tracker turns a count of spoken words into cut offsets. Table rows go in as
 * strings; one function runs the named operation, writes its result as text and compares that with
 * the expected column. Random texts glued from awkward fragments, and random word lists, are
 * checked against rules instead of fixed answers. The generators have fixed seeds, so a failing
 * case comes back on the next run. Tracker tests depend on call order: the spoken count is set
 * before the next text is loaded.
 */
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QTextBoundaryFinder>

#include "core/wordtracker.h"

namespace {

// Nine words, and the advance rows count positions in them from 0: "fox" is 3, "over" 5, "lazy" 7,
// "dog" 8, so 9 means the end. "the" occurs twice, at 0 and 6.
const QString fox = QStringLiteral("the quick brown fox jumps over the lazy dog");

// Gives the folded words without their ranges, which is the form the advance rows are matched in.
// An empty text gives an empty list.
QStringList wordsOf(const QString &text)
{
    return WordMatching::split(text).words;
}

// Writes cuts in reading order: end of the said text, start of the next word, end of the next
// word. With "one" said in "one - two" that is "3,6,9". No cuts become "none", so a row can expect
// their absence as well.
QString describe(const std::optional<Cuts> &cuts)
{
    return cuts ? QStringLiteral("%1,%2,%3").arg(cuts->said).arg(cuts->next()).arg(cuts->nextEnd)
                : QStringLiteral("none");
}

// Pieces of broken and unusual text for the invariant checks.
const QStringList pieces = {
    QStringLiteral("Hello,"),
    QStringLiteral("world"),
    QStringLiteral("again\u2026"),
    QStringLiteral("e-mail"),
    QStringLiteral("don't"),
    QStringLiteral("CAFE\u0301"),
    QStringLiteral("\u0301\u0301"),
    QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467"),
    QStringLiteral("\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD"),
    QStringLiteral("\u0645\u0631\u062D\u0628\u0627"),
    QStringLiteral("&"),
    QStringLiteral("-"),
    QStringLiteral("\u2014"),
    QStringLiteral("\u2013"),
    QStringLiteral(" "),
    QStringLiteral("\r\n"),
    QStringLiteral("\r"),
    QStringLiteral("\n"),
    QStringLiteral("\t"),
    QStringLiteral("\u00A0"),
    QStringLiteral("\u3000"),
    QStringLiteral("\u2028"),
    QStringLiteral("2024."),
    QStringLiteral("Stra\u00DFe"),
    QStringLiteral("\uFB01ne"),
    QString(QChar(0xD800)),
    QString(QChar(0xDC00)),
    QStringLiteral("x") + QChar(0xDBFF),
    QStringLiteral(" \u0301"),
    QStringLiteral("\u2014\u0301"),
    QStringLiteral("\u200B"),
};

// Holds for any text, so random input needs no expected result. A failed check returns from this
// helper only; the calling test still runs its remaining lines, though the failure is recorded.
void checkInvariants(const QString &text)
{
    const WordMatching::Split s = WordMatching::split(text);
    // Words and ranges are parallel lists: index i in one belongs to index i in the other. The
    // loop below relies on this when it reads both.
    QCOMPARE(s.ranges.size(), s.words.size());
    // Positions are UTF-16 offsets into the text. A range edge inside a grapheme would cut a
    // letter from its combining mark, or a joined emoji in half.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype previousEnd = 0;
    for (qsizetype i = 0; i < s.ranges.size(); ++i) {
        const TextRange r = s.ranges[i];
        // Ranges are half-open, ordered and free of overlap, but may touch. "Hello, world" gives 0
        // to 6 and 7 to 12, so the second lower bound of 7 passes against a previous end of 6.
        QVERIFY(r.lower >= previousEnd);
        QVERIFY(r.lower < r.upper);
        QVERIFY(r.upper <= text.size());
        graphemes.setPosition(r.lower);
        QVERIFY(graphemes.isAtBoundary());
        graphemes.setPosition(r.upper);
        QVERIFY(graphemes.isAtBoundary());
        QVERIFY(!s.words[i].isEmpty());
        // The range keeps punctuation that the word has lost, so folding the raw slice again must
        // give the stored word: "Hello," becomes "hello".
        QCOMPARE(s.words[i], WordMatching::plain(text.mid(r.lower, r.upper - r.lower)));
        // Folding a folded word changes nothing, so callers may pass either form through plain()
        // again without getting a different word.
        QCOMPARE(WordMatching::plain(s.words[i]), s.words[i]);
        previousEnd = r.upper;
    }
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot with a partner ending in _data
// runs once for each row the partner adds; the others run once.
class TestWordMatching : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void edgeCases_data();
    void edgeCases();
    void plainForms_data();
    void plainForms();
    void canonicalEquivalence();
    void splitKeepsInvariants_data();
    void splitKeepsInvariants();
    void advanceStaysInBounds();
    void loadPublishesOnlyRealChanges();
    void cutsStayInsideChangedText();
};

// Each row: an operation, its inputs and the expected result written out as text.
//   split    a = text; expected = plain words | ... / texts of the ranges | ...
//   same     a, b; expected = true or false
//   distance a, b, n = limit; expected = the number returned
//   advance  a = script text, n = from, b = heard words; expected = at,used
//   load     a loaded, spoken set to n, then b loaded; expected = spoken then cuts
void TestWordMatching::edgeCases_data()
{
    // Column names and types must agree with the QFETCH lines in edgeCases(). The column n serves
    // as limit, start position or spoken count depending on the operation, and is ignored by split
    // and same.
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    const QString none;

    // The slash parts words from range texts, so this bare separator means that both lists are
    // empty.
    QTest::newRow("split empty") << "split" << none << none << 0 << " / ";
    QTest::newRow("split separators only")
        << "split" << QStringLiteral(" \n\r\n\t\u2014 \u2013\u00A0") << none << 0 << " / ";
    // The em dash separates words even without spaces around it. The comma and the ellipsis stay
    // in the range texts but not in the words.
    QTest::newRow("split punctuation")
        << "split" << QStringLiteral("Hello, world\u2014again\u2026") << none << 0
        << QStringLiteral("hello|world|again / Hello,|world|again\u2026");
    // A hyphen inside a word is dropped without splitting it, unlike the em dash above, so
    // "e-mail" stays one word with one range.
    QTest::newRow("split folds") << "split" << QStringLiteral("e-mail don't CAF\u00C9 2024.")
                                 << none << 0
                                 << "email|dont|cafe|2024 / e-mail|don't|CAF\u00C9|2024.";
    // A token whose plain form is empty yields neither a word nor a range, which keeps the two
    // lists the same length.
    QTest::newRow("split drops symbol runs")
        << "split" << QStringLiteral("a - & \u2026 b") << none << 0 << "a|b / a|b";

    // Being a prefix is not enough by itself: "the" begins "then" but differs from it, while
    // "read" does match "reading" below.
    QTest::newRow("same the/then") << "same"
                                   << "the"
                                   << "then" << 0 << "false";
    QTest::newRow("same the/the") << "same"
                                  << "the"
                                  << "the" << 0 << "true";
    QTest::newRow("same read/reading") << "same"
                                       << "read"
                                       << "reading" << 0 << "true";
    // One substituted letter separates these, yet they are different words. "colour" and "color"
    // are also one edit apart and do match, so edit distance alone does not decide.
    QTest::newRow("same house/mouse") << "same"
                                      << "house"
                                      << "mouse" << 0 << "false";
    QTest::newRow("same colour/color") << "same"
                                       << "colour"
                                       << "color" << 0 << "true";
    // Two edits apart: after the shared "walk", "ed" against "s" needs one substitution and one
    // deletion.
    QTest::newRow("same walked/walks") << "same"
                                       << "walked"
                                       << "walks" << 0 << "false";
    QTest::newRow("same recognise/recognize") << "same"
                                              << "recognise"
                                              << "recognize" << 0 << "true";

    // The full distance is 3, one above the limit of 2. The next row also has distance 3 at limit
    // 2, so both expect the first value past the limit.
    QTest::newRow("distance early exit") << "distance"
                                         << "abc"
                                         << "abcdef" << 2 << "3";
    QTest::newRow("distance kitten/sitting") << "distance"
                                             << "kitten"
                                             << "sitting" << 2 << "3";

    // The result reads "at,used": the script index after the last word reached, then the number of
    // heard words consumed. Here indices 0 and 1 match, giving 2 and 2.
    QTest::newRow("advance in place") << "advance" << fox << "the quick" << 0 << "2,2";
    // Starting at 2, "brown" matches, "box" stands in for "fox", and "jumps" at index 4 confirms
    // the place, so the position becomes 5 with all three words used.
    QTest::newRow("advance misheard") << "advance" << fox << "brown box jumps" << 2 << "5,3";
    // The script has "over" at 5, which was not heard. "the" and "lazy" match at 6 and 7, so the
    // skipped word counts as passed and the position is 8.
    QTest::newRow("advance skipped") << "advance" << fox << "the lazy" << 5 << "8,2";
    // The heard word stays unconsumed and the position does not move, in contrast to the next row,
    // where "dog" matches at 8 and ends the script.
    QTest::newRow("advance short last") << "advance" << fox << "um" << 8 << "8,0";
    QTest::newRow("advance to the end") << "advance" << fox << "dog" << 8 << "9,1";
    // No script is left from 9 on, so all three heard words count as used and the position stays
    // where it was.
    QTest::newRow("advance past the end") << "advance" << fox << "lazy dog again" << 9 << "9,3";
    // Two short words vouch for one missed script word; further on they need
    // the word after them: the recogniser writes "to be" over other voices too.
    QTest::newRow("advance short pair past one word") << "advance"
                                                      << "rather selfish is to be ill disposed"
                                                      << "to be" << 2 << "5,2";
    // From 1 the pair would have to skip "selfish" and "is". Neither word is consumed, so both
    // remain unused; adding "ill" in a later row is enough to carry the position to 6.
    QTest::newRow("advance short pair past two words") << "advance"
                                                       << "rather selfish is to be ill disposed"
                                                       << "to be" << 1 << "1,0";
    // With the finished flag the position still stays at 1, but one heard word is now consumed
    // instead of none.
    QTest::newRow("advance short pair past two words, finished")
        << "advance final"
        << "rather selfish is to be ill disposed"
        << "to be" << 1 << "1,1";
    QTest::newRow("advance short pair and the next word") << "advance"
                                                          << "rather selfish is to be ill disposed"
                                                          << "to be ill" << 1 << "6,3";
    // A single heard word may pass a script word: "lazy" stands at 1, so "over" is skipped and the
    // position becomes 2.
    QTest::newRow("advance last word rule") << "advance"
                                            << "over lazy dogs"
                                            << "lazy" << 0 << "2,1";
    // The last word of a finished utterance: one misheard word and a name the
    // decoder missed before it ("thank" for "named Okonkwo").
    QTest::newRow("advance final word past a missed name")
        << "advance final"
        << "by a carpenter named Okonkwo Reyes it stood"
        << "thank reyes" << 3 << "6,2";
    // Same words as the row before but without the finished flag: "thank" is consumed, "reyes" is
    // left over, and the position stays at 3 instead of reaching 6.
    QTest::newRow("advance partial word past a missed name")
        << "advance"
        << "by a carpenter named Okonkwo Reyes it stood"
        << "thank reyes" << 3 << "3,1";
    // One more missed name puts "Reyes" at index 6, three past the start, where the matching row
    // had it at 5. The position therefore stays at 3.
    QTest::newRow("advance final word out of reach") << "advance final"
                                                     << "by a carpenter named Okonkwo Sanchez Reyes"
                                                     << "thank reyes" << 3 << "3,1";
    QTest::newRow("advance final short word") << "advance final" << fox << "box the" << 2 << "2,1";
    // Both words are consumed although nothing matched, so used can grow while the position stands
    // still.
    QTest::newRow("advance nothing within reach")
        << "advance" << fox << "zebra yellow xylophone" << 0 << "0,2";
    QTest::newRow("advance nothing heard") << "advance" << fox << "" << 3 << "3,0";

    // "one two" ends at 7 and "three" spans 8 to 13, so a count of 2 that survives the reload
    // gives these cuts.
    QTest::newRow("load same text keeps spoken") << "load"
                                                 << "one two three"
                                                 << "one two three" << 2 << "2 7,8,13";
    // The count of 4 exceeds the two words of the new text and drops to 2. With no next word, all
    // three offsets sit at the end of the text, 7.
    QTest::newRow("load clamps spoken") << "load"
                                        << "one two three four"
                                        << "one two" << 4 << "2 7,7,7";
    QTest::newRow("load all said") << "load"
                                   << "one two"
                                   << "one two" << 2 << "2 7,7,7";
    // Marks that are no words are neither lit before the reader gets there nor
    // underlined with the next word.
    QTest::newRow("cuts before a heading") << "load"
                                           << "# Title\n\n- one two"
                                           << "# Title\n\n- one two" << 0 << "0 0,2,7";
    // "Title" ends at 7 and "one" spans 11 to 14. The line breaks and the list dash between them
    // belong to neither part.
    QTest::newRow("cuts before a list item") << "load"
                                             << "# Title\n\n- one two"
                                             << "# Title\n\n- one two" << 1 << "1 7,11,14";
    QTest::newRow("cuts past a dash") << "load"
                                      << "one - two"
                                      << "one - two" << 1 << "1 3,6,9";
    // A text without words has no cuts at all, rather than cuts at zero; the separators-only row
    // expects the same.
    QTest::newRow("load empty") << "load"
                                << "one"
                                << "" << 0 << "0 none";
    QTest::newRow("load separators only")
        << "load"
        << "one" << QStringLiteral(" \u2014\n\u2013 ") << 0 << "0 none";
}

void TestWordMatching::edgeCases()
{
    QFETCH(QString, op);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QString actual;
    if (op == u"split") {
        const WordMatching::Split s = WordMatching::split(a);
        QStringList texts;
        for (const TextRange &r : s.ranges)
            texts << a.mid(r.lower, r.upper - r.lower);
        actual = s.words.join(u'|') + QStringLiteral(" / ") + texts.join(u'|');
    } else if (op == u"same") {
        const bool same = WordMatching::same(a, b);
        // Matching must not depend on the order of its arguments, so each same row is tried both
        // ways round.
        QCOMPARE(WordMatching::same(b, a), same);
        actual = same ? QStringLiteral("true") : QStringLiteral("false");
    } else if (op == u"distance") {
        actual = QString::number(WordMatching::distance(a, b, n));
    } else if (op.startsWith(u"advance")) {
        // Both advance operations share this branch; only the exact name "advance final" sets the
        // last argument to true. Note that b holds the heard words and a the script.
        const WordMatching::Advance r =
            WordMatching::advance(n, wordsOf(b), wordsOf(a), op == u"advance final");
        actual = QStringLiteral("%1,%2").arg(r.at).arg(r.used);
    } else if (op == u"load") {
        WordTracker tracker;
        tracker.load(a);
        // The count is set between the two loads, so the second load has to decide what becomes of
        // it.
        tracker.setSpoken(n);
        tracker.load(b);
        actual = QString::number(tracker.spoken()) + u' ' + describe(tracker.cuts());
    } else {
        QFAIL("unknown operation");
    }
    QCOMPARE(actual, expected);
}

void TestWordMatching::plainForms_data()
{
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("plain");
    QTest::newRow("accents") << QStringLiteral("Caf\u00E9") << "cafe";
    QTest::newRow("decomposed accents") << QStringLiteral("Cafe\u0301") << "cafe";
    // The uppercase spelling and the one with sharp s must meet in the same form. Sharp s becomes
    // two letters, so a plain word can be longer than its source.
    QTest::newRow("sharp s folds fully") << QStringLiteral("STRASSE") << "strasse";
    QTest::newRow("sharp s") << QStringLiteral("Stra\u00DFe") << "strasse";
    QTest::newRow("ligature") << QStringLiteral("\uFB01ne") << "fine";
    // Full case folding turns this letter into i plus a combining dot; the expected form has no
    // dot, so the mark must go as well.
    QTest::newRow("dotted capital I") << QStringLiteral("\u0130stanbul") << "istanbul";
    // The last letter is expected as the ordinary small sigma, not the final form, so a word's
    // spelling does not depend on where the sigma stands.
    QTest::newRow("greek final sigma") << QStringLiteral("\u03A3\u039F\u03A6\u038A\u0391\u03A3")
                                       << QStringLiteral("\u03C3\u03BF\u03C6\u03B9\u03B1\u03C3");
    // Points that take no space of their own are removed, while the spacing vowel sign in a later
    // row is kept as part of the word.
    QTest::newRow("hebrew points") << QStringLiteral("\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD")
                                   << QStringLiteral("\u05E9\u05DC\u05D5\u05DD");
    // Digits of other scripts are kept as they are, not turned into ASCII digits; only the
    // exclamation mark is dropped.
    QTest::newRow("arabic-indic digits")
        << QStringLiteral("\u0663\u0664!") << QStringLiteral("\u0663\u0664");
    QTest::newRow("spacing mark kept")
        << QStringLiteral("\u0915\u093F") << QStringLiteral("\u0915\u093F");
    QTest::newRow("emoji sequence")
        << QStringLiteral("\U0001F469\u200D\U0001F469\u200D\U0001F467") << "";
    // Halves of a surrogate pair standing alone are dropped, and the letters around them close up
    // into one word.
    QTest::newRow("unpaired surrogates")
        << QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") + QChar(0xDC00) << "xy";
    QTest::newRow("quotes and apostrophes") << QStringLiteral("\u201CWe\u2019re\u201D") << "were";
}

void TestWordMatching::plainForms()
{
    QFETCH(QString, word);
    QFETCH(QString, plain);
    QCOMPARE(WordMatching::plain(word), plain);
}

// Canonically equivalent spellings are the same word wherever words are compared, and
// lengths and prefixes count whole characters.
void TestWordMatching::canonicalEquivalence()
{
    // The two spellings take 7 and 9 UTF-16 units but have seven characters each, so counting
    // units would report a difference where distance() must give 0.
    const QString composed = QStringLiteral("na\u00EFvet\u00E9");
    const QString decomposed = QStringLiteral("nai\u0308vete\u0301");
    QVERIFY(WordMatching::same(composed, decomposed));
    QCOMPARE(WordMatching::distance(composed, decomposed, 1), 0);
    QCOMPARE(WordMatching::plain(composed), WordMatching::plain(decomposed));
    // One character each: an emoji sequence, a letter with a spacing mark.
    QCOMPARE(WordMatching::distance(QStringLiteral("x\U0001F469\u200D\U0001F467"),
                                    QStringLiteral("xy"), 2),
             1);
    // 'abcd' is not a prefix of 'abcd' + spacing mark + 'x': the fourth characters differ.
    QVERIFY(!WordMatching::same(QStringLiteral("abcd"), QStringLiteral("abcd\u0903x")));
    // The counterpart of the check above: with a plain fifth letter, "abcd" is a whole-character
    // prefix and does match.
    QVERIFY(WordMatching::same(QStringLiteral("abcd"), QStringLiteral("abcdx")));
    // The last-word rule compares exactly, up to canonical equivalence.
    const QStringList script = {QStringLiteral("over"), decomposed};
    // The lists go in without split(), so the accents are still there when advance() compares
    // them. The match at index 1 skips "over" and gives position 2 with one word used.
    QCOMPARE(WordMatching::advance(0, {composed}, script), (WordMatching::Advance{2, 1}));
}

void TestWordMatching::splitKeepsInvariants_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("separators only") << QStringLiteral(" \t\r\n\u2014\u2013\u00A0\u3000\u2028");
    QTest::newRow("long word") << QString(10000, QChar(u'w'));
    QTest::newRow("combining marks")
        << QStringLiteral("\u0301a\u0301\u0302 b\u0308\u0308\u0308 \u0301");
    QTest::newRow("emoji and zwj")
        << QStringLiteral("hi \U0001F469\u200D\U0001F469\u200D\U0001F467 \U0001F44D\U0001F3FD ok");
    QTest::newRow("rtl") << QStringLiteral(
        "\u05E9\u05DC\u05D5\u05DD, \u0645\u0631\u062D\u0628\u0627! abc");
    QTest::newRow("crlf") << QStringLiteral("one\r\ntwo\r\n\r\nthree\r");
    QTest::newRow("unpaired surrogates") << QString(QChar(0xD800)) + QStringLiteral(" a") +
                                                QChar(0xDC00) + QStringLiteral("b ") +
                                                QChar(0xDBFF);
    // Pieces are joined with nothing between them, so neighbours can merge: a lone high and low
    // surrogate become a valid pair, a carriage return and a line feed one break, and a leading
    // mark attaches to the text before it.
    QRandomGenerator rng(7);
    for (int t = 0; t < 20; ++t) {
        QString text;
        for (int i = 0; i < 60; ++i)
            text += pieces[rng.bounded(pieces.size())];
        QTest::addRow("random %d", t) << text;
    }
}

void TestWordMatching::splitKeepsInvariants()
{
    QFETCH(QString, text);
    checkInvariants(text);
    WordTracker tracker;
    tracker.load(text);
    // Half of a non-empty word count, rounded down, is less than the count, so a next word
    // remains. One word gives 0, three give 1.
    tracker.setSpoken(tracker.words().size() / 2);
    if (const auto cuts = tracker.cuts()) {
        QVERIFY(cuts->said <= cuts->nextEnd);
        QVERIFY(cuts->nextEnd <= text.size());
    } else {
        // Missing cuts are accepted only for a text that has no words.
        QVERIFY(tracker.words().isEmpty());
    }
}

void TestWordMatching::advanceStaysInBounds()
{
    QRandomGenerator rng(11);
    // Near pairs such as "the" and "then" or "fox" and "box" are included so that random lists
    // often hold close but different words.
    const QStringList vocabulary = {"the", "then", "read",  "reading", "colour", "color",
                                    "fox", "box",  "jumps", "over",    "lazy",   "dog"};
    for (int t = 0; t < 2000; ++t) {
        QStringList script, heard;
        // The length is drawn once, in the loop's initialiser, and can be 0, so empty scripts and
        // empty heard lists are covered too.
        for (int i = rng.bounded(12); i > 0; --i)
            script << vocabulary[rng.bounded(vocabulary.size())];
        for (int i = rng.bounded(6); i > 0; --i)
            heard << vocabulary[rng.bounded(vocabulary.size())];
        // The start runs from -1 to one past the script's end, so positions outside the script are
        // tried on both sides.
        const qsizetype from = qsizetype(rng.bounded(script.size() + 3)) - 1;
        const WordMatching::Advance r = WordMatching::advance(from, heard, script);
        // The position never moves back. A start beyond the end is returned unchanged, which is
        // why the upper bound is the larger of start and script size.
        QVERIFY(r.at >= from);
        QVERIFY(r.at <= std::max(from, qsizetype(script.size())));
        // Each heard word may carry the position at most eight script words, counted from 0 when
        // the start is negative. Two heard words from -1 can reach 16 at most, and none heard
        // means no progress.
        QVERIFY(r.at - std::max(from, qsizetype(0)) <= 8 * heard.size());
        QVERIFY(r.used >= 0 && r.used <= heard.size());
        // Once the end is reached no heard word may be left over.
        if (r.at >= script.size())
            QCOMPARE(r.used, heard.size());
    }
}

void TestWordMatching::loadPublishesOnlyRealChanges()
{
    WordTracker tracker;
    // Connected before the first load, so the spy would also catch a signal sent while the count
    // is still 0.
    QSignalSpy spy(&tracker, &WordTracker::spokenChanged);
    tracker.load(fox);
    QCOMPARE(spy.count(), 0);
    tracker.setSpoken(7);
    QCOMPARE(spy.count(), 1);
    tracker.load(fox);
    tracker.load(QString(fox));                   // an equal copy
    tracker.load(fox + QStringLiteral(" again")); // more words: the count stays
    QCOMPARE(tracker.spoken(), 7);
    QCOMPARE(spy.count(), 1);
    // Three words cannot hold a count of 7, so it falls to 3. This is the only load here that
    // changes the count, and it adds exactly one signal.
    tracker.load(QStringLiteral("only three words"));
    QCOMPARE(tracker.spoken(), 3);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(tracker.text(), QStringLiteral("only three words"));
    QCOMPARE(tracker.ranges().size(), tracker.words().size());
}

// However the text changes under a count of words said, the cuts stay inside the text
// and on the ranges of the new text.
void TestWordMatching::cutsStayInsideChangedText()
{
    QRandomGenerator rng(5);
    WordTracker tracker;
    for (int t = 0; t < 300; ++t) {
        QString text;
        for (int i = rng.bounded(30); i > 0; --i)
            text += pieces[rng.bounded(pieces.size())];
        // Set before the load, so the count refers to the previous text. It can reach 39 while the
        // new text is made of at most 29 pieces, which makes counts beyond the new text common.
        tracker.setSpoken(rng.bounded(40));
        tracker.load(text);
        QVERIFY(tracker.spoken() <= tracker.words().size());
        const auto cuts = tracker.cuts();
        QCOMPARE(cuts.has_value(), !tracker.words().isEmpty());
        if (!cuts)
            continue;
        QVERIFY(cuts->said <= cuts->next() && cuts->next() <= cuts->nextEnd);
        QVERIFY(cuts->nextEnd <= text.size());
        const qsizetype spoken = tracker.spoken();
        // The braces take the next word's end before its start: "one - two" with one word said is
        // {3, 9, 6}. With nothing said the first cut is 0, and with everything said the cuts lie
        // at the text's end, past any trailing separators.
        if (spoken < tracker.words().size())
            QCOMPARE(*cuts, (Cuts{spoken > 0 ? tracker.ranges()[spoken - 1].upper : 0,
                                  tracker.ranges()[spoken].upper, tracker.ranges()[spoken].lower}));
        else
            QCOMPARE(*cuts, (Cuts{text.size(), text.size()}));
    }
}

// Runs with a core application and no GUI, so no display is needed. The moc include must follow
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestWordMatching)
#include "tst_wordmatching.moc"
