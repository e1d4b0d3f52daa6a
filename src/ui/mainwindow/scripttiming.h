#pragma once

#include <QWidget>

class AppModel;
class QCheckBox;
class QLabel;
class QLineEdit;

// Beside the reading controls, what belongs to the current script alone: the time
// its reading should take ("5:00"), which the prompter's timer measures the reading
// against, and whether it remembers its own speed and letter size.
class ScriptTiming : public QWidget {
    Q_OBJECT
public:
    explicit ScriptTiming(AppModel &model, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ScriptTiming)

    [[nodiscard]] QLineEdit *targetField() const { return target_; }
    [[nodiscard]] QLabel *targetNote() const { return note_; }
    [[nodiscard]] QCheckBox *rememberSwitch() const { return remember_; }

private:
    void refresh();
    void takeTarget();

    AppModel &model_;
    QLineEdit *target_;
    QLabel *note_;
    QCheckBox *remember_;
};
