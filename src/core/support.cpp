/*
 * Builds a mailto link with a prepared subject and body, and falls back to the bare address when
 * the full link does not parse.
 */
#include "core/support.h"

#include "core/buildinfo.h"

namespace Support {

namespace {
QByteArray queryEncoded(const QString &value)
{
    // RFC 3986 query part, UTF-8: only the characters that would change the
    // query's meaning ("&", "=", "+", "#") and those never allowed are escaped.
    return QUrl::toPercentEncoding(value, "!$'()*,;:@/?");
}
} // namespace

QUrl featureRequestUrl(const QString &version)
{
    const QString address = QString::fromUtf8(BuildInfo::supportAddress);
    const QString subject = QStringLiteral("Solvane: a feature I would like");
    const QString body = QStringLiteral("What I would like Solvane to do:\n\n\n\n(Solvane ") +
                         version + QStringLiteral(", ") + QLatin1String(platformName) +
                         QStringLiteral(")");
    // Each part is encoded before joining, so an "&" in the version becomes "%26" and stays in the
    // body instead of starting a new field.
    const QByteArray encoded = "mailto:" + QUrl::toPercentEncoding(address, "@") +
                               "?subject=" + queryEncoded(subject) + "&body=" + queryEncoded(body);
    // The bytes are already encoded. Strict mode makes a malformed link invalid instead of
    // repairing it, which the check below relies on.
    QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    if (!url.isValid())
        return QUrl(QStringLiteral("mailto:") + address);
    return url;
}

QUrl featureRequestUrl()
{
    return featureRequestUrl(QString::fromUtf8(BuildInfo::version));
}

} // namespace Support
