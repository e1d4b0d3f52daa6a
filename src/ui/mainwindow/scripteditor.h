#pragma once

#include <QFrame>

class MarkerGutter;
class QAction;
class QMenu;
class QPlainTextEdit;
class QTextBlock;

// The multi-line script editor: 15-point text on the text-background colour in a
// rectangle with rounded corners, outlined in the accent colour. Its text comes
// back exactly as it was set and typed (no-break spaces and line breaks kept).
// A strip on its left shows the marked paragraphs; Ctrl+M or a click there marks
// one, Ctrl+Enter or the context menu prompts from the paragraph at the caret.
class ScriptEditor : public QFrame {
    Q_OBJECT
public:
    explicit ScriptEditor(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ScriptEditor)

    [[nodiscard]] QString text() const;
    // Replaces the whole text (and the undo history); emits no textEdited().
    void setText(const QString &text);
    [[nodiscard]] QPlainTextEdit *edit() const { return edit_; }
    [[nodiscard]] MarkerGutter *gutter() const { return gutter_; }
    [[nodiscard]] QAction *markAction() const { return mark_; }
    [[nodiscard]] QAction *promptAction() const { return prompt_; }
    // Marks the paragraph or takes its marker off, as one step to undo.
    void toggleMarker(const QTextBlock &block);
    // The caret to a position of the text, shown.
    void showPosition(qsizetype position);
    // The text's own context menu with the prompter's items above, for the point
    // `at` of the text's viewport.
    [[nodiscard]] QMenu *contextMenuAt(const QPoint &at);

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
    // The prompter is asked to show the paragraph at this position of the text.
    void promptFromRequested(qsizetype position);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void breakAnywhereIfNeeded(QStringView text);

    QPlainTextEdit *edit_;
    MarkerGutter *gutter_;
    QAction *mark_;
    QAction *prompt_;
    bool settingText_ = false;
};
