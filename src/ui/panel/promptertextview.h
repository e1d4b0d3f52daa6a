#pragma once

#include <QColor>
#include <QWidget>

#include <optional>

#include "core/wordmatching.h"
#include "layout/promptlayout.h"
#include "ui/panel/stripcache.h"

class ScrollEngine;

// Draws the script inside the panel: the shared layout's block moved up by the
// engine's offset, clipped to the box, mirrored on request and faded toward the
// bottom, with the words already said lit and the next word underlined. It measures
// the box for the layout and is the only writer of the engine's measurements.
class PrompterTextView : public QWidget {
    Q_OBJECT
public:
    static constexpr double fadeStart = 0.72; // full strength above, fading to nothing below

    // Both must outlive the view.
    PrompterTextView(ScrollEngine &engine, PromptLayout &layout, QWidget *parent = nullptr);

    // How the lines are drawn.
    struct Content {
        bool mirrored = false;
        bool flipped = false; // upside down, the fade included
        QColor color = Qt::white;
        QColor background = Qt::black; // the panel's colour under the text
        bool fade = true;
        // The fade tells that more text follows below: where the text ends inside
        // the box it slides down and out, so that the last line reads at full
        // strength.
        bool fadeOnlyWithMoreBelow = false;
        QColor lit;
        std::optional<Cuts> cuts;
        // The reading line, counted from the top: the fade starts below it, so the
        // line the reader's eye rests on reads at full strength.
        double readingLine = 1;
    };
    // A new value to draw; brings the lines up to date too.
    void setContent(const Content &content);
    [[nodiscard]] const PrompterLayout &layout() const { return layout_.laidOut(); }
    [[nodiscard]] const StripCache &strips() const { return strips_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Whether the view has its real size yet.
    [[nodiscard]] bool measured() const;
    void relayout();
    void linesChanged(int firstLine);
    void reportHeight();
    void offsetMoved();
    void drawFade(QPainter &p);

    ScrollEngine &engine_;
    PromptLayout &layout_;
    Content content_;
    StripCache strips_{layout_.laidOut()};
    double drawnOffset_ = -1; // the snapped offset of the last frame
    double reportedHeight_ = -1;
    bool measuredOnce_ = false;
};
