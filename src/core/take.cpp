/*
 * Turns a take into JSON and back. toJson() writes the four event lists as rows of bare numbers,
 * so the column order there and in fromJson() must stay the same. readRows() checks the shape of
 * the rows, while the lambdas given to it check word positions against t.words, which therefore
 * has to be read first. One bad row rejects the whole take.
 */
#include "core/take.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QString>

#include <cmath>

namespace {
// Milliseconds are plenty for a reading and keep the file small.
double rounded(double seconds)
{
    // 1.23456 becomes 1.235, so a take read back need not equal the one written.
    return std::round(seconds * 1000.0) / 1000.0;
}

QJsonArray row(std::initializer_list<double> values)
{
    QJsonArray a;
    for (double v : values)
        a.append(v);
    return a;
}

// Reads an array of rows of `width` numbers; false when any is missing or not a number.
template <typename Make> bool readRows(const QJsonValue &value, int width, Make make)
{
    // A missing list fails here but an empty one passes: a take without pauses is still written
    // with an empty array.
    if (!value.isArray())
        return false;
    for (const QJsonValue &r : value.toArray()) {
        // toArray() gives an empty array for a value that is not one, so the size test turns such
        // a row down as well.
        const QJsonArray a = r.toArray();
        if (a.size() != width)
            return false;
        // Four columns at most: width must not exceed this.
        double v[4] = {};
        for (int i = 0; i < width; ++i) {
            if (!a[i].isDouble())
                return false;
            v[i] = a[i].toDouble();
        }
        if (!make(v))
            return false;
    }
    return true;
}
} // namespace

QByteArray Take::digest(const QString &text)
{
    // Forty hex digits in plain ASCII, so the Latin-1 conversions to and from JSON lose nothing.
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex();
}

QJsonObject Take::toJson() const
{
    QJsonArray reachedRows;
    for (const Reach &r : reached)
        reachedRows.append(row({double(r.word), rounded(r.at)}));
    QJsonArray skipRows;
    for (const Skip &s : skips)
        skipRows.append(row({double(s.from), double(s.to), rounded(s.at)}));
    QJsonArray backRows;
    for (const Back &b : backs)
        backRows.append(row({double(b.from), double(b.to), rounded(b.at)}));
    QJsonArray pauseRows;
    for (const Pause &p : pauses)
        pauseRows.append(row({double(p.before), rounded(p.at), rounded(p.length)}));
    return QJsonObject{
        {QStringLiteral("script"), scriptId.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("recordedAt"), recordedAt},
        {QStringLiteral("words"), double(words)},
        {QStringLiteral("text"), QString::fromLatin1(textDigest)},
        {QStringLiteral("duration"), rounded(duration)},
        {QStringLiteral("complete"), complete},
        {QStringLiteral("reached"), reachedRows},
        {QStringLiteral("skips"), skipRows},
        {QStringLiteral("backs"), backRows},
        {QStringLiteral("pauses"), pauseRows},
    };
}

std::optional<Take> Take::fromJson(const QJsonObject &o)
{
    Take t;
    t.scriptId = QUuid::fromString(o.value(QLatin1String("script")).toString());
    // fromString() gives a null id for malformed text. Apart from the id, the word count and the
    // four lists, a missing value is no error and falls back to zero, empty or false.
    if (t.scriptId.isNull() || !o.value(QLatin1String("words")).isDouble())
        return std::nullopt;
    t.recordedAt = o.value(QLatin1String("recordedAt")).toDouble();
    t.words = qsizetype(o.value(QLatin1String("words")).toDouble());
    t.textDigest = o.value(QLatin1String("text")).toString().toLatin1();
    t.duration = o.value(QLatin1String("duration")).toDouble();
    t.complete = o.value(QLatin1String("complete")).toBool();
    // The count itself is allowed, as the end of a range is exclusive: with 10 words a skip [8,
    // 10) is valid. A reached word must exist, so 10 is refused there.
    const auto inScript = [&t](double word) { return word >= 0 && word <= double(t.words); };
    // The lambdas append a row before judging it, so t may hold a refused row when ok is false; it
    // is not returned then.
    const bool ok = readRows(o.value(QLatin1String("reached")), 2,
                             [&](const double *v) {
                                 t.reached.append({qsizetype(v[0]), v[1]});
                                 return inScript(v[0]) && v[0] < double(t.words);
                             }) &&
                    readRows(o.value(QLatin1String("skips")), 3,
                             [&](const double *v) {
                                 t.skips.append({qsizetype(v[0]), qsizetype(v[1]), v[2]});
                                 return inScript(v[0]) && inScript(v[1]) && v[0] <= v[1];
                             }) &&
                    readRows(o.value(QLatin1String("backs")), 3,
                             [&](const double *v) {
                                 t.backs.append({qsizetype(v[0]), qsizetype(v[1]), v[2]});
                                 return inScript(v[0]) && inScript(v[1]);
                             }) &&
                    readRows(o.value(QLatin1String("pauses")), 3, [&](const double *v) {
                        t.pauses.append({qsizetype(v[0]), v[1], v[2]});
                        return inScript(v[0]);
                    });
    if (!ok)
        return std::nullopt;
    return t;
}
