/*
 * Turns file name bytes into strings and back, keeping the bytes that are not valid UTF-8. The
 * decoder walks the bytes one sequence at a time, the encoder undoes its escapes, and the other
 * functions build on these two. Recovering a lossy path also reads folders from disk, so its
 * answer depends on what they hold at that moment.
 */
#include "core/nativepath.h"

#include <QStringList>

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace NativePath {

namespace {
constexpr char16_t escapeBase = 0xDC00;

// The length of the valid UTF-8 sequence at `at`, or 0.
int validSequence(const QByteArray &bytes, qsizetype at)
{
    const auto byte = [&](qsizetype i) { return uchar(bytes[i]); };
    const uchar lead = byte(at);
    int length = 0;
    char32_t value = 0;
    // The least value that needs this many bytes. C0 AF gives 0x2F, below 0x80, so it is refused
    // and both bytes are escaped.
    char32_t smallest = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a sequence cut short.
    if (at + length > bytes.size())
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
        // Each further byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        value = (value << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not valid UTF-8.
    if (value < smallest || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF)
        return 0;
    return length;
}
} // namespace

QString decode(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (qsizetype at = 0; at < bytes.size();) {
        const int length = validSequence(bytes, at);
        if (length == 0) {
            out.append(QChar(char16_t(escapeBase + uchar(bytes[at]))));
            // Steps over one byte only, so valid text right after a bad byte is still found: E9 41
            // becomes U+DCE9 and "A".
            ++at;
            continue;
        }
        out.append(QString::fromUtf8(bytes.constData() + at, length));
        at += length;
    }
    return out;
}

QByteArray encode(const QString &path)
{
    QByteArray out;
    out.reserve(path.size());
    qsizetype runStart = 0;
    const auto flush = [&](qsizetype end) {
        if (end > runStart)
            out.append(QStringView(path).mid(runStart, end - runStart).toUtf8());
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t unit = path[i].unicode();
        // Only a lone low surrogate in the escape range stands for a byte.
        const bool afterHigh = i > 0 && QChar::isHighSurrogate(path[i - 1].unicode());
        // Bytes below 0x80 are valid by themselves and never escaped, so the range starts at 0x80.
        // After a high surrogate the unit is half of a real character: U+1F480 is D83D DC80.
        if (unit >= escapeBase + 0x80 && unit <= escapeBase + 0xFF && !afterHigh) {
            flush(i);
            out.append(char(unit - escapeBase));
            runStart = i + 1;
        }
    }
    flush(path.size());
    return out;
}

QString forDisplay(const QString &path)
{
    return QString::fromUtf8(encode(path));
}

namespace {
bool exists(const QString &path)
{
    struct stat info {};
    // lstat does not follow links, so a link whose target is gone still exists here.
    return ::lstat(encode(path).constData(), &info) == 0;
}

// The one entry of `folder` that reads as `lossy`, or `lossy` itself.
QString entryReadAs(const QString &folder, const QString &lossy)
{
    const std::unique_ptr<DIR, int (*)(DIR *)> dir(::opendir(encode(folder).constData()),
                                                   &::closedir);
    if (!dir)
        return lossy;
    QString found;
    int matches = 0;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QString name = decode(QByteArray(entry->d_name));
        if (forDisplay(name) == lossy) {
            found = name;
            ++matches;
        }
    }
    return matches == 1 ? found : lossy;
}
} // namespace

QString recover(const QString &path)
{
    if (!path.contains(QChar(0xFFFD)) || exists(path))
        return path;
    QStringList parts = path.split(u'/');
    // Goes from left to right, because a folder's own name must be recovered before it can be
    // opened to look up the next part.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!parts[i].contains(QChar(0xFFFD)))
            continue;
        QString folder = QStringList(parts.mid(0, i)).join(u'/');
        // An absolute path splits into an empty first part, so an empty folder means the root for
        // later parts and the working directory for the first.
        if (folder.isEmpty())
            folder = i == 0 ? QStringLiteral(".") : QStringLiteral("/");
        parts[i] = entryReadAs(folder, parts[i]);
    }
    return parts.join(u'/');
}

} // namespace NativePath
