#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <atomic>
#include <functional>
#include <optional>

#include "core/audioinput.h"
#include "ui/linkfallback.h"

class MicrophoneList;

// What reading one file for an import gave: its text, or else why there is none
// in the user's words (empty: the file simply holds no text).
struct ImportedText {
    ImportedText(std::optional<QString> text = std::nullopt, QString problem = {})
        : text(std::move(text))
        , problem(std::move(problem))
    {}
    std::optional<QString> text;
    QString problem;
};

// An e-mail to prepare in the user's mail program; the attachment, when there is
// one, is the script as a text file of the given name.
struct MailDraft {
    QString subject;
    QString body;
    std::optional<QString> attachmentName;
    QString attachmentText;
};

// What the main window needs from the rest of the application, injected so that
// tests can hand in fakes and main() the real importer and platform answers.
struct MainWindowServices {
    // The text of a file, or why none can be had. Called on the import's thread;
    // `cancelled` turns true when the user cancels, and the reader then stops.
    std::function<ImportedText(const QString &path, const std::atomic<bool> &cancelled)> importText;
    // Name filters for the import dialog ("Scripts (*.txt *.md …)").
    QStringList importFilters;
    // Whether this desktop can keep a window out of screen capture.
    bool canExcludeFromCapture = false;
    // Opens a link (the feature-request mail, a mailto link, the manual) without a
    // shell, and says when nothing could open it.
    LinkOpener openUrl;
    // The manual's text, shown when no manual viewer opens the manual page.
    std::function<QString()> manualText;
    // Prepares an e-mail with an attachment (for example through the desktop's
    // e-mail portal); returns false when that is not possible. May be empty.
    std::function<bool(const MailDraft &)> composeMail;
    // Starting at login: whether the desktop will start Solvane now (read each time
    // the settings show), and switching it on or off, which returns an error message
    // or nothing. Without both the settings offer no switch.
    std::function<bool()> autostartEnabled;
    std::function<QString(bool on)> setAutostart;
    // The sound server's microphones to choose from, and the level meter's own
    // input; without a list the settings offer no choice, without an input no meter.
    MicrophoneList *microphones = nullptr;
    AudioInputFactory meterInput;
};
