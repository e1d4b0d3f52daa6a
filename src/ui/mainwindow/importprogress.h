#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// The row that shows a running import: which file, how far, and a Cancel.
class ImportProgress : public QWidget {
    Q_OBJECT
public:
    explicit ImportProgress(QWidget *parent = nullptr);
    Q_DISABLE_COPY_MOVE(ImportProgress)

    // `done` files of `total` are read; `current` is the one being read now.
    void show(const QString &current, int done, int total);

    [[nodiscard]] QLabel *label() const { return label_; }
    [[nodiscard]] QProgressBar *bar() const { return bar_; }
    [[nodiscard]] QPushButton *cancelButton() const { return cancel_; }

Q_SIGNALS:
    void cancelRequested();

private:
    QLabel *label_;
    QProgressBar *bar_;
    QPushButton *cancel_;
};
