/*
 * Reads and rewrites the text that holds each screen's offset. Both functions parse the given text
 * afresh and keep no state, so the caller must store what withOffset() returns.
 */
#include "core/paneloffsets.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace PanelOffsets {

namespace {
QJsonObject parse(const QString &stored)
{
    return QJsonDocument::fromJson(stored.toUtf8()).object();
}
} // namespace

double offsetOn(const QString &stored, const QString &screen)
{
    const double offset = parse(stored).value(screen).toDouble(0);
    return std::isfinite(offset) ? offset : 0;
}

QString withOffset(const QString &stored, const QString &screen, double offset)
{
    QJsonObject offsets = parse(stored);
    if (offset == 0 || !std::isfinite(offset))
        offsets.remove(screen);
    else
        offsets.insert(screen, std::round(offset));
    // Once the last offset is removed the text is empty, not "{}".
    if (offsets.isEmpty())
        return {};
    return QString::fromUtf8(QJsonDocument(offsets).toJson(QJsonDocument::Compact));
}

} // namespace PanelOffsets
