#pragma once

#include <QString>

#include <optional>
#include <vector>

// The reader's voice (the decoder's cepstral mean) kept between runs, in a file
// of one line: the values with three decimals, space separated.
namespace CepstralFile {

// The values in the file; nothing when there is no file or it holds anything else.
[[nodiscard]] std::optional<std::vector<float>> load(const QString &path);
// Replaces the file whole, making its folder when needed.
void save(const QString &path, const std::vector<float> &mean);

} // namespace CepstralFile
