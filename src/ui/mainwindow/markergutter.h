#pragma once

#include <QWidget>

class QPlainTextEdit;
class QTextBlock;

// The strip left of the script's text: a flag beside each marked paragraph, and a
// faint one beside the paragraph under the pointer, which a click marks or unmarks.
class MarkerGutter : public QWidget {
    Q_OBJECT
public:
    explicit MarkerGutter(QPlainTextEdit &edit, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(MarkerGutter)

    [[nodiscard]] QSize sizeHint() const override;
    // The paragraph beside a point of the strip, or an invalid block.
    [[nodiscard]] QTextBlock blockAt(int y) const;

    static constexpr int stripWidth = 18;

Q_SIGNALS:
    void toggleRequested(const QTextBlock &block);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    // The height of the strip a block's first line takes, in the strip's coordinates.
    [[nodiscard]] QRect firstLineOf(const QTextBlock &block) const;

    QPlainTextEdit &edit_;
    int hoveredBlock_ = -1;
};
