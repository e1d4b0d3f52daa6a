#pragma once

#include <QObject>
#include <QTimer>

class Prefs;
class ScrollEngine;
class VoiceGate;

// Whether voice mode is holding the text for the reader, so the prompter can say
// so: playing, listening, and nothing heard since the text started or for longer
// than a breath. A pause between two sentences is not waiting; a reader who has
// not begun yet, or has stopped, is.
class VoiceWait : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
public:
    // Longer than the pauses inside a reading, shorter than a wait worth a word.
    static constexpr int breathMs = 1500;

    VoiceWait(const ScrollEngine &engine, Prefs &prefs, const VoiceGate &voice,
              QObject *parent = nullptr);
    Q_DISABLE_COPY_MOVE(VoiceWait)

    [[nodiscard]] bool waiting() const { return waiting_; }

Q_SIGNALS:
    void waitingChanged();

private:
    void update();
    void setWaiting(bool waiting);

    const ScrollEngine &engine_;
    const Prefs &prefs_;
    const VoiceGate &voice_;
    QTimer breath_;
    bool heard_ = false; // the reader has been heard since the text started
    bool waiting_ = false;
};
