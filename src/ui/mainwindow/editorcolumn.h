#pragma once

#include <QUuid>
#include <QWidget>

#include <memory>

#include "ui/mainwindow/mainwindowservices.h"

class AppModel;
class LineCountJob;
class MarkerList;
class QTimer;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class ReadingControls;
class ScriptEditor;
class QTabWidget;
class TakesView;
class WordCounts;

// The right column: the title field, the text editor, the row of prompting
// buttons with the reading time, the import note and the controls of the reading.
class EditorColumn : public QWidget {
    Q_OBJECT
public:
    EditorColumn(AppModel &model, WordCounts &counts, QWidget *parent = nullptr);
    ~EditorColumn() override;
    Q_DISABLE_COPY_MOVE(EditorColumn)

    [[nodiscard]] QLineEdit *titleField() const { return title_; }
    [[nodiscard]] ScriptEditor *editor() const { return editor_; }
    [[nodiscard]] MarkerList *markerList() const { return markers_; }
    [[nodiscard]] QPushButton *playButton() const { return play_; }
    [[nodiscard]] QPushButton *backButton() const { return back_; }
    [[nodiscard]] QPushButton *panelButton() const { return panel_; }
    [[nodiscard]] QToolButton *shareButton() const { return share_; }
    [[nodiscard]] QLabel *readingTime() const { return readingTime_; }
    [[nodiscard]] QLabel *importNote() const { return importNote_; }
    [[nodiscard]] ReadingControls *readingControls() const { return controls_; }
    // The text and the report of its takes, one tab each.
    [[nodiscard]] QTabWidget *tabs() const { return tabs_; }
    [[nodiscard]] TakesView *takesView() const { return takes_; }

    void setImportNote(const QString &note);
    // Works the reading-time line and the words a minute out afresh from the model.
    void refreshReadingTime();
    // Edits come in at every keystroke: the text is measured again this long after the last.
    static constexpr int remeasureDelayMs = 150;

    static constexpr int padding = 16;
    static constexpr int partSpacing = 10;
    static constexpr int rowSpacing = 10;

Q_SIGNALS:
    void preferencesRequested();
    void titleEdited();
    void textEdited();
    void copyRequested();
    void saveRequested();
    void mailRequested();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildButtonRow();
    void refreshPlay();
    void refreshPanel();
    void placeReadingTime();
    // Lays the current script out as the prompter would show it, without showing it.
    void measure();
    // Shows the reading time from the figures at hand.
    void showReadingTime();

    AppModel &model_;
    WordCounts &counts_;
    QLineEdit *title_;
    ScriptEditor *editor_;
    MarkerList *markers_ = nullptr;
    QPushButton *play_ = nullptr;
    QPushButton *back_ = nullptr;
    QPushButton *panel_ = nullptr;
    QToolButton *share_ = nullptr;
    QLabel *readingTime_ = nullptr;
    LineCountJob *lines_;
    QUuid measuredId_;
    double viewHeight_ = 0;
    QTimer *remeasure_;
    class QHBoxLayout *buttonRow_ = nullptr;
    class QHBoxLayout *readingRow_ = nullptr;
    QWidget *readingLine_ = nullptr;
    QLabel *importNote_;
    ReadingControls *controls_;
    QTabWidget *tabs_;
    TakesView *takes_;
};
