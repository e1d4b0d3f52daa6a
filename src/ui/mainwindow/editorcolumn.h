#pragma once

#include <QWidget>

#include "mainwindowservices.h"

class AppModel;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class ScriptEditor;
class SettingsPane;
class WordCounts;

// The right column: the title field, the text editor, the row of prompting
// buttons with the reading time, the import note and the settings pane.
class EditorColumn : public QWidget {
    Q_OBJECT
public:
    EditorColumn(AppModel &model, const MainWindowServices &services, WordCounts &counts,
                 QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(EditorColumn)

    [[nodiscard]] QLineEdit *titleField() const { return title_; }
    [[nodiscard]] ScriptEditor *editor() const { return editor_; }
    [[nodiscard]] QPushButton *playButton() const { return play_; }
    [[nodiscard]] QPushButton *backButton() const { return back_; }
    [[nodiscard]] QPushButton *panelButton() const { return panel_; }
    [[nodiscard]] QToolButton *shareButton() const { return share_; }
    [[nodiscard]] QLabel *readingTime() const { return readingTime_; }
    [[nodiscard]] QLabel *importNote() const { return importNote_; }
    [[nodiscard]] SettingsPane *settings() const { return settings_; }

    void setImportNote(const QString &note);
    // Works the reading-time line out afresh from the model.
    void refreshReadingTime();

    static constexpr int padding = 16;
    static constexpr int partSpacing = 10;
    static constexpr int rowSpacing = 10;

Q_SIGNALS:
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

    AppModel &model_;
    WordCounts &counts_;
    QLineEdit *title_;
    ScriptEditor *editor_;
    QPushButton *play_ = nullptr;
    QPushButton *back_ = nullptr;
    QPushButton *panel_ = nullptr;
    QToolButton *share_ = nullptr;
    QLabel *readingTime_ = nullptr;
    class QHBoxLayout *buttonRow_ = nullptr;
    class QHBoxLayout *readingRow_ = nullptr;
    QWidget *readingLine_ = nullptr;
    QLabel *importNote_;
    QGroupBox *settingsBox_;
    SettingsPane *settings_;
};
