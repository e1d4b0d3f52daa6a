#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>

#include <optional>

#include "prompterlayout.h"
#include "stripcache.h"
#include "wordmatching.h"

class ScrollEngine;

// Draws the script inside the panel: one laid-out block moved up by the engine's
// offset, clipped to the box, mirrored on request and faded toward the bottom,
// with the words already said lit and the next word underlined. It is also the
// only writer of the engine's three measurements.
class PrompterTextView : public QWidget {
    Q_OBJECT
public:
    static constexpr double fadeStart = 0.72; // full strength above, fading to nothing below
    // A layout that would take more characters than this afresh is made a slice at a
    // time between frames, so a long script never holds the event loop for long.
    static constexpr qsizetype wholeLayoutLimit = 50'000;
    static constexpr int sliceMs = 8;

    explicit PrompterTextView(ScrollEngine &engine, QWidget *parent = nullptr);

    struct Content {
        QString text;
        double fontSize = 20;
        bool mirrored = false;
        QColor color = Qt::white;
        QColor background = Qt::black; // the panel's colour under the text
        bool fade = true;
        QColor lit;
        std::optional<Cuts> cuts;
        double spacing = 1;
        bool alignLeft = false;
    };
    // A new value to draw; lays the text out again only when its text or style changed.
    void setContent(const Content &content);
    [[nodiscard]] const PrompterLayout &layout() const { return layout_; }
    [[nodiscard]] const StripCache &strips() const { return strips_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void relayout();
    void layOutSlice();
    void reportHeight();
    void offsetMoved();

    ScrollEngine &engine_;
    Content content_;
    PrompterLayout layout_;
    StripCache strips_{layout_};
    QTimer nextSlice_;
    double drawnOffset_ = -1; // the snapped offset of the last frame
    double reportedHeight_ = -1;
    bool measuredOnce_ = false;
};
