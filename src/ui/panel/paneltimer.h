#pragma once

#include <QFont>
#include <QImage>
#include <QString>

class QPainter;
class ReadingTimer;

// The reading timer as the panel shows it, at the left of the progress row: the
// time read, the time left and the lead on the script's target, in small figures
// that do not draw the eye from the text. It keeps the text it last drew, so the
// panel repaints the row only when a figure changes, and the figures rendered once:
// the row is painted again with every frame of the text it borders, and copying an
// image costs a fraction of shaping the text again.
class PanelTimer {
public:
    static constexpr double fontSize = 10;
    static constexpr double gap = 8; // between the figures and the bar
    static constexpr double opacity = 0.7;

    explicit PanelTimer(const ReadingTimer &timer);

    // Reads the timer again; true when what it shows changed. While the time
    // counts, the figures move on together once a second, so the row is drawn
    // again once a second rather than whenever one of them rounds anew.
    bool refresh();
    [[nodiscard]] const QString &text() const { return text_; }
    // The figures' height at `scale` times their panel size.
    [[nodiscard]] static double height(double scale);
    // Draws the figures from `left`, centred on `centreY`; returns how much width
    // they took, the gap included.
    double draw(QPainter &p, double left, double centreY, double scale);

private:
    [[nodiscard]] static QFont font(double scale);

    const ReadingTimer &timer_;
    QString text_;
    QImage rendered_; // text_ as drawn last, at renderedScale_
    double renderedScale_ = 0;
    double shownSecond_ = -1; // the whole second of the time read when last shown
};
