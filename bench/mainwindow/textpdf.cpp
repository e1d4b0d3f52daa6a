/*
 * Builds a PDF as one byte string in memory. write() first collects the object bodies in a list,
 * where position decides the object number, then joins them while noting where each begins, and
 * finishes with the cross-reference table made from those offsets. Page text goes through
 * escaped() on its way into a content stream.
 */
#include "textpdf.h"

namespace TextPdf {

namespace {
constexpr int fontSize = 11;
constexpr int leading = 14;
constexpr int left = 72;
// In points from the bottom of a 792-point page. Lines are neither wrapped nor carried over: at 14
// points each, the 55th sits at 14 and the 56th at 0.
constexpr int top = 770;

// Parentheses and backslashes would otherwise end or alter the PDF string, so f(x) becomes f\(x\).
QByteArray escaped(const QString &line)
{
    QByteArray out;
    for (const char c : line.toLatin1()) {
        if (c == '(' || c == ')' || c == '\\')
            out += '\\';
        out += c;
    }
    return out;
}
} // namespace

QByteArray write(const QList<QStringList> &pages)
{
    // Objects: 1 catalog, 2 page tree, 3 font, then a page and its content per page.
    QList<QByteArray> objects;
    objects << "<< /Type /Catalog /Pages 2 0 R >>";
    QByteArray kids;
    for (qsizetype i = 0; i < pages.size(); ++i)
        kids += QByteArray::number(4 + 2 * i) + " 0 R ";
    objects << "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages.size()) +
                   " >>";
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    // Each page must append exactly two objects in this order, because the numbers 4 + 2i and 5 +
    // 2i are already fixed: page 1 has 6 and 7.
    for (qsizetype i = 0; i < pages.size(); ++i) {
        QByteArray stream = "BT /F1 " + QByteArray::number(fontSize) + " Tf " +
                            QByteArray::number(leading) + " TL " + QByteArray::number(left) + ' ' +
                            QByteArray::number(top) + " Td\n";
        for (const QString &line : pages[i])
            stream += '(' + escaped(line) + ") Tj T*\n";
        stream += "ET";
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << "
                   "/F1 3 0 R >> >> /Contents " +
                       QByteArray::number(5 + 2 * i) + " 0 R >>";
        objects << "<< /Length " + QByteArray::number(stream.size()) + " >>\nstream\n" + stream +
                       "\nendstream";
    }
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, hence the zero padding and the space before the
    // newline.
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace TextPdf
