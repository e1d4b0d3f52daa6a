/*
 * Shows the recorded takes of the current script: a summary, a pace plot and the script's text
 * with the words passed over or read twice marked. Changes in the model set stale_, and refresh()
 * then rereads the script and its takes, at once if the view is visible and otherwise when it is
 * next shown. refresh() fills both choosers and ends in showChosen(), which makes a TakeReport and
 * hands it to the plot and to markText(). Words are known by their index in split_, whose ranges
 * lead from a word to its characters and, for clicks, back again. Export writes the take the plot
 * holds.
 */
#include "ui/mainwindow/takesview.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "core/appmodel.h"
#include "core/cuenotes.h"
#include "core/script.h"
#include "core/takereport.h"
#include "ui/mainwindow/paceplot.h"
#include "ui/mainwindow/uistyle.h"

namespace {
// Rounds before dividing, so 119.7 s becomes 120 and shows as 2:00, not 1:60. Minutes run on past
// the hour: 3725 s shows as 62:05.
QString minutesAndSeconds(double seconds)
{
    const int s = int(std::lround(seconds));
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

// recordedAt counts seconds from the reference date; adding the offset moves it to the Unix epoch,
// and the factor 1000 gives the milliseconds Qt expects.
QString when(const Take &take)
{
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(
        qint64((take.recordedAt + ReferenceDate::unixOffset) * 1000.0));
    return QLocale().toString(at.toLocalTime(), QLocale::ShortFormat);
}
} // namespace

TakesView::TakesView(AppModel &model, QWidget *parent)
    : QWidget(parent)
    , model_(model)
    , chooser_(new QComboBox(this))
    , compare_(new QComboBox(this))
    , export_(new QPushButton(tr("Export…"), this))
    , summary_(new QLabel(this))
    , plot_(new PacePlot(this))
    , text_(new QTextEdit(this))
{
    chooser_->setAccessibleName(tr("Take"));
    compare_->setAccessibleName(tr("Compare with"));
    chooser_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    compare_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(chooser_);
    row->addWidget(compare_);
    row->addStretch(1);
    row->addWidget(export_);

    summary_->setWordWrap(true);
    // The summary quotes a word of the script, which the label could otherwise take for markup.
    summary_->setTextFormat(Qt::PlainText);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    text_->setReadOnly(true);
    text_->setAccessibleName(tr("The text as it was read"));
    // Mouse events of a text edit arrive at its viewport, so the filter has to sit there and not
    // on text_ itself.
    text_->viewport()->installEventFilter(this);
    text_->viewport()->setCursor(Qt::PointingHandCursor);
    text_->setToolTip(tr("Struck through: passed over. Underlined: read twice. Click a word "
                         "to move the prompter there."));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(row);
    column->addWidget(summary_);
    column->addWidget(plot_, 2);
    column->addWidget(text_, 3);

    // The comparisons come first because showChosen() reads the choice in compare_.
    // listComparisons() keeps compare_ quiet, so the report is built once per change.
    connect(chooser_, &QComboBox::currentIndexChanged, this, [this] {
        listComparisons();
        showChosen();
    });
    connect(compare_, &QComboBox::currentIndexChanged, this, &TakesView::showChosen);
    connect(export_, &QPushButton::clicked, this, &TakesView::chooseExport);
    // Only what concerns the script shown; an unseen report waits until it shows.
    const auto changed = [this] {
        stale_ = true;
        if (isVisible())
            refresh();
    };
    connect(&model_.store(), &ScriptStore::currentIdChanged, this, changed);
    model_.prefs().watch(this, {Prefs::Key::CueNotes}, changed);
    // A null scriptId_ means that no script has been read yet or none is current, so the id cannot
    // rule the change out.
    connect(&model_.takes(), &TakeKeeper::takesChanged, this, [this, changed](const QUuid &id) {
        if (id == scriptId_ || scriptId_.isNull())
            changed();
    });
    // This marks the report without redrawing it: what is on screen stays until the view is next
    // shown or another of these signals refreshes it.
    connect(&model_.store(), &ScriptStore::scriptsChanged, this, [this] { stale_ = true; });
    connect(this, &TakesView::wordClicked, &model_, &AppModel::moveToWord);
}

TakesView::~TakesView() = default;

void TakesView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (stale_)
        refresh();
}

// Rereads script, setting and takes, then rebuilds both choosers. The choice falls back to the
// newest take without a comparison, since indexes from the old list may mean other takes in the
// new one.
void TakesView::refresh()
{
    stale_ = false;
    const std::optional<Script> current = model_.store().current();
    scriptId_ = current ? current->id : QUuid();
    // The words as the tracker took them when the takes were read: without the
    // cue notes when those are skipped.
    const bool skipNotes = model_.prefs().get<Prefs::Key::CueNotes>();
    // Splitting is repeated when the text or the cue-note setting differs from the last time, so a
    // new take alone does not cost a split. The ranges are later applied to scriptText_, which
    // needs the spoken text to keep the script's character positions.
    if (!current || current->text != scriptText_ || skipNotes != splitSkipsNotes_) {
        scriptText_ = current ? current->text : QString();
        splitSkipsNotes_ = skipNotes;
        split_ = WordMatching::split(CueNotes::spoken(scriptText_, skipNotes));
    }
    takes_ = current ? model_.takes().takes(current->id) : QList<Take>();
    // Clearing and filling would otherwise raise currentIndexChanged midway, and showChosen()
    // would run on half-filled lists.
    const QSignalBlocker quiet(chooser_);
    const QSignalBlocker quietToo(compare_);
    chooser_->clear();
    // Newest first.
    for (qsizetype i = takes_.size() - 1; i >= 0; --i) {
        const QString name = tr("Take %1 · %2 · %3")
                                 .arg(i + 1)
                                 .arg(when(takes_[i]), minutesAndSeconds(takes_[i].duration));
        // The item carries the index into takes_, not its row: with three takes, "Take 3" is in
        // row 0 with data 2. The first item added becomes the current one, so the newest take is
        // selected.
        chooser_->addItem(name, int(i));
    }
    chooser_->setEnabled(!takes_.isEmpty());
    compare_->setEnabled(takes_.size() > 1);
    export_->setEnabled(!takes_.isEmpty());
    // Emptied beforehand so that listComparisons() finds no earlier choice to keep.
    compare_->clear();
    listComparisons();
    showChosen();
}

// Refills compare_ with the takes other than the one shown. It blocks the box's signals, so the
// caller has to call showChosen() afterwards.
void TakesView::listComparisons()
{
    // The take compared with stays when another take is chosen, unless it is the one now shown.
    const QVariant compared = compare_->currentData();
    const int shown = chooser_->currentIndex() < 0 ? -1 : chooser_->currentData().toInt();
    const QSignalBlocker quiet(compare_);
    compare_->clear();
    // Row 0 carries no data, which is how "no other take" is told from the take with index 0.
    compare_->addItem(tr("Compare with no other take"));
    for (qsizetype i = takes_.size() - 1; i >= 0; --i)
        if (i != shown)
            compare_->addItem(tr("Compare with take %1").arg(i + 1), int(i));
    // If the take compared with is now the one shown, findData() gives -1 and the choice becomes
    // row 0. With take 1 compared and then chosen above, its data 0 is no longer in the list.
    const int kept = compared.isValid() ? compare_->findData(compared) : -1;
    compare_->setCurrentIndex(std::max(kept, 0));
}

// Draws the report for the current choice in both boxes. Their data are used as indexes into
// takes_ unchecked, so takes_ and the boxes must be changed together, as refresh() does.
void TakesView::showChosen()
{
    if (takes_.isEmpty() || chooser_->currentIndex() < 0) {
        // Leaves the plot without a take, which exportTo() tests for.
        plot_->setTakes(std::nullopt, std::nullopt);
        summary_->setText(
            model_.prefs().get<Prefs::Key::KeepTakes>()
                ? tr("No takes of this script yet. Switch on following your voice and play "
                     "from the start: each reading is kept here, as times only, never as sound.")
                : tr("Takes are not kept: \"Keep a report of each take\" is off in the "
                     "settings."));
        text_->setPlainText(scriptText_);
        return;
    }
    const int shown = chooser_->currentData().toInt();
    const TakeReport report(takes_[shown]);
    std::optional<TakeReport> other;
    QString otherName;
    // Row 0 is "no other take", so a comparison starts from row 1.
    if (compare_->currentIndex() > 0) {
        other.emplace(takes_[compare_->currentData().toInt()]);
        otherName = tr("Take %1").arg(compare_->currentData().toInt() + 1);
    }

    QStringList lines;
    QString first = tr("%1 long, %2 words a minute")
                        .arg(minutesAndSeconds(report.take().duration))
                        .arg(std::lround(report.wordsPerMinute()));
    if (const std::optional<Take::Pause> pause = report.longestPause()) {
        // The index comes from the take, while split_ belongs to the text as it is now. After
        // words were cut from the script it can lie past the end, and the quotation is then left
        // empty.
        const QString word = pause->before < split_.words.size()
                                 ? scriptText_.mid(split_.ranges[pause->before].lower,
                                                   split_.ranges[pause->before].upper -
                                                       split_.ranges[pause->before].lower)
                                 : QString();
        first += tr(", longest pause %1 s before “%2”")
                     .arg(QLocale().toString(pause->length, 'f', 1), word);
    } else {
        first += tr(", no pause longer than %1 s")
                     .arg(QLocale().toString(TakeRecorder::pauseSeconds, 'f', 1));
    }
    lines << first;
    qsizetype skipped = 0;
    qsizetype reread = 0;
    for (const TakeReport::Word &w : report.words()) {
        skipped += w.skipped;
        reread += w.reread();
    }
    lines << tr("%1 of %2 words read, %3 passed over, %4 read twice")
                 .arg(report.wordsRead())
                 .arg(report.take().words)
                 .arg(skipped)
                 .arg(reread);
    // The marks are still drawn, by word index: a word inserted near the start moves the later
    // ones off by one.
    if (!report.matches(scriptText_))
        lines << tr("The text has changed since this take: the marks may not line up.");
    summary_->setText(lines.join(u'\n'));
    plot_->setTakes(report, std::move(other), tr("Take %1").arg(shown + 1), otherName);
    markText(report);
}

// Puts the plain script in place and formats the spans over it, using offsets in scriptText_ as
// positions in the document.
void TakesView::markText(const TakeReport &report)
{
    text_->setPlainText(scriptText_);
    QTextCursor cursor(text_->document());
    const QList<TextRange> &ranges = split_.ranges;
    // A span runs from word `from` up to but not including `to`: 2 to 5 selects from the start of
    // word 2 to the end of word 4.
    const auto mark = [&](const QList<TakeReport::Span> &spans, const QTextCharFormat &format) {
        for (const TakeReport::Span &s : spans) {
            // A take of a longer, earlier text can reach past the present words. A span that
            // starts beyond them is dropped, and one that ends beyond them is cut: with 4 words, 2
            // to 5 ends at word 3.
            if (s.from >= ranges.size())
                continue;
            cursor.setPosition(int(ranges[s.from].lower));
            cursor.setPosition(int(ranges[std::min(s.to, ranges.size()) - 1].upper),
                               QTextCursor::KeepAnchor);
            // Merging keeps what is already set, so a word in both lists is struck through and
            // underlined.
            cursor.mergeCharFormat(format);
        }
    };
    QTextCharFormat skipped;
    skipped.setFontStrikeOut(true);
    skipped.setForeground(UiStyle::errorRed);
    QTextCharFormat reread;
    reread.setFontUnderline(true);
    reread.setUnderlineColor(QColor(0xE0, 0x8A, 0x00));
    reread.setUnderlineStyle(QTextCharFormat::SingleUnderline);
    mark(report.skipped(), skipped);
    mark(report.reread(), reread);
}

// Finds the first range that ends after the position, by binary search, so the ranges must be in
// text order. With ranges 0–5 and 6–11, position 4 gives word 0, the gap at 5 gives word 1, and 11
// gives -1.
qsizetype TakesView::wordAt(qsizetype position) const
{
    const QList<TextRange> &ranges = split_.ranges;
    // The word that holds the position, else the next one.
    const auto it =
        std::lower_bound(ranges.cbegin(), ranges.cend(), position,
                         [](const TextRange &r, qsizetype at) { return r.upper <= at; });
    return it == ranges.cend() ? -1 : it - ranges.cbegin();
}

bool TakesView::eventFilter(QObject *watched, QEvent *event)
{
    // The release is what tells a click from a drag, since by then a drag has left a selection.
    // The event is passed on either way, so the text edit keeps its own handling.
    if (watched == text_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A click, not the end of a selection.
        if (mouse->button() == Qt::LeftButton && !text_->textCursor().hasSelection()) {
            const qsizetype word =
                wordAt(text_->cursorForPosition(mouse->position().toPoint()).position());
            if (word >= 0)
                Q_EMIT wordClicked(word);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Writes the take as CSV to the given path and its plot as a PNG beside it. On failure it returns
// false and sets *error, which must not be null.
bool TakesView::exportTo(const QString &csvPath, QString *error) const
{
    if (takes_.isEmpty() || !plot_->take()) {
        *error = tr("There is no take to export.");
        return false;
    }
    // The words as the script writes them.
    QStringList words;
    words.reserve(split_.ranges.size());
    for (const TextRange &r : split_.ranges)
        words.append(scriptText_.mid(r.lower, r.upper - r.lower));
    const QByteArray csv = plot_->take()->csv(words);
    QSaveFile file(csvPath);
    // QSaveFile puts the file in place at commit(), so a failed write leaves an existing file of
    // that name as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    const QFileInfo info(csvPath);
    // Just the last suffix is replaced: "talk.v2.csv" gives "talk.v2.png".
    const QString png = info.dir().filePath(info.completeBaseName() + QStringLiteral(".png"));
    const std::optional<Script> current = model_.store().current();
    const QString title =
        tr("%1 · %2").arg(current ? current->title : QString(), chooser_->currentText());
    // The CSV is already committed here, so a false result from this step still leaves that file
    // on disk.
    if (!plot_->picture(title).save(png, "PNG")) {
        *error = tr("the picture of the pace could not be written to %1")
                     .arg(QDir::toNativeSeparators(png));
        return false;
    }
    return true;
}

void TakesView::chooseExport()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const std::optional<Script> current = model_.store().current();
    // simplified() folds line breaks and runs of spaces, which do not belong in a file name. A
    // script called "My talk" suggests "My talk take.csv", an untitled one "Take.csv".
    const QString name = (current ? current->title : QString()).simplified();
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export the take"),
        QDir(folder).filePath((name.isEmpty() ? tr("Take") : name + tr(" take")) +
                              QStringLiteral(".csv")),
        tr("CSV files (*.csv)"));
    // An empty path means the dialog was cancelled, which is no error to report.
    if (path.isEmpty())
        return;
    QString error;
    if (!exportTo(path, &error))
        QMessageBox::warning(this, tr("Export the take"),
                             tr("The take could not be exported: %1").arg(error));
}
