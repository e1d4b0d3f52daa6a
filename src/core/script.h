#pragma once

#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

// Seconds since 2001-01-01 00:00:00 UTC, the time base of the scripts file.
namespace ReferenceDate {
[[nodiscard]] double now();
[[nodiscard]] double fromUnixSeconds(double unixSeconds);
inline constexpr double unixOffset = 978307200.0; // 2001-01-01T00:00:00Z in Unix seconds
} // namespace ReferenceDate

// How a script is read, kept with it. Every field is optional: a file without
// them loads, and older versions of the program ignore them.
struct ScriptReading {
    // How long the reading should take, in seconds.
    std::optional<double> targetSeconds;
    // The speed and the letter sizes (panel, full screen) this script brings with
    // it; all three are set while it remembers its own.
    std::optional<double> speed;
    std::optional<double> fontSize;
    std::optional<double> fullScreenFontSize;

    [[nodiscard]] bool remembersSpeedAndSize() const
    {
        return speed && fontSize && fullScreenFontSize;
    }
    friend bool operator==(const ScriptReading &, const ScriptReading &) = default;
};

// One script: a plain value, compared in all its fields.
struct Script {
    QUuid id = QUuid::createUuid();
    QString title;
    QString text;
    double updated = ReferenceDate::now();
    ScriptReading reading;

    // Words separated by spaces, line feeds and tabs only, counted by user-perceived characters.
    [[nodiscard]] qsizetype words() const { return countWords(text); }
    [[nodiscard]] static qsizetype countWords(const QString &text);
    // What the prompter and the phone show in place of a script without text.
    [[nodiscard]] static QString emptyText();
    // "about M:SS to read aloud"
    [[nodiscard]] static QString readingTime(qsizetype words, double wordsPerMinute);

    [[nodiscard]] QJsonObject toJson() const;
    // The record must hold id, title, text and updated with their JSON types; the
    // reading's fields are taken where they are usable numbers, and other keys are ignored.
    [[nodiscard]] static std::optional<Script> fromJson(const QJsonValue &value);

    // Strings compare by Unicode canonical equivalence.
    friend bool operator==(const Script &a, const Script &b);
};

// The canonical text form of a UUID in upper case, without braces.
[[nodiscard]] QString uuidText(const QUuid &id);
