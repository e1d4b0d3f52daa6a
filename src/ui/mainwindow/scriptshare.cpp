#include "ui/mainwindow/scriptshare.h"

#include "core/atomicfile.h"

#include <QCoreApplication>

namespace ScriptShare {
QString plainText(const QString &title, const QString &text)
{
    if (title.isEmpty())
        return text;
    return title + QStringLiteral("\n\n") + text;
}

QString fileName(const QString &title)
{
    QString name;
    name.reserve(title.size());
    for (QChar c : title) {
        // Path separators, NUL and control characters would break or redirect the name.
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control)
            name.append(u' ');
        else
            name.append(c);
    }
    // No hidden file, no "..": leading dots go.
    name = name.simplified();
    while (name.startsWith(u'.'))
        name.remove(0, 1);
    name = name.simplified();
    if (name.isEmpty())
        name = QCoreApplication::translate("ScriptListModel", "Untitled");
    return name + QStringLiteral(".txt");
}

std::optional<QUrl> mailtoUrl(const QString &title, const QString &text)
{
    // Mail links carry line breaks as CR LF; every reserved character is escaped
    // so a "&" or "=" in the script cannot start another header.
    auto field = [](const QString &value) {
        QString crlf = value;
        crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        crlf.replace(u'\n', QStringLiteral("\r\n"));
        return QUrl::toPercentEncoding(crlf);
    };
    const QByteArray encoded = QByteArrayLiteral("mailto:?subject=") + field(title) +
                               QByteArrayLiteral("&body=") + field(text);
    if (encoded.size() > maxMailtoLength)
        return std::nullopt;
    return QUrl::fromEncoded(encoded, QUrl::StrictMode);
}
bool saveTextFile(const QString &path, const QString &title, const QString &text, QString *error)
{
    // The user's own document: the usual mode for new files, not a private one.
    return AtomicFile::write(path, plainText(title, text).toUtf8(), error,
                             AtomicFile::Access::Default);
}
} // namespace ScriptShare
