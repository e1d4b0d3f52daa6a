#include "core/script.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

#include "core/textcuts.h"

namespace ReferenceDate {
double now()
{
    return fromUnixSeconds(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0);
}
double fromUnixSeconds(double unixSeconds)
{
    return unixSeconds - unixOffset;
}
} // namespace ReferenceDate

namespace {
bool canonicallyEqual(const QString &a, const QString &b)
{
    if (a == b)
        return true;
    // Only the stretch where the two differ is normalised: an edit of a long text
    // must not normalise the whole text twice (Qt's decomposition of a long text
    // grows quadratically). The common prefix is cut right after an ASCII
    // character and the common suffix right at one: an ASCII character never
    // decomposes and ends any run of combining marks that reordering could
    // touch, so the normal form of the whole is the pieces' normal forms side by side.
    auto [start, tail] = TextCuts::sharedEnds(a, b);
    while (start > 0 && a[start - 1].unicode() >= 0x80)
        --start;
    while (tail > 0 && a[a.size() - tail].unicode() >= 0x80)
        --tail;
    const QStringView x = QStringView(a).mid(start, a.size() - tail - start);
    const QStringView y = QStringView(b).mid(start, b.size() - tail - start);
    return x.toString().normalized(QString::NormalizationForm_D) ==
           y.toString().normalized(QString::NormalizationForm_D);
}

bool hasLetterOrDigit(QStringView grapheme)
{
    for (qsizetype i = 0; i < grapheme.size(); ++i) {
        char32_t cp = grapheme[i].unicode();
        if (QChar::isHighSurrogate(cp) && i + 1 < grapheme.size()) {
            cp = QChar::surrogateToUcs4(grapheme[i], grapheme[i + 1]);
            ++i;
        }
        if (QChar::isLetterOrNumber(cp))
            return true;
    }
    return false;
}

bool isWordSeparator(QStringView grapheme)
{
    return grapheme.size() == 1 &&
           (grapheme[0] == u' ' || grapheme[0] == u'\n' || grapheme[0] == u'\t');
}
} // namespace

qsizetype Script::countWords(const QString &text)
{
    // Only a grapheme that is exactly a space, line feed or tab separates words, so
    // a CR LF pair (one grapheme) or a no-break space does not.
    // A piece with no letter or digit ("#", "-", "&") is no word to say.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    bool sayable = false;
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end != -1; end = finder.toNextBoundary()) {
        const QStringView grapheme = QStringView(text).mid(start, end - start);
        if (isWordSeparator(grapheme)) {
            count += sayable;
            sayable = false;
        } else if (!sayable) {
            sayable = hasLetterOrDigit(grapheme);
        }
        start = end;
    }
    return count + (sayable ? 1 : 0);
}

QString Script::readingTime(qsizetype words, double wordsPerMinute)
{
    const double rate = (std::isnan(wordsPerMinute) || wordsPerMinute < 1) ? 1.0 : wordsPerMinute;
    const double seconds = std::round(double(words) / rate * 60.0);
    const auto total = static_cast<long long>(seconds);
    return QCoreApplication::translate("Script", "about %1:%2 to read aloud")
        .arg(total / 60)
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

QString Script::emptyText()
{
    return QCoreApplication::translate("Script", "This script is empty.");
}

namespace {

// The reading's keys in a script's record.
constexpr auto targetKey = "targetSeconds";
constexpr auto rememberedKey = "remembered";
constexpr auto speedKey = "speed";
constexpr auto fontSizeKey = "fontSize";
constexpr auto fullScreenFontSizeKey = "fullScreenFontSize";

// A positive finite number, else nothing: a hand-edited file cannot bring in a
// duration or a size that makes no sense.
std::optional<double> positiveNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double v = value.toDouble();
    if (!std::isfinite(v) || v <= 0)
        return std::nullopt;
    return v;
}

void writeReading(const ScriptReading &r, QJsonObject &o)
{
    if (r.targetSeconds)
        o.insert(QLatin1String(targetKey), *r.targetSeconds);
    if (r.remembersSpeedAndSize())
        o.insert(QLatin1String(rememberedKey),
                 QJsonObject{{QLatin1String(speedKey), *r.speed},
                             {QLatin1String(fontSizeKey), *r.fontSize},
                             {QLatin1String(fullScreenFontSizeKey), *r.fullScreenFontSize}});
}

ScriptReading readReading(const QJsonObject &o)
{
    ScriptReading r;
    r.targetSeconds = positiveNumber(o.value(QLatin1String(targetKey)));
    const QJsonObject remembered = o.value(QLatin1String(rememberedKey)).toObject();
    ScriptReading own;
    own.speed = positiveNumber(remembered.value(QLatin1String(speedKey)));
    own.fontSize = positiveNumber(remembered.value(QLatin1String(fontSizeKey)));
    own.fullScreenFontSize = positiveNumber(remembered.value(QLatin1String(fullScreenFontSizeKey)));
    // All three or none: half a remembered set would leave the rest to chance.
    if (own.remembersSpeedAndSize()) {
        r.speed = own.speed;
        r.fontSize = own.fontSize;
        r.fullScreenFontSize = own.fullScreenFontSize;
    }
    return r;
}

} // namespace

QJsonObject Script::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), uuidText(id)},
                  {QStringLiteral("title"), title},
                  {QStringLiteral("text"), text},
                  {QStringLiteral("updated"), updated}};
    writeReading(reading, o);
    return o;
}

std::optional<Script> Script::fromJson(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject o = value.toObject();
    const QJsonValue id = o.value(QLatin1String("id"));
    const QJsonValue title = o.value(QLatin1String("title"));
    const QJsonValue text = o.value(QLatin1String("text"));
    const QJsonValue updated = o.value(QLatin1String("updated"));
    if (!id.isString() || !title.isString() || !text.isString() || !updated.isDouble())
        return std::nullopt;
    // Only the canonical 8-4-4-4-12 form, in either case; QUuid alone would also take braces.
    static const QRegularExpression canonical(QStringLiteral(
        "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    const QString idText = id.toString();
    if (!canonical.match(idText).hasMatch())
        return std::nullopt;
    Script s;
    s.id = QUuid::fromString(idText);
    s.title = title.toString();
    s.text = text.toString();
    s.updated = updated.toDouble();
    s.reading = readReading(o);
    return s;
}

bool operator==(const Script &a, const Script &b)
{
    return a.id == b.id && a.updated == b.updated && canonicallyEqual(a.title, b.title) &&
           canonicallyEqual(a.text, b.text) && a.reading == b.reading;
}

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}
