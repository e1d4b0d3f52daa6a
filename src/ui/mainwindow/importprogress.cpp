/*
 * Lays a file label, a bar and a Cancel button in one row that stays hidden until show() is called
 * with the import's state, and passes a click on as cancelRequested() without stopping anything
 * itself.
 */
#include "ui/mainwindow/importprogress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {
constexpr int margin = 10;
constexpr int barWidth = 160;
} // namespace

ImportProgress::ImportProgress(QWidget *parent)
    : QWidget(parent)
    , label_(new QLabel(this))
    , bar_(new QProgressBar(this))
    , cancel_(new QPushButton(tr("Cancel"), this))
{
    label_->setTextFormat(Qt::PlainText);
    // The label's width hint is ignored, so a long file name is cut off rather than widening the
    // window.
    label_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    bar_->setTextVisible(false);
    bar_->setFixedWidth(barWidth);
    bar_->setAccessibleName(tr("Import progress"));
    cancel_->setAccessibleName(tr("Cancel the import"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(margin, margin / 2, margin, margin / 2);
    row->addWidget(label_, 1);
    row->addWidget(bar_);
    row->addWidget(cancel_);
    connect(cancel_, &QPushButton::clicked, this, &ImportProgress::cancelRequested);
    hide();
}

void ImportProgress::show(const QString &current, int done, int total)
{
    // `done` counts finished files, so the one being read is the next: 2 done of 5 reads
    // "Importing 3 of 5" while the bar stands at 2.
    label_->setText(total > 1 ? tr("Importing %1 of %2: %3").arg(done + 1).arg(total).arg(current)
                              : tr("Importing %1…").arg(current));
    // One file has no steps to count: the bar just shows that work goes on.
    if (total > 1) {
        bar_->setRange(0, total);
        bar_->setValue(done);
    } else {
        bar_->setRange(0, 0);
    }
    QWidget::show();
}
