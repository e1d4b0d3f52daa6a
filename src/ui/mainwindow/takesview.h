#pragma once

#include <QList>
#include <QUuid>
#include <QWidget>

#include "core/take.h"
#include "core/wordmatching.h"

class AppModel;
class PacePlot;
class QComboBox;
class QLabel;
class QPushButton;
class QTextEdit;

// The report of the current script's takes, as a coach would go through it: the
// duration, words a minute and longest pause; the pace along the script, another
// take's laid over it; and the text with the words passed over struck through
// and those read twice underlined. A click on a word moves the prompter there.
class TakesView : public QWidget {
    Q_OBJECT
public:
    explicit TakesView(AppModel &model, QWidget *parent = nullptr);
    ~TakesView() override;
    Q_DISABLE_COPY_MOVE(TakesView)

    [[nodiscard]] QComboBox *takeChooser() const { return chooser_; }
    [[nodiscard]] QComboBox *compareChooser() const { return compare_; }
    [[nodiscard]] QPushButton *exportButton() const { return export_; }
    [[nodiscard]] QLabel *summary() const { return summary_; }
    [[nodiscard]] PacePlot *plot() const { return plot_; }
    [[nodiscard]] QTextEdit *text() const { return text_; }

    // Shows the current script's takes afresh, the newest chosen.
    void refresh();
    // Writes the chosen take as CSV at `csvPath` and its plot as a PNG beside it
    // (the same name ending in .png); false with the reason in `error`.
    bool exportTo(const QString &csvPath, QString *error) const;
    // The script word at a position of its text, or -1.
    [[nodiscard]] qsizetype wordAt(qsizetype position) const;

Q_SIGNALS:
    void wordClicked(qsizetype word);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showChosen();
    // Lists the takes to compare with: all but the one shown.
    void listComparisons();
    void markText(const class TakeReport &report);
    void chooseExport();

    AppModel &model_;
    QComboBox *chooser_;
    QComboBox *compare_;
    QPushButton *export_;
    QLabel *summary_;
    PacePlot *plot_;
    QTextEdit *text_;
    QUuid scriptId_;
    QString scriptText_;
    WordMatching::Split split_;
    bool splitSkipsNotes_ = true;
    QList<Take> takes_;
    bool stale_ = true;
};
