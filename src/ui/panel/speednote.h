#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class Prefs;
class QVariantAnimation;

// The short note the prompter shows when the speed changes, from wherever the
// change comes (hot key, tray, clicker, phone, the main window): the new speed
// with the words a minute it gives, held for a moment and then faded out. The
// speed is not used while the prompter follows the reader's words, so then
// nothing is shown.
class SpeedNote : public QObject {
    Q_OBJECT
public:
    static constexpr int holdMs = 1400;
    static constexpr int fadeMs = 600;

    // `wordsPerMinute` gives the figure for the current script at the current
    // speed, or nothing where it cannot be worked out.
    SpeedNote(Prefs &prefs, std::function<std::optional<double>()> wordsPerMinute,
              QObject *parent = nullptr);

    // Empty while nothing is shown.
    [[nodiscard]] QString text() const { return text_; }
    // 1 while held, down to 0 as it fades.
    [[nodiscard]] double opacity() const { return opacity_; }

    [[nodiscard]] static QString textFor(double speed, std::optional<double> wordsPerMinute);

Q_SIGNALS:
    void changed();

private:
    void speedChanged();

    Prefs &prefs_;
    std::function<std::optional<double>()> wordsPerMinute_;
    QVariantAnimation *fade_;
    QString text_;
    double opacity_ = 0;
};
