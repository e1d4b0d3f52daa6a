#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What the import process is asked to do, on its command line: read the file on
// its standard input as a file of this extension, within these limits.
struct ImportRequest {
    QString extension; // lower case, no dot; chooses the reader
    qint64 memoryBytes = 0;
    qint64 seconds = 0;

    [[nodiscard]] QList<QByteArray> toArguments() const;
    // Only exactly what toArguments() makes; argv[0] is the program.
    [[nodiscard]] static std::optional<ImportRequest> parse(int argc, const char *const *argv);

    bool operator==(const ImportRequest &) const = default;
};
