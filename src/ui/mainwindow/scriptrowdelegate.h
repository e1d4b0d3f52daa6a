#pragma once

#include <QStyledItemDelegate>

// Draws a script row: the title on one line in a bold font, and below it, 2 points
// apart, the word count in a smaller dimmed font.
class ScriptRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const override;

    [[nodiscard]] static QFont titleFont(const QFont &base);
    [[nodiscard]] static QFont captionFont(const QFont &base);

private:
    static constexpr int lineGap = 2;
    static constexpr int verticalPadding = 6;
    static constexpr int horizontalPadding = 8;
};
