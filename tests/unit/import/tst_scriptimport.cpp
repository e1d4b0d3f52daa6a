/*
 * Checks that importing a file gives either the cleaned text of a script or a named reason why
 * there is none. Most tests are driven by tables: a function ending in _data() fills the rows, and
 * the slot of the same name runs once for each. Files come from the fixtures or are made in a
 * temporary folder, go through ScriptImport::read() in this process, and then through
 * compareWithImportProcess(), which repeats the read in the separate import program. Both outcomes
 * must agree, so a change to one way of reading shows up here even if its own result looks
 * plausible.
 */
#include "import/htmlreader.h"
#include "import/importprocess.h"
#include "import/scriptimport.h"
#include "importtestutil.h"

#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/nativepath.h"

using namespace Qt::StringLiterals;

namespace {
// The application reads through the import process: it must give exactly what
// reading here gives, text and problem alike.
void compareWithImportProcess(const QString &path, const ScriptImport::Outcome &here)
{
    // SOLVANE_BINARY_DIR must name the build folder. Unset, it reads as an empty string and the
    // path starts at /src, where the program is not expected.
    const QString program =
        qEnvironmentVariable("SOLVANE_BINARY_DIR") + u"/src/app/solvane-import"_s;
    const ScriptImport::Outcome there = ImportProcess::read(program, path, {});
    // Compared as int so that a mismatch prints both values. A failed QCOMPARE leaves only this
    // helper: the calling test goes on, but is still recorded as failed.
    QCOMPARE(int(there.problem), int(here.problem));
    QCOMPARE(there.text, here.text);
    // problemMessage() works from the path and the outcome alone, so the numbers have to come
    // across from the other process as well as the text.
    QCOMPARE(there.size, here.size);
    QCOMPARE(there.limit, here.limit);
}
} // namespace

class TestScriptImport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows fix what cleaning may change: line ends, no-break spaces, long runs of feeds and
    // white space at both ends. Everything else inside the text stays.
    void clean_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("windows line ends") << u"a\r\nb\r\n\r\nc"_s << u"a\nb\n\nc"_s;
        QTest::newRow("old Mac line ends") << u"a\rb\r\rc"_s << u"a\nb\n\nc"_s;
        // The first CR stands alone and the CR LF after it is one break, so two feeds result.
        // Turning every CR and every LF into a feed would give three.
        QTest::newRow("CR CR LF is two breaks") << u"a\r\r\nb"_s << u"a\n\nb"_s;
        QTest::newRow("no-break spaces") << u"a\u00A0b\u00A0"_s << u"a b"_s;
        QTest::newRow("two feeds stay") << u"a\n\nb"_s << u"a\n\nb"_s;
        // Two feeds, one empty line, is the most that stays; longer runs shrink to two.
        QTest::newRow("three feeds") << u"a\n\n\nb"_s << u"a\n\nb"_s;
        QTest::newRow("five empty lines") << u"a\n\n\n\n\n\nb"_s << u"a\n\nb"_s;
        // Guards against a single pass that swaps three feeds for two: seven feeds would become
        // five, not two.
        QTest::newRow("seven feeds") << u"a\n\n\n\n\n\n\nb"_s << u"a\n\nb"_s;
        // Only feeds that touch each other form a run; a line holding a space is not counted as
        // empty.
        QTest::newRow("spaces between feeds are kept") << u"a\n \n \n \nb"_s << u"a\n \n \n \nb"_s;
        QTest::newRow("ends trimmed, inner tabs and spaces kept")
            << u"\n\n  \t a  b\tc \n\n"_s << u"a  b\tc"_s;
        QTest::newRow("line and paragraph separators at the ends")
            << u"\u2028\u2029 text \u2029\u3000"_s << u"text"_s;
        // QCOMPARE treats a null and an empty QString as equal, so this row does not tell which of
        // them clean() returns.
        QTest::newRow("only white space") << u" \r\n\t\u00A0\n"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void clean()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(ScriptImport::clean(input), expected);
    }

    void types()
    {
        const QStringList types = ScriptImport::types();
        // One entry that gathers every pattern, then eight for the single formats. The check also
        // keeps the index in the loop below within the list, as a failure returns here.
        QCOMPARE(types.size(), 9);
        QCOMPARE(types.first(), u"Scripts (*.txt *.text *.rtf *.html *.htm *.pdf *.md *.docx *.doc "
                                "*.odt *.fodt)"_s);
        // The closing bracket in "*.doc)" matters: plain "*.doc" would also be found in the entry
        // for "*.docx".
        const QStringList order = {u"*.txt"_s, u"*.rtf"_s,  u"*.html"_s, u"*.pdf"_s,
                                   u"*.md"_s,  u"*.docx"_s, u"*.doc)"_s, u"*.odt *.fodt)"_s};
        // Entry 0 is the combined one, so order[0] is looked for in types[1] and order[7] in
        // types[8].
        for (int i = 0; i < order.size(); ++i)
            QVERIFY2(types[i + 1].contains(order[i]), qPrintable(types[i + 1]));
        // As many as the patterns in the combined entry: *.text, *.htm and *.fodt come on top of
        // the eight main ones.
        QCOMPARE(ScriptImport::extensions().size(), 11);
    }

    // A null expected text means the import must give no text at all, which is not the same as
    // giving an empty string.
    void fromFile_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("expected"); // null: no text
        const QString lines = u"First line\tkept\nSecond line\n\nThird paragraph"_s;
        const QString accents = u"Café “quoted” — naïve\nZürich"_s;
        QTest::newRow("line feeds") << u"edge/lf.txt"_s << lines;
        QTest::newRow("windows line ends") << u"edge/crlf.txt"_s << lines;
        QTest::newRow("old Mac line ends") << u"edge/cr.txt"_s << lines;
        QTest::newRow("five empty lines") << u"edge/five-empty-lines.txt"_s << u"One\n\nTwo"_s;
        QTest::newRow("upper-case extension") << u"edge/NOTES.TXT"_s << u"Notes in upper case"_s;
        QTest::newRow("upper-case HTM") << u"edge/Talk.HTM"_s << u"Talk text & more"_s;
        QTest::newRow("markdown kept as written")
            << u"edge/markup.md"_s << u"# Title\n\n*Some* **markup** stays as written."_s;
        QTest::newRow("UTF-8 with mark") << u"edge/utf8-bom.txt"_s << accents;
        QTest::newRow("UTF-16 LE with mark") << u"edge/utf16le-bom.txt"_s << accents;
        QTest::newRow("UTF-16 BE with mark") << u"edge/utf16be-bom.txt"_s << accents;
        // With no mark at the start, the byte order has to be worked out from the bytes
        // themselves.
        QTest::newRow("UTF-16 LE without mark") << u"edge/utf16le.txt"_s << accents;
        QTest::newRow("UTF-16 BE without mark") << u"edge/utf16be.txt"_s << accents;
        // An even number of bytes could also be UTF-16, so the length alone must not decide the
        // encoding.
        QTest::newRow("Windows-1252, even length") << u"edge/cp1252.txt"_s << accents;
        QTest::newRow("only white space") << u"edge/whitespace-only.txt"_s << QString();
        QTest::newRow("binary junk") << u"bad/binary.txt"_s << QString();
        QTest::newRow("missing file") << u"edge/no-such-file.txt"_s << QString();

        // The three word processor formats must give one and the same text; HTML and PDF are each
        // compared with a text of their own.
        const QString common = expectedText(u"expected.txt"_s);
        QTest::newRow("produced docx") << u"produced/sample.docx"_s << common;
        QTest::newRow("produced doc") << u"produced/sample.doc"_s << common;
        QTest::newRow("produced rtf") << u"produced/sample.rtf"_s << common;
        QTest::newRow("produced html")
            << u"produced/sample.html"_s << expectedText(u"expected-html.txt"_s);
        QTest::newRow("produced pdf")
            << u"produced/sample.pdf"_s << expectedText(u"expected-pdf.txt"_s);
        QTest::newRow("three pages, the middle one empty")
            << u"produced/three-pages.pdf"_s << u"Page one.\nPage three."_s;

        // The file name doubles as the row name, so a failure says which file gave text. These
        // rows ask only that there is none; problemsAreNamed() checks the reasons.
        for (const char *bad :
             {"empty.txt", "empty.docx", "empty.doc", "empty.pdf", "empty.rtf", "empty.html",
              "truncated.docx", "truncated.doc", "truncated.pdf", "pdf-renamed.docx",
              "pdf-renamed.doc", "docx-renamed.pdf", "password.pdf", "encrypted.doc", "word95.doc",
              "malformed-xml.docx", "no-document.docx", "entities.docx", "repeated-pieces.doc"})
            QTest::newRow(bad) << u"bad/"_s + QString::fromLatin1(bad) << QString();
    }

    void fromFile()
    {
        QFETCH(QString, file);
        QFETCH(QString, expected);
        const QString path = fixturePath(u"import/"_s + file);
        const ScriptImport::Outcome read = ScriptImport::read(path);
        const std::optional<QString> &text = read.text;
        if (expected.isNull()) {
            // On failure the first 200 characters of the unwanted text are shown. value_or() keeps
            // the message valid when there is no text.
            QVERIFY2(!text, qPrintable(text.value_or(QString()).left(200)));
        } else {
            // Must come before the dereference: QVERIFY returns from the test if the optional is
            // empty.
            QVERIFY(text);
            QCOMPARE(*text, expected);
        }
        compareWithImportProcess(path, read);
    }

    // The file opens with real text and is then stretched to 1 GiB, four times the limit of
    // 268,435,456 bytes.
    void refusesHugeFileBeforeReading()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(u"huge.txt"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("text\n") > 0);
        QVERIFY(file.resize(1024LL * 1024 * 1024)); // sparse: nothing is written
        file.close();
        QVERIFY(!ScriptImport::text(file.fileName()));
    }

    void directoryGivesNoText() { QVERIFY(!ScriptImport::text(fixturePath(u"import"_s))); }

    // Each reason a file gives no script is told apart, in words that name the file.
    void problemsAreNamed_data()
    {
        QTest::addColumn<QString>("file"); // in the fixtures, or "tmp:" made below
        QTest::addColumn<int>("problem");
        QTest::addColumn<QString>("message");
        using P = ScriptImport::Problem;
        QTest::newRow("not found") << u"edge/no-such-file.txt"_s << int(P::NotFound)
                                   << u"no-such-file.txt was not found."_s;
        QTest::newRow("a folder") << u"edge"_s << int(P::Folder)
                                  << u"edge is a folder, not a file."_s;
        // A pipe without a writer: opening it for reading in the ordinary way would wait forever,
        // so a reader that does not look at the kind of file first can hang here.
        QTest::newRow("not a regular file")
            << u"tmp:pipe"_s << int(P::NotReadable) << u"pipe could not be read"_s;
        QTest::newRow("too large") << u"tmp:huge.txt"_s << int(P::FileTooLarge)
                                   << u"huge.txt is too large to import (1,073,741,824 bytes; the "
                                      "limit is 268,435,456 bytes)."_s;
        // One past a limit must not read as if it were within it.
        QTest::newRow("a byte too large")
            << u"tmp:over.txt"_s << int(P::FileTooLarge)
            << u"over.txt is too large to import (268,435,457 bytes; the limit is 268,435,456 "
               "bytes)."_s;
        QTest::newRow("a web page too large") // its own limit, far below a text file's
            << u"tmp:big.html"_s << int(P::FileTooLarge)
            << u"big.html is too large to import (33,554,433 bytes; the limit is 33,554,432 "
               "bytes)."_s;
        // 500,001 times the four bytes "<p>a" make 2,000,004 bytes, far below the limit for a web
        // page, so it is the count of elements that refuses it.
        QTest::newRow("a web page with too many elements")
            << u"tmp:many.html"_s << int(P::TooManyElements)
            << u"many.html was refused: it holds more than 500,000 elements"_s;
        QTest::newRow("zip bomb") << u"bad/bomb.docx"_s << int(P::ZipBomb)
                                  << u"bomb.docx was refused: it unpacks to far more than a "
                                     "script (a zip bomb)."_s;
        QTest::newRow("password PDF") << u"bad/password.pdf"_s << int(P::Protected)
                                      << u"password.pdf is protected by a password"_s;
        QTest::newRow("encrypted doc") << u"bad/encrypted.doc"_s << int(P::Protected)
                                       << u"encrypted.doc is protected by a password"_s;
        QTest::newRow("no text") << u"bad/empty.pdf"_s << int(P::NoText)
                                 << u"No text could be read from: empty.pdf"_s;
        // One byte per character makes 2,000,001 bytes, well within the file limit; only the
        // length of the text is too much.
        QTest::newRow("longer than a script")
            << u"tmp:long.txt"_s << int(P::TextTooLong)
            << u"long.txt holds 2,000,001 characters of text; a script may hold at most "
               "2,000,000 (about 350,000 words)."_s;
    }
    // Makes the file if the row asks for one, reads it, and checks the reason, then the wording,
    // then the import process. A new "tmp:" name needs its own branch below, or it gets the
    // overlong text of the last one.
    void problemsAreNamed()
    {
        QFETCH(QString, file);
        QFETCH(int, problem);
        QFETCH(QString, message);
        // Has to live until the end of the test, since both reads need the file; its destructor
        // removes the folder.
        QTemporaryDir dir;
        QString path = fixturePath(u"import/"_s + file);
        if (file.startsWith(u"tmp:"_s)) {
            // Drops the four characters of "tmp:", so "tmp:huge.txt" becomes huge.txt, the name
            // the message must show.
            path = dir.filePath(file.mid(4));
            if (file.endsWith(u"pipe"_s)) {
                QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
            } else {
                // The file object ends with this block, which flushes and closes it before
                // anything reads the path.
                QFile f(path);
                QVERIFY(f.open(QIODevice::WriteOnly));
                // Sparse files: nothing is written.
                if (file.endsWith(u"huge.txt"_s))
                    QVERIFY(f.resize(1024LL * 1024 * 1024));
                else if (file.endsWith(u"over.txt"_s))
                    QVERIFY(f.resize(ScriptImport::maxFileBytes + 1));
                else if (file.endsWith(u"big.html"_s))
                    QVERIFY(f.resize(HtmlReader::maxBytes + 1));
                else if (file.endsWith(u"many.html"_s))
                    f.write(QByteArray("<p>a").repeated(HtmlReader::maxElements + 1));
                else
                    f.write(QByteArray(ScriptImport::maxScriptChars + 1, 'a'));
            }
        }
        // The expected messages group digits with commas, as in 1,073,741,824, so the locale must
        // not depend on the machine. It stays set for the tests that run after this one.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const ScriptImport::Outcome read = ScriptImport::read(path);
        QVERIFY(!read.text);
        QCOMPARE(int(read.problem), problem);
        const QString said = ScriptImport::problemMessage(path, read);
        // Only the start is compared, because some rows leave out the end of the sentence.
        QVERIFY2(said.startsWith(message), qPrintable(said));
        compareWithImportProcess(path, read);
    }

    // A name that is not UTF-8 (Latin-1 "café", from an old archive) is kept byte
    // for byte, and the file opens.
    void namesThatAreNotUtf8()
    {
        QTemporaryDir dir;
        // The space and the dot also end the hex escapes; a letter from a to f or a digit there
        // would be taken into the number.
        const QByteArray name = QFile::encodeName(dir.path()) + "/caf\xe9 \xff.txt";
        // The name goes to the system as raw bytes, without passing through a QString that might
        // change it.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        QVERIFY(fd >= 0);
        QVERIFY(::write(fd, "Bonjour", 7) == 7);
        ::close(fd);
        const QString path = NativePath::decode(name);
        QCOMPARE(NativePath::encode(path), name);
        // For display each byte that is not UTF-8 turns into one U+FFFD. That cannot be turned
        // back, so files are opened by the decoded path, not by this one.
        QCOMPARE(QFileInfo(NativePath::forDisplay(path)).fileName(), u"caf\uFFFD \uFFFD.txt"_s);
        const ScriptImport::Outcome read = ScriptImport::read(path);
        QCOMPARE(read.text.value_or(QString()), u"Bonjour"_s);
        compareWithImportProcess(path, read);
        // Valid UTF-8, also outside the basic plane, is plain text as before.
        const QByteArray utf8 = "Zu\xcc\x88rich \xf0\x9f\x8e\xa4";
        // The u and its combining mark must stay two characters: composing them into one would
        // change the bytes, and with them the file the name points to.
        QCOMPARE(NativePath::decode(utf8), QString::fromUtf8(utf8));
        QCOMPARE(NativePath::encode(QString::fromUtf8(utf8)), utf8);
    }

    // The other side of the "longer than a script" row: exactly maxScriptChars is accepted, one
    // more is refused.
    void aScriptAtTheLimitIsTaken()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath(u"long.txt"_s));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(ScriptImport::maxScriptChars, 'a'));
        // Without this, part of the text could still sit in the buffer of f, which remains in
        // scope, and the read would find a shorter file.
        f.close();
        const ScriptImport::Outcome read = ScriptImport::read(f.fileName());
        QVERIFY(read.text);
        QCOMPARE(read.text->size(), ScriptImport::maxScriptChars);
        compareWithImportProcess(f.fileName(), read); // the longest answer still passes
    }

    // The folders are cut off, while the space and the first dot of the name stay.
    void noTextMessage()
    {
        QCOMPARE(ScriptImport::noTextMessage(u"/some/where/My Talk.final.docx"_s),
                 u"No text could be read from: My Talk.final.docx"_s);
    }
};

// Runs without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestScriptImport)
#include "tst_scriptimport.moc"
