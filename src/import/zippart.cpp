/*
 * Reads single entries out of a zip archive held in the caller's memory, through libzip. The
 * constructor leaves either an open handle or a null one, which lookups treat as nothing found.
 * Extraction resolves the name to an index, opens that entry and inflates it chunk by chunk.
 */
#include "import/zippart.h"

#include <zip.h>

namespace {

constexpr qint64 readChunk = 256 * 1024;

struct ZipFileCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

} // namespace

ZipContainer::ZipContainer(QByteArrayView bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source =
        zip_source_buffer_create(bytes.data(), zip_uint64_t(bytes.size()), 0, &error);
    zip_error_fini(&error);
    if (!source)
        return;
    zip_error_init(&error);
    archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!archive_)
        zip_source_free(source); // otherwise the archive owns it
}

ZipContainer::~ZipContainer()
{
    // Discarding closes the archive without writing and frees the source it took over.
    if (archive_)
        zip_discard(archive_);
}

bool ZipContainer::contains(const char *name) const
{
    return archive_ && zip_name_locate(archive_, name, 0) >= 0;
}

std::optional<QByteArray> ZipContainer::part(const char *name, qint64 limit,
                                             ImportRefusal *why) const
{
    // Only passing the limit writes to `why`; the other failures leave it as the caller set it.
    if (!archive_)
        return std::nullopt;
    const zip_int64_t index = zip_name_locate(archive_, name, 0);
    if (index < 0)
        return std::nullopt;
    std::unique_ptr<zip_file_t, ZipFileCloser> file(
        zip_fopen_index(archive_, zip_uint64_t(index), 0));
    if (!file)
        return std::nullopt;

    QByteArray bytes;
    zip_stat_t stat;
    // The declared size is only a hint; the bound holds for the bytes really inflated.
    if (zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) == 0 &&
        (stat.valid & ZIP_STAT_SIZE) && stat.size <= zip_uint64_t(limit))
        bytes.reserve(qsizetype(stat.size));
    QByteArray chunk(readChunk, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t n = zip_fread(file.get(), chunk.data(), zip_uint64_t(chunk.size()));
        if (n < 0)
            return std::nullopt; // corrupt or encrypted entry
        if (n == 0)
            break;
        // Tested before appending, so the result never exceeds the limit: with 300000, a full
        // chunk of 262144 passes, a second would make 524288 and is refused.
        if (bytes.size() + n > limit) {
            if (why)
                *why = ImportRefusal::ZipBomb;
            return std::nullopt;
        }
        bytes.append(chunk.constData(), qsizetype(n));
    }
    return bytes;
}
