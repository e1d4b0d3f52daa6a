#pragma once

#include <QFrame>

class QPlainTextEdit;

// The multi-line script editor: 15-point text on the text-background colour in a
// rectangle with rounded corners, outlined in the accent colour. Its text comes
// back exactly as it was set and typed (no-break spaces and line breaks kept).
class ScriptEditor : public QFrame {
    Q_OBJECT
public:
    explicit ScriptEditor(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ScriptEditor)

    [[nodiscard]] QString text() const;
    // Replaces the whole text (and the undo history); emits no textEdited().
    void setText(const QString &text);
    [[nodiscard]] QPlainTextEdit *edit() const { return edit_; }

    static constexpr double fontPointSize = 15;
    static constexpr int innerPadding = 8;
    static constexpr double cornerRadius = 8;
    static constexpr double outlineOpacity = 0.25;
    // Lines that may break only between words are laid out by the text engine in a
    // time that grows with the square of the longest run without a space; text that
    // holds a run longer than this breaks its lines anywhere instead.
    static constexpr qsizetype unbrokenRunLimit = 5'000;

Q_SIGNALS:
    // The user changed the text.
    void textEdited();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void breakAnywhereIfNeeded(QStringView text);

    QPlainTextEdit *edit_;
    bool settingText_ = false;
};
