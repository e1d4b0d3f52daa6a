#pragma once

#include <QPainterPath>
#include <QWidget>

#include <optional>

#include "takereport.h"

// The pace of a take along the script, in words a minute: stretches passed over
// shaded, stretches read twice marked under the curve, and a second take's curve
// laid over the first for comparison. The curves are built once per take and size.
class PacePlot : public QWidget {
    Q_OBJECT
public:
    explicit PacePlot(QWidget *parent = nullptr);

    // Nothing to show when `take` is empty.
    void setTakes(std::optional<TakeReport> take, std::optional<TakeReport> other);
    [[nodiscard]] const std::optional<TakeReport> &take() const { return take_; }
    [[nodiscard]] const std::optional<TakeReport> &other() const { return other_; }
    // The words a minute at the top of the plot.
    [[nodiscard]] double ceiling() const { return ceiling_; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    static constexpr int paceStep = 50; // words a minute between grid lines

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QRectF plotArea() const;
    [[nodiscard]] QPainterPath curve(const TakeReport &report) const;
    void rebuild();

    std::optional<TakeReport> take_;
    std::optional<TakeReport> other_;
    double ceiling_ = 200;
    QPainterPath takeCurve_;
    QPainterPath otherCurve_;
};
