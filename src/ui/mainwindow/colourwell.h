#pragma once

#include <QColor>
#include <QToolButton>

// A small button filled with a colour; clicking it opens a colour dialog without
// an opacity control and reports the colour picked.
class ColourWell : public QToolButton {
    Q_OBJECT
public:
    explicit ColourWell(const QString &name, QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ColourWell)

    [[nodiscard]] QColor colour() const { return colour_; }
    void setColour(const QColor &colour);

    // The stored form of a picked colour: "#RRGGBB" in sRGB, out-of-range
    // (wide-gamut) components clamped.
    [[nodiscard]] static QString hexOf(const QColor &colour);
    // The colour a stored string stands for.
    [[nodiscard]] static QColor colourOf(const QString &hex);

Q_SIGNALS:
    void picked(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choose();

    QString name_;
    QColor colour_;
};
