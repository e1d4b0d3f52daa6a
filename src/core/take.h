#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QUuid>

#include <optional>

// One reading of a script with follow mode on, as times only (no audio): when
// each word was reached, which words were passed over, where the reader went
// back and where they stopped for a while. Times are seconds since the take began.
struct Take {
    // A word reached; a word read twice is reached twice.
    struct Reach {
        qsizetype word = 0;
        double at = 0;
        friend bool operator==(const Reach &, const Reach &) = default;
    };
    // Words [from, to) passed over at once, faster than anyone reads them.
    struct Skip {
        qsizetype from = 0;
        qsizetype to = 0;
        double at = 0;
        friend bool operator==(const Skip &, const Skip &) = default;
    };
    // The reader went back from `from` to `to`, moving the text or only reading
    // on from there: the words between are read again.
    struct Back {
        qsizetype from = 0;
        qsizetype to = 0;
        double at = 0;
        friend bool operator==(const Back &, const Back &) = default;
    };
    // Nothing was reached for `length` seconds before word `before`.
    struct Pause {
        qsizetype before = 0;
        double at = 0;
        double length = 0;
        friend bool operator==(const Pause &, const Pause &) = default;
    };

    QUuid scriptId;
    double recordedAt = 0; // seconds since 2001-01-01 UTC, when the take began
    qsizetype words = 0;   // the script's words when the take was made
    QByteArray textDigest; // of the script's text then, to tell whether it changed since
    double duration = 0;
    bool complete = false; // the last word was reached
    QList<Reach> reached;  // in the order they happened
    QList<Skip> skips;
    QList<Back> backs;
    QList<Pause> pauses;

    [[nodiscard]] QJsonObject toJson() const;
    [[nodiscard]] static std::optional<Take> fromJson(const QJsonObject &object);
    [[nodiscard]] static QByteArray digest(const QString &text);
    friend bool operator==(const Take &, const Take &) = default;
};
