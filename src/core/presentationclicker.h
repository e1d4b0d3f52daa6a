#pragma once

#include <QObject>
#include <QTimer>

class AppModel;
class HotKeyRegistrar;

// Page Down and Page Up, what presentation clickers and foot pedals send, as
// prompter commands. The keys are taken from every other program only while
// the option is on and the prompter is shown, and given back the moment
// either stops being true: a presenter's slides or document get them again.
//
// Page Down plays or pauses, as the play hot key does (countdown included).
// Page Up moves the text back a few lines: a clicker's "previous" is pressed
// by mistake often enough that it must never throw the reader back to the top.
// Held for `holdSeconds`, Page Down goes on to the next marker and Page Up back
// to the marker before (once per hold), or by paragraphs in a script without
// markers. Page Down plays or pauses at once and a hold takes that back; a short
// Page Up acts when the key is let go: only then is it known to be short.
class PresentationClicker final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool held READ held NOTIFY changed)

public:
    // Both must outlive the clicker.
    PresentationClicker(AppModel &model, HotKeyRegistrar &keys, QObject *parent = nullptr);
    ~PresentationClicker() override;
    Q_DISABLE_COPY_MOVE(PresentationClicker)

    // Told by whoever knows the prompter window: every show and every hide.
    void setPanelShown(bool shown);

    // Whether this desktop lets the keys be taken and given back on the fly.
    [[nodiscard]] bool available() const;
    // The keys are wanted now: the option is on and the prompter is shown.
    [[nodiscard]] bool wanted() const;
    // Both keys are taken now (wanted, and the system did not refuse them).
    [[nodiscard]] bool held() const;
    // Wanted, but the system refused one of them (another program holds it).
    [[nodiscard]] bool refused() const;

    // Page Down's command.
    void playPause();
    // Page Up's command: the text back by `backLines` lines, never past the top.
    void stepBack();
    // Page Down pressed and let go: it played or paused when it went down; held,
    // it went on to the next marker instead.
    void forwardPressed();
    void forwardReleased();
    // Page Up pressed and let go: a short press steps back, a long one has
    // already gone back a marker.
    void backPressed();
    void backReleased();

    static constexpr double backLines = 3;
    static constexpr double holdSeconds = 0.5;

Q_SIGNALS:
    // held() or refused() changed.
    void changed();

private:
    // One of the two keys: whether it is down, and how long.
    struct Press {
        bool down = false;
        QTimer hold;
    };
    void pressed(Press &press);
    // Whether the press was short (and so still to be answered).
    [[nodiscard]] bool released(Press &press);
    // Where a held key goes: by markers, or by paragraphs in a script without.
    void jump(bool forward);
    void update();
    void take();
    void giveBack();

    AppModel &model_;
    HotKeyRegistrar &keys_;
    bool panelShown_ = false;
    bool taken_ = false;
    bool held_ = false;
    Press forward_;
    Press back_;
};
