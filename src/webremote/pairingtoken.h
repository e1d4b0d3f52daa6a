#pragma once

#include <QByteArrayView>
#include <QString>

// The secret a phone presents to pair with this computer: 128 bits from the
// system's secure generator, written as 32 lower-case hexadecimal digits.
namespace PairingToken {

inline constexpr qsizetype length = 32;

[[nodiscard]] QString generate();
// 32 hexadecimal digits, nothing else.
[[nodiscard]] bool isWellFormed(const QString &token);
// Compares in time that depends only on the expected token's length, so the
// answer's timing tells nothing about how much of a guess was right. An empty
// expected token matches nothing.
[[nodiscard]] bool matches(const QString &expected, const QString &given);

} // namespace PairingToken
