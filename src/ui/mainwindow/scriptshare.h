#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The forms in which a script leaves the application: as text with its title, as
// a file name, as a mail link.
namespace ScriptShare {
// The title, an empty line and the text; just the text when there is no title.
[[nodiscard]] QString plainText(const QString &title, const QString &text);
// A file name for the script: its title without characters that file systems
// refuse, and ".txt"; "Untitled.txt" for an empty title.
[[nodiscard]] QString fileName(const QString &title);
// A mailto link with the title as subject and the text as body, or nothing when
// the link would be longer than mail programs reliably accept.
[[nodiscard]] std::optional<QUrl> mailtoUrl(const QString &title, const QString &text);
// Saves plainText() as UTF-8 at `path`; on failure false with the reason in
// `error`, and a file already there is left as it was.
bool saveTextFile(const QString &path, const QString &title, const QString &text, QString *error);

// Links past this length get cut by some mail programs and browsers; longer
// scripts travel as an attachment instead.
inline constexpr qsizetype maxMailtoLength = 8000;
} // namespace ScriptShare
