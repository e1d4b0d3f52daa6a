/*
 * Builds a small window that offers a text to copy when a link could not be opened. The general
 * function assembles the dialog from a title, an explanation and the text; the mail variant first
 * turns the mailto link into plain text and passes that through the same dialog. The window is not
 * run modally, so control returns to the caller while it is still open.
 */
#include "ui/linkfallback.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QUrlQuery>
#include <QVBoxLayout>

#include <algorithm>

namespace LinkFallback {

QWidget *show(QWidget *parent, const QString &title, const QString &explanation,
              const QString &text)
{
    auto *dialog = new QDialog(parent);
    // The caller must not keep the returned pointer past the closing of the window, since the
    // dialog is destroyed then.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setObjectName(QStringLiteral("linkFallback"));
    dialog->setWindowTitle(title);
    auto *layout = new QVBoxLayout(dialog);
    auto *label = new QLabel(explanation, dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto *view = new QPlainTextEdit(text, dialog);
    view->setReadOnly(true);
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Wide enough for the longest line (a manual's columns stay columns), within reason.
    const QFontMetrics metrics(view->font());
    int longest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        longest = std::max(longest, metrics.horizontalAdvance(line.toString()));
    constexpr int minimumWidth = 520;
    constexpr int maximumWidth = 900;
    // A longest line of 600 pixels, an average character of 8 and a scroll bar of 14 give 630;
    // short texts still get 520, and very long lines stop at 900.
    view->setMinimumSize(std::clamp(longest + 2 * metrics.averageCharWidth() +
                                        view->verticalScrollBar()->sizeHint().width(),
                                    minimumWidth, maximumWidth),
                         320);
    layout->addWidget(view, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    QPushButton *copy = buttons->addButton(QApplication::translate("LinkFallback", "Copy"),
                                           QDialogButtonBox::ActionRole);
    copy->setDefault(true);
    // The text is captured by value because the click comes after this function has returned.
    QObject::connect(copy, &QPushButton::clicked, dialog, [copy, text] {
        QGuiApplication::clipboard()->setText(text);
        copy->setText(QApplication::translate("LinkFallback", "Copied"));
    });
    // Close has the reject role and ends up here; Copy has the action role, so it leaves the
    // window open.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    layout->addWidget(buttons);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

QString mailText(const QUrl &mailto)
{
    // Parts are fully decoded, so "%20" reads as a space; a missing subject or body leaves its
    // line out.
    const QUrlQuery query(mailto);
    QString text =
        QApplication::translate("LinkFallback", "To: %1").arg(mailto.path(QUrl::FullyDecoded));
    const QString subject = query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded);
    if (!subject.isEmpty())
        text += u'\n' + QApplication::translate("LinkFallback", "Subject: %1").arg(subject);
    const QString body = query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    if (!body.isEmpty())
        text += QStringLiteral("\n\n") + body;
    return text;
}

QWidget *showMail(QWidget *parent, const QUrl &mailto)
{
    return show(parent, QApplication::translate("LinkFallback", "Write an e-mail"),
                QApplication::translate("LinkFallback",
                                        "No mail program on this computer took the message. "
                                        "Copy it into the one you use:"),
                mailText(mailto));
}

} // namespace LinkFallback
