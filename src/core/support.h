#pragma once

#include <QString>
#include <QUrl>

namespace Support {
// The platform named in the feature-request message.
inline constexpr const char *platformName = "Linux";
// A mailto link to the support address with the subject and a body that ends with
// the version; built anew on every call.
[[nodiscard]] QUrl featureRequestUrl(const QString &version);
[[nodiscard]] QUrl featureRequestUrl(); // with the application's own version
} // namespace Support
