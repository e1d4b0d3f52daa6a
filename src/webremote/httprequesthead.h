#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

// The request line and headers of one HTTP/1.x request, read from the bytes a
// connection has received so far. Nothing past `maxBytes` is ever looked at: a
// head that has not ended by then is refused, so a peer cannot make us hold more.
struct HttpRequestHead {
    static constexpr qsizetype maxBytes = 8 * 1024;

    enum class Status { Incomplete, Complete, Malformed, TooLarge };

    QByteArray method;
    QByteArray target;
    QByteArray version;
    QList<QPair<QByteArray, QByteArray>> headers; // names in lower case, values trimmed
    qsizetype length = 0;                         // bytes up to and including the blank line

    // The first value of a header (name in lower case); empty when absent.
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
    [[nodiscard]] bool hasHeader(QByteArrayView name) const;
    // Whether a comma-separated header holds `token`, in any case ("Connection: keep-alive,
    // Upgrade").
    [[nodiscard]] bool headerHasToken(QByteArrayView name, QByteArrayView token) const;
    // Any sign of a body: a length other than 0, or a transfer coding.
    [[nodiscard]] bool announcesBody() const;

    [[nodiscard]] static Status parse(QByteArrayView received, HttpRequestHead &head);
};
