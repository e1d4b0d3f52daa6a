#include "webremote/pairingtoken.h"

#include <QRandomGenerator>

namespace PairingToken {

QString generate()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray bytes(reinterpret_cast<const char *>(words), sizeof(words));
    return QString::fromLatin1(bytes.toHex());
}

bool isWellFormed(const QString &token)
{
    if (token.size() != length)
        return false;
    for (QChar c : token)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

bool matches(const QString &expected, const QString &given)
{
    if (expected.isEmpty())
        return false;
    // Every position of the expected token is compared, whatever the guess holds;
    // a guess of another length differs in the accumulated length term.
    char16_t diff = char16_t(expected.size() != given.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const char16_t g = i < given.size() ? given.at(i).unicode() : char16_t(0);
        diff |= char16_t(expected.at(i).unicode() ^ g);
    }
    return diff == 0;
}

} // namespace PairingToken
