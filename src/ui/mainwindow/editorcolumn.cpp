#include "editorcolumn.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "appmodel.h"
#include "prefslider.h"
#include "readingtimeline.h"
#include "scripteditor.h"
#include "settingspane.h"
#include "themeicon.h"
#include "uistyle.h"
#include "wordcounts.h"

namespace {
constexpr double titleScale = 1.55;
constexpr int editorMinimumHeight = 150;
constexpr int settingsMinimumHeight = 150;
constexpr int playIconSize = 20;

// Asks for the whole height of its content, so the settings show in full when
// the window has room and scroll only when it has not.
class FittingScrollArea : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    [[nodiscard]] QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int frame = 2 * frameWidth();
        const QSize content = widget()->sizeHint();
        // Wrapped lines make the content taller in a narrower area.
        const int width = this->width() - frame;
        const int height = widget()->hasHeightForWidth() && width > 0
                               ? widget()->heightForWidth(width)
                               : content.height();
        return {content.width() + frame, height + frame};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        if (widget() && widget()->hasHeightForWidth())
            updateGeometry();
    }
};
} // namespace

EditorColumn::EditorColumn(AppModel &model, const MainWindowServices &services, WordCounts &counts,
                           QWidget *parent)
    : QWidget(parent)
    , model_(model)
    , counts_(counts)
    , title_(new QLineEdit(this))
    , editor_(new ScriptEditor(this))
    , importNote_(new QLabel(this))
    , settingsBox_(new QGroupBox(this))
    , settings_(new SettingsPane(model, services, settingsBox_))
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
    importNote_->setTextFormat(Qt::PlainText);
    UiStyle::makeCaption(importNote_, true);
    importNote_->hide();

    // The settings keep their natural height when there is room and scroll when
    // the window is small, so the editor always keeps a useful height.
    auto *settingsLayout = new QVBoxLayout(settingsBox_);
    settingsLayout->addWidget(settings_);
    auto *scroll = new FittingScrollArea(this);
    scroll->setWidget(settingsBox_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumHeight(settingsMinimumHeight);
    scroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    editor_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(partSpacing);
    column->addWidget(title_);
    column->addWidget(editor_, 1);
    column->addWidget(buildButtonRow());
    readingLine_ = new QWidget(this);
    readingRow_ = new QHBoxLayout(readingLine_);
    readingRow_->setContentsMargins(0, 0, 0, 0);
    readingRow_->addStretch(1);
    readingLine_->hide();
    column->addWidget(readingLine_);
    column->addWidget(importNote_);
    column->addWidget(scroll);

    // Keyboard order follows the column from top to bottom.
    QWidget *order[] = {
        title_, editor_->edit(), play_, back_, panel_, share_, settings_->speedSlider()->slider()};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        setTabOrder(order[i], order[i + 1]);

    connect(title_, &QLineEdit::textChanged, this, &EditorColumn::titleEdited);
    // Enter ends the title and moves on to the text, as Tab does.
    connect(title_, &QLineEdit::returnPressed, this,
            [this] { editor_->edit()->setFocus(Qt::TabFocusReason); });
    connect(editor_, &ScriptEditor::textEdited, this, &EditorColumn::textEdited);

    ScrollEngine &engine = model_.engine();
    connect(&engine, &ScrollEngine::playingChanged, this, &EditorColumn::refreshPlay);
    connect(&engine, &ScrollEngine::countdownChanged, this, &EditorColumn::refreshPlay);
    connect(&model_, &AppModel::changed, this, &EditorColumn::refreshPanel);
    Prefs &prefs = model_.prefs();
    connect(&prefs, &Prefs::speedChanged, this, &EditorColumn::refreshReadingTime);
    connect(&prefs, &Prefs::lineHeightChanged, this, &EditorColumn::refreshReadingTime);
    connect(&model_.store(), &ScriptStore::scriptsChanged, this, &EditorColumn::refreshReadingTime);
    connect(&model_.store(), &ScriptStore::currentIdChanged, this,
            &EditorColumn::refreshReadingTime);
    // The panel measures the text as it lays it out; the line follows each measurement.
    connect(&engine, &ScrollEngine::contentHeightChanged, this, &EditorColumn::refreshReadingTime);
    connect(&engine, &ScrollEngine::viewHeightChanged, this, &EditorColumn::refreshReadingTime);

    refreshPlay();
    refreshPanel();
    refreshReadingTime();
}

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
    readingTime_->setFont(QFont());
    readingTime_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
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
    importNote_->setVisible(!note.isEmpty());
}

void EditorColumn::refreshPlay()
{
    const ScrollEngine &engine = model_.engine();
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

void EditorColumn::refreshReadingTime()
{
    const std::optional<Script> current = model_.store().current();
    const ScrollEngine &engine = model_.engine();
    const Prefs &prefs = model_.prefs();
    ReadingTimeLine::Inputs in;
    in.hasScript = current.has_value();
    in.words = current ? counts_.words(*current) : 0;
    in.contentHeight = engine.contentHeight();
    in.viewHeight = engine.viewHeight();
    in.lineHeight = prefs.lineHeight();
    in.speed = prefs.speed();
    const QString line = ReadingTimeLine::text(in);
    if (readingTime_->text() != line) {
        readingTime_->setText(line);
        readingTime_->setToolTip(line);
        placeReadingTime();
    }
}

// The reading time sits at the end of the button row when it fits there, and on
// its own line below the row when the window is too narrow.
void EditorColumn::placeReadingTime()
{
    int needed = readingTime_->sizeHint().width();
    for (QWidget *w : {static_cast<QWidget *>(play_), static_cast<QWidget *>(back_),
                       static_cast<QWidget *>(panel_), static_cast<QWidget *>(share_)})
        needed += w->sizeHint().width() + rowSpacing;
    const bool fits = readingTime_->text().isEmpty() || needed <= width() - 2 * padding;
    readingLine_->setVisible(!fits);
    QHBoxLayout *target = fits ? buttonRow_ : readingRow_;
    if (target->indexOf(readingTime_) >= 0)
        return;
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
