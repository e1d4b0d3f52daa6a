/*
 * Turns RTF bytes into plain text in one forward pass, without building a tree. read() checks the
 * signature and hands the bytes after the first brace to a Parser, whose run() loop reads braces,
 * control sequences and text. Text bytes collect in pending_ and are decoded with the current code
 * page when a break, a separate character or the end comes, so writes to the sink have to flush
 * first. Group settings live in state_ and are saved on a stack at '{', while the code page and
 * the fallback count belong to the whole parser.
 */
#include "import/rtfreader.h"

#include "import/codepage.h"
#include "import/importlog.h"
#include "import/textsink.h"

#include <QByteArray>

#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

enum class Word {
    Skip, // a destination without body text
    Par,
    EndLine,
    Cell,
    Tab,
    Char,
    Unicode,
    UnicodeSkip,
    AnsiCodePage,
    CodePageAnsi,
    CodePageMac,
    CodePagePc,
    CodePagePca,
    Binary,
};

struct WordInfo {
    Word kind;
    char16_t character = 0;
};

// The keys are views of string literals, which live as long as the program, so the map can be
// built once and kept. Lookup is case-sensitive, and a word missing here does nothing beyond using
// up a fallback character.
const std::unordered_map<std::string_view, WordInfo> &controlWords()
{
    static const std::unordered_map<std::string_view, WordInfo> words = {
        // Destinations whose text is not part of the body.
        {"fonttbl", {Word::Skip}},
        {"colortbl", {Word::Skip}},
        {"stylesheet", {Word::Skip}},
        {"info", {Word::Skip}},
        {"pict", {Word::Skip}},
        {"header", {Word::Skip}},
        {"headerl", {Word::Skip}},
        {"headerr", {Word::Skip}},
        {"headerf", {Word::Skip}},
        {"footer", {Word::Skip}},
        {"footerl", {Word::Skip}},
        {"footerr", {Word::Skip}},
        {"footerf", {Word::Skip}},
        {"fldinst", {Word::Skip}},
        {"listtable", {Word::Skip}},
        {"listoverridetable", {Word::Skip}},
        {"revtbl", {Word::Skip}},
        {"rsidtbl", {Word::Skip}},
        {"generator", {Word::Skip}},
        {"xmlnstbl", {Word::Skip}},
        {"filetbl", {Word::Skip}},
        {"themedata", {Word::Skip}},
        {"colorschememapping", {Word::Skip}},
        {"datastore", {Word::Skip}},
        {"latentstyles", {Word::Skip}},
        {"objdata", {Word::Skip}},
        {"objclass", {Word::Skip}},
        {"listtext", {Word::Skip}},
        {"pntext", {Word::Skip}},
        {"pntxta", {Word::Skip}},
        {"pntxtb", {Word::Skip}},
        {"footnote", {Word::Skip}},
        {"annotation", {Word::Skip}},
        {"ftnsep", {Word::Skip}},
        {"ftnsepc", {Word::Skip}},
        {"aftnsep", {Word::Skip}},
        {"aftnsepc", {Word::Skip}},
        {"txe", {Word::Skip}},
        {"xe", {Word::Skip}},
        {"tc", {Word::Skip}},
        {"template", {Word::Skip}},
        {"nonshppict", {Word::Skip}},
        {"docvar", {Word::Skip}},
        {"bkmkstart", {Word::Skip}},
        {"bkmkend", {Word::Skip}},
        // Breaks.
        {"par", {Word::Par}},
        {"line", {Word::Par}},
        {"sect", {Word::EndLine}},
        {"page", {Word::EndLine}},
        {"column", {Word::EndLine}},
        {"row", {Word::EndLine}},
        {"nestrow", {Word::EndLine}},
        {"cell", {Word::Cell}},
        {"nestcell", {Word::Cell}},
        {"tab", {Word::Tab}},
        // Characters.
        {"emdash", {Word::Char, 0x2014}},
        {"endash", {Word::Char, 0x2013}},
        {"emspace", {Word::Char, 0x2003}},
        {"enspace", {Word::Char, 0x2002}},
        {"qmspace", {Word::Char, 0x2005}},
        {"bullet", {Word::Char, 0x2022}},
        {"lquote", {Word::Char, 0x2018}},
        {"rquote", {Word::Char, 0x2019}},
        {"ldblquote", {Word::Char, 0x201C}},
        {"rdblquote", {Word::Char, 0x201D}},
        {"zwj", {Word::Char, 0x200D}},
        {"zwnj", {Word::Char, 0x200C}},
        {"ltrmark", {Word::Char, 0x200E}},
        {"rtlmark", {Word::Char, 0x200F}},
        // Encodings.
        {"u", {Word::Unicode}},
        {"uc", {Word::UnicodeSkip}},
        {"ansicpg", {Word::AnsiCodePage}},
        {"ansi", {Word::CodePageAnsi}},
        {"mac", {Word::CodePageMac}},
        {"pc", {Word::CodePagePc}},
        {"pca", {Word::CodePagePca}},
        {"bin", {Word::Binary}},
    };
    return words;
}

constexpr int maxWordLength = 32;
constexpr int maxParameterDigits = 10;
constexpr int macCodePage = 10000;
constexpr int pcCodePage = 437;
constexpr int pcaCodePage = 850;
constexpr int unicodeRange = 65536;

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Holds a view of the bytes, not a copy: they must outlive the parser. A parser serves one run,
// since take() moves the text out and pos_ is not set back.
class Parser {
public:
    explicit Parser(QByteArrayView bytes)
        : data_(bytes)
    {}

    std::optional<QString> run()
    {
        while (pos_ < data_.size()) {
            const char c = data_[pos_++];
            switch (c) {
            case '{':
                // The document's own group is not on the stack, so 1024 groups may be open inside
                // it; one more gives up and drops the text gathered so far.
                if (stack_.size() >= RtfReader::maxGroupDepth) {
                    qCDebug(lcImport) << "RTF groups nested too deeply";
                    return std::nullopt;
                }
                // state_ is saved but not reset, so an inner group starts with the settings of the
                // outer one; in a skipped destination the nested groups are skipped too.
                stack_.push_back(state_);
                skipChars_ = 0;
                break;
            case '}':
                // read() cut off the opening brace, so the brace that closes the document meets an
                // empty stack. Bytes after it are ignored.
                if (stack_.empty()) // the end of the document
                    return finish();
                state_ = stack_.back();
                stack_.pop_back();
                skipChars_ = 0;
                break;
            case '\\':
                controlSequence();
                break;
            case '\r':
            case '\n':
                break;
            case '\t':
                if (!consumeSkippedChar())
                    put(u'\t');
                break;
            default:
                // The fallback count is tested first because it has to go down even where the text
                // is dropped.
                if (!consumeSkippedChar() && !state_.skip)
                    pending_.append(c);
                break;
            }
        }
        return finish(); // a truncated file keeps what it had
    }

private:
    struct State {
        bool skip = false;
        int unicodeSkip = 1;
    };

    std::optional<QString> finish()
    {
        flush();
        return sink_.take();
    }

    // After \uN the next characters are the fallback for readers without Unicode.
    bool consumeSkippedChar()
    {
        if (skipChars_ == 0)
            return false;
        --skipChars_;
        return true;
    }

    // Decoding waits for a whole run because a character may take several bytes in some code
    // pages; two \'xx escapes in a row reach the decoder together.
    void flush()
    {
        if (pending_.isEmpty())
            return;
        sink_.append(CodePage::decode(pending_, codePage_));
        pending_.clear();
    }

    void put(char16_t c)
    {
        if (state_.skip)
            return;
        // Bytes read earlier have to reach the sink before this character, or the text would
        // change order.
        flush();
        sink_.append(QChar(c));
    }

    void controlSequence()
    {
        if (pos_ >= data_.size())
            return;
        const char c = data_[pos_];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++pos_;
        switch (c) {
        case '\'': {
            if (pos_ + 1 >= data_.size())
                return;
            const int hi = hexValue(data_[pos_]);
            const int lo = hexValue(data_[pos_ + 1]);
            pos_ += 2;
            if (hi < 0 || lo < 0 || consumeSkippedChar() || state_.skip)
                return;
            // For \'e9 the halves are 14 and 9: 14 * 16 + 9 = 233, a byte still to be decoded by
            // the code page.
            pending_.append(static_cast<char>(hi * 16 + lo));
            return;
        }
        case '*':
            // Drops the rest of the group even if the word that follows is a known one; the
            // closing brace brings the old state back.
            state_.skip = true;
            return;
        case '\\':
        case '{':
        case '}':
            if (!consumeSkippedChar() && !state_.skip)
                pending_.append(c);
            return;
        case '~':
            put(0x00A0);
            return;
        case '_':
            put(0x2011);
            return;
        case '\r':
        case '\n':
            // A backslash before a line end counts as \par. With \r\n the line feed is left for
            // run(), which ignores it, so one break results.
            emitBreak(Word::Par);
            return;
        default: // \- optional hyphen, \: index subentry, \| formula: no text
            return;
        }
    }

    void controlWord()
    {
        const qsizetype start = pos_;
        while (pos_ < data_.size() && isLetter(data_[pos_]) && pos_ - start < maxWordLength)
            ++pos_;
        const std::string_view word(data_.data() + start, static_cast<size_t>(pos_ - start));
        bool hasParameter = false;
        long long parameter = 0;
        bool negative = false;
        if (pos_ < data_.size() && data_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        const qsizetype digitsStart = pos_;
        while (pos_ < data_.size() && isDigit(data_[pos_])) {
            // Further digits are passed over without being added, so a long number cannot
            // overflow.
            if (pos_ - digitsStart < maxParameterDigits)
                parameter = parameter * 10 + (data_[pos_] - '0');
            hasParameter = true;
            ++pos_;
        }
        if (negative)
            parameter = -parameter;
        // This space ends the word and is not text. For \bin the raw bytes are counted from behind
        // it.
        if (pos_ < data_.size() && data_[pos_] == ' ')
            ++pos_;

        const auto &words = controlWords();
        const auto found = words.find(word);
        if (found == words.end()) {
            consumeSkippedChar();
            return;
        }
        apply(found->second, hasParameter, parameter);
    }

    // Works in two stages: skip, binary and encoding words act at once and do not count as
    // fallback characters; words that stand for text or a break are first offered to
    // consumeSkippedChar().
    void apply(const WordInfo &info, bool hasParameter, long long parameter)
    {
        switch (info.kind) {
        case Word::Skip:
            state_.skip = true;
            return;
        // The jump keeps braces and backslashes within the data from being read as RTF, and it
        // happens in skipped groups as well. The end of the data caps it.
        case Word::Binary:
            // Raw bytes follow; they are never text.
            if (hasParameter && parameter > 0)
                pos_ = std::min<qsizetype>(data_.size(), pos_ + parameter);
            return;
        case Word::UnicodeSkip:
            if (hasParameter && parameter >= 0 && parameter < maxWordLength)
                state_.unicodeSkip = static_cast<int>(parameter);
            return;
        case Word::AnsiCodePage:
            if (hasParameter && parameter > 0 && parameter < unicodeRange)
                codePage_ = static_cast<int>(parameter);
            return;
        case Word::CodePageAnsi:
            codePage_ = CodePage::windows1252;
            return;
        case Word::CodePageMac:
            codePage_ = macCodePage;
            return;
        case Word::CodePagePc:
            codePage_ = pcCodePage;
            return;
        case Word::CodePagePca:
            codePage_ = pcaCodePage;
            return;
        default:
            break;
        }
        if (consumeSkippedChar())
            return;
        switch (info.kind) {
        case Word::Unicode: {
            if (!hasParameter)
                return;
            long long code = parameter % unicodeRange;
            if (code < 0)
                code += unicodeRange;
            if (code != 0)
                put(static_cast<char16_t>(code));
            skipChars_ = state_.unicodeSkip;
            return;
        }
        case Word::Tab:
            put(u'\t');
            return;
        case Word::Char:
            put(info.character);
            return;
        case Word::Par:
        case Word::EndLine:
        case Word::Cell:
            emitBreak(info.kind);
            return;
        default:
            return;
        }
    }

    // Par writes a line feed every time; the other kinds end a line that has text. So "a\cell\row"
    // gives "a" and one line feed: the row finds itself at a line start.
    void emitBreak(Word kind)
    {
        if (state_.skip)
            return;
        flush();
        if (kind == Word::Par)
            sink_.lineBreak();
        else
            sink_.endLine();
    }

    QByteArrayView data_;
    qsizetype pos_ = 0;
    std::vector<State> stack_;
    State state_;
    int skipChars_ = 0;
    int codePage_ = CodePage::windows1252;
    QByteArray pending_;
    TextSink sink_;
};

} // namespace

namespace RtfReader {

std::optional<QString> read(QByteArrayView bytes)
{
    if (!bytes.startsWith("{\\rtf")) {
        qCDebug(lcImport) << "not an RTF document";
        return std::nullopt;
    }
    // The outer group is the document itself.
    return Parser(bytes.sliced(1)).run();
}

} // namespace RtfReader
