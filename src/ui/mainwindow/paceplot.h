#pragma once

#include <QImage>
#include <QPainterPath>
#include <QWidget>

#include <optional>

#include "core/takereport.h"

// The pace of a take along the script, in words a minute: stretches passed over
// shaded, stretches read twice marked under the curve, and a second take's curve
// laid over the first for comparison, with a legend above saying which is which.
// The curves are built once per take and size.
class PacePlot : public QWidget {
    Q_OBJECT
public:
    explicit PacePlot(QWidget *parent = nullptr);

    // Nothing to show when `take` is empty. The names are the legend's for the curves.
    void setTakes(std::optional<TakeReport> take, std::optional<TakeReport> other,
                  const QString &takeName = {}, const QString &otherName = {});
    [[nodiscard]] const std::optional<TakeReport> &take() const { return take_; }
    [[nodiscard]] const std::optional<TakeReport> &other() const { return other_; }
    // The words a minute at the top of the plot.
    [[nodiscard]] double ceiling() const { return ceiling_; }

    // What the legend explains: only what the plot shows.
    enum class Mark { Take, Other, Skipped, Reread };
    struct LegendEntry {
        Mark mark;
        QString label;
        bool operator==(const LegendEntry &) const = default;
    };
    [[nodiscard]] QList<LegendEntry> legend() const;

    // The plot as a picture to keep: `title` above it, and the axes named.
    [[nodiscard]] QImage picture(const QString &title) const;
    static constexpr QSize pictureSize{960, 420};

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    static constexpr int paceStep = 50; // words a minute between grid lines

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] static QRectF plotArea(const QRectF &bounds);
    [[nodiscard]] QPainterPath curve(const TakeReport &report, const QRectF &area) const;
    void rebuild();
    // The whole plot within `bounds` of any paint device.
    // `captioned` adds the line under the axis that says what the curve is.
    void paint(QPainter &p, const QRectF &bounds, bool captioned = true) const;
    void paintLegend(QPainter &p, const QRectF &row) const;

    std::optional<TakeReport> take_;
    std::optional<TakeReport> other_;
    QString takeName_;
    QString otherName_;
    QRectF curvesArea_;
    double ceiling_ = 200;
    QPainterPath takeCurve_;
    QPainterPath otherCurve_;
};
