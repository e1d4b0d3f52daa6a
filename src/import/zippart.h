#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>
#include <optional>

#include "import/importrefusal.h"

struct zip;

// One part of a zip container held in memory (an Office document's XML parts),
// inflated under a bound on the bytes it gives, whatever its header declares.
class ZipContainer {
public:
    // The bytes must outlive the container; open() fails on anything not a zip archive.
    explicit ZipContainer(QByteArrayView bytes);
    ~ZipContainer();
    ZipContainer(const ZipContainer &) = delete;
    ZipContainer &operator=(const ZipContainer &) = delete;

    [[nodiscard]] bool isOpen() const { return archive_ != nullptr; }
    [[nodiscard]] bool contains(const char *name) const;

    // The part's bytes; nothing when it is missing or damaged, or inflates past
    // `limit` bytes, which also sets `why` to ZipBomb.
    [[nodiscard]] std::optional<QByteArray> part(const char *name, qint64 limit,
                                                 ImportRefusal *why = nullptr) const;

private:
    struct zip *archive_ = nullptr;
};
