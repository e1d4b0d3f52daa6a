#include "scripteditor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Spaces a line may break at: not the no-break ones, which glue words together.
bool isBreakingSpace(QChar c)
{
    switch (c.unicode()) {
    case 0x00A0:
    case 0x2007:
    case 0x202F:
        return false;
    default:
        return c.isSpace();
    }
}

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
    QPalette pal = edit_->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(pal);
    edit_->document()->setDocumentMargin(0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(innerPadding, innerPadding, innerPadding / 2, innerPadding);
    layout->addWidget(edit_);
    setFocusProxy(edit_);

    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        if (!settingText_)
            Q_EMIT textEdited();
    });
    // Typed or pasted text can only make a long run where it went in: look at it
    // and at a run's length on either side.
    connect(edit_->document(), &QTextDocument::contentsChange, this,
            [this](int position, int, int added) {
                if (settingText_ || edit_->wordWrapMode() == QTextOption::WrapAnywhere)
                    return;
                const qsizetype margin = unbrokenRunLimit + 1;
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

void ScriptEditor::breakAnywhereIfNeeded(QStringView text)
{
    if (hasRunWithoutSpace(text, unbrokenRunLimit))
        edit_->setWordWrapMode(QTextOption::WrapAnywhere);
}

void ScriptEditor::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, cornerRadius, cornerRadius);
    p.fillPath(path, palette().color(QPalette::Base));
    QColor outline = palette().color(QPalette::Highlight);
    outline.setAlphaF(outlineOpacity);
    p.setPen(QPen(outline, 1));
    p.drawPath(path);
}
