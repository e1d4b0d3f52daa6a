/*
 * Pulls the main text out of a binary Word document held in memory. read() checks the header of
 * the WordDocument stream and follows its counted runs to the entry that locates the piece table.
 * pieces() turns that table into a list, and the characters of each piece go in list order to one
 * TextBuilder, which keeps field state from piece to piece. Offsets and lengths taken from the
 * document are checked against the data before use, and a failed check gives no text at all.
 */
#include "import/docreader.h"

#include "import/codepage.h"
#include "import/importlog.h"
#include "import/textsink.h"

#include <QByteArray>

#include <gsf/gsf-infile-impl.h>
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include <memory>
#include <vector>

namespace {

// Lets unique_ptr drop the GObject reference on every early return.
struct GObjectUnref {
    void operator()(void *object) const { g_object_unref(object); }
};
template <typename T> using GPtr = std::unique_ptr<T, GObjectUnref>;

// Offsets in the file information block at the start of the WordDocument stream.
constexpr qsizetype fibIdent = 0x00;
constexpr qsizetype fibVersion = 0x02;
constexpr qsizetype fibFlags = 0x0A;
constexpr qsizetype fibBaseSize = 0x20;
constexpr quint16 wordIdent = 0xA5EC;
constexpr quint16 word97Version = 0x00C1;
constexpr quint16 flagEncrypted = 0x0100;
constexpr quint16 flagTable1 = 0x0200;
constexpr quint16 flagObfuscated = 0x8000;
constexpr int ccpTextIndex = 3;  // in the 32-bit values after the base
constexpr int clxPairIndex = 33; // in the offset/length pairs after those
// Set in a piece's offset when its characters take one byte each; the rest of the offset is then
// twice the real one.
constexpr quint32 compressedFlag = 0x40000000;
constexpr quint32 fcMask = 0x3FFFFFFF;
constexpr quint8 clxPrc = 0x01;
constexpr quint8 clxPcdt = 0x02;
// Two bytes that are not used here, the 32-bit offset with its flag, and two more unused bytes.
constexpr qsizetype pcdSize = 8;

// The special characters of the text stream.
enum : char16_t {
    cellMark = 0x07,
    tab = 0x09,
    lineBreak = 0x0B,
    pageBreak = 0x0C,
    paragraphMark = 0x0D,
    columnBreak = 0x0E,
    fieldBegin = 0x13,
    fieldSeparator = 0x14,
    fieldEnd = 0x15,
    nonBreakingHyphen = 0x1E,
    firstPrintable = 0x20,
};

// Little-endian reads from a view it does not own, so the data must outlive it. Only has() checks
// bounds; callers must ask it, or know the range is covered, before using the other readers.
class Bytes {
public:
    explicit Bytes(QByteArrayView data)
        : data_(data)
    {}
    [[nodiscard]] bool has(qsizetype at, qsizetype n) const
    {
        // Subtracting instead of adding `at` and `n` keeps a huge length from overflowing. With
        // 100 bytes, at = 98 and n = 4 compares 4 with 2 and fails.
        return at >= 0 && n >= 0 && at <= data_.size() && n <= data_.size() - at;
    }
    [[nodiscard]] quint8 u8(qsizetype at) const { return quint8(data_[at]); }
    // Built byte by byte, so neither alignment nor the host's byte order matters: 0x34 0x12 reads
    // as 0x1234.
    [[nodiscard]] quint16 u16(qsizetype at) const { return quint16(u8(at) | u8(at + 1) << 8); }
    [[nodiscard]] quint32 u32(qsizetype at) const
    {
        return quint32(u16(at)) | quint32(u16(at + 2)) << 16;
    }
    [[nodiscard]] QByteArrayView slice(qsizetype at, qsizetype n) const
    {
        return data_.sliced(at, n);
    }
    [[nodiscard]] qsizetype size() const { return data_.size(); }

private:
    QByteArrayView data_;
};

// Opens a stream by name. The class's own method is called, because the public
// wrapper reports a damaged stream on standard error.
GPtr<GsfInput> openChild(GsfInfile *container, const char *name)
{
    const int count = gsf_infile_num_children(container);
    for (int i = 0; i < count; ++i) {
        const char *childName = gsf_infile_name_by_index(container, i);
        if (!childName || qstrcmp(childName, name) != 0)
            continue;
        GError *error = nullptr;
        GsfInput *child =
            GSF_INFILE_CLASS(G_OBJECT_GET_CLASS(container))->child_by_index(container, i, &error);
        if (error)
            g_error_free(error);
        // Null when the stream could not be opened, so callers treat a damaged stream like a
        // missing one.
        return GPtr<GsfInput>(child);
    }
    return nullptr;
}

std::optional<QByteArray> readStream(GsfInfile *container, const char *name)
{
    GPtr<GsfInput> stream = openChild(container, name);
    if (!stream)
        return std::nullopt;
    const gsf_off_t size = gsf_input_size(stream.get());
    if (size < 0 || size > std::numeric_limits<int>::max())
        return std::nullopt;
    QByteArray data(qsizetype(size), Qt::Uninitialized);
    // An empty stream skips the read and gives an empty array, which is not a failure.
    if (size > 0 &&
        !gsf_input_read(stream.get(), size_t(size), reinterpret_cast<guint8 *>(data.data())))
        return std::nullopt;
    return data;
}

// Characters cpStart up to but not including cpEnd, and where they lie in the WordDocument stream.
// `fc` has its flag bit removed but is still doubled when `compressed` is set.
struct Piece {
    quint32 cpStart;
    quint32 cpEnd;
    quint32 fc;
    bool compressed;
};

// The piece table: which runs of the WordDocument stream make the text, in order.
std::optional<std::vector<Piece>> pieces(const Bytes &table, qsizetype clx, qsizetype clxSize)
{
    if (!table.has(clx, clxSize))
        return std::nullopt;
    qsizetype pos = clx;
    const qsizetype end = clx + clxSize;
    // Steps over the blocks before the piece table: a type byte, a 16-bit size and that many
    // bytes. A size of 10 moves `pos` by 13. Negative sizes are refused, so `pos` always moves
    // forward.
    while (pos < end && table.u8(pos) == clxPrc) {
        if (!table.has(pos + 1, 2))
            return std::nullopt;
        const auto grpprlSize = qint16(table.u16(pos + 1));
        if (grpprlSize < 0)
            return std::nullopt;
        pos += 3 + grpprlSize;
    }
    // Five bytes are needed here: the type byte and the 32-bit size of the table.
    if (pos < clx || pos + 5 > end || table.u8(pos) != clxPcdt)
        return std::nullopt;
    const qsizetype plcSize = table.u32(pos + 1);
    const qsizetype plc = pos + 5;
    if (plcSize < 4 || plcSize > end - plc)
        return std::nullopt;
    // n pieces have n + 1 boundaries of 4 bytes, then n descriptors of 8, together 12n + 4 bytes.
    // A size of 40 gives (40 - 4) / 12 = 3 pieces, with descriptors starting 16 bytes in.
    const qsizetype count = (plcSize - 4) / (4 + pcdSize);
    const qsizetype descriptors = plc + (count + 1) * 4;
    std::vector<Piece> list;
    list.reserve(size_t(count));
    for (qsizetype i = 0; i < count; ++i) {
        const quint32 start = table.u32(plc + i * 4);
        const quint32 stop = table.u32(plc + (i + 1) * 4);
        const quint32 fc = table.u32(descriptors + i * pcdSize + 2);
        // Equal boundaries make an empty piece and are accepted; falling ones would make the
        // unsigned length wrap round.
        if (stop < start)
            return std::nullopt;
        list.push_back({start, stop, fc & fcMask, (fc & compressedFlag) != 0});
    }
    return list;
}

// Turns raw characters into lines of text, dropping field instructions. `instructions_` equals the
// number of true entries in `fields_`, and text passes only at zero, so a field nested in
// another's instructions shows nothing, not even its result. For begin, "DATE", separator, "May",
// end, only "May" is kept.
class TextBuilder {
public:
    void add(const QString &chars)
    {
        for (const QChar qc : chars) {
            const char16_t c = qc.unicode();
            switch (c) {
            case paragraphMark:
            case lineBreak:
                if (instructions_ == 0)
                    sink_.lineBreak();
                break;
            case cellMark:
            case pageBreak:
            case columnBreak:
                if (instructions_ == 0)
                    sink_.endLine();
                break;
            case tab:
                put(QChar(u'\t'));
                break;
            case fieldBegin:
                fields_.push_back(true);
                ++instructions_;
                break;
            case fieldSeparator:
                // A separator outside any field, or a second one in the same field, changes
                // nothing, so the count is lowered once per field.
                if (!fields_.empty() && fields_.back()) {
                    fields_.back() = false;
                    --instructions_;
                }
                break;
            case fieldEnd:
                if (!fields_.empty()) {
                    // A field that ends without a separator is still in its instructions and must
                    // give back its count, or all later text would be dropped.
                    if (fields_.back())
                        --instructions_;
                    fields_.pop_back();
                }
                break;
            case nonBreakingHyphen:
                put(QChar(0x2011));
                break;
            default:
                // Other control characters mark pictures, footnote references,
                // optional hyphens and the like: no text.
                if (c >= firstPrintable)
                    put(qc);
                break;
            }
        }
    }

    QString take() { return sink_.take(); }

private:
    void put(QChar c)
    {
        if (instructions_ == 0)
            sink_.append(c);
    }

    TextSink sink_;
    std::vector<bool> fields_; // per open field: still in its instructions
    int instructions_ = 0;
};

// libgsf reports damaged containers on standard error; the caller only needs
// to know that there is no text.
void quietGsf()
{
    // The static's initialiser runs once per process, even with several threads calling, so the
    // handlers are not installed again for each document.
    static const bool once = [] {
        const auto ignore = [](const gchar *, GLogLevelFlags, const gchar *, gpointer) {};
        const auto levels = GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING |
                                           G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO);
        for (const char *domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(domain, levels, ignore, nullptr);
        return true;
    }();
    (void)once;
}

} // namespace

namespace DocReader {

std::optional<QString> read(QByteArrayView bytes, ImportRefusal *why)
{
    quietGsf();
    // FALSE leaves the memory with the caller; `bytes` only has to live until read() returns.
    GPtr<GsfInput> input(gsf_input_memory_new(reinterpret_cast<const guint8 *>(bytes.data()),
                                              gsf_off_t(bytes.size()), FALSE));
    if (!input)
        return std::nullopt;
    GError *error = nullptr;
    GPtr<GsfInfile> container(gsf_infile_msole_new(input.get(), &error));
    if (error)
        g_error_free(error);
    if (!container) {
        qCDebug(lcImport) << "doc is not an OLE2 container";
        return std::nullopt;
    }
    const std::optional<QByteArray> wordStream = readStream(container.get(), "WordDocument");
    if (!wordStream)
        return std::nullopt;
    // A view into `wordStream`, which therefore has to stay alive to the end of the function.
    const Bytes word(*wordStream);
    // Covers the 32-byte base and the 16-bit count after it, so the reads of version, flags and
    // that count need no check of their own.
    if (!word.has(0, fibBaseSize + 2) || word.u16(fibIdent) != wordIdent)
        return std::nullopt;
    if (word.u16(fibVersion) < word97Version) {
        qCDebug(lcImport) << "doc from before Word 97";
        return std::nullopt;
    }
    const quint16 flags = word.u16(fibFlags);
    if (flags & (flagEncrypted | flagObfuscated)) {
        qCDebug(lcImport) << "doc is encrypted";
        // The only place that sets `why`; other failures leave the caller's value as it was.
        if (why)
            *why = ImportRefusal::Protected;
        return std::nullopt;
    }

    // The base, then 16-bit values, 32-bit values and offset/length pairs, each
    // run preceded by its count.
    const qsizetype shorts = fibBaseSize + 2;
    // With 14 16-bit values this is 34 + 28 = 62, so the 32-bit values start at 64. If there are
    // 22 of those, the pair count is at 64 + 88 = 152 and the wanted pair at 154 + 33 * 8 = 418.
    const qsizetype longsCount = shorts + word.u16(fibBaseSize) * 2;
    if (!word.has(longsCount, 2))
        return std::nullopt;
    const qsizetype longs = longsCount + 2;
    if (word.u16(longsCount) <= ccpTextIndex || !word.has(longs, (ccpTextIndex + 1) * 4))
        return std::nullopt;
    // Counted in characters, not bytes. Text at or beyond this position is left out by the loop
    // over the pieces.
    const quint32 mainTextLength = word.u32(longs + ccpTextIndex * 4);
    const qsizetype pairsCount = longs + word.u16(longsCount) * 4;
    if (!word.has(pairsCount, 2) || word.u16(pairsCount) <= clxPairIndex)
        return std::nullopt;
    const qsizetype clxEntry = pairsCount + 2 + clxPairIndex * 8;
    if (!word.has(clxEntry, 8))
        return std::nullopt;

    const std::optional<QByteArray> tableStream =
        readStream(container.get(), (flags & flagTable1) ? "1Table" : "0Table");
    if (!tableStream)
        return std::nullopt;
    // The pair holds the offset and then the size, both within the table stream rather than the
    // WordDocument stream.
    const auto list = pieces(Bytes(*tableStream), word.u32(clxEntry), word.u32(clxEntry + 4));
    if (!list)
        return std::nullopt;

    TextBuilder text;
    // Every character of a document has bytes of its own in the stream, so the
    // pieces together never take more than the stream holds. Pieces that point
    // at the same bytes again would make a small file give gigabytes of text.
    qsizetype streamBytesUsed = 0;
    for (const Piece &piece : *list) {
        if (piece.cpStart >= mainTextLength)
            continue;
        // Cuts off a piece that runs past the main text: 90 to 120 with a main length of 100
        // leaves 10 characters. The check above keeps the subtraction from wrapping.
        const qsizetype length = std::min(piece.cpEnd, mainTextLength) - piece.cpStart;
        streamBytesUsed += piece.compressed ? length : 2 * length;
        if (streamBytesUsed > word.size()) {
            qCDebug(lcImport) << "doc pieces take more than the text stream holds";
            return std::nullopt;
        }
        if (piece.compressed) {
            // Undoes the doubling: a stored offset of 2048 means byte 1024.
            const qsizetype at = piece.fc / 2;
            if (!word.has(at, length))
                return std::nullopt;
            text.add(CodePage::decodeWindows1252Lenient(word.slice(at, length)));
        } else {
            if (!word.has(piece.fc, length * 2))
                return std::nullopt;
            // The offset may be odd, so units are put together from single bytes instead of being
            // read in place. Surrogate halves simply pass through one after the other.
            const QByteArrayView raw = word.slice(piece.fc, length * 2);
            QString chars(length, Qt::Uninitialized);
            for (qsizetype i = 0; i < length; ++i)
                chars[i] = QChar(char16_t(quint8(raw[2 * i]) | quint8(raw[2 * i + 1]) << 8));
            text.add(chars);
        }
    }
    return text.take();
}

} // namespace DocReader
