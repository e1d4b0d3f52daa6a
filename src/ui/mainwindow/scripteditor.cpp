/*
 * Wraps a plain text edit in a frame that paints the rounded background and outline behind it.
 * Text set by the program and text typed by the user both end in the edit's textChanged, and a
 * flag raised around setText() tells them apart, so textEdited() stands for the edits made outside
 * it. Reading goes through the raw document text.
 */
#include "scripteditor.h"

#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QVBoxLayout>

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
    // The transparent Base is set on the edit alone; paintEvent() still fills with the frame's own
    // Base colour.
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
    // setPlainText() emits textChanged before it returns, so the flag must be up across the call.
    settingText_ = true;
    edit_->setPlainText(text);
    settingText_ = false;
}

void ScriptEditor::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, the one-pixel outline falls on whole pixels and is not cut off at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, cornerRadius, cornerRadius);
    p.fillPath(path, palette().color(QPalette::Base));
    QColor outline = palette().color(QPalette::Highlight);
    outline.setAlphaF(outlineOpacity);
    p.setPen(QPen(outline, 1));
    p.drawPath(path);
}
