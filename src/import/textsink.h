#pragma once

#include <QString>

// Collects a reader's output and keeps track of line starts, so that the
// structural breaks of a document (paragraph ends, table cells, page breaks)
// can be told apart from the explicit line breaks inside a paragraph.
class TextSink {
public:
    void append(QChar c);
    void append(const QString &text);
    // An explicit line break: always a new line, even an empty one.
    void lineBreak() { append(QChar(u'\n')); }
    // Ends the current line unless nothing was written on it yet.
    void endLine();

    [[nodiscard]] bool atLineStart() const { return text_.isEmpty() || text_.back() == u'\n'; }
    [[nodiscard]] qsizetype size() const { return text_.size(); }
    [[nodiscard]] QString take() { return std::move(text_); }

private:
    QString text_;
};
