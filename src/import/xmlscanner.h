#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

// A small, fast pull scanner for the XML parts of Office documents: elements
// with their namespaces resolved, attributes and character data. It refuses
// document type declarations outright, so no entity beyond the five predefined
// ones and character references is ever expanded, and nothing outside the
// buffer is ever read. Mismatched or unclosed elements make an error.
class XmlScanner {
public:
    enum class Token { StartElement, EndElement, Text, End, Error };

    // Deeper nesting than any document has is an error.
    static constexpr int maxDepth = 4096;
    // So is declaring more namespaces at once than any document does: every name
    // is looked up among them, so a few hundred thousand of them made a 250 KB
    // document take minutes.
    static constexpr size_t maxBindings = 256;

    explicit XmlScanner(QByteArrayView xml)
        : xml_(xml)
    {}

    [[nodiscard]] Token next();

    // Of the current start or end element.
    [[nodiscard]] QByteArrayView localName() const { return localName_; }
    [[nodiscard]] QByteArrayView namespaceUri() const { return namespaceUri_; }
    // The value of an attribute of the current start element, or empty.
    [[nodiscard]] QByteArrayView attribute(QByteArrayView namespaceUri,
                                           QByteArrayView localName) const;

    // Appends the current text, with references decoded; false when a reference
    // is malformed.
    [[nodiscard]] bool appendText(QString &out) const;

private:
    struct Attribute {
        QByteArrayView prefix;
        QByteArrayView localName;
        QByteArrayView value;
    };
    struct Binding {
        QByteArrayView prefix;
        QByteArrayView uri;
        size_t depth;
    };

    Token startTag();
    Token endTag();
    Token fail();
    void splitName(QByteArrayView name, QByteArrayView *prefix, QByteArrayView *local) const;
    [[nodiscard]] QByteArrayView resolve(QByteArrayView prefix) const;
    void skipSpace();

    QByteArrayView xml_;
    qsizetype pos_ = 0;
    std::vector<QByteArrayView> open_; // qualified names of the open elements
    std::vector<Binding> bindings_;
    std::vector<Attribute> attributes_;
    QByteArrayView localName_;
    QByteArrayView namespaceUri_;
    QByteArrayView text_;
    bool textIsCData_ = false;
    bool pendingEnd_ = false; // after <empty/>
    bool sawRoot_ = false;
    bool failed_ = false;
};
