#pragma once

#include <QWidget>

#include <memory>
#include <optional>

#include "core/voicegate.h"
#include "ui/panel/textbox.h"

class AppModel;
class PanelTimer;
class PromptLayout;
class PrompterTextView;
class QPainterPath;
class SpeedNote;

// Everything inside the prompter panel: the background, the band over a camera
// housing, the scrolling script, the status labels and countdown, the progress
// row with its activity dot. A click plays or pauses, the pointer resting on it
// is reported as hovering, and the wheel moves the text by hand.
class PanelView : public QWidget {
    Q_OBJECT
public:
    // Layout constants, in points.
    static constexpr double bottomRadius = 18;
    static constexpr double topRadius = 14;
    static constexpr double textInsetSide = TextBox::insetSide;
    static constexpr double textInsetTop = TextBox::insetTop;
    static constexpr double textInsetBottom = TextBox::insetBottom;
    static constexpr double countdownSize = 34;
    static constexpr double countdownBackOpacity = 0.9;
    static constexpr double pillFontSize = 10;
    static constexpr double pillPadX = 8;
    static constexpr double pillPadY = 2;
    static constexpr double pillLift = 6;
    static constexpr double noteFontSize = 13;
    static constexpr double noteMarginX = 12;
    static constexpr double noteMarginY = 4;
    static constexpr double progressInsetSide = 18;
    static constexpr double progressInsetBottom = 4;
    static constexpr double progressHeight = 2;
    static constexpr double dotSize = 5;
    static constexpr double rowSpacing = 6;
    static constexpr double wheelLinePoints = 8;

    PanelView(AppModel &model, PromptLayout &layout, QWidget *parent = nullptr);
    ~PanelView() override;

    // What the overlay shows now: "", the countdown digits, a notice or a pill.
    enum class Overlay { None, Countdown, Listening, Pill };
    [[nodiscard]] Overlay overlay() const;
    [[nodiscard]] QString overlayText() const;
    // The line at the top of the text now, as a person reads it there.
    [[nodiscard]] QString topLine() const;
    // The line on the reading line now.
    [[nodiscard]] QString readingLine() const;
    // What voice mode says while it cannot hear the reader.
    [[nodiscard]] static QString voiceProblemText(VoiceGate::Problem problem);
    // The outline of the background, also the window's shape without a compositor.
    [[nodiscard]] QPainterPath outline() const;
    [[nodiscard]] PrompterTextView *textView() const { return text_; }
    // The note shown for a moment after the speed changed.
    [[nodiscard]] const SpeedNote &speedNote() const { return *speedNote_; }
    // The reading timer's figures at the left of the progress row, when shown.
    [[nodiscard]] const PanelTimer &timer() const { return *timer_; }
    [[nodiscard]] bool timerShown() const;
    // The current script's words a minute at the set speed, as laid out on this
    // display; nothing until its lines are all laid out.
    [[nodiscard]] std::optional<double> wordsPerMinute() const;
    // Full screen: a plain rectangle without rounded corners, with the labels, countdown and
    // progress row drawn `scale` times their panel size.
    void setFullScreen(bool fullScreen, double scale);
    [[nodiscard]] bool fullScreen() const { return fullScreen_; }
    [[nodiscard]] double scale() const { return scale_; }
    // The reading line's glyph band, in the view's coordinates.
    [[nodiscard]] QRectF readingLineRect() const;

Q_SIGNALS:
    void outlineChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void refreshText();
    void placeText();
    // The line `below` lines under the top line, as a person reads it there.
    [[nodiscard]] QString shownLine(int below) const;
    void drawOverlay(QPainter &p, const QRectF &area);
    void drawStatus(QPainter &p, const QRectF &area);
    void drawSpeedNote(QPainter &p);
    void drawReadingLine(QPainter &p);
    void drawPill(QPainter &p, const QRectF &area, const QString &text, bool notice);
    void drawProgressRow(QPainter &p);
    [[nodiscard]] QRectF progressRowRect() const;
    // Where a part drawn at `drawn` shows, the text being upside down or not.
    [[nodiscard]] QRectF shownRect(const QRectF &drawn) const;
    [[nodiscard]] double progressBarWidth() const;

    AppModel &model_;
    PromptLayout &layout_;
    PrompterTextView *text_;
    QWidget *overlay_; // above the text: labels, countdown, progress row
    SpeedNote *speedNote_;
    std::unique_ptr<PanelTimer> timer_;
    int drawnFill_ = -1; // the progress fill's width when last drawn, in pixels
    bool fullScreen_ = false;
    double scale_ = 1;
};
