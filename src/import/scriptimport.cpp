/*
 * Knows which files can be imported, and opens, describes and tidies them; the document formats
 * are not parsed here. One table of kinds feeds both the file dialog's filters and the list of
 * extensions, so the two cannot drift apart. open() checks a path step by step and returns either
 * a descriptor or a refusal, which problemMessage() turns into a sentence for the user. clean()
 * brings extracted text into one form. Calls share nothing but the constant table.
 */
#include "import/scriptimport.h"

#include "core/nativepath.h"
#include "import/htmlreader.h"
#include "import/importlog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The label is the untranslated source text; types() translates it at each call, so the table can
// be built once and still follow a change of language.
struct Kind {
    const char *label;
    QStringList extensions;
};

const QList<Kind> &kinds()
{
    static const QList<Kind> list = {
        {QT_TRANSLATE_NOOP("ScriptImport", "Plain text"), {u"txt"_s, u"text"_s}},
        {QT_TRANSLATE_NOOP("ScriptImport", "Rich text"), {u"rtf"_s}},
        {QT_TRANSLATE_NOOP("ScriptImport", "Web pages"), {u"html"_s, u"htm"_s}},
        {QT_TRANSLATE_NOOP("ScriptImport", "PDF documents"), {u"pdf"_s}},
        {QT_TRANSLATE_NOOP("ScriptImport", "Markdown"), {u"md"_s}},
        {QT_TRANSLATE_NOOP("ScriptImport", "Word documents"), {u"docx"_s}},
        {QT_TRANSLATE_NOOP("ScriptImport", "Older Word documents"), {u"doc"_s}},
        {QT_TRANSLATE_NOOP("ScriptImport", "OpenDocument texts"), {u"odt"_s, u"fodt"_s}},
    };
    return list;
}

QString patterns(const QStringList &extensions)
{
    QStringList out;
    for (const QString &ext : extensions)
        out << u"*."_s + ext;
    return out.join(u' ');
}

// Not named tr(): the translation tools would then take the texts marked inside
// its calls for calls of their own and skip them.
QString translated(const char *text)
{
    return QCoreApplication::translate("ScriptImport", text);
}

bool isHtml(const QString &extension)
{
    return extension == u"html" || extension == u"htm";
}

} // namespace

namespace ScriptImport {

// Every entry has the form "Web pages (*.html *.htm)"; the first joins the patterns of all kinds.
QStringList types()
{
    QStringList all;
    for (const Kind &kind : kinds())
        all << kind.extensions;
    QStringList filters{translated(QT_TRANSLATE_NOOP("ScriptImport", "Scripts")) + u" ("_s +
                        patterns(all) + u')'};
    for (const Kind &kind : kinds())
        filters << translated(kind.label) + u" ("_s + patterns(kind.extensions) + u')';
    return filters;
}

qint64 maxBytesFor(const QString &extension)
{
    return isHtml(extension) ? HtmlReader::maxBytes : maxFileBytes;
}

// Looks at the path with stat() first, so folders, devices and oversized files are turned away
// without being opened.
OpenedFile open(const QString &path)
{
    OpenedFile opened;
    // Moves `opened` out, without a valid descriptor, so each call has to be returned at once and
    // nothing may touch `opened` afterwards.
    const auto refuse = [&opened](Problem problem, qint64 size = 0, qint64 limit = 0) {
        opened.refusal = {std::nullopt, problem, size, limit};
        return std::move(opened);
    };
    // By its bytes: a name that is not UTF-8 still opens (see NativePath).
    const QByteArray native = NativePath::encode(path);
    struct stat st = {};
    // errno has to be read before another call can change it. EACCES here means a folder on the
    // way may not be searched; every other failure is reported as not found.
    if (::stat(native.constData(), &st) != 0)
        return refuse(errno == EACCES ? Problem::NotReadable : Problem::NotFound);
    if (S_ISDIR(st.st_mode))
        return refuse(Problem::Folder);
    if (!S_ISREG(st.st_mode)) // a device or a pipe: no end to wait for
        return refuse(Problem::NotReadable);
    // suffix() takes what follows the last dot: "Act.2.RTF" gives "rtf", and a name without a dot
    // gives an empty string, which gets the general limit.
    opened.extension = QFileInfo(path).suffix().toLower();
    const qint64 limit = maxBytesFor(opened.extension);
    // A file of exactly the limit passes.
    if (st.st_size > limit)
        return refuse(Problem::FileTooLarge, qint64(st.st_size), limit);
    // O_CLOEXEC keeps the descriptor from being passed on to a program started with exec.
    opened.fd.reset(::open(native.constData(), O_RDONLY | O_CLOEXEC));
    if (!opened.fd.isValid()) {
        qCDebug(lcImport) << "cannot open" << path << qt_error_string(errno);
        return refuse(Problem::NotReadable);
    }
    return opened;
}

QStringList extensions()
{
    QStringList all;
    for (const Kind &kind : kinds())
        all << kind.extensions;
    return all;
}

// None and Cancelled give an empty string, as there is nothing to report. NoText leaves the switch
// and gets the general note at the end.
QString problemMessage(const QString &path, const Outcome &outcome)
{
    const QString name = QFileInfo(NativePath::forDisplay(path)).fileName();
    // Exact figures: rounded ones made a file one past a limit look as if it were within it.
    const auto count = [](qint64 n) { return QLocale().toString(n); };
    switch (outcome.problem) {
    case Problem::None:
    case Problem::Cancelled:
        return {};
    case Problem::NotFound:
        return translated(QT_TRANSLATE_NOOP("ScriptImport", "%1 was not found.")).arg(name);
    case Problem::NotReadable:
        return translated(QT_TRANSLATE_NOOP("ScriptImport",
                                            "%1 could not be read (no permission, or "
                                            "not a regular file)."))
            .arg(name);
    case Problem::Folder:
        return translated(QT_TRANSLATE_NOOP("ScriptImport", "%1 is a folder, not a file."))
            .arg(name);
    case Problem::FileTooLarge:
        // The three values go into one arg() call, which replaces all the places in one pass;
        // chained calls would also replace a "%2" that is part of the file name.
        return translated(QT_TRANSLATE_NOOP(
                              "ScriptImport",
                              "%1 is too large to import (%2 bytes; the limit is %3 bytes)."))
            .arg(name, count(outcome.size), count(outcome.limit));
    case Problem::ZipBomb:
        return translated(QT_TRANSLATE_NOOP("ScriptImport",
                                            "%1 was refused: it unpacks to far more than a script "
                                            "(a zip bomb)."))
            .arg(name);
    case Problem::Protected:
        return translated(QT_TRANSLATE_NOOP("ScriptImport",
                                            "%1 is protected by a password; save it without one to "
                                            "import it."))
            .arg(name);
    case Problem::TextTooLong:
        return translated(
                   QT_TRANSLATE_NOOP("ScriptImport",
                                     "%1 holds %2 characters of text; a script may hold at most "
                                     "%3 (about 350,000 words)."))
            .arg(name, count(outcome.size), count(outcome.limit));
    case Problem::TooManyElements:
        return translated(
                   QT_TRANSLATE_NOOP("ScriptImport",
                                     "%1 was refused: it holds more than %2 elements, far more "
                                     "than a page with a script needs."))
            .arg(name, count(outcome.limit));
    case Problem::ReaderCrashed:
        return translated(
                   QT_TRANSLATE_NOOP("ScriptImport",
                                     "%1 could not be read: the document reader crashed on it "
                                     "(the file may be damaged)."))
            .arg(name);
    case Problem::TimedOut:
        return translated(
                   QT_TRANSLATE_NOOP("ScriptImport",
                                     "%1 could not be read: it took longer than %2 seconds."))
            .arg(name, count(outcome.limit));
    case Problem::OutOfMemory:
        // The limit is in bytes: 536870912 / (1024 * 1024) gives 512. The division rounds down.
        return translated(
                   QT_TRANSLATE_NOOP("ScriptImport",
                                     "%1 could not be read: it needed more than %2 MB of memory."))
            .arg(name, count(outcome.limit / (1024 * 1024)));
    case Problem::NoImporter:
        return translated(QT_TRANSLATE_NOOP("ScriptImport",
                                            "%1 could not be read: the import program could not be "
                                            "started (is Solvane installed completely?)."))
            .arg(name);
    case Problem::NoText:
        break;
    }
    return noTextMessage(path);
}

// Rewrites the string in place: `out` never passes `i`, as each step reads at least one character
// and writes at most one. data() detaches the string, so other copies sharing its buffer stay as
// they are.
QString clean(QString text)
{
    // One pass for the first four steps: carriage returns (alone or before a line
    // feed) become one line feed, no-break spaces become spaces, and a run of line
    // feeds keeps at most two.
    const qsizetype size = text.size();
    QChar *data = text.data();
    qsizetype out = 0;
    int feeds = 0;
    for (qsizetype i = 0; i < size; ++i) {
        QChar c = data[i];
        if (c == u'\r') {
            c = u'\n';
            // Stepping over the line feed of a pair makes \r\n count as one line end, not two.
            if (i + 1 < size && data[i + 1] == u'\n')
                ++i;
        } else if (c.unicode() == 0x00A0) {
            c = u' ';
        }
        // "a\r\n\r\n\r\nb" counts 1, 2, 3: the third feed is dropped and "a\n\nb" remains, which
        // is one blank line. Another character sets the count back to 0.
        feeds = c == u'\n' ? feeds + 1 : 0;
        if (feeds <= 2)
            data[out++] = c;
    }
    text.truncate(out);
    // Text of nothing but white space comes out empty, which read() reports as NoText.
    return std::move(text).trimmed();
}

QString noTextMessage(const QString &path)
{
    return translated(QT_TRANSLATE_NOOP("ScriptImport", "No text could be read from: %1"))
        .arg(QFileInfo(NativePath::forDisplay(path)).fileName());
}

} // namespace ScriptImport
