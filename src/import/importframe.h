#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

#include "import/scriptimport.h"

// The one message the import process writes back: the outcome of reading one
// file. A fixed header (a tag, the problem, its figures, the text's length)
// followed by the text in UTF-16, so that every code unit comes back exactly as
// it was read. The reader of a frame trusts nothing in it: a length past the
// longest script, a problem the process cannot report, or bytes past the end
// make it no frame at all.
namespace ImportFrame {

inline constexpr qsizetype headerBytes = 4 + 4 + 8 + 8 + 4;
inline constexpr qsizetype maxTextBytes =
    ScriptImport::maxScriptChars * qsizetype(sizeof(char16_t));
inline constexpr qsizetype maxBytes = headerBytes + maxTextBytes;

[[nodiscard]] QByteArray encode(const ScriptImport::Outcome &outcome);
[[nodiscard]] std::optional<ScriptImport::Outcome> decode(QByteArrayView frame);

} // namespace ImportFrame
