/*
 * Joins a plain text edit and a marker strip inside a frame that paints their shared background.
 * Marker requests from the shortcut, the strip and the context menu all end in toggleMarker(),
 * while prompting requests leave as promptFromRequested() with a position in the text. The wrap
 * mode depends on the longest run without a space: setText() decides it for the whole text, and
 * later edits are checked only around the change. settingText_ keeps those edit handlers quiet
 * while setText() works.
 */
#include "ui/mainwindow/scripteditor.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "core/markers.h"
#include "ui/mainwindow/markergutter.h"

#include <algorithm>

namespace {

// Spaces a line may break at: not the no-break ones, which glue words together.
bool isBreakingSpace(QChar c)
{
    // QChar::isSpace() is true for these three as well, so they have to be sorted out first: the
    // no-break space, the figure space and the narrow no-break space.
    switch (c.unicode()) {
    case 0x00A0:
    case 0x2007:
    case 0x202F:
        return false;
    default:
        return c.isSpace();
    }
}

// A run of exactly `longerThan` characters still passes; with a limit of 5000 the 5001st ends the
// search. Line breaks and paragraph separators count as spaces, so no run crosses paragraphs.
bool hasRunWithoutSpace(QStringView text, qsizetype longerThan)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = isBreakingSpace(c) ? 0 : run + 1;
        if (run > longerThan)
            return true;
    }
    return false;
}

} // namespace

ScriptEditor::ScriptEditor(QWidget *parent)
    : QFrame(parent)
    , edit_(new QPlainTextEdit(this))
    , gutter_(new MarkerGutter(*edit_, this))
    , mark_(new QAction(tr("Mark the paragraph"), this))
    , prompt_(new QAction(tr("Prompt from here"), this))
{
    setFrameShape(QFrame::NoFrame);
    edit_->setFrameShape(QFrame::NoFrame);
    edit_->setTabChangesFocus(true);
    edit_->setAccessibleName(tr("Script text"));
    QFont font = edit_->font();
    font.setPointSizeF(fontPointSize);
    edit_->setFont(font);
    // The frame paints the background so that its rounded corners show.
    edit_->viewport()->setAutoFillBackground(false);
    edit_->setAutoFillBackground(false);
    edit_->setBackgroundVisible(false);
    // Only the edit's own palette turns transparent; paintEvent() fills with the frame's Base
    // colour, which stays as it was.
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(pal);
    edit_->document()->setDocumentMargin(0);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(innerPadding / 2, innerPadding, innerPadding / 2, innerPadding);
    layout->setSpacing(innerPadding / 2);
    layout->addWidget(gutter_);
    layout->addWidget(edit_, 1);
    setFocusProxy(edit_);

    // Both act on the caret's paragraph while the text has the focus; the
    // context menu offers them for the paragraph clicked.
    mark_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    prompt_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    for (QAction *action : {mark_, prompt_}) {
        // A widget shortcut works through the widget that holds the action, which is why both are
        // added to edit_ and not to the frame.
        action->setShortcutContext(Qt::WidgetShortcut);
        edit_->addAction(action);
    }
    connect(mark_, &QAction::triggered, this,
            [this] { toggleMarker(edit_->textCursor().block()); });
    connect(prompt_, &QAction::triggered, this,
            [this] { Q_EMIT promptFromRequested(edit_->textCursor().position()); });
    connect(gutter_, &MarkerGutter::toggleRequested, this, &ScriptEditor::toggleMarker);
    edit_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(edit_, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu *menu = contextMenuAt(at);
        // popup() returns at once, so the menu must outlive this handler; it deletes itself when
        // closed.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(edit_->viewport()->mapToGlobal(at));
    });

    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_)
            Q_EMIT textEdited();
    });
    // Typed or pasted text can only make a long run where it went in: look at it
    // and at a run's length on either side.
    connect(edit_->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) {
                // Once lines break anywhere there is nothing left to look for. Edits never switch
                // back, even if the long run is deleted; only setText() does.
                if (settingText_ || edit_->wordWrapMode() == QTextOption::WrapAnywhere)
                    return;
                // One more than the limit, so that a single typed character joining two shorter
                // runs is seen with enough of both. One character added at 10000 has 4999 to 15002
                // examined.
                const qsizetype margin = unbrokenRunLimit + 1;
                // characterCount() includes the document's closing separator, so the last valid
                // cursor position is one less.
                const qsizetype end = edit_->document()->characterCount() - 1;
                QTextCursor around(edit_->document());
                around.setPosition(int(std::max(qsizetype(0), position - margin)));
                around.setPosition(int(std::min(end, position + added + margin)),
                                   QTextCursor::KeepAnchor);
                breakAnywhereIfNeeded(around.selectedText());
            });
}

QString ScriptEditor::text() const
{
    // The raw text keeps no-break spaces, which toPlainText() turns into spaces;
    // paragraph separators are the document's own line breaks.
    QString raw = edit_->document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return raw;
}

void ScriptEditor::setText(const QString &text)
{
    // Set ahead of clear() too, since that call also reports a text change.
    settingText_ = true;
    // Decided before the text goes in, so that it is laid out only once; the old
    // text goes first, so that it is not laid out again in the other mode.
    const QTextOption::WrapMode mode = hasRunWithoutSpace(text, unbrokenRunLimit)
                                           ? QTextOption::WrapAnywhere
                                           : QTextOption::WrapAtWordBoundaryOrAnywhere;
    if (mode != edit_->wordWrapMode()) {
        edit_->clear();
        edit_->setWordWrapMode(mode);
    }
    edit_->setPlainText(text);
    settingText_ = false;
}

void ScriptEditor::toggleMarker(const QTextBlock &block)
{
    // There may be nothing to toggle in a paragraph, and then the text stays untouched.
    const std::optional<Markers::Toggle> toggle = Markers::toggle(block.text());
    if (!toggle)
        return;
    // The toggle counts from the start of the paragraph, the cursor from the start of the
    // document. In a paragraph at 120, `at` 0 with `removed` 2 selects 120 to 122, and
    // insertText() replaces that in one undo step. With nothing to remove it simply inserts.
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + int(toggle->at));
    cursor.setPosition(block.position() + int(toggle->at + toggle->removed),
                       QTextCursor::KeepAnchor);
    cursor.insertText(toggle->inserted);
    gutter_->update();
}

void ScriptEditor::showPosition(qsizetype position)
{
    // A position outside the text is brought to its nearest end: in a text of 100 characters, 500
    // becomes 100.
    QTextCursor cursor(edit_->document());
    cursor.setPosition(int(
        std::clamp(position, qsizetype(0), qsizetype(edit_->document()->characterCount() - 1))));
    edit_->setTextCursor(cursor);
    edit_->ensureCursorVisible();
}

// The caller owns the menu and has to delete it; the actions added here are its children and go
// with it.
QMenu *ScriptEditor::contextMenuAt(const QPoint &at)
{
    QMenu *menu = edit_->createStandardContextMenu(at);
    const QTextCursor clicked = edit_->cursorForPosition(at);
    const QTextBlock block = clicked.block();
    const bool marked = !Markers::find(block.text()).isEmpty();
    const bool blank = block.text().trimmed().isEmpty();
    // Null when the standard menu is empty, in which case the insertions below append instead.
    QAction *first = menu->actions().value(0);
    // New actions rather than prompt_ and mark_, because those act on the caret's paragraph and
    // these on the clicked one.
    auto *prompt = new QAction(prompt_->text(), menu);
    prompt->setShortcut(prompt_->shortcut());
    connect(prompt, &QAction::triggered, this,
            [this, position = clicked.position()] { Q_EMIT promptFromRequested(position); });
    auto *mark = new QAction(marked ? tr("Take the marker off") : mark_->text(), menu);
    mark->setShortcut(mark_->shortcut());
    mark->setEnabled(!blank);
    // Keeps the paragraph's number and looks the block up when triggered, instead of holding on to
    // a block handle while the menu is open.
    connect(mark, &QAction::triggered, this, [this, number = block.blockNumber()] {
        toggleMarker(edit_->document()->findBlockByNumber(number));
    });
    // Each goes directly before `first`, so the calls run in display order: prompt, mark,
    // separator, then the standard items.
    menu->insertAction(first, prompt);
    menu->insertAction(first, mark);
    menu->insertSeparator(first);
    return menu;
}

void ScriptEditor::breakAnywhereIfNeeded(QStringView text)
{
    if (hasRunWithoutSpace(text, unbrokenRunLimit))
        edit_->setWordWrapMode(QTextOption::WrapAnywhere);
}

void ScriptEditor::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that the one-pixel outline, centred on the path, falls
    // inside the widget and is not cut off.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, cornerRadius, cornerRadius);
    p.fillPath(path, palette().color(QPalette::Base));
    QColor outline = palette().color(QPalette::Highlight);
    outline.setAlphaF(outlineOpacity);
    p.setPen(QPen(outline, 1));
    p.drawPath(path);
}
