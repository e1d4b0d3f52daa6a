/*
 * Builds the column where a script is titled, edited and played, and keeps its buttons and reading
 * time in step with the model. Buttons call the model directly, and the model's signals come back
 * to refresh their labels. For the reading time, a change of text, preference or screen leads to a
 * measurement request; the job's figures, the word count and the speed then become one line of
 * text. That job may finish later, so the display runs once right after the request and again when
 * the job reports ready.
 */
#include "ui/mainwindow/editorcolumn.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/appmodel.h"
#include "layout/prompterlayout.h"
#include "ui/mainwindow/linecountjob.h"
#include "ui/mainwindow/markerlist.h"
#include "ui/mainwindow/prefslider.h"
#include "ui/mainwindow/readingcontrols.h"
#include "ui/mainwindow/readingtimeline.h"
#include "ui/mainwindow/scripteditor.h"
#include "ui/mainwindow/takesview.h"
#include "ui/mainwindow/themeicon.h"
#include "ui/mainwindow/uistyle.h"
#include "ui/mainwindow/wordcounts.h"
#include "ui/panel/panelgeometry.h"
#include "ui/panel/textbox.h"

namespace {
constexpr double titleScale = 1.55;
constexpr int editorMinimumHeight = 150;
constexpr int playIconSize = 20;
} // namespace

EditorColumn::EditorColumn(AppModel &model, WordCounts &counts, QWidget *parent)
    : QWidget(parent)
    , model_(model)
    , counts_(counts)
    , title_(new QLineEdit(this))
    , editor_(new ScriptEditor(this))
    , lines_(new LineCountJob(this))
    , remeasure_(new QTimer(this))
    , importNote_(new QLabel(this))
    , controls_(new ReadingControls(model, this))
    , tabs_(new QTabWidget(this))
    , takes_(new TakesView(model, tabs_))
{
    title_->setPlaceholderText(tr("Title"));
    title_->setAccessibleName(tr("Title"));
    title_->setFrame(false);
    QFont titleFont = title_->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * titleScale);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    editor_->setMinimumHeight(editorMinimumHeight);

    importNote_->setWordWrap(true);
    // Plain text shows the note literally, even if it contains something that looks like markup.
    importNote_->setTextFormat(Qt::PlainText);
    UiStyle::makeCaption(importNote_, true);
    importNote_->hide();

    editor_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(partSpacing);
    column->addWidget(title_);
    // The report of the takes sits behind the text, the reading's buttons below both.
    tabs_->setDocumentMode(true);
    // The markers stand beside the text they mark.
    auto *scriptPage = new QWidget(tabs_);
    auto *scriptRow = new QHBoxLayout(scriptPage);
    scriptRow->setContentsMargins(0, 0, 0, 0);
    scriptRow->setSpacing(partSpacing);
    scriptRow->addWidget(editor_, 1);
    // Created here and not in the initialiser list, because its parent page exists only from this
    // point on.
    markers_ = new MarkerList(model_, *editor_, scriptPage);
    scriptRow->addWidget(markers_);
    tabs_->addTab(scriptPage, tr("Script"));
    tabs_->addTab(takes_, tr("Takes"));
    column->addWidget(tabs_, 1);
    column->addWidget(buildButtonRow());
    readingLine_ = new QWidget(this);
    readingRow_ = new QHBoxLayout(readingLine_);
    readingRow_->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the reading time to the right edge when placeReadingTime moves it to this
    // line.
    readingRow_->addStretch(1);
    readingLine_->hide();
    column->addWidget(readingLine_);
    column->addWidget(importNote_);
    column->addWidget(UiStyle::divider(this));
    column->addWidget(controls_);
    connect(controls_, &ReadingControls::preferencesRequested, this,
            &EditorColumn::preferencesRequested);

    // Keyboard order follows the column from top to bottom.
    QWidget *order[] = {
        title_, editor_->edit(), play_, back_, panel_, share_, controls_->speedSlider()->slider()};
    // Links each widget to the next, so seven widgets make six links. The play, back, panel and
    // share buttons are null until buildButtonRow has run, so this must stay below that call.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(title_, &QLineEdit::textChanged, this, &EditorColumn::titleEdited);
    // Enter ends the title and moves on to the text, as Tab does.
    connect(title_, &QLineEdit::returnPressed, this,
            [this] { editor_->edit()->setFocus(Qt::TabFocusReason); });
    connect(editor_, &ScriptEditor::textEdited, this, &EditorColumn::textEdited);
    connect(editor_, &ScriptEditor::promptFromRequested, &model_, &AppModel::promptFrom);

    // The countdown is watched as well as the playing state, because refreshPlay treats both as
    // running.
    ScrollEngine &engine = model_.engine();
    connect(&engine, &ScrollEngine::playingChanged, this, &EditorColumn::refreshPlay);
    connect(&engine, &ScrollEngine::countdownChanged, this, &EditorColumn::refreshPlay);
    connect(&model_, &AppModel::changed, this, &EditorColumn::refreshPanel);
    // The text is measured here as the prompter would lay it out, so the line
    // is there before the prompter was ever shown. Typing measures again a
    // moment after the last keystroke; any other change at once.
    remeasure_->setSingleShot(true);
    // Each start of a running timer begins the wait again: edits at 0, 100 and 200 ms lead to a
    // single measurement at 350 ms.
    remeasure_->setInterval(remeasureDelayMs);
    connect(remeasure_, &QTimer::timeout, this, &EditorColumn::refreshReadingTime);
    connect(lines_, &LineCountJob::ready, this, &EditorColumn::showReadingTime);
    connect(&model_.store(), &ScriptStore::scriptsChanged, remeasure_, qOverload<>(&QTimer::start));
    connect(&model_.store(), &ScriptStore::currentIdChanged, this,
            &EditorColumn::refreshReadingTime);
    Prefs &prefs = model_.prefs();
    using Key = Prefs::Key;
    // Set before the first refresh at the end of the constructor, which already asks for the word
    // count.
    counts_.setSkipCueNotes(prefs.get<Key::CueNotes>());
    prefs.watch(this, {Key::CueNotes}, [this] {
        // The counting rule has to change before the refresh, or the line would be worked out with
        // the old one.
        counts_.setSkipCueNotes(model_.prefs().get<Key::CueNotes>());
        refreshReadingTime();
    });
    connect(&prefs, &Prefs::changed, this, [this](Key key) {
        // These keys affect the figures, the speed or the steadiness of the reading without being
        // among the keys of the text box; a preference outside both lists triggers nothing here.
        static constexpr Key others[] = {Key::Speed,        Key::AlignLeft,  Key::Follow,
                                         Key::Voice,        Key::FontFamily, Key::FontWeight,
                                         Key::LetterSpacing};
        if (std::ranges::find(TextBox::keys, key) != std::end(TextBox::keys) ||
            std::ranges::find(others, key) != std::end(others))
            refreshReadingTime();
    });
    // The text box is derived from the list of screens, so adding or removing one can change the
    // line breaks.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &EditorColumn::refreshReadingTime);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &EditorColumn::refreshReadingTime);

    // The signals connected above report changes only, so the starting state has to be filled in
    // by hand.
    refreshPlay();
    refreshPanel();
    refreshReadingTime();
}

EditorColumn::~EditorColumn() = default;

QWidget *EditorColumn::buildButtonRow()
{
    auto *box = new QWidget(this);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(rowSpacing);

    play_ = new QPushButton(box);
    play_->setDefault(true);
    play_->setIconSize(QSize(playIconSize, playIconSize));
    QFont big = play_->font();
    big.setBold(true);
    play_->setFont(big);
    connect(play_, &QPushButton::clicked, &model_, &AppModel::playPause);

    back_ = new QPushButton(tr("Back to the start"), box);
    connect(back_, &QPushButton::clicked, &model_, &AppModel::backToStart);

    panel_ = new QPushButton(box);
    connect(panel_, &QPushButton::clicked, &model_, &AppModel::togglePanel);

    share_ = new QToolButton(box);
    share_->setText(tr("Share"));
    share_->setIcon(themeIcon(QStringLiteral("document-send"), QStyle::SP_ArrowUp));
    share_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    share_->setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(share_);
    menu->addAction(themeIcon(QStringLiteral("edit-copy"), QStyle::SP_FileIcon),
                    tr("Copy to the clipboard"), this, &EditorColumn::copyRequested);
    menu->addAction(themeIcon(QStringLiteral("document-save-as"), QStyle::SP_DialogSaveButton),
                    tr("Save as a text file…"), this, &EditorColumn::saveRequested);
    menu->addAction(themeIcon(QStringLiteral("mail-send"), QStyle::SP_ArrowRight),
                    tr("Send by e-mail…"), this, &EditorColumn::mailRequested);
    share_->setMenu(menu);

    readingTime_ = new QLabel(box);
    readingTime_->setTextFormat(Qt::PlainText);
    UiStyle::makeCaption(readingTime_, false);
    // A default QFont sets no attributes of its own, so the label goes back to the inherited font
    // whatever it held before.
    readingTime_->setFont(QFont());
    readingTime_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Kept so that placeReadingTime can tell which row holds the label and move it back here.
    buttonRow_ = row;

    row->addWidget(play_);
    row->addWidget(back_);
    row->addWidget(panel_);
    row->addStretch(0);
    row->addWidget(share_);
    row->addWidget(readingTime_);
    return box;
}

void EditorColumn::setImportNote(const QString &note)
{
    importNote_->setText(note);
    // An empty note hides the label, so it takes no room in the column.
    importNote_->setVisible(!note.isEmpty());
}

void EditorColumn::refreshPlay()
{
    const ScrollEngine &engine = model_.engine();
    // During the countdown the text is not moving yet, but the button already reads Pause.
    const bool running = engine.playing() || engine.countdown() > 0;
    play_->setText(running ? tr("Pause") : tr("Play"));
    play_->setIcon(running
                       ? themeIcon(QStringLiteral("media-playback-pause"), QStyle::SP_MediaPause)
                       : themeIcon(QStringLiteral("media-playback-start"), QStyle::SP_MediaPlay));
}

void EditorColumn::refreshPanel()
{
    panel_->setText(model_.panel().isVisible() ? tr("Hide") : tr("Show"));
}

void EditorColumn::measure()
{
    const Prefs &prefs = model_.prefs();
    const std::optional<Script> current = model_.store().current();
    // The box the prompter shows the text in, so the estimate reads the lines it shows.
    const TextBox box = TextBox::of(prefs, PanelGeometry::screens());
    // Without a current script an empty text is requested, so the job never keeps working on a
    // script that is gone. The figures may arrive after this call has returned.
    lines_->request(current ? current->text : QString(),
                    {box.letterSize, prefs.lineSpacing(), prefs.alignLeft(), box.text.width(),
                     PromptStyle::typefaceOf(prefs)});
    // The view height is known at once, while the content height has to wait for the job.
    viewHeight_ = box.text.height();
}

void EditorColumn::refreshReadingTime()
{
    // This call does the work a waiting timer would do, so stopping it avoids measuring the same
    // text twice.
    remeasure_->stop();
    // The request has to come first, because showReadingTime asks the job whether its figures are
    // still pending.
    measure();
    showReadingTime();
}

void EditorColumn::showReadingTime()
{
    const std::optional<Script> current = model_.store().current();
    // No script is represented by the null id, which is also what measuredId_ starts with.
    // Switching from script A to B during a measurement finds A in measuredId_ and clears the
    // line; editing A finds its own id and leaves the old figures standing.
    const QUuid id = current ? current->id : QUuid();
    // A long script is measured on a worker: until its figures come, an edited
    // script keeps its last ones, another script's are never shown.
    if (!lines_->pending())
        measuredId_ = id;
    else if (measuredId_ != id) {
        readingTime_->clear();
        readingTime_->setToolTip(QString());
        return;
    }
    const LineCountJob::Figures &figures = lines_->figures();
    const Prefs &prefs = model_.prefs();
    ReadingTimeLine::Inputs in;
    in.hasScript = current.has_value();
    in.words = current ? counts_.words(*current) : 0;
    in.contentHeight = figures.height;
    in.viewHeight = viewHeight_;
    in.lineHeight = figures.lineHeight;
    in.speed = prefs.speed();
    // The pace is steady only when neither following nor voice control can alter it.
    in.steady = !prefs.follow() && !prefs.voice();
    const QString line = ReadingTimeLine::text(in);
    // The label's width depends on its text, so it needs placing again only when the text differs;
    // changes of the column's width are handled in resizeEvent.
    if (readingTime_->text() != line) {
        readingTime_->setText(line);
        readingTime_->setToolTip(line);
        placeReadingTime();
    }
    // Outside the comparison above, because the words a minute can change while the line reads the
    // same.
    controls_->setWordsPerMinute(ReadingTimeLine::wordsPerMinute(in, figures.lineCount));
}

// The reading time sits at the end of the button row when it fits there, and on
// its own line below the row when the window is too narrow.
void EditorColumn::placeReadingTime()
{
    // With a label of 120 pixels and four buttons of 80, the need is 120 + 4 * (80 + 10) = 480.
    // The padding takes 32 more, so the label stays in the row from a column width of 512 upwards.
    int needed = readingTime_->sizeHint().width();
    for (QWidget *w : {static_cast<QWidget *>(play_), static_cast<QWidget *>(back_),
                       static_cast<QWidget *>(panel_), static_cast<QWidget *>(share_)})
        needed += w->sizeHint().width() + rowSpacing;
    // An empty label counts as fitting, so no blank line is left below the buttons.
    const bool fits = readingTime_->text().isEmpty() || needed <= width() - 2 * padding;
    readingLine_->setVisible(!fits);
    QHBoxLayout *target = fits ? buttonRow_ : readingRow_;
    // This runs at every resize; a label already in the right row is left alone.
    if (target->indexOf(readingTime_) >= 0)
        return;
    // Adding the label to the other row also takes it out of the one it was in.
    target->addWidget(readingTime_);
    // Moving to another parent hides a widget.
    readingTime_->show();
}

void EditorColumn::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeReadingTime();
}

void EditorColumn::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshReadingTime();
}
